/*
 * Writes the Python call expressions that generated code uses for runtime functions, and notes
 * each called function in the output so the import header can import it. A `GenExpr` tree is
 * written recursively. A `RuntimeCall` is a flat form of the same call on one piece of template
 * code. Template code always goes through `write_code`, which maps the written UTF-16 range back
 * to its template span when a source map is requested; pieces with the no-position span stay
 * unmapped.
 */
#include "generate/gen_expr.h"

#include <algorithm>
#include <utility>

#include "generate/mappings.h"

namespace quarn {

Span inner_span(const Span& span, uint64_t from_start, uint64_t from_stop) {
  // The no-position span comes back unchanged, so narrowing never turns it into an offset that
  // `append_mapping` would map.
  if (span.start.offset == no_position_span().start.offset) return span;
  Span inner;
  // For `{x}` at offsets 10..13 with 1 and 1, the start is 11 and the stop is max(13, 12) - 1 =
  // 12, which covers just `x`.
  inner.start.offset = span.start.offset + from_start;
  // An unclosed piece at the end of the input may be shorter than its delimiters.
  inner.stop.offset = std::max(span.stop.offset, inner.start.offset + from_stop) - from_stop;
  // Only the offsets are filled in; any other fields of the positions stay as `inner` was
  // constructed.
  return inner;
}

RuntimeCall runtime_call(std::string_view name, std::string_view code, const Span& span) {
  return RuntimeCall{name, std::nullopt, code, span};
}

RuntimeCall render_attr_call(std::string_view attribute_name, std::string_view code,
                             const Span& span) {
  return RuntimeCall{"render_attr", attribute_name, code, span};
}

std::optional<RuntimeCall> escape_call(const InterpolationNode& interpolation) {
  // A formatted interpolation gets no plain call here; its caller writes it through the formatted
  // path instead.
  if (interpolation.has_format()) return std::nullopt;
  // The expression lies between the braces of the interpolation's span.
  return runtime_call("escape", interpolation.expression, inner_span(interpolation.span, 1, 1));
}

namespace {

void note_runtime_function(Output& out, std::string_view name) {
  out.used_functions.insert(name);
}

void write_code(Output& out, std::string_view text, const Span& span) {
  // The UTF-16 length is taken only when mapping, since mapping offsets count UTF-16 units.
  const uint64_t start = out.source_map ? out.utf16_len() : 0;
  out.write_str(text);
  if (out.source_map) append_mapping(out, span, start, out.utf16_len());
}

}  // namespace

// A callee is noted as a used runtime function only when it is a plain name. Strings are quoted
// without escaping, and only `GenCode` pieces are mapped.
void emit_expr(Output& out, const GenExpr& expr) {
  if (const auto* call = std::get_if<GenCall>(&expr.payload)) {
    if (const auto* name = std::get_if<GenName>(&call->callee->payload)) {
      note_runtime_function(out, name->text);
    }
    emit_expr(out, *call->callee);
    out.write_str("(");
    for (size_t i = 0; i < call->args.size(); ++i) {
      if (i > 0) out.write_str(", ");
      emit_expr(out, call->args[i]);
    }
    out.write_str(")");
  } else if (const auto* name = std::get_if<GenName>(&expr.payload)) {
    out.write_str(name->text);
  } else if (const auto* str = std::get_if<GenStr>(&expr.payload)) {
    out.write_str("\"");
    out.write_str(str->text);
    out.write_str("\"");
  } else {
    // `GenCode` is the one alternative left after the three checks above.
    const auto& code = std::get<GenCode>(expr.payload);
    write_code(out, code.text, code.span);
  }
}

// Writes `name("attribute", code)` or `name(code)`. Only the code is mapped; the name and the
// quoted attribute are invented text.
void emit_expr(Output& out, const RuntimeCall& call) {
  note_runtime_function(out, call.name);
  out.write_str(call.name);
  out.write_str("(");
  if (call.attribute_name) {
    out.write_str("\"");
    out.write_str(*call.attribute_name);
    out.write_str("\", ");
  }
  write_code(out, call.code, call.span);
  out.write_str(")");
}

}  // namespace quarn
