/*
 * Reads the tokens that become single leaf nodes. Each reader expects the TreeBuilder's current
 * token to be of the type it reads, consumes it, and appends at most one node. The builder's
 * in_header flag, cleared by read_separator, decides whether indentation and newlines are kept as
 * text and whether declaration lines become props. Stray branches and `end` lines are turned into
 * errors instead of nodes.
 */
#include "parse/leaf_nodes.h"

#include <string>
#include <string_view>
#include <utility>

#include "parse/header_declarations.h"
#include "parse/interpolation.h"
#include "parse/line_classifiers.h"
#include "parse/node_builders.h"
#include "parse/python_text.h"
#include "parse/tree_errors.h"

namespace quarn {
namespace {

// The trailing space is required, so a line like "imported = 1" is not an import.
bool is_import_line(std::string_view text) {
  const std::string_view trimmed = trim(text);
  return trimmed.starts_with("import ") || trimmed.starts_with("from ");
}

void append_text(NodeList& nodes, std::string text, const Span& span) {
  append_node(nodes, TextNode{std::move(text), span});
}

}  // namespace

// Indentation deeper than the enclosing body is text; in the header it is dropped.
Status read_indent(TreeBuilder& builder, NodeList& nodes) {
  const IndentToken& token = builder.current().as<IndentToken>();
  builder.consume();
  if (builder.in_header || token.width <= builder.indent) return Ok{};
  // With a token width of 8 inside a body indented by 4, four spaces of text are appended.
  append_text(nodes, std::string(token.width - builder.indent, ' '), token.span);
  return Ok{};
}

Status read_newline(TreeBuilder& builder, NodeList& nodes) {
  // The keep decision and the span are taken before consume, while the newline is still the
  // current token.
  const bool keep = !builder.in_header && keep_newline(builder);
  const Span span = current_span(builder);
  builder.consume();
  if (keep) append_text(nodes, "\n", span);
  return Ok{};
}

// In the header a declaration line is a prop; elsewhere every line is plain Python,
// except a line that reads as markup outside the header: its markup tokens follow it.
// The readers below take the texts out of their tokens, which are not read again.
Status read_python_line(TreeBuilder& builder, NodeList& nodes) {
  PythonLineToken& token = builder.current().as<PythonLineToken>();
  if (builder.in_header && is_declaration_line(token.text)) {
    Result<TemplateNode> declaration = parse_declaration(token.text, token.span);
    if (!declaration) return declaration.take_error();
    // The jump passes over the line token and every markup token attached to it, so that markup is
    // not read again as body content.
    builder.skip_to(builder.pos + 1 + token.markup_tokens);
    nodes.push_back(declaration.take_value());
    return Ok{};
  }
  builder.consume();
  // A line that reads as markup yields no node here; the markup tokens that follow it are read by
  // their own readers.
  if (token.markup_tokens != 0) return Ok{};
  const bool is_import = is_import_line(token.text);
  CodeLine line{std::move(token.text), token.span};
  if (is_import) {
    append_node(nodes, ImportNode{std::move(line)});
  } else {
    append_node(nodes, PythonStatementNode{std::move(line)});
  }
  return Ok{};
}

Status read_comment(TreeBuilder& builder, NodeList& nodes) {
  CommentToken& token = builder.current().as<CommentToken>();
  builder.consume();
  append_node(nodes, CommentLine{std::move(token.text), token.span, token.is_inline});
  return Ok{};
}

Status read_decorator(TreeBuilder& builder, NodeList& nodes) {
  DecoratorToken& token = builder.current().as<DecoratorToken>();
  builder.consume();
  append_node(nodes, DecoratorNode{CodeLine{std::move(token.text), token.span}});
  return Ok{};
}

Status read_text(TreeBuilder& builder, NodeList& nodes) {
  TextToken& token = builder.current().as<TextToken>();
  builder.consume();
  append_text(nodes, std::move(token.text), token.span);
  return Ok{};
}

// `{children}` and `{children_name}` are the placeholders of the default and of a
// named slot; every other expression is an interpolation.
Status read_expression(TreeBuilder& builder, NodeList& nodes) {
  ExpressionToken& token = builder.current().as<ExpressionToken>();
  builder.consume();
  const std::string_view trimmed = trim(token.text);
  constexpr std::string_view named_prefix = "children_";
  // "children" becomes the default slot, and "children_footer" becomes a slot named "footer". A
  // bare "children_" gives an empty name.
  if (trimmed == "children") {
    append_node(nodes, SlotNode{{}, {}, std::nullopt, token.span});
    return Ok{};
  }
  if (trimmed.starts_with(named_prefix)) {
    std::string name(trimmed.substr(named_prefix.size()));
    append_node(nodes, SlotNode{{}, {}, std::move(name), token.span});
    return Ok{};
  }
  // The token's text is moved, so a plain expression is taken over without a copy.
  InterpolationParts parts = parse_interpolation(std::move(token.text));
  append_node(nodes, InterpolationNode{std::move(parts.expression), std::move(parts.format_spec),
                                       token.span, parts.conversion, true, parts.debug});
  return Ok{};
}

Status read_literal_brace(TreeBuilder& builder, NodeList& nodes) {
  const LiteralBraceToken& token = builder.current().as<LiteralBraceToken>();
  builder.consume();
  // The escaped brace is emitted as one character of plain text.
  append_text(nodes, std::string(1, token.brace), token.span);
  return Ok{};
}

Status read_separator(TreeBuilder& builder) {
  builder.consume();
  // Every line after the separator is treated as body, so declarations stop becoming props.
  builder.in_header = false;
  return Ok{};
}

// The token is not consumed; the error ends reading at this point.
Status reject_stray_branch(TreeBuilder& builder) {
  return stray_branch_error(current_span(builder));
}

Status reject_stray_end(TreeBuilder& builder) {
  return stray_end_error(current_span(builder));
}

// The closing tag is consumed without adding any node.
Status drop_closing_tag(TreeBuilder& builder) {
  builder.consume();
  return Ok{};
}

}  // namespace quarn
