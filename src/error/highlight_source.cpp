#include <optional>
#include <string>
#include <string_view>

#include "error/highlight.h"
#include "error/highlight_scan.h"
#include "error/highlight_words.h"
#include "text/colours.h"
#include "text/python_lexer.h"
#include "text/trim.h"

namespace quarn {
namespace {

using highlight::append_coloured;
using highlight::run_end;

// Names as the markup reads them: a ':' goes on a tag name after its first character and
// a '.' on an attribute name, so `<o:p>` and `@click.prevent` are painted whole.
bool is_tag_name_character(char32_t c) {
  return highlight::is_word_character(c) || c == U'-' || c == U':';
}
bool is_attribute_name_start(char32_t c) {
  return is_alphabetic(c) || c == U':' || c == U'@' || c == U'_';
}
bool is_attribute_name_character(char32_t c) {
  return highlight::is_alphanumeric(c) || c == U'-' || c == U':' || c == U'@' || c == U'_' ||
         c == U'.';
}
bool is_number_character(char32_t c) {
  return is_ascii_digit(c) || c == U'.' || c == U'e' || c == U'E' || c == U'_';
}

// Where the attributes of a tag stopped: after its '>', or at the end of the line.
struct TagEnd {
  size_t next;
  bool closed;
};

// A heuristic scanner over one line: it knows tokens, not the template grammar, so any
// line (even half a tag or an unterminated string) comes out with its bytes intact.
class SourceHighlighter : public highlight::TokenWriter<SourceHighlighter> {
 public:
  explicit SourceHighlighter(std::string_view line)
      : TokenWriter(line),
        keyword_line_(highlight::is_keyword(leading_identifier(trim_start(line)))) {}

 private:
  friend TokenWriter;

  size_t token(size_t at) {
    const Character c = character_at(text_, at);
    if (c.value == U'"' || c.value == U'\'') return string(at);
    if (c.value == U'{') return braces(at);
    if (c.value == U'<') return tag(at);
    if (is_alphabetic(c.value) || c.value == U'_') return word(at);
    if (is_ascii_digit(c.value)) return number(at);
    return copy(at, c.length);
  }

  // A backslash keeps the character after it inside the string; a string left open
  // runs to the end of the line.
  size_t string(size_t at) {
    PythonLexer lexer(kQuotesOnly);
    const size_t end = lexer.skip_string(text_, at);
    append_coloured(out_, highlight::kString, text_.substr(at, end - at));
    return end;
  }

  // Only the braces are coloured: what they hold is an expression of any shape.
  size_t braces(size_t at) {
    append_coloured(out_, highlight::kString, "{");
    size_t depth = 1;
    size_t next = at + 1;
    while (depth > 0 && next < text_.size()) {
      const char c = text_[next];
      if (c == '{' || c == '}') {
        append_coloured(out_, highlight::kString, c == '{' ? "{" : "}");
        depth = c == '{' ? depth + 1 : depth - 1;
        ++next;
      } else {
        next = copy(next, 1);
      }
    }
    return next;
  }

  size_t word(size_t at) {
    const size_t end = run_end(text_, at, highlight::is_word_character);
    const std::string_view text = text_.substr(at, end - at);
    if (highlight::is_keyword(text) ||
        (keyword_line_ && highlight::is_keyword_line_operator(text))) {
      append_coloured(out_, highlight::kKeyword, text);
    } else if (highlight::is_builtin(text) && end < text_.size() && text_[end] == '(') {
      append_coloured(out_, highlight::kBuiltin, text);
    } else {
      out_.append(text);
    }
    return end;
  }

  size_t number(size_t at) {
    const size_t end = run_end(text_, at, is_number_character);
    append_coloured(out_, highlight::kNumber, text_.substr(at, end - at));
    return end;
  }

  size_t tag(size_t at) {
    size_t name = at + 1;
    if (name >= text_.size()) return copy(at, 1);
    const bool closing = text_[name] == '/';
    if (closing) ++name;
    if (name >= text_.size()) return copy(at, 1);
    if (text_[name] == '{') {
      if (const std::optional<size_t> next = component_tag(closing, name)) return *next;
      return copy(at, 1);
    }
    if (text_[name] == ':') return copy(at, 1);
    const size_t name_end = run_end(text_, name, is_tag_name_character);
    if (name_end == name) return copy(at, 1);
    append_coloured(out_, highlight::kTag, text_.substr(at, name_end - at));
    return attributes(name_end).next;
  }

  // A component tag counts only when its '>' is on the line; otherwise nothing of it
  // is kept and its braces are read as an expression.
  std::optional<size_t> component_tag(bool closing, size_t brace) {
    const size_t name_end = run_end(text_, brace + 1, highlight::is_word_character);
    if (name_end == brace + 1 || name_end >= text_.size() || text_[name_end] != '}') {
      return std::nullopt;
    }
    const size_t mark = out_.size();
    append_coloured(out_, highlight::kTag, closing ? "</" : "<");
    append_coloured(out_, highlight::kKeyword, "{");
    out_.append(text_.substr(brace + 1, name_end - brace - 1));
    append_coloured(out_, highlight::kKeyword, "}");
    const TagEnd end = attributes(name_end + 1);
    if (!end.closed) {
      out_.resize(mark);
      return std::nullopt;
    }
    return end.next;
  }

  // Quoted values know no escapes here, unlike strings outside a tag.
  TagEnd attributes(size_t at) {
    while (at < text_.size()) {
      const Character c = character_at(text_, at);
      if (c.value == U'>') {
        append_coloured(out_, highlight::kTag, ">");
        return TagEnd{at + 1, true};
      }
      if (c.value == U'"' || c.value == U'\'') {
        const size_t close = text_.find(static_cast<char>(c.value), at + 1);
        const size_t end = close == std::string_view::npos ? text_.size() : close + 1;
        append_coloured(out_, highlight::kString, text_.substr(at, end - at));
        at = end;
      } else if (c.value == U'/') {
        append_coloured(out_, highlight::kTag, "/");
        ++at;
      } else if (c.value == U'=') {
        append_coloured(out_, highlight::kString, "=");
        ++at;
      } else if (c.value == U'{') {
        at = braces(at);
      } else if (is_attribute_name_start(c.value)) {
        const size_t end = run_end(text_, at, is_attribute_name_character);
        append_coloured(out_, highlight::kAttribute, text_.substr(at, end - at));
        at = end;
      } else {
        at = copy(at, c.length);
      }
    }
    return TagEnd{at, false};
  }

  bool keyword_line_;
};

}  // namespace

std::string_view leading_identifier(std::string_view text) {
  const size_t end =
      run_end(text, 0, [](char32_t c) { return is_alphabetic(c) || c == U'_'; });
  return text.substr(0, end);
}

std::string highlight_source_line(std::string_view line) { return SourceHighlighter(line).run(); }

}  // namespace quarn
