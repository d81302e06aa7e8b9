// libFuzzer target over the whole compile and the rendering of its errors.
//
// Each input is compiled twice, plain and coloured, as the Python functions would.
// Beyond what the sanitizers catch, an input fails the run when
// - the compile reports an internal fault (a broken invariant, never a template error);
// - the two colour modes disagree on whether it compiles, or on the module text;
// - the compile grows faster than linearly: an input that costs more processor time
//   than a linear budget in its size allows is compiled again, once as it is and once
//   doubled, and fails when the doubled text costs over three times as much (a linear
//   compile costs twice as much, a quadratic one four times);
// - the compile costs more than a hard ceiling per byte, however it grows.
// The doubling catches superlinear paths on inputs of a few kilobytes already, long
// before libFuzzer's own -timeout would see them, without flagging a path that is only
// slow, such as tree-sitter's error recovery on a long line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "entry/compile.h"

namespace {

// Processor time of one compile, sanitizers included: a fixed allowance for the
// parser's set-up plus a cost per byte that a typical linear compile stays far below.
constexpr double kBudgetFixedSeconds = 0.02;
constexpr double kBudgetSecondsPerByte = 4e-6;
constexpr double kCeilingFixedSeconds = 0.1;
constexpr double kCeilingSecondsPerByte = 250e-6;
constexpr double kSuperlinearFactor = 3.0;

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
  const uint8_t lead = data[at];
  if (lead < 0x80) return 1;
  size_t length = 0;
  uint32_t low = 0x80;
  uint32_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > size) return 0;
  if (data[at + 1] < low || data[at + 1] > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if ((data[at + i] & 0xC0) != 0x80) return 0;
  }
  return length;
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

// Processor time of the cheaper of two compiles, so one preemption does not count.
double compile_seconds(std::string_view source, std::optional<std::string_view> filename,
                       bool color) {
  double best = 0;
  for (int round = 0; round < 2; ++round) {
    const double start = thread_seconds();
    (void)quarn::transpile_or_raise(source, filename, color);
    const double spent = thread_seconds() - start;
    if (round == 0 || spent < best) best = spent;
  }
  return best;
}

void check_growth(std::string_view source, std::optional<std::string_view> filename,
                  bool color) {
  const double once = compile_seconds(source, filename, color);
  const std::string doubled = std::string(source) + std::string(source);
  const double twice = compile_seconds(doubled, filename, color);
  char line[200];
  if (twice > kSuperlinearFactor * once) {
    std::snprintf(line, sizeof line,
                  "%.3f s of processor time for %zu bytes, %.3f s for the input doubled",
                  once, source.size(), twice);
    fail("compile grows faster than linearly", line);
  }
  const double ceiling = allowance(kCeilingFixedSeconds, kCeilingSecondsPerByte, source.size());
  if (once > ceiling) {
    std::snprintf(line, sizeof line, "%.3f s of processor time for %zu bytes (ceiling %.3f s)",
                  once, source.size(), ceiling);
    fail("compile slower than the ceiling", line);
  }
}

Outcome timed_transpile(std::string_view source, std::optional<std::string_view> filename,
                        bool color) {
  const double start = thread_seconds();
  Outcome outcome = quarn::transpile_or_raise(source, filename, color);
  const double spent = thread_seconds() - start;
  if (spent > allowance(kBudgetFixedSeconds, kBudgetSecondsPerByte, source.size())) {
    check_growth(source, filename, color);
  }
  if (!outcome && outcome.error().kind == quarn::TranspileFailure::Kind::InternalFault) {
    fail("internal fault", outcome.error().text);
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
