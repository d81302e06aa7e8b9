/*
 * Writes generated lines at a nesting level, each level four spaces, with or without a mapping
 * from the line's text to a source span.
 */
#include "generate/write_lines.h"

#include "generate/mappings.h"

namespace quarn {

namespace {

constexpr std::string_view kIndentUnit = "    ";

}  // namespace

std::string indentation(uint64_t indent) {
  std::string text;
  text.reserve(indent * kIndentUnit.size());
  for (uint64_t level = 0; level < indent; ++level) text.append(kIndentUnit);
  return text;
}

void write_indent(Output& out, uint64_t indent) {
  for (uint64_t level = 0; level < indent; ++level) out.write_str(kIndentUnit);
}

void write_line(Output& out, uint64_t indent, std::string_view text) {
  write_indent(out, indent);
  out.write_str(text);
  out.newline();
}

void write_mapped_line(Output& out, uint64_t indent, std::string_view text, const Span& span) {
  write_indent(out, indent);
  // The mapping starts after the indentation and ends before the newline, so only the text itself
  // maps to `span`.
  const uint64_t start = out.utf16_len();
  out.write_str(text);
  append_mapping(out, span, start, out.utf16_len());
  out.newline();
}

}  // namespace quarn
