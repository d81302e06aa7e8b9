/*
 * Builds the compile errors that the tokenizer reports for empty or unclosed interpolations, empty
 * spreads and component tags, fields in tag names and unquoted attribute values. Each is a Syntax
 * diagnostic over the given span with a help line, wrapped as a CompileError.
 * check_field_holds_expression inspects the source to find the empty field itself, and
 * unquoted_value_error shapes its help to the value, offering the braced form only for numbers
 * that print back unchanged.
 */
#include "parse/tokenize/scan_errors.h"

#include <algorithm>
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
  // The field found empty may be one nested in the format spec rather than the outer field, so the
  // error points at its braces, not necessarily those at `brace` and `close`.
  const std::optional<FieldBraces> empty = empty_field(source, FieldBraces{brace.offset, close});
  if (!empty) return Ok{};
  // Adding 1 to the closing offset makes the span take in the '}' itself.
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

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether `value` is a number that Python writes back as it stands, so that `{value}`
// renders what `"value"` does: an integer without leading zeros, or a short decimal
// whose fraction ends in a digit other than 0 (or is a single 0). `-0` is written `0`.
bool renders_as_written(std::string_view value) {
  constexpr size_t kLongestDecimal = 15;  // digits that a float keeps exactly
  const bool negative = value.starts_with('-');
  const std::string_view digits = value.substr(negative ? 1 : 0);
  const size_t point = digits.find('.');
  const std::string_view whole = digits.substr(0, point);
  // The whole part must be digits without a leading zero: `0` and `10` pass, while `07`, `.5` and
  // `1e3` fail.
  if (whole.empty() || !std::all_of(whole.begin(), whole.end(), is_digit) ||
      (whole.size() > 1 && whole.front() == '0')) {
    return false;
  }
  // An integer passes unless it is `-0`, so `-5` and `42` are offered in braces.
  if (point == std::string_view::npos) return !(negative && whole == "0");
  const std::string_view fraction = digits.substr(point + 1);
  // `2.50` fails on its trailing zero, since Python prints 2.5; `2.0` passes as a single-zero
  // fraction; `1.` fails with an empty fraction; `123456789.1234567` fails at 16 digits.
  return !fraction.empty() && std::all_of(fraction.begin(), fraction.end(), is_digit) &&
         (fraction == "0" || fraction.back() != '0') &&
         whole.size() + fraction.size() <= kLongestDecimal;
}

}  // namespace

// The braces are offered only for a number, where they read as the same Python value.
CompileError unquoted_value_error(const Span& span, std::string_view name,
                                  std::string_view value) {
  Diagnostic diagnostic = make_diagnostic("An attribute value must be quoted or written in braces.",
                                          span, DiagnosticKind::Syntax);
  // For name `width` and value `10` the help reads: Write width="10" or width={10}. For value
  // `auto` only the quoted form is offered.
  std::string help = "Write ";
  help.append(name).append("=\"").append(value).append("\"");
  if (renders_as_written(value)) {
    help.append(" or ").append(name).append("={").append(value).append("}");
  }
  help.append(".");
  return CompileError::from_diagnostic(with_help(std::move(diagnostic), std::move(help)));
}

}  // namespace quarn
