#include "parse/build/header_declarations.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "error/diagnostic.h"
#include "parse/lines/line_classifiers.h"
#include "text/brackets.h"
#include "text/python_lexer.h"
#include "text/trim.h"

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

PropKind kind_of(std::string_view name) {
  return name.starts_with("**") ? PropKind::CatchAll : PropKind::KeywordOnly;
}

// The offset of the '=' that starts a declaration's default: the first one outside
// strings and brackets that is no part of "==", "<=", ">=" or "!=", or npos.
size_t default_equals(std::string_view rest) {
  BracketScan scan(kQuotesOnly);
  size_t i = 0;
  while (i < rest.size()) {
    const BracketStep step = scan.step(rest, i);
    const char c = rest[i];
    const bool before_equals = i + 1 < rest.size() && rest[i + 1] == '=';
    i = step.next;
    if (!step.code || is_bracket(c) || !scan.at_top()) continue;
    if (c == '=' && !before_equals) return i - 1;
    if (before_equals && (c == '=' || c == '<' || c == '>' || c == '!')) ++i;
  }
  return std::string_view::npos;
}

// `name: annotation = default`: the first ':' and the default's '=' after it split.
Result<TemplateNode> annotated_declaration(std::string_view declaration, size_t colon,
                                           const Span& span) {
  const std::string_view name = trim(declaration.substr(0, colon));
  if (name.starts_with('*') && !name.starts_with("**")) return star_args_error(span);
  const std::string_view rest = declaration.substr(colon + 1);
  const size_t equals = default_equals(rest);
  PropDeclaration prop{std::string(name), std::string(trim(rest.substr(0, equals))), std::nullopt,
                       span, kind_of(name), std::nullopt};
  if (equals != std::string_view::npos)
    prop.default_value = std::string(trim(rest.substr(equals + 1)));
  return TemplateNode{std::move(prop)};
}

}  // namespace

Result<TemplateNode> parse_declaration(std::string_view text, const Span& span) {
  // A comment is no part of the declaration: one after the default would end up in
  // the parameter line. The line is Python, so every '#' outside strings starts one.
  const std::string code = strip_python_comments(trim(text));
  const std::string_view declaration = trim(code);
  if (const size_t colon = declaration.find(':'); colon != std::string_view::npos) {
    return annotated_declaration(declaration, colon, span);
  }
  if (declaration.starts_with("**")) {
    return TemplateNode{PropDeclaration{std::string(declaration), std::nullopt, std::nullopt, span,
                                        PropKind::CatchAll, std::nullopt}};
  }
  return TemplateNode{PythonStatementNode{CodeLine{std::string(text), span}}};
}

}  // namespace quarn
