#include <optional>
#include <string>
#include <string_view>

#include "error/highlight.h"
#include "error/highlight_scan.h"
#include "error/highlight_words.h"
#include "text/colours.h"

namespace quarn {
namespace {

using highlight::append_coloured;
using highlight::run_end;

bool is_html_name_character(char32_t c) { return highlight::is_alphanumeric(c) || c == U'-'; }

// A message about a tag that HTML does not know (a void-element error for <param>, say)
// talks about template syntax, so its keywords are worth colouring; one about known
// elements only is plain prose. Tags with digits, slashes or braces never count.
bool mentions_non_html_tag(std::string_view text) {
  size_t at = text.find('<');
  while (at != std::string_view::npos) {
    const size_t letters = at + 1;
    const size_t end = run_end(text, letters, is_alphabetic);
    if (end > letters && end < text.size() && text[end] == '>' &&
        !highlight::is_known_html_element(text.substr(letters, end - letters))) {
      return true;
    }
    // The character after the letters is never the start of another tag.
    at = end + 1 < text.size() ? text.find('<', end + 1) : std::string_view::npos;
  }
  return false;
}

// How a tag in a message ends: after '>' or '/>', or not at all.
struct TagClose {
  size_t next;
  bool self_closing;
};

std::optional<TagClose> tag_close(std::string_view text, size_t from) {
  const size_t at = highlight::whitespace_end(text, from);
  if (at < text.size() && text[at] == '>') return TagClose{at + 1, false};
  if (at + 1 < text.size() && text[at] == '/' && text[at + 1] == '>') return TagClose{at + 2, true};
  return std::nullopt;
}

class MessageHighlighter : public highlight::TokenWriter<MessageHighlighter> {
 public:
  explicit MessageHighlighter(std::string_view text)
      : TokenWriter(text), colour_keywords_(mentions_non_html_tag(text)) {}

 private:
  friend TokenWriter;

  size_t token(size_t at) {
    const Character c = character_at(text_, at);
    if (c.value == U'\'') return quoted(at);
    if (c.value == U'<') return tag(at);
    if (colour_keywords_ && is_alphabetic(c.value)) return word(at);
    return copy(at, c.length);
  }

  // 'name' is shown as `name`: the quotes mark code in a message.
  size_t quoted(size_t at) {
    const size_t close = text_.find('\'', at + 1);
    if (close == std::string_view::npos || close == at + 1) return copy(at, 1);
    out_.append(highlight::kKeyword).append("`");
    out_.append(text_.substr(at + 1, close - at - 1));
    out_.append("`").append(highlight::kReset);
    return close + 1;
  }

  size_t word(size_t at) {
    const size_t end = run_end(text_, at, highlight::is_word_character);
    const std::string_view text = text_.substr(at, end - at);
    if (highlight::is_message_keyword(text)) {
      append_coloured(out_, highlight::kKeyword, text);
    } else {
      out_.append(text);
    }
    return end;
  }

  size_t tag(size_t at) {
    size_t name = at + 1;
    const bool closing = name < text_.size() && text_[name] == '/';
    if (closing) ++name;
    if (name >= text_.size()) return copy(at, 1);
    const std::optional<size_t> next =
        text_[name] == '{' ? component_tag(closing, name) : html_tag(closing, name);
    return next ? *next : copy(at, 1);
  }

  // Only elements HTML knows; the space before a "/>" is normalised to one.
  std::optional<size_t> html_tag(bool closing, size_t name) {
    const size_t name_end = run_end(text_, name, is_html_name_character);
    if (name_end == name) return std::nullopt;
    const std::string_view tag_name = text_.substr(name, name_end - name);
    if (!highlight::is_known_html_element(tag_name)) return std::nullopt;
    const std::optional<TagClose> close = tag_close(text_, name_end);
    if (!close) return std::nullopt;
    out_.append(highlight::kTag).append(closing ? "</" : "<").append(tag_name);
    out_.append(close->self_closing ? " />" : ">").append(highlight::kReset);
    return close->next;
  }

  std::optional<size_t> component_tag(bool closing, size_t brace) {
    const size_t name_end = run_end(text_, brace + 1, highlight::is_word_character);
    if (name_end >= text_.size() || text_[name_end] != '}') return std::nullopt;
    const std::optional<TagClose> close = tag_close(text_, name_end + 1);
    if (!close) return std::nullopt;
    append_coloured(out_, highlight::kTag, closing ? "</" : "<");
    append_coloured(out_, highlight::kKeyword, "{");
    out_.append(text_.substr(brace + 1, name_end - brace - 1));
    append_coloured(out_, highlight::kKeyword, "}");
    append_coloured(out_, highlight::kTag, close->self_closing ? " />" : ">");
    return close->next;
  }

  bool colour_keywords_;
};

}  // namespace

std::string highlight_message(std::string_view text) { return MessageHighlighter(text).run(); }

}  // namespace quarn
