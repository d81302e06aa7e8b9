#include "generate/markup_assignment.h"

#include "generate/inline_markup.h"
#include "generate/mappings.h"
#include "generate/markup_shape.h"
#include "generate/python_string.h"
#include "generate/replacement_field.h"
#include "generate/write_lines.h"

namespace quarn {

namespace {

const CommentLine* trailing_comment(const NodeList& value) {
  if (value.empty() || !value.back().is<CommentLine>()) return nullptr;
  return &value.back().as<CommentLine>();
}

}  // namespace

void write_markup_value(const NodeList& value, Output& out) {
  const size_t end = value.size() - (trailing_comment(value) != nullptr ? 1 : 0);
  bool use_f_string = false;
  for (size_t i = 0; i < end && !use_f_string; ++i) {
    use_f_string = inline_markup(value[i]).needs_fstring;
  }
  out.used_functions.insert("safe");
  out.write_str(use_f_string ? "safe(f\"\"\"" : "safe(\"\"\"");
  const size_t opened = out.current().size();
  for (size_t i = 0; i < end; ++i) write_inline_markup(value[i], out, use_f_string);
  // Blanks at the end go, as at the end of markup in place (a stray closing tag after
  // them leaves them last). A value that writes nothing leaves the opening quotes last;
  // one that ends with a field written outside the literal opens no literal after it.
  const size_t kept = out.current().find_last_not_of(" \t");
  if (kept != std::string_view::npos && kept + 1 > opened) {
    out.truncate_current(kept + 1);
    end_literal(out);
  } else {
    out.truncate_current(opened);
    out.write_str("\"\"\"");
  }
  out.write_str(")");
}

void emit_markup_assignment_statement(const MarkupAssignmentNode& assignment, Output& out,
                                      uint64_t indent) {
  write_indent(out, indent);
  const uint64_t start = out.utf16_len();
  out.write_str(assignment.target);
  append_mapping(out, assignment.target_span, start, out.utf16_len());
  out.write_str(" = ");
  write_markup_value(assignment.value, out);
  if (const CommentLine* comment = trailing_comment(assignment.value)) {
    out.write_str("  ");
    out.write_str(comment->text);
  }
  out.newline();
}

}  // namespace quarn
