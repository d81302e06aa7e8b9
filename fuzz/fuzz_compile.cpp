// libFuzzer target over the whole compile and the rendering of its errors.
//
// Each input is compiled twice, plain and coloured, as the Python functions would.
// Beyond what the sanitizers catch, an input fails the run when
// - the compile reports an internal fault (a broken invariant, never a template error);
// - the two colour modes disagree on whether it compiles, or on the module text;
// - the compile grows faster than linearly: an input of a kilobyte or more, or one that
//   costs more processor time than a linear budget in its size allows, is compiled
//   doubled once; when that looks superlinear, it is measured with care in two, four
//   and eight copies, and fails when each of the last two doublings ends the same way
//   (module, or the same error message) and costs over three times as much as the
//   text before it (a linear compile costs twice as much, a quadratic one four times);
// - the compile costs more than a hard ceiling per byte, however it grows.
// The doubling catches superlinear paths on inputs of a kilobyte already, long before
// libFuzzer's own -timeout would see them, without flagging a path that is only slow,
// such as tree-sitter's error recovery on a long line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "entry/compile.h"
#include "text/utf8.h"

namespace {

// Processor time of one compile, sanitizers included: a fixed allowance for the
// parser's set-up plus a cost per byte that a typical linear compile stays far below.
constexpr double kBudgetFixedSeconds = 0.02;
constexpr double kBudgetSecondsPerByte = 4e-6;
constexpr double kCeilingFixedSeconds = 0.1;
constexpr double kCeilingSecondsPerByte = 250e-6;
constexpr double kSuperlinearFactor = 3.0;
constexpr size_t kGrowthCheckBytes = 1024;

double allowance(double fixed, double per_byte, size_t size) {
  return fixed + per_byte * static_cast<double>(size);
}

double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Length of the well-formed UTF-8 sequence at `at`, or 0. Python hands the compiler only
// well-formed text (no surrogates, nothing past U+10FFFF, no overlong forms).
size_t utf8_sequence_length(const uint8_t* data, size_t size, size_t at) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quarn::Utf8Character character = quarn::decode_utf8_character(text, at);
  return character.valid ? character.length : 0;
}

// The input as Python text: every byte that does not start a well-formed sequence
// becomes '?', so mutations that break the encoding still reach the compiler.
std::string as_python_text(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (size_t at = 0; at < size;) {
    const size_t length = utf8_sequence_length(data, size, at);
    if (length == 0) {
      text[at] = '?';
      ++at;
    } else {
      at += length;
    }
  }
  return text;
}

[[noreturn]] void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "quarn fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

using Outcome = quarn::Result<quarn::GenerateResult, quarn::TranspileFailure>;

// How a compile ended: the module, or the message line of its error (without the
// location, which moves when the text is doubled).
std::string ending(const Outcome& outcome) {
  if (outcome) return "module";
  const std::string& text = outcome.error().text;
  const size_t start = text.find("error");
  return text.substr(start == std::string::npos ? 0 : start,
                     text.find('\n', start == std::string::npos ? 0 : start) - start);
}

struct Timed {
  double seconds;
  std::string ending;
};

// Processor time of the cheapest of `rounds` compiles, so one preemption does not count.
Timed timed(std::string_view source, std::optional<std::string_view> filename, bool color,
            int rounds) {
  Timed best{0, ""};
  for (int round = 0; round < rounds; ++round) {
    const double start = thread_seconds();
    const Outcome outcome = quarn::compile_or_error_text(source, filename, color);
    const double spent = thread_seconds() - start;
    if (round == 0 || spent < best.seconds) best.seconds = spent;
    if (round == 0) best.ending = ending(outcome);
  }
  return best;
}

// True when the text grows superlinearly from `smaller` to `larger`, its double:
// the same ending, and over three times the time.
bool grew_superlinearly(const Timed& smaller, const Timed& larger) {
  return smaller.ending == larger.ending && larger.seconds > kSuperlinearFactor * smaller.seconds;
}

void check_growth(std::string_view source, std::optional<std::string_view> filename,
                  bool color) {
  char line[240];
  const Timed once = timed(source, filename, color, 2);
  const double ceiling = allowance(kCeilingFixedSeconds, kCeilingSecondsPerByte, source.size());
  if (once.seconds > ceiling) {
    std::snprintf(line, sizeof line, "%.3f s of processor time for %zu bytes (ceiling %.3f s)",
                  once.seconds, source.size(), ceiling);
    fail("compile slower than the ceiling", line);
  }
  // The trend is read from two and four copies on, past the first doubling: a copy
  // that reads differently after another (an opened string, tag or block running into
  // it) changes the cost once, and its share shrinks with every doubling after it.
  const std::string two = std::string(source) + std::string(source);
  const std::string four = two + two;
  const Timed twice = timed(two, filename, color, 2);
  const Timed four_times = timed(four, filename, color, 2);
  if (!grew_superlinearly(twice, four_times)) return;
  const Timed eight_times = timed(four + four, filename, color, 2);
  if (grew_superlinearly(four_times, eight_times)) {
    std::snprintf(line, sizeof line,
                  "%.4f s of processor time for %zu bytes; two copies %.4f s, four %.4f s, "
                  "eight %.4f s",
                  once.seconds, source.size(), twice.seconds, four_times.seconds,
                  eight_times.seconds);
    fail("compile grows faster than linearly", line);
  }
}

// A cheap first look: one compile of the doubled text against the compile just made.
// Only a text that looks superlinear or too slow gets the careful measurement.
void screen_growth(std::string_view source, std::optional<std::string_view> filename,
                   const Timed& once) {
  const Timed twice = timed(std::string(source) + std::string(source), filename, false, 1);
  const bool too_slow =
      once.seconds > allowance(kCeilingFixedSeconds, kCeilingSecondsPerByte, source.size());
  if (too_slow || grew_superlinearly(once, twice)) check_growth(source, filename, false);
}

Outcome timed_transpile(std::string_view source, std::optional<std::string_view> filename,
                        bool color) {
  const double start = thread_seconds();
  Outcome outcome = quarn::compile_or_error_text(source, filename, color);
  const double spent = thread_seconds() - start;
  if (!outcome && outcome.error().kind == quarn::TranspileFailure::Kind::InternalFault) {
    fail("internal fault", outcome.error().text);
  }
  // Growth is checked in plain mode only: colour changes the rendering, not the compile.
  const bool over_budget =
      spent > allowance(kBudgetFixedSeconds, kBudgetSecondsPerByte, source.size());
  if (!color && (source.size() >= kGrowthCheckBytes || over_budget)) {
    screen_growth(source, filename, Timed{spent, ending(outcome)});
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string source = as_python_text(data, size);
  constexpr std::string_view filename = "pages/fuzz_card.html";
  const Outcome plain = timed_transpile(source, filename, false);
  const Outcome colored = timed_transpile(source, filename, true);
  if (plain.ok() != colored.ok()) fail("colour mode changes whether it compiles", source);
  if (plain.ok() && plain.value().code != colored.value().code) {
    fail("colour mode changes the module text", source);
  }
  return 0;
}
