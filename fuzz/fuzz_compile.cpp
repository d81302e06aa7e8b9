// libFuzzer target over the whole compile and the rendering of its errors.
//
// Each input is compiled twice, plain and coloured, as the Python functions would.
// Beyond what the sanitizers catch, an input fails the run when
// - the compile reports an internal fault (a broken invariant, never a template error);
// - the two colour modes disagree on whether it compiles, or on the module text;
// - the compile costs more processor time than a linear budget in its size allows.
// The budget catches superlinear paths on inputs of a few kilobytes already, long
// before libFuzzer's own -timeout would see them.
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
// parser's set-up plus a generous cost per byte. A linear compile stays far below it.
constexpr double kBudgetFixedSeconds = 0.02;
constexpr double kBudgetSecondsPerByte = 4e-6;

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

Outcome timed_transpile(std::string_view source, std::optional<std::string_view> filename,
                        bool color) {
  const double start = thread_seconds();
  Outcome outcome = quarn::transpile_or_raise(source, filename, color);
  const double spent = thread_seconds() - start;
  const double budget =
      kBudgetFixedSeconds + kBudgetSecondsPerByte * static_cast<double>(source.size());
  if (spent > budget) {
    char line[160];
    std::snprintf(line, sizeof line, "%.3f s of processor time for %zu bytes (budget %.3f s)",
                  spent, source.size(), budget);
    fail("compile slower than linear", line);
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
