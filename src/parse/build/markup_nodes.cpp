#include "parse/build/markup_nodes.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/markup_assignment.h"
#include "parse/build/header_declarations.h"
#include "parse/build/html_checks.h"
#include "parse/build/node_dispatch.h"
#include "parse/build/tree_errors.h"

namespace quarn {
namespace {

// Whether `token` is the closing tag that `open` waits for: one of its kind that names it
// byte for byte.
bool closes(const OpenTag& open, const Token& token) {
  return token.kind() == open.closer && closed_name(token) == open.name;
}

// Reads the children of `open` until its closing tag; the end of the input gives the
// opener's unclosed error, located at the opening tag. A closing tag that is not its own
// is reported by `parse_node`.
template <class Unclosed>
Status read_children(TreeBuilder& builder, const OpenTag& open, Children& children,
                     Unclosed unclosed) {
  if (Status nesting = check_nesting(builder, open.span); !nesting) return nesting;
  NestingLevel level(builder, &open);
  return read_exact(builder, children.nodes, [&](NodeList& nodes) -> Status {
    while (builder.current_kind() != TokenKind::Eof && builder.pos < builder.markup_stop) {
      const Token& token = builder.current();
      if (closes(open, token)) {
        children.close_span = token_span(token);
        builder.consume();
        return Ok{};
      }
      make_body_room(builder, nodes);
      if (Status child = parse_node(builder, nodes); !child) return child;
    }
    if (builder.pos >= builder.markup_stop) return tag_left_open_error(open.span);
    return unclosed(current_span(builder));
  });
}

constexpr std::string_view kSlotClosePrefix = "</{...";

// The offset of the first slot closing tag's text at or after `from`, or npos. The
// offsets asked for only grow, so each part of the source is searched once.
size_t next_slot_close_text(TreeBuilder& builder, size_t from) {
  if (builder.slot_close_text < from) {
    builder.slot_close_text = builder.tokens.source().find(kSlotClosePrefix, from);
  }
  return builder.slot_close_text;
}

// Whether a `</{...}>` closes the default slot opened just before the current token: it
// comes before the next `<{...}>` and the end. Tokens are read ahead only up to where
// the source holds a slot closing tag's text, so a placeholder in a source without one
// reads none ahead. The tokens looked at run to the next `<{...}>` at most, so no
// token is looked at ahead twice.
bool default_slot_closed(TreeBuilder& builder) {
  for (uint64_t ahead = 0;; ++ahead) {
    const Token& token = builder.peek(ahead);
    const size_t close_text = next_slot_close_text(builder, token_span(token).start.offset);
    if (close_text == std::string_view::npos || token.kind() == TokenKind::Eof) return false;
    if (token.kind() == TokenKind::SlotClose && !token.as<SlotCloseToken>().name) return true;
    if (token.kind() == TokenKind::SlotOpen && !token.as<SlotOpenToken>().name) return false;
  }
}

}  // namespace

Status parse_element_children(TreeBuilder& builder, std::string_view name, const Span& open_span,
                              Children& children) {
  builder.open_elements.emplace_back(name);
  const OpenTag open{TokenKind::CloseTag, name, open_span};
  Status read = read_children(builder, open, children, [&](const Span& end) {
    return unclosed_element_error(std::string(name), end, open_span);
  });
  builder.open_elements.pop_back();
  return read;
}

// A call's content is a function of its own in the module.
Status parse_component_children(TreeBuilder& builder, std::string_view expression,
                                const Span& open_span, Children& children) {
  const FunctionLevels levels(builder);
  const OpenTag open{TokenKind::DynamicCloseTag, expression, open_span};
  return read_children(builder, open, children, [&](const Span& end) {
    return unclosed_component_error(std::string(expression), end, open_span);
  });
}

Status parse_slot_children(TreeBuilder& builder, const std::optional<std::string>& name,
                           const Span& open_span, Children& children) {
  const OpenTag open{TokenKind::SlotClose, name ? std::string_view(*name) : std::string_view(),
                     open_span};
  return read_children(builder, open, children, [&](const Span& end) {
    return unclosed_slot_error(name.value_or(""), end, open_span);
  });
}

// A void element must be self-closing; any other element reads its children.
Status parse_element(TreeBuilder& builder, NodeList& nodes) {
  OpenTagToken tag = builder.take_current<OpenTagToken>();
  std::vector<Attribute> attributes = to_attributes(std::move(tag.attribute_list));
  if (Status valid = check_element_tag(builder.open_elements, tag, attributes); !valid) {
    return valid;
  }
  builder.consume();
  std::optional<Children> children;
  if (!tag.self_closing) {
    Status read = parse_element_children(builder, tag.name, tag.span, children.emplace());
    if (!read) return read;
  }
  append_element(nodes, std::move(tag), std::move(attributes), std::move(children));
  return Ok{};
}

Status parse_component_call(TreeBuilder& builder, NodeList& nodes) {
  DynamicOpenTagToken tag = builder.take_current<DynamicOpenTagToken>();
  std::vector<Attribute> attributes = to_attributes(std::move(tag.attribute_list));
  if (Status valid = check_duplicate_attributes(attributes); !valid) return valid;
  builder.consume();
  std::optional<Children> children;
  if (!tag.self_closing) {
    Status read = parse_component_children(builder, tag.expression, tag.span, children.emplace());
    if (!read) return read;
  }
  append_component_call(nodes, std::move(tag), std::move(attributes), std::move(children));
  return Ok{};
}

// A slot block holds its fallback content, never trimmed. `<{...}>` without a name that
// no `</{...}>` closes is the default-slot placeholder, and what follows it is read as
// its siblings.
Status parse_slot_open(TreeBuilder& builder, NodeList& nodes) {
  SlotOpenToken tag = builder.take_current<SlotOpenToken>();
  builder.consume();
  if (!tag.name && !default_slot_closed(builder)) {
    append_default_slot(nodes, tag.span);
    return Ok{};
  }
  Children children;
  if (Status read = parse_slot_children(builder, tag.name, tag.span, children); !read) {
    return read;
  }
  append_slot_block(nodes, std::move(tag), std::move(children));
  return Ok{};
}

// The markup is read as markup anywhere is, but stands alone: no element around the
// assignment is its parent, and it neither ends the header nor keeps the line ending
// after it. A tag that its line leaves open stops at the end of the markup. In the header
// an annotated target declares a prop whose default is the markup.
Status parse_markup_assignment(TreeBuilder& builder, NodeList& nodes) {
  MarkupAssignmentToken token = builder.take_current<MarkupAssignmentToken>();
  const uint64_t stop = builder.pos + 1 + token.markup_tokens;
  const bool declares = builder.in_header && is_declaration_line(token.target);
  builder.consume();
  MarkupAssignmentNode assignment{std::move(token.target), token.target_span, {}, token.span};
  const bool in_header = builder.in_header;
  std::vector<std::string> open_elements;
  open_elements.swap(builder.open_elements);
  const OpenTag* open_tag = builder.open_tag;
  builder.open_tag = nullptr;
  builder.markup_stop = stop;
  Status read = Ok{};
  while (read && builder.pos < stop) read = parse_node(builder, assignment.value);
  builder.markup_stop = UINT64_MAX;
  builder.open_elements.swap(open_elements);
  builder.open_tag = open_tag;
  builder.in_header = in_header;
  builder.previous_kind = TokenKind::PythonLine;
  if (!read) return read;
  if (!declares) {
    append_node(nodes, std::move(assignment));
    return Ok{};
  }
  Result<TemplateNode> declaration = parse_declaration(assignment.target, token.span);
  if (!declaration) return declaration.take_error();
  if (!declaration.value().is<PropDeclaration>()) {
    return CompileError::internal("an annotated markup assignment declares no prop");
  }
  // A comment after the markup is no part of the default, as after any other one.
  NodeList& value = assignment.value;
  if (!value.empty() && value.back().is<CommentLine>()) value.pop_back();
  declaration.value().as<PropDeclaration>().markup_default = std::move(value);
  nodes.push_back(declaration.take_value());
  return Ok{};
}

}  // namespace quarn
