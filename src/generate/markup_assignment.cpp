#include "generate/markup_assignment.h"

#include "generate/inline_markup.h"
#include "generate/mappings.h"
#include "generate/markup_shape.h"
#include "generate/python_string.h"
#include "generate/write_lines.h"

namespace quarn {

void emit_markup_assignment_statement(const MarkupAssignmentNode& assignment, Output& out,
                                      uint64_t indent) {
  const NodeList& value = assignment.value;
  size_t end = value.size();
  const CommentLine* comment = nullptr;
  if (end > 0 && value[end - 1].is<CommentLine>()) comment = &value[--end].as<CommentLine>();
  bool use_f_string = false;
  for (size_t i = 0; i < end && !use_f_string; ++i) {
    use_f_string = inline_markup(value[i]).needs_fstring;
  }
  write_indent(out, indent);
  const uint64_t start = out.utf16_len();
  out.write_str(assignment.target);
  append_mapping(out, assignment.target_span, start, out.utf16_len());
  out.used_functions.insert("safe");
  out.write_str(use_f_string ? " = safe(f\"\"\"" : " = safe(\"\"\"");
  const size_t opened = out.current().size();
  for (size_t i = 0; i < end; ++i) write_inline_markup(value[i], out, use_f_string);
  // Blanks at the end go, as at the end of markup in place (a stray closing tag after
  // them leaves them last). A value that writes nothing leaves the opening quotes last.
  const size_t kept = out.current().find_last_not_of(" \t");
  if (kept != std::string_view::npos && kept + 1 > opened) {
    out.truncate_current(kept + 1);
    escape_closing_quote(out);
  } else {
    out.truncate_current(opened);
  }
  out.write_str("\"\"\")");
  if (comment != nullptr) {
    out.write_str("  ");
    out.write_str(comment->text);
  }
  out.newline();
}

}  // namespace quarn
