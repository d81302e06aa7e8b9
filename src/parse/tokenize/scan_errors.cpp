#include "parse/tokenize/scan_errors.h"

#include <optional>
#include <string>
#include <utility>

#include "error/diagnostic.h"
#include "parse/tokenize/cursor.h"
#include "text/fstring_field.h"

namespace quarn {

CompileError unclosed_interpolation_error(const Span& brace) {
  Diagnostic diagnostic =
      make_diagnostic("This interpolation is never closed.", brace, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(with_help(
      std::move(diagnostic), "Close it with `}`, or write `{{` for a literal brace."));
}

CompileError empty_interpolation_error(const Span& braces) {
  Diagnostic diagnostic =
      make_diagnostic("An interpolation can't be empty.", braces, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic),
                "Write an expression between the braces, or {{ and }} for literal braces."));
}

CompileError empty_spread_error(const Span& braces) {
  Diagnostic diagnostic =
      make_diagnostic("A spread attribute can't be empty.", braces, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic), "Write the mapping to spread after `**`, as in {**attrs}."));
}

CompileError empty_component_tag_error(const Span& tag) {
  Diagnostic diagnostic =
      make_diagnostic("A component tag can't be empty.", tag, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(with_help(
      std::move(diagnostic), "Write the component to call between the braces, as in <{Card} />."));
}

Status check_field_holds_expression(std::string_view source, const Position& brace, size_t close) {
  const std::optional<FieldBraces> empty = empty_field(source, FieldBraces{brace.offset, close});
  if (!empty) return Ok{};
  return empty_interpolation_error(span_after(brace, source, empty->open, empty->close + 1));
}

CompileError field_in_tag_name_error(const Span& field) {
  Diagnostic diagnostic =
      make_diagnostic("A tag name can't hold an interpolation.", field, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(with_help(
      std::move(diagnostic),
      "Write the tag name whole and choose between elements with `if` or `match`; a shorthand "
      "attribute needs a blank before its brace."));
}

CompileError unquoted_value_error(const Span& span, std::string_view name,
                                  std::string_view value) {
  Diagnostic diagnostic = make_diagnostic("An attribute value must be quoted or written in braces.",
                                          span, DiagnosticKind::Syntax);
  std::string help = "Write ";
  help.append(name).append("=\"").append(value).append("\" or ");
  help.append(name).append("={").append(value).append("}.");
  return CompileError::from_diagnostic(with_help(std::move(diagnostic), std::move(help)));
}

}  // namespace quarn
