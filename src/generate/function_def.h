#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generate/output.h"
#include "tree/definition.h"

namespace quarn {

// A decorator or import line as a line of its own at `indent` levels, mapped.
void emit_source_line(const CodeLine& line, Output& out, uint64_t indent);

// One component function: decorators, the `def` line with its keyword-only signature,
// and the body. `type_parameters` (`[T]`, or empty) is written after the name.
void emit_function_def(std::string_view name, const Span* name_span,
                       std::string_view type_parameters,
                       const std::optional<std::string>& return_annotation,
                       const Span& return_annotation_span, const DefinitionBody& body,
                       Output& out, uint64_t indent);

// One parameter line of a signature: name, annotation and default, then a comma.
void emit_parameter_line(const PropDeclaration& prop, Output& out, std::string_view indent_text);

}  // namespace quarn
