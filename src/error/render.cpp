#include "error/render.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>

#include "error/highlight.h"
#include "text/colours.h"
#include "text/utf8.h"

namespace quarn {
namespace {

// The colour sequences; all empty in plain mode, so both forms share one writer.
struct Palette {
  std::string_view error;
  std::string_view help;
  std::string_view dim;
  std::string_view underline;
  std::string_view reset;
};

Palette palette_for(bool color) {
  if (!color) return Palette{};
  return Palette{colour::kError, colour::kHelp, colour::kDim, colour::kUnderline, colour::kReset};
}

// Cuts text into lines where positions count a line ending: at "\r\n", "\n" or a lone
// "\r"; a final piece without an ending counts only when non-empty.
class LineCutter {
 public:
  explicit LineCutter(std::string_view text) : rest_(text) {}

  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    size_t ending = 0;
    while (ending < rest_.size() && rest_[ending] != '\n' && rest_[ending] != '\r') ++ending;
    if (ending == rest_.size()) {
      const std::string_view last = rest_;
      rest_ = {};
      return last;
    }
    const std::string_view line = rest_.substr(0, ending);
    const bool crlf = rest_.substr(ending).starts_with("\r\n");
    rest_.remove_prefix(ending + (crlf ? 2 : 1));
    return line;
  }

 private:
  std::string_view rest_;
};

std::optional<std::string_view> source_line(std::string_view source, uint64_t index) {
  LineCutter cutter(source);
  for (uint64_t i = 0; i < index; ++i) {
    if (!cutter.next()) return std::nullopt;
  }
  return cutter.next();
}

struct Carets {
  uint64_t indent;
  uint64_t count;
};

Carets carets_for(const Span& span, uint64_t characters) {
  // A real column lies at most just past the line (where a dropped "\r" stood);
  // anything further is capped so a corrupt span cannot ask for a huge buffer.
  const uint64_t cap = characters + 1;
  const uint64_t start = std::min<uint64_t>(span.start.column, cap);
  const uint64_t end =
      std::min<uint64_t>(span.stop.line == span.start.line ? span.stop.column : characters, cap);
  const uint64_t count = end >= start ? end - start : 0;
  return Carets{start, std::max<uint64_t>(count, 1)};
}

// A line up to kLongestWholeLine characters is shown whole. A longer one is shown from
// kContext characters before its marked columns to kContext after them, at most
// kLongestMark of the marked ones kept, and `…` stands for each part cut off: the
// diagnostic of a huge line stays small.
constexpr uint64_t kLongestWholeLine = 160;
constexpr uint64_t kContext = 60;
constexpr uint64_t kLongestMark = 60;
constexpr std::string_view kEllipsis = "\u2026";

// The part of a source line that an excerpt shows, with its carets counted from the
// start of what is shown (a leading `…` included).
struct Excerpt {
  std::string_view text;
  bool cut_before = false;
  bool cut_after = false;
  Carets carets;
};

// The byte offset of the character `index` of `text`, counted as the cursor counts.
size_t character_offset(std::string_view text, uint64_t index) {
  size_t offset = 0;
  for (uint64_t i = 0; i < index && offset < text.size(); ++i) {
    offset = next_character(text, offset);
  }
  return offset;
}

Excerpt excerpt_for(const Span& span, std::string_view line) {
  const uint64_t characters = count_characters(line);
  const Carets carets = carets_for(span, characters);
  if (characters <= kLongestWholeLine) return Excerpt{line, false, false, carets};
  const uint64_t mark_end = carets.indent + carets.count;
  const uint64_t from = carets.indent > kContext ? carets.indent - kContext : 0;
  const uint64_t to = std::min(
      carets.count > kLongestMark ? carets.indent + kLongestMark : mark_end + kContext, characters);
  const size_t first_byte = character_offset(line, from);
  const size_t stop_byte = first_byte + character_offset(line.substr(first_byte), to - from);
  Excerpt excerpt{line.substr(first_byte, stop_byte - first_byte), from > 0, to < characters,
                  carets};
  excerpt.carets.indent = carets.indent - from + (excerpt.cut_before ? 1 : 0);
  // Marked columns cut off on the right are underlined by one caret under their `…`.
  if (excerpt.cut_after && mark_end > to) excerpt.carets.count = to - carets.indent + 1;
  return excerpt;
}

// A message or help line quotes names from the source, which may be of any length: past
// kLongestTextLine bytes it keeps about kKeptTextEnd bytes at each end, `…` between. A
// help (which may quote a header of many lines) shows the lines that fit in kLongestHelp
// bytes, and `…` on one more line when it has more.
constexpr size_t kLongestTextLine = 200;
constexpr size_t kKeptTextEnd = 100;
constexpr size_t kLongestHelp = 1536;
constexpr std::string_view kHelpIndent = "       ";

size_t gutter_width(uint64_t line) {
  return std::max<size_t>(std::to_string(line + 1).size(), 2);
}

// Appends bytes as UTF-8 text, each maximal ill-formed subsequence becoming U+FFFD.
void append_lossy_utf8(std::string& out, std::string_view bytes) {
  constexpr std::string_view replacement = "\xEF\xBF\xBD";
  size_t i = 0;
  while (i < bytes.size()) {
    const Utf8Character c = decode_utf8_character(bytes, i, Utf8Invalid::MaximalSubpart);
    out.append(c.valid ? bytes.substr(i, c.length) : replacement);
    i += c.length;
  }
}

// Appends text with its control characters (C0, DEL and C1) written as `\xHH`, so that
// a file name cannot send the terminal commands of its own.
void append_escaping_controls(std::string& out, std::string_view text) {
  constexpr std::string_view kHex = "0123456789abcdef";
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned control = static_cast<unsigned char>(text[i]);
    const bool c1 = control == 0xC2 && i + 1 < text.size() &&
                    (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0x80;
    if (c1) {
      control = static_cast<unsigned char>(text[++i]);
    } else if (control >= 0x20 && control != 0x7F) {
      out.push_back(text[i]);
      continue;
    }
    out.append("\\x").push_back(kHex[control >> 4]);
    out.push_back(kHex[control & 0xF]);
  }
}

// The link target: the canonical path of an existing file, else the name itself.
std::string link_target(std::string_view display_name) {
  const std::string name(display_name);
  // An embedded NUL would make the system resolve a different, shorter name.
  if (name.find('\0') == std::string::npos) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(name.c_str(), nullptr),
                                                               &std::free);
    if (resolved) {
      std::string path;
      append_lossy_utf8(path, resolved.get());
      return path;
    }
  }
  return name;
}

