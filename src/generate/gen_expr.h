#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "generate/output.h"
#include "tree/node.h"
#include "tree/position.h"

namespace quarn {

struct GenExpr;

// A call: the callee, then its arguments in order.
struct GenCall {
  std::unique_ptr<GenExpr> callee;
  std::vector<GenExpr> args;
};

// A name, written unchanged; a callee that is a name is recorded as a runtime function.
struct GenName {
  std::string text;
};

// A text written between double quotes, unescaped: only names of attributes go here.
struct GenStr {
  std::string text;
};

// Python source taken from the template (or made up, with the no-position span);
// mapped to the template when it has a position.
struct GenCode {
  std::string text;
  Span span;
};

// A piece of generated Python: calls of runtime functions are built as these records
// first, so that writing them also records which functions the module imports.
struct GenExpr {
  std::variant<GenCall, GenName, GenStr, GenCode> payload;
};

// The part of `span` that starts `from_start` bytes after its start and ends
// `from_stop` bytes before its stop; the no-position span stays as it is.
Span inner_span(const Span& span, uint64_t from_start, uint64_t from_stop);

void emit_expr(Output& out, const GenExpr& expr);

// A call of a runtime function on one piece of template code, the form of every dynamic
// value in markup: `name(code)`, or `render_attr("attribute", code)`. It only views its
// texts, so the markup writers, which make one for every dynamic value and render each
// run twice, build it without allocating; `emit_expr` writes it exactly as it writes the
// same call built as a `GenExpr`.
struct RuntimeCall {
  std::string_view name;
  std::optional<std::string_view> attribute_name;  // `render_attr` only, passed first
  std::string_view code;
  Span span;  // of `code` in the template
};

RuntimeCall runtime_call(std::string_view name, std::string_view code, const Span& span);
RuntimeCall render_attr_call(std::string_view attribute_name, std::string_view code,
                             const Span& span);
// `escape(expression)` for an interpolation written as it stands; none for one with a
// format spec, a conversion or the `=` form, which is escaped after it is formatted.
std::optional<RuntimeCall> escape_call(const InterpolationNode& interpolation);

void emit_expr(Output& out, const RuntimeCall& call);

}  // namespace quarn
