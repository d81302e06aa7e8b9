#include "parse/interpolation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "parse/python_text.h"

namespace quarn {
namespace {

// Walks Python text with string literals and bracket depth in view; brackets never go
// below depth 0.
class PythonTextScanner {
 public:
  // Feeds one byte; returns true when it stands outside strings at depth 0.
  bool feed(char c) {
    if (quote_ != 0) {
      feed_in_string(c);
      return false;
    }
    if (c == '"' || c == '\'') {
      quote_ = c;
      return false;
    }
    if (c == '(' || c == '[' || c == '{') ++depth_;
    if ((c == ')' || c == ']' || c == '}') && depth_ > 0) --depth_;
    return depth_ == 0;
  }
  bool at_depth_zero() const { return depth_ == 0; }

 private:
  void feed_in_string(char c) {
    if (escaped_) {
      escaped_ = false;
    } else if (c == '\\') {
      escaped_ = true;
    } else if (c == quote_) {
      quote_ = 0;
    }
  }

  uint64_t depth_ = 0;
  char quote_ = 0;
  bool escaped_ = false;
};

bool scans_to_depth_zero(std::string_view text) {
  PythonTextScanner scanner;
  for (char c : text) scanner.feed(c);
  return scanner.at_depth_zero();
}

// The offset of the last ':' outside strings and brackets, if any.
std::optional<size_t> last_top_level_colon(std::string_view text) {
  PythonTextScanner scanner;
  std::optional<size_t> colon;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool top_level = scanner.feed(text[i]);
    if (top_level && text[i] == ':') colon = i;
  }
  return colon;
}

bool is_debug_form(std::string_view trimmed) {
  if (!trimmed.ends_with('=')) return false;
  if (trimmed.size() < 2) return true;
  const char before = trimmed[trimmed.size() - 2];
  return before != '=' && before != '!' && before != '<' && before != '>';
}

std::optional<char> conversion_of(std::string_view trimmed) {
  if (trimmed.size() < 2 || trimmed[trimmed.size() - 2] != '!') return std::nullopt;
  const char last = trimmed.back();
  if (last != 'r' && last != 's' && last != 'a') return std::nullopt;
  return last;
}

// A format spec is what follows the last top-level ':' when it is one word: a blank in it
// means the colon belongs to the expression.
std::optional<InterpolationParts> format_spec_form(std::string_view text) {
  // Most fields hold no ':' at all, and then the scan is not needed.
  if (text.find(':') == std::string_view::npos) return std::nullopt;
  const std::optional<size_t> colon = last_top_level_colon(text);
  if (!colon) return std::nullopt;
  const std::string_view spec = text.substr(*colon + 1);
  const std::string_view word = trim(spec);
  if (word.empty() || word.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  return InterpolationParts{std::string(text.substr(0, *colon)), std::string(trim_end(spec)),
                            std::nullopt, false};
}

// The debug, conversion and format-spec forms; none for a plain expression.
std::optional<InterpolationParts> marked_form(std::string_view text) {
  const std::string_view trimmed = trim_end(text);
  if (is_debug_form(trimmed)) {
    return InterpolationParts{std::string(trimmed.substr(0, trimmed.size() - 1)), std::nullopt,
                              std::nullopt, true};
  }
  if (const std::optional<char> conversion = conversion_of(trimmed)) {
    const std::string_view expression = trimmed.substr(0, trimmed.size() - 2);
    if (scans_to_depth_zero(expression)) {
      return InterpolationParts{std::string(expression), std::nullopt, conversion, false};
    }
  }
  return format_spec_form(text);
}

}  // namespace

InterpolationParts parse_interpolation(std::string_view text) {
  if (std::optional<InterpolationParts> marked = marked_form(text)) return std::move(*marked);
  return InterpolationParts{std::string(text), std::nullopt, std::nullopt, false};
}

InterpolationParts parse_interpolation(std::string&& text) {
  if (std::optional<InterpolationParts> marked = marked_form(text)) return std::move(*marked);
  return InterpolationParts{std::move(text), std::nullopt, std::nullopt, false};
}

}  // namespace quarn