class Renderer {
 public:
  Renderer(std::string_view source, bool color)
      : source_(source), color_(color), palette_(palette_for(color)) {}

  std::string render(const Diagnostic& diagnostic, std::string_view display_name) {
    out_.append("\n");
    write_location(diagnostic, display_name);
    write_message(diagnostic.message);
    write_primary(diagnostic.span);
    if (diagnostic.label_span) {
      const std::string_view label =
          diagnostic.label ? std::string_view(*diagnostic.label) : "opened here";
      write_secondary(*diagnostic.label_span, label);
    }
    if (diagnostic.help) write_help(*diagnostic.help);
    out_.append("\n");
    return std::move(out_);
  }

 private:
  void write_location(const Diagnostic& diagnostic, std::string_view display_name) {
    const Position location = diagnostic_location(diagnostic);
    // A name too long to show whole keeps both ends; a link to part of a path would
    // lead elsewhere, so that name is shown without one.
    const bool cut = display_name.size() > kLongestTextLine;
    std::string text;
    if (cut) {
      append_escaping_controls(
          text, display_name.substr(0, character_start(display_name, kKeptTextEnd)));
      text.append(kEllipsis);
      const size_t tail = character_start(display_name, display_name.size() - kKeptTextEnd);
      append_escaping_controls(text, display_name.substr(tail));
    } else {
      append_escaping_controls(text, display_name);
    }
    text.append(":").append(std::to_string(location.line + 1));
    text.append(":").append(std::to_string(location.column + 1));
    if (!color_ || cut) {
      out_.append(" ").append(palette_.dim).append("file:").append(palette_.reset);
      out_.append(" ").append(text).append("\n");
      return;
    }
    out_.append(" ").append(palette_.dim).append("file:").append(palette_.reset);
    out_.append(" \x1b]8;;file://");
    append_escaping_controls(out_, link_target(display_name));
    out_.append("\x07");
    out_.append(palette_.underline).append(text).append(palette_.reset);
    out_.append("\x1b]8;;\x07\n");
  }

