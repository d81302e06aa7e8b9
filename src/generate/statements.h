#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generate/output.h"
#include "tree/definition.h"

namespace quarn {

// Writes nodes as Python statements at one indentation level. The content of a call or
// a slot block sets `between_tags`: its two ends stand beside the tags around it.
void emit_statements(const NodeList& nodes, Output& out, uint64_t indent,
                     bool between_tags = false);
// A compound statement's body; `pass` when it would write no statement.
void emit_block(const NodeList& nodes, Output& out, uint64_t indent, bool between_tags = false);
// `indent` levels of indentation as text.
std::string indentation(uint64_t indent);
// Writes `indent` levels of indentation.
void write_indent(Output& out, uint64_t indent);
// Writes `text` as a line of its own at `indent` levels.
void write_line(Output& out, uint64_t indent, std::string_view text);
// The same, with the text mapped to `span`.
void write_mapped_line(Output& out, uint64_t indent, std::string_view text, const Span& span);

// What a markup run needs to know of a node, from one walk over its subtree: whether it
// is inline markup (text, an interpolation, or an element whose whole subtree is made
// of these) and, when it is, whether a run that holds it needs an f-string (an
// interpolation or a dynamic attribute somewhere in it).
struct InlineMarkup {
  bool is_inline_markup = false;
  bool needs_fstring = false;
};
InlineMarkup inline_markup(const TemplateNode& node);

bool is_blank_content(const TemplateNode& node);
// One of the element's own attributes is written as an f-string field.
bool has_dynamic_attribute(const ElementNode& element);

// A header text without its trailing colons, trimmed.
std::string_view clean_header(std::string_view text);

}  // namespace quarn
