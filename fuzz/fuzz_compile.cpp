// libFuzzer target over the whole compile and the rendering of its errors.
//
// Each input is compiled twice, plain and coloured, as the Python functions would.
// Beyond what the sanitizers catch, an input fails the run when
// - the compile reports an internal fault (a broken invariant, never a template error);
// - the two colour modes disagree on whether it compiles, or on the module text;
// - the compile grows faster than linearly: an input of a kilobyte or more, or one that
//   costs more processor time than a linear budget in its size allows, is compiled
//   doubled once; when that looks superlinear, it is measured with care in two, four,
//   eight and sixteen copies, every count ending the same way (module, or the same error
//   message), and fails when the time a doubling adds is over three times what the
//   doubling before it added, for the last two doublings: T(16) - T(8) against
//   T(8) - T(4), and T(8) - T(4) against T(4) - T(2);
// - the compile costs more than a hard ceiling per byte, however it grows.
// Each doubling of a linear compile adds twice what the one before it added, a quadratic
// one four times. Whole-run times hold what the first copies cost as well: when those
// cost less than each later copy, the whole runs of a linear compile grow over threefold
// from doubling to doubling, while the last comparison reads the fifth copy on alone,
// so such a start is not reported. The doubling catches superlinear paths on inputs of a
// kilobyte already, long before libFuzzer's own -timeout would see them, without
// flagging a path that is only slow, such as tree-sitter's error recovery on a long
// line.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "driver/compile.h"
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
// What a doubling adds is read only where it stands clear of the noise of the times it
// is the difference of: five milliseconds, and a tenth of the larger time. Below that
// the compile is too cheap at this size for its growth to tell.
constexpr double kAddedFloorSeconds = 5e-3;
constexpr double kAddedFloorShare = 0.1;
// The careful measurement takes the cheapest of this many compiles of each text.
constexpr int kCarefulRounds = 3;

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

// True when `larger` is over three times `smaller`, its half, and both end alike: the
// cheap first look at a text and its double.
bool grew_superlinearly(const Timed& smaller, const Timed& larger) {
  return smaller.ending == larger.ending && larger.seconds > kSuperlinearFactor * smaller.seconds;
}

// True when the doubling from `middle` to `largest` added over three times what the one
// from `smallest` to `middle` added, the three ending alike, and what the earlier one
// added stands clear of the noise.
bool added_superlinearly(const Timed& smallest, const Timed& middle, const Timed& largest) {
  if (smallest.ending != middle.ending || middle.ending != largest.ending) return false;
  const double earlier = middle.seconds - smallest.seconds;
  const double later = largest.seconds - middle.seconds;
  const double floor = std::max(kAddedFloorSeconds, kAddedFloorShare * middle.seconds);
  return earlier > floor && later > kSuperlinearFactor * earlier;
}

void check_growth(std::string_view source, std::optional<std::string_view> filename,
                  bool color) {
  char line[240];
  const Timed once = timed(source, filename, color, kCarefulRounds);
  const double ceiling = allowance(kCeilingFixedSeconds, kCeilingSecondsPerByte, source.size());
  if (once.seconds > ceiling) {
    std::snprintf(line, sizeof line, "%.3f s of processor time for %zu bytes (ceiling %.3f s)",
                  once.seconds, source.size(), ceiling);
    fail("compile slower than the ceiling", line);
  }
  // Two, four, eight and sixteen copies, each the cheapest of its rounds. A round
  // compiles every count in turn, so that the memory the process has at hand when a
  // count is compiled, which changes what its allocations cost, weighs on all alike.
  std::array<std::string, 4> texts;
  texts[0] = std::string(source) + std::string(source);
  for (size_t doubled = 1; doubled < texts.size(); ++doubled) {
    texts[doubled] = texts[doubled - 1] + texts[doubled - 1];
  }
  std::array<Timed, 4> copies{};
  for (int round = 0; round < kCarefulRounds; ++round) {
    for (size_t doubled = 0; doubled < texts.size(); ++doubled) {
      const Timed measured = timed(texts[doubled], filename, color, 1);
      if (round == 0 || measured.seconds < copies[doubled].seconds) copies[doubled] = measured;
    }
  }
  const auto& [two, four, eight, sixteen] = copies;
  if (added_superlinearly(two, four, eight) && added_superlinearly(four, eight, sixteen)) {
    std::snprintf(line, sizeof line,
                  "%.4f s of processor time for %zu bytes; two copies %.4f s, four %.4f s, "
                  "eight %.4f s, sixteen %.4f s",
                  once.seconds, source.size(), two.seconds, four.seconds, eight.seconds,
                  sixteen.seconds);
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