  void write_message(std::string_view message) {
    out_.append(palette_.error).append("error:").append(palette_.reset).append(" ");
    append_message_text(message);
    out_.append("\n");
  }

  void write_primary(const Span& span) {
    const std::optional<std::string_view> line = source_line(source_, span.start.line);
    if (!line) return;
    const size_t width = gutter_width(span.start.line);
    out_.append(palette_.dim).append(width, ' ').append(" |").append(palette_.reset).append("\n");
    const Excerpt excerpt = excerpt_for(span, *line);
    write_source_line(span.start.line, width, excerpt);
    const Carets& carets = excerpt.carets;
    write_caret_gutter(width, carets);
    out_.append(palette_.error).append(carets.count, '^').append(palette_.reset).append("\n");
  }

  void write_secondary(const Span& span, std::string_view label) {
    const std::optional<std::string_view> line = source_line(source_, span.start.line);
    if (!line) return;
    const size_t width = gutter_width(span.start.line);
    const Excerpt excerpt = excerpt_for(span, *line);
    write_source_line(span.start.line, width, excerpt);
    const Carets& carets = excerpt.carets;
    write_caret_gutter(width, carets);
    out_.append(palette_.dim).append(carets.count, '^').append(" ").append(label);
    out_.append(palette_.reset).append("\n");
  }

  void write_source_line(uint64_t line_index, size_t width, const Excerpt& excerpt) {
    const std::string number = std::to_string(line_index + 1);
    out_.append(palette_.dim).append(width - number.size(), ' ').append(number).append(" |");
    out_.append(palette_.reset).append(" ");
    if (excerpt.cut_before) write_ellipsis();
    if (color_) {
      out_.append(highlight_source_line(excerpt.text));
    } else {
      out_.append(excerpt.text);
    }
    if (excerpt.cut_after) write_ellipsis();
    out_.append("\n");
  }

  void write_ellipsis() { out_.append(palette_.dim).append(kEllipsis).append(palette_.reset); }

  void write_caret_gutter(size_t width, const Carets& carets) {
    out_.append(palette_.dim).append(width, ' ').append(" |").append(palette_.reset).append(" ");
    out_.append(carets.indent, ' ');
  }

  void write_help(std::string_view help) {
    out_.append("\n");
    LineCutter cutter(help);
    bool first = true;
    size_t written = 0;  // as the plain text counts it, so both forms cut at one line
    while (const std::optional<std::string_view> line = cutter.next()) {
      written += kHelpIndent.size() + std::min(line->size(), kLongestTextLine) + 1;
      if (written > kLongestHelp) {
        out_.append(kHelpIndent).append(kEllipsis).append("\n");
        break;
      }
      if (first) {
        out_.append(" ").append(palette_.help).append("help:").append(palette_.reset).append(" ");
      } else {
        out_.append(kHelpIndent);
      }
      append_message_text(*line);
      out_.append("\n");
      first = false;
    }
  }

  void append_message_text(std::string_view text) {
    if (text.size() > kLongestTextLine) {
      append_message_text(text.substr(0, character_start(text, kKeptTextEnd)));
      out_.append(kEllipsis);
      append_message_text(text.substr(character_start(text, text.size() - kKeptTextEnd)));
      return;
    }
    if (color_) {
      out_.append(highlight_message(text));
    } else {
      out_.append(text);
    }
  }

  std::string_view source_;
  bool color_;
  Palette palette_;
  std::string out_;
};

}  // namespace

std::string render_diagnostic(const Diagnostic& diagnostic, std::string_view source,
                              std::string_view display_name, bool color) {
  return Renderer(source, color).render(diagnostic, display_name);
}

}  // namespace quarn
