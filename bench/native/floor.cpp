// The tree-sitter floor of a compile: the parses that compiling a template makes,
// timed alone with one parser, beside the time of the whole compile.
//
//   quarn_bench_floor SECONDS FILE...
//
// prints one tab-separated line per file: the file, the number of parses, the bytes
// they read, nanoseconds per compile, nanoseconds per replay of the parses, and
// whether the compile asked tree-sitter to stop early (then the replay, which parses
// every text to its end, can cost more than the compile's own parses did).
//
// The executable is linked with --wrap for the one tree-sitter entry the compiler calls,
// so each parse goes through `__wrap_ts_parser_parse_with_options` below.
#include <tree_sitter/api.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "driver/compile.h"
#include "treesitter/tree_sitter_handles.h"

extern "C" TSTree* __real_ts_parser_parse_with_options(TSParser* parser, const TSTree* old_tree,
                                                       TSInput input, TSParseOptions options);

namespace {

struct Recording {
  std::vector<std::string> texts;
  bool stops_early = false;
};

// Where the wrapper records; null while nothing is being recorded.
Recording* active_recording = nullptr;

std::string read_whole_input(const TSInput& input) {
  std::string text;
  for (;;) {
    uint32_t length = 0;
    const char* chunk =
        input.read(input.payload, static_cast<uint32_t>(text.size()), TSPoint{0, 0}, &length);
    if (length == 0) return text;
    text.append(chunk, length);
  }
}

}  // namespace

extern "C" TSTree* __wrap_ts_parser_parse_with_options(TSParser* parser, const TSTree* old_tree,
                                                       TSInput input, TSParseOptions options) {
  if (active_recording) {
    active_recording->texts.push_back(read_whole_input(input));
    if (options.progress_callback) active_recording->stops_early = true;
  }
  return __real_ts_parser_parse_with_options(parser, old_tree, input, options);
}

namespace {

using Clock = std::chrono::steady_clock;

void compile(const std::string& source) {
  auto result = quarn::compile_or_error_text(source, std::nullopt, false);
  if (!result && result.error().kind == quarn::TranspileFailure::Kind::InternalFault) {
    std::fprintf(stderr, "internal fault: %s\n", result.error().text.c_str());
    std::exit(1);
  }
}

const char* read_text(void* payload, uint32_t byte_index, TSPoint, uint32_t* bytes_read) {
  const std::string& text = *static_cast<const std::string*>(payload);
  if (byte_index >= text.size()) {
    *bytes_read = 0;
    return "";
  }
  *bytes_read = static_cast<uint32_t>(text.size() - byte_index);
  return text.data() + byte_index;
}

void replay(TSParser* parser, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    TSInput input{};
    input.payload = const_cast<std::string*>(&text);
    input.read = read_text;
    input.encoding = TSInputEncodingUTF8;
    ts_tree_delete(__real_ts_parser_parse_with_options(parser, nullptr, input, TSParseOptions{}));
  }
}

// Best time of one call over five rounds, each round long enough to be measured.
template <class Call>
double nanoseconds_per_call(double seconds, Call call) {
  call();
  size_t calls = 1;
  for (;;) {
    const auto start = Clock::now();
    for (size_t i = 0; i < calls; ++i) call();
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    if (spent >= seconds / 5 || calls >= (size_t{1} << 30)) break;
    calls *= 2;
  }
  double best = std::numeric_limits<double>::infinity();
  for (int round = 0; round < 5; ++round) {
    const auto start = Clock::now();
    for (size_t i = 0; i < calls; ++i) call();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best * 1e9 / static_cast<double>(calls);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s SECONDS FILE...\n", argv[0]);
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  quarn::Result<quarn::ParserHandle> parser = quarn::make_python_parser();
  if (!parser) {
    std::fprintf(stderr, "%s\n", parser.error().message->c_str());
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    std::ifstream file(argv[i], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    const std::string source{std::istreambuf_iterator<char>(file), {}};

    Recording recording;
    active_recording = &recording;
    compile(source);
    active_recording = nullptr;
    size_t parsed_bytes = 0;
    for (const std::string& text : recording.texts) parsed_bytes += text.size();

    const double compile_ns = nanoseconds_per_call(seconds, [&] { compile(source); });
    const double floor_ns =
        recording.texts.empty()
            ? 0.0
            : nanoseconds_per_call(seconds, [&] { replay(parser.value()->get(), recording.texts); });
    std::printf("%s\t%zu\t%zu\t%.1f\t%.1f\t%d\n", argv[i], recording.texts.size(), parsed_bytes,
                compile_ns, floor_ns, recording.stops_early ? 1 : 0);
    std::fflush(stdout);
  }
  return 0;
}
