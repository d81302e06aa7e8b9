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

// Cuts text into lines at line feeds: a "\r" before a "\n" is dropped, a lone "\r"
// stays in its line, and a final piece without "\n" counts only when non-empty.
class LineCutter {
 public:
  explicit LineCutter(std::string_view text) : rest_(text) {}

  std::optional<std::string_view> next() {
    if (rest_.empty()) return std::nullopt;
    const size_t feed = rest_.find('\n');
    if (feed == std::string_view::npos) {
      const std::string_view last = rest_;
      rest_ = {};
      return last;
    }
    std::string_view line = rest_.substr(0, feed);
    rest_.remove_prefix(feed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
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

Carets carets_for(const Span& span, std::string_view line) {
  const uint64_t characters = count_characters(line);
  // A real column lies at most just past the line (where a dropped "\r" stood);
  // anything further is capped so a corrupt span cannot ask for a huge buffer.
  const uint64_t cap = characters + 1;
  const uint64_t start = std::min<uint64_t>(span.start.column, cap);
  const uint64_t end =
      std::min<uint64_t>(span.stop.line == span.start.line ? span.stop.column : characters, cap);
  const uint64_t count = end >= start ? end - start : 0;
  return Carets{start, std::max<uint64_t>(count, 1)};
}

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
    std::string text(display_name);
    text.append(":").append(std::to_string(location.line + 1));
    text.append(":").append(std::to_string(location.column + 1));
    if (!color_) {
      out_.append(" file: ").append(text).append("\n");
      return;
    }
    out_.append(" ").append(palette_.dim).append("file:").append(palette_.reset);
    out_.append(" \x1b]8;;file://").append(link_target(display_name)).append("\x07");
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
    write_source_line(span.start.line, width, *line);
    const Carets carets = carets_for(span, *line);
    write_caret_gutter(width, carets);
    out_.append(palette_.error).append(carets.count, '^').append(palette_.reset).append("\n");
  }

  void write_secondary(const Span& span, std::string_view label) {
    const std::optional<std::string_view> line = source_line(source_, span.start.line);
    if (!line) return;
    const size_t width = gutter_width(span.start.line);
    write_source_line(span.start.line, width, *line);
    const Carets carets = carets_for(span, *line);
    write_caret_gutter(width, carets);
    out_.append(palette_.dim).append(carets.count, '^').append(" ").append(label);
    out_.append(palette_.reset).append("\n");
  }

  void write_source_line(uint64_t line_index, size_t width, std::string_view line) {
    const std::string number = std::to_string(line_index + 1);
    out_.append(palette_.dim).append(width - number.size(), ' ').append(number).append(" |");
    out_.append(palette_.reset).append(" ");
    if (color_) {
      out_.append(highlight_source_line(line));
    } else {
      out_.append(line);
    }
    out_.append("\n");
  }

  void write_caret_gutter(size_t width, const Carets& carets) {
    out_.append(palette_.dim).append(width, ' ').append(" |").append(palette_.reset).append(" ");
    out_.append(carets.indent, ' ');
  }

  void write_help(std::string_view help) {
    out_.append("\n");
    LineCutter cutter(help);
    bool first = true;
    while (const std::optional<std::string_view> line = cutter.next()) {
      if (first) {
        out_.append(" ").append(palette_.help).append("help:").append(palette_.reset).append(" ");
      } else {
        out_.append("       ");
      }
      append_message_text(*line);
      out_.append("\n");
      first = false;
    }
  }

  void append_message_text(std::string_view text) {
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
