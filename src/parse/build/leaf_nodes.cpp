#include "parse/build/leaf_nodes.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/mistyped_keyword.h"
#include "parse/tokenize/scan_errors.h"
#include "parse/build/header_declarations.h"
#include "parse/build/node_builders.h"
#include "parse/build/node_dispatch.h"
#include "parse/build/tree_errors.h"
#include "text/fstring_field.h"
#include "text/trim.h"

namespace quarn {
namespace {

bool is_import_line(std::string_view text) {
  const std::string_view trimmed = trim(text);
  return trimmed.starts_with("import ") || trimmed.starts_with("from ");
}

void append_text(NodeList& nodes, std::string text, const Span& span) {
  append_node(nodes, TextNode{std::move(text), span});
}

bool is_blank(std::string_view text) { return trim(text).empty(); }

// A text that a piece of markup text may join: one line's text that ends where the
// piece starts.
TextNode* joinable_text(NodeList& nodes, size_t back, const Span& next) {
  if (nodes.size() < back + 1) return nullptr;
  TemplateNode& node = nodes[nodes.size() - 1 - back];
  if (!node.is<TextNode>()) return nullptr;
  TextNode& text = node.as<TextNode>();
  const bool one_line = text.span.start.line == text.span.stop.line;
  return one_line && text.span.stop.offset == next.start.offset ? &text : nullptr;
}

// Markup text and literal braces that follow each other on one line make one text, so
// a line of them costs one node rather than one a brace. Only texts that hold more
// than white space are joined, with the blank ones between them: a blank text at the
// edge of a body is trimmed away, and what every later pass sees stays the same.
void append_markup_text(NodeList& nodes, std::string text, const Span& span) {
  const bool same_line = span.start.line == span.stop.line;
  if (same_line && !is_blank(text)) {
    if (TextNode* last = joinable_text(nodes, 0, span); last && !is_blank(last->text)) {
      last->text.append(text);
      last->span.stop = span.stop;
      return;
    }
    if (TextNode* blank = joinable_text(nodes, 0, span); blank) {
      if (TextNode* before = joinable_text(nodes, 1, blank->span);
          before && !is_blank(before->text)) {
        before->text.append(blank->text);
        before->text.append(text);
        before->span.stop = span.stop;
        nodes.pop_back();
        return;
      }
    }
  }
  append_text(nodes, std::move(text), span);
}

// Whether a Python line of the header declares a prop: its code does, and as in Python
// every '#' outside strings starts a comment, so `from a import b#:` is an import.
bool declares_prop(std::string_view text) {
  if (text.find('#') == std::string_view::npos) return is_declaration_line(text);
  return is_declaration_line(strip_python_comments(trim(text)));
}

// A tag as written, its name in the brackets of its kind: `</div>`, `<{Card}>`, `<{...s}>`.
std::string written_tag(TokenKind closer, std::string_view name, bool closing) {
  std::string text = closing ? "</" : "<";
  if (closer == TokenKind::DynamicCloseTag) text.append("{");
  if (closer == TokenKind::SlotClose) text.append("{...");
  text.append(name);
  if (closer != TokenKind::CloseTag) text.append("}");
  text.append(">");
  return text;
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
// The readers below take the texts out of their tokens, which are not read again.
Status read_python_line(TreeBuilder& builder, NodeList& nodes) {
  PythonLineToken& token = builder.current().as<PythonLineToken>();
  const uint64_t markup_tokens = token.markup_tokens;
  if (builder.in_header && declares_prop(token.text)) {
    Result<TemplateNode> declaration = parse_declaration(token.text, token.span);
    if (!declaration) return declaration.take_error();
    builder.skip_to(builder.pos + 1 + markup_tokens);
    nodes.push_back(declaration.take_value());
    return Ok{};
  }
  if (markup_tokens != 0 && !builder.in_header) {
    if (token.mistyped_keyword) {
      return mistyped_keyword_error(*mistyped_block_keyword(token.text), token.span);
    }
    builder.consume();
    return Ok{};
  }
  // In the header a line with a markup reading is Python, and that reading is passed over.
  builder.skip_to(builder.pos + 1 + markup_tokens);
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

// An `@` line that decorates no block is a decorator at the top level, where it is one of
// the file's own, and markup text below it: its markup tokens follow it.
Status read_decorator(TreeBuilder& builder, NodeList& nodes) {
  DecoratorToken& token = builder.current().as<DecoratorToken>();
  const uint64_t markup_tokens = token.markup_tokens;
  if (markup_tokens != 0 && builder.depth > 0) {
    builder.consume();
    return Ok{};
  }
  builder.skip_to(builder.pos + 1 + markup_tokens);
  // The line ending after the line follows a decorator, whatever its markup reading held.
  builder.previous_kind = TokenKind::Decorator;
  builder.made_decorator = true;
  append_node(nodes, DecoratorNode{CodeLine{std::move(token.text), token.span}});
  return Ok{};
}

Status read_text(TreeBuilder& builder, NodeList& nodes) {
  TextToken& token = builder.current().as<TextToken>();
  builder.consume();
  append_markup_text(nodes, std::move(token.text), token.span);
  return Ok{};
}

// `{children}` and `{children_name}` are the placeholders of the default and of a
// named slot; every other expression is an interpolation.
Status read_expression(TreeBuilder& builder, NodeList& nodes) {
  ExpressionToken& token = builder.current().as<ExpressionToken>();
  builder.consume();
  const std::string_view trimmed = trim(token.text);
  constexpr std::string_view named_prefix = "children_";
  if (trimmed == "children") {
    append_node(nodes, SlotNode{{}, {}, std::nullopt, token.span});
    return Ok{};
  }
  if (trimmed.starts_with(named_prefix)) {
    std::string name(trimmed.substr(named_prefix.size()));
    append_node(nodes, SlotNode{{}, {}, std::move(name), token.span});
    return Ok{};
  }
  const bool may_lack = may_lack_expression(token.text);
  InterpolationParts parts = parse_interpolation(std::move(token.text));
  const std::string_view source = builder.tokens.source();
  if (may_lack || (parts.format_spec && parts.format_spec->find('{') != std::string::npos)) {
    const size_t close = token.span.stop.offset - 1;
    if (Status holds = check_field_holds_expression(source, token.span.start, close); !holds) {
      return holds;
    }
  }
  InterpolationNode field{{}, token.span, nullptr};
  if (parts.format_spec || parts.conversion || parts.debug) {
    field.set_format(InterpolationFormat{std::move(parts.format_spec), parts.conversion,
                                         parts.debug, std::move(parts.debug_label)});
  }
  // The expression is most often the source's text right after the brace: then the node
  // views it there instead of holding a copy.
  const uint64_t start = token.span.start.offset + 1;
  if (start <= source.size() && source.substr(start, parts.expression.size()) == parts.expression) {
    field.expression = source.substr(start, parts.expression.size());
  } else {
    field.set_expression(std::move(parts.expression));
  }
  append_node(nodes, std::move(field));
  return Ok{};
}

Status read_literal_brace(TreeBuilder& builder, NodeList& nodes) {
  const LiteralBraceToken& token = builder.current().as<LiteralBraceToken>();
  builder.consume();
  append_markup_text(nodes, std::string(1, token.brace), token.span);
  return Ok{};
}

Status read_separator(TreeBuilder& builder) {
  builder.consume();
  builder.in_header = false;
  return Ok{};
}

Status reject_stray_branch(TreeBuilder& builder) {
  return stray_branch_error(current_span(builder));
}

Status reject_stray_end(TreeBuilder& builder) {
  return stray_end_error(current_span(builder));
}

// The readers of children take their own closing tag, so one that comes here closes
// something else than the innermost open tag, or nothing at all.
Status reject_closing_tag(TreeBuilder& builder) {
  const Token& token = builder.current();
  const std::string_view name = closed_name(token);
  const std::string closing = written_tag(token.kind(), name, true);
  if (const OpenTag* open = builder.open_tag) {
    return mismatched_closing_tag_error(closing, token_span(token),
                                        written_tag(open->closer, open->name, false), open->span);
  }
  return unopened_closing_tag_error(closing, token_span(token),
                                    written_tag(token.kind(), name, false));
}

}  // namespace quarn
