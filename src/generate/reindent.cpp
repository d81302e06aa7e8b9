#include "generate/reindent.h"

#include <cstdint>

namespace quarn {

namespace {

enum class Scan : uint8_t { Code, Comment, Single, Triple };

bool repeats_at(std::string_view text, size_t i, char quote) {
  return i + 3 <= text.size() && text[i] == quote && text[i + 1] == quote &&
         text[i + 2] == quote;
}

}  // namespace

std::string indent_continuation_lines(std::string_view text, std::string_view indent) {
  std::string result;
  result.reserve(text.size() + indent.size() * 4);
  Scan scan = Scan::Code;
  char quote = '"';
  // Every byte that matters is ASCII, so the bytes of other characters pass unchanged.
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (scan) {
      case Scan::Comment:
        if (c == '\n') scan = Scan::Code;
        break;
      case Scan::Single:
      case Scan::Triple:
        if (c == '\\' && i + 1 < text.size()) {
          result += c;
          result += text[++i];
          continue;
        }
        if (c == quote) {
          if (scan == Scan::Single) {
            scan = Scan::Code;
          } else if (repeats_at(text, i, quote)) {
            result.append(text.substr(i, 3));
            i += 2;
            scan = Scan::Code;
            continue;
          }
        }
        break;
      case Scan::Code:
        if (c == '"' || c == '\'') {
          quote = c;
          if (repeats_at(text, i, quote)) {
            result.append(text.substr(i, 3));
            i += 2;
            scan = Scan::Triple;
            continue;
          }
          scan = Scan::Single;
        } else if (c == '#') {
          scan = Scan::Comment;
        }
        break;
    }
    result += c;
    if (c == '\n' && scan == Scan::Code) result.append(indent);
  }
  return result;
}

}  // namespace quarn
