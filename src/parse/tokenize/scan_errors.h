#pragma once

#include <string_view>

#include "error/compile_error.h"
#include "error/result.h"
#include "tree/position.h"

namespace quarn {

// An interpolation whose closing brace never comes; `brace` spans its '{'.
CompileError unclosed_interpolation_error(const Span& brace);
// A field that holds no expression; `braces` spans them.
CompileError empty_interpolation_error(const Span& braces);
// Fails when the field of `source` from the '{' at `brace` to the '}' at `close`, or a
// field nested in its format spec, holds no expression.
Status check_field_holds_expression(std::string_view source, const Position& brace, size_t close);
// `{**}`: a spread with nothing to spread; `braces` spans it.
CompileError empty_spread_error(const Span& braces);
// `<{}>`: a component tag that names no component; `tag` spans "<{" to "}".
CompileError empty_component_tag_error(const Span& tag);
// `<h{level}>`: a field right after a tag's name, which names no tag; `field` spans it.
CompileError field_in_tag_name_error(const Span& field);
// `name=value` without quotes or braces, which HTML would read but a template does not.
CompileError unquoted_value_error(const Span& span, std::string_view name,
                                  std::string_view value);

}  // namespace quarn
