#include "generate/gen_expr.h"

#include <algorithm>
#include <utility>

#include "generate/mappings.h"

namespace quarn {

Span inner_span(const Span& span, uint64_t from_start, uint64_t from_stop) {
  if (span.start.offset == no_position_span().start.offset) return span;
  Span inner;
  inner.start.offset = span.start.offset + from_start;
  // An unclosed piece at the end of the input may be shorter than its delimiters.
  inner.stop.offset = std::max(span.stop.offset, inner.start.offset + from_stop) - from_stop;
  return inner;
}

GenExpr runtime_call(std::string_view name, GenExpr arg) {
  GenCall call;
  call.callee = std::make_unique<GenExpr>(GenExpr{GenName{std::string(name)}});
  call.args.push_back(std::move(arg));
  return GenExpr{std::move(call)};
}

GenExpr render_attr_call(std::string_view attribute_name, GenExpr value) {
  GenCall call;
  call.callee = std::make_unique<GenExpr>(GenExpr{GenName{"render_attr"}});
  call.args.push_back(GenExpr{GenStr{std::string(attribute_name)}});
  call.args.push_back(std::move(value));
  return GenExpr{std::move(call)};
}

std::optional<GenExpr> escape_call(const InterpolationNode& interpolation) {
  if (interpolation.format_spec || interpolation.conversion || interpolation.debug ||
      !interpolation.auto_escape) {
    return std::nullopt;
  }
  return runtime_call(
      "escape", GenExpr{GenCode{interpolation.expression, inner_span(interpolation.span, 1, 1)}});
}

GenExpr plain_code(std::string text) {
  return GenExpr{GenCode{std::move(text), no_position_span()}};
}

void emit_expr(Output& out, const GenExpr& expr) {
  if (const auto* call = std::get_if<GenCall>(&expr.payload)) {
    if (const auto* name = std::get_if<GenName>(&call->callee->payload)) {
      out.used_functions.insert(name->text);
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
    const auto& code = std::get<GenCode>(expr.payload);
    const uint64_t start = out.utf16_len();
    out.write_str(code.text);
    append_mapping(out, code.span, start, out.utf16_len());
  }
}

}  // namespace quarn
