#include "parse/leaf_nodes.h"

#include <string>
#include <string_view>
#include <utility>

#include "parse/header_declarations.h"
#include "parse/interpolation.h"
#include "parse/line_classifiers.h"
#include "parse/python_text.h"
#include "parse/tree_errors.h"

namespace quarn {
namespace {

bool is_import_line(std::string_view text) {
  const std::string_view trimmed = trim(text);
  return trimmed.starts_with("import ") || trimmed.starts_with("from ");
}

void append_text(NodeList& nodes, std::string text, const Span& span) {
  nodes.push_back(TemplateNode{TextNode{std::move(text), span}});
}

}  // namespace

// Indentation deeper than the enclosing body is text; in the header it is dropped.
Status read_indent(TreeBuilder& builder, NodeList& nodes) {
  const IndentToken& token = builder.current().as<IndentToken>();
  builder.consume();
  if (builder.in_header || token.width <= builder.indent) return Ok{};
  append_text(nodes, std::string(token.width - builder.indent, ' '), token.span);
  return Ok{};
}

Status read_newline(TreeBuilder& builder, NodeList& nodes) {
  const bool keep = !builder.in_header && keep_newline(builder);
  const Span span = current_span(builder);
  builder.consume();
  if (keep) append_text(nodes, "\n", span);
  return Ok{};
}

// In the header a declaration line is a prop; elsewhere every line is plain Python,
// except a line that reads as markup outside the header: its markup tokens follow it.
Status read_python_line(TreeBuilder& builder, NodeList& nodes) {
  const PythonLineToken& token = builder.current().as<PythonLineToken>();
  if (builder.in_header && is_declaration_line(token.text)) {
    Result<TemplateNode> declaration = parse_declaration(token.text, token.span);
    if (!declaration) return declaration.take_error();
    builder.pos += 1 + token.markup_tokens;
    nodes.push_back(declaration.take_value());
    return Ok{};
  }
  builder.consume();
  if (token.markup_tokens != 0) return Ok{};
  CodeLine line{token.text, token.span};
  if (is_import_line(token.text)) {
    nodes.push_back(TemplateNode{ImportNode{std::move(line)}});
  } else {
    nodes.push_back(TemplateNode{PythonStatementNode{std::move(line)}});
  }
  return Ok{};
}

Status read_comment(TreeBuilder& builder, NodeList& nodes) {
  const CommentToken& token = builder.current().as<CommentToken>();
  builder.consume();
  nodes.push_back(TemplateNode{CommentLine{token.text, token.span, token.is_inline}});
  return Ok{};
}

Status read_decorator(TreeBuilder& builder, NodeList& nodes) {
  const DecoratorToken& token = builder.current().as<DecoratorToken>();
  builder.consume();
  nodes.push_back(TemplateNode{DecoratorNode{CodeLine{token.text, token.span}}});
  return Ok{};
}

Status read_text(TreeBuilder& builder, NodeList& nodes) {
  const TextToken& token = builder.current().as<TextToken>();
  builder.consume();
  append_text(nodes, token.text, token.span);
  return Ok{};
}

// `{children}` and `{children_name}` are the placeholders of the default and of a
// named slot; every other expression is an interpolation.
Status read_expression(TreeBuilder& builder, NodeList& nodes) {
  const ExpressionToken& token = builder.current().as<ExpressionToken>();
  builder.consume();
  const std::string_view trimmed = trim(token.text);
  constexpr std::string_view named_prefix = "children_";
  if (trimmed == "children") {
    nodes.push_back(TemplateNode{SlotNode{{}, {}, std::nullopt, token.span}});
    return Ok{};
  }
  if (trimmed.starts_with(named_prefix)) {
    std::string name(trimmed.substr(named_prefix.size()));
    nodes.push_back(TemplateNode{SlotNode{{}, {}, std::move(name), token.span}});
    return Ok{};
  }
  InterpolationParts parts = parse_interpolation(token.text);
  nodes.push_back(
      TemplateNode{InterpolationNode{std::move(parts.expression), std::move(parts.format_spec),
                                     token.span, parts.conversion, true, parts.debug}});
  return Ok{};
}

Status read_literal_brace(TreeBuilder& builder, NodeList& nodes) {
  const LiteralBraceToken& token = builder.current().as<LiteralBraceToken>();
  builder.consume();
  append_text(nodes, std::string(1, token.brace), token.span);
  return Ok{};
}

Status read_separator(TreeBuilder& builder) {
  builder.consume();
  builder.in_header = false;
  return Ok{};
}

Status reject_stray_branch(const TreeBuilder& builder) {
  return stray_branch_error(current_span(builder));
}

Status reject_stray_end(const TreeBuilder& builder) {
  return stray_end_error(current_span(builder));
}

Status drop_closing_tag(TreeBuilder& builder) {
  builder.consume();
  return Ok{};
}

}  // namespace quarn
