/*
 * Turns one header line into either a prop declaration or a plain Python statement. Comments are
 * stripped first. A line with a ':' is split by annotated_declaration, a line starting with "**"
 * becomes a catch-all prop without annotation, and any other line stays a Python statement. A
 * single-star name is rejected through star_args_error.
 */
#include "parse/header_declarations.h"

#include <optional>
#include <string>
#include <utility>

#include "error/diagnostic.h"
#include "parse/line_classifiers.h"
#include "parse/python_text.h"

namespace quarn {
namespace {

CompileError star_args_error(const Span& span) {
  Diagnostic diagnostic =
      make_diagnostic("Quarn components don't support *args.", span, DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic),
                "Quarn components use keyword-only arguments, so *args (which captures positional "
                "arguments) doesn't make sense. If you want to accept extra keyword arguments, use "
                "**kwargs instead."));
}

// "**kwargs" maps to CatchAll. Every other name, starred or not, maps to KeywordOnly.
PropKind kind_of(std::string_view name) {
  return name.starts_with("**") ? PropKind::CatchAll : PropKind::KeywordOnly;
}

// `name: annotation = default`: only the first ':' and the first '=' after it split.
Result<TemplateNode> annotated_declaration(std::string_view declaration, size_t colon,
                                           const Span& span) {
  // For "size: int = 3", the name is "size", the annotation "int" and the default "3". Each part
  // is trimmed.
  const std::string_view name = trim(declaration.substr(0, colon));
  // "*args" fails here, while "**extra: dict" passes on as a catch-all prop.
  if (name.starts_with('*') && !name.starts_with("**")) return star_args_error(span);
  const std::string_view rest = declaration.substr(colon + 1);
  const size_t equals = rest.find('=');
  PropDeclaration prop{std::string(name), std::string(trim(rest.substr(0, equals))), std::nullopt,
                       span, kind_of(name)};
  // Without an '=' after the colon, default_value stays nullopt.
  if (equals != std::string_view::npos)
    prop.default_value = std::string(trim(rest.substr(equals + 1)));
  return TemplateNode{std::move(prop)};
}

}  // namespace

Result<TemplateNode> parse_declaration(std::string_view text, const Span& span) {
  // A comment is no part of the declaration: one after the default would end up in
  // the parameter line.
  const std::string code = strip_comments_by_line(trim(text));
  const std::string_view declaration = trim(code);
  if (const size_t colon = declaration.find(':'); colon != std::string_view::npos) {
    return annotated_declaration(declaration, colon, span);
  }
  if (declaration.starts_with("**")) {
    return TemplateNode{PropDeclaration{std::string(declaration), std::nullopt, std::nullopt, span,
                                        PropKind::CatchAll}};
  }
  // The untrimmed input, comments included, is kept as the statement's text rather than the
  // stripped code.
  return TemplateNode{PythonStatementNode{CodeLine{std::string(text), span}}};
}

}  // namespace quarn
