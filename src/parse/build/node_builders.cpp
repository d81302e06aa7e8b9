/*
 * Turns the parts a reader collected (tokens, converted attributes, children and branch lists)
 * into finished tree nodes, each built in place at the end of a NodeList through append_node. The
 * element and component-call builders attach attributes and children only when there are any, and
 * drop blank edge text when the opening tag spans several lines. The block builders move the
 * opener's header and spans into the node. add_elif, add_case and add_handler fill branch vectors,
 * which append_if, append_match and append_try then take over whole. append_for splits its header
 * on " in " and derives the target and iterable spans by walking positions along the line.
 */
#include "parse/build/node_builders.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "parse/tokenize/attributes.h"
#include "parse/tokenize/cursor.h"
#include "text/trim.h"

namespace quarn {
namespace {

// An opening tag written over several lines does not keep the blank text at the edges
// of its children.
bool spans_lines(const Span& span) { return span.start.line != span.stop.line; }

// Only the first occurrence splits a header, so "x in y in z" gives target "x" and iterable "y in
// z".
constexpr std::string_view kForSeparator = " in ";


// A branch token without a header span reports its whole line span instead, so every branch has a
// span.
Span header_or_line_span(const BlockContinueToken& branch) {
  return branch.header_span ? *branch.header_span : branch.span;
}

// The keyword, the header without its trailing colons, and one colon.
std::string python_block_text(std::string_view keyword, std::string_view header) {
  // Every trailing colon is stripped, so header "x > 0::" becomes "if x > 0:". An empty or
  // all-colon header gives npos and an empty bare part, so the text is "else :".
  const size_t last = header.find_last_not_of(':');
  const std::string_view bare = last == std::string_view::npos ? "" : header.substr(0, last + 1);
  std::string text(keyword);
  text.append(" ").append(trim(bare)).append(":");
  return text;
}

}  // namespace

std::vector<Attribute> to_attributes(TokenAttributeList&& list) {
  std::vector<Attribute> attributes;
  attributes.reserve(list.size());
  for (TokenAttribute& attribute : list) attributes.push_back(to_attribute(std::move(attribute)));
  return attributes;
}

void append_element(NodeList& nodes, OpenTagToken&& tag, std::vector<Attribute>&& attributes,
                    std::optional<Children>&& children) {
  // The node starts with a null third field, and writable_parts() is called only when there are
  // attributes or children to store.
  ElementNode& element =
      append_node(nodes, ElementNode{tag.name, tag.span, nullptr, tag.self_closing});
  if (!attributes.empty()) element.writable_parts().attribute_list = std::move(attributes);
  if (children) {
    ElementParts& parts = element.writable_parts();
    parts.child_nodes = std::move(children->nodes);
    parts.close_span = children->close_span;
    // Only a multi-line opener trims. A one-line `<b> </b>` keeps its blank " " child, while `<b\n
    // id=x> </b>` loses it.
    if (spans_lines(tag.span)) trim_edge_whitespace(parts.child_nodes);
  }
}

void append_component_call(NodeList& nodes, DynamicOpenTagToken&& tag,
                           std::vector<Attribute>&& attributes,
                           std::optional<Children>&& children) {
  ComponentCallNode& call = append_node(
      nodes, ComponentCallNode{tag.expression, tag.span, nullptr});
  if (!attributes.empty()) call.writable_parts().attribute_list = std::move(attributes);
  if (children) {
    ComponentCallParts& parts = call.writable_parts();
    parts.child_nodes = std::move(children->nodes);
    parts.close_span = children->close_span;
    // The same rule as for elements: only a multi-line opening tag drops blank children at the
    // edges.
    if (spans_lines(tag.span)) trim_edge_whitespace(parts.child_nodes);
  }
}

// The default slot keeps only its own span: no close span, no children and no name.
void append_default_slot(NodeList& nodes, const Span& span) {
  append_node(nodes, SlotNode{std::nullopt, {}, std::nullopt, span});
}

void append_slot_block(NodeList& nodes, SlotOpenToken&& tag, Children&& children) {
  append_node(nodes, SlotNode{children.close_span, std::move(children.nodes), std::move(tag.name),
                              tag.span});
}

void append_if(NodeList& nodes, BlockStartToken&& opener, NodeList&& body,
               std::vector<ElifBranch>&& elifs, std::optional<NodeList>&& else_body) {
  append_node(nodes, IfNode{std::move(opener.header), std::move(body), std::move(elifs),
                            std::move(else_body), opener.header_span, opener.span});
}

void add_elif(std::vector<ElifBranch>& elifs, BlockContinueToken&& branch, NodeList&& body) {
  const Span span = header_or_line_span(branch);
  // A branch without a header stores the empty string as its header text.
  elifs.push_back(ElifBranch{std::move(branch.header).value_or(""), span, std::move(body)});
}

// The target runs to the first " in ", the iterable from after it to the header's end.
void append_for(NodeList& nodes, BlockStartToken&& opener, NodeList&& body, bool is_async) {
  const std::string_view header = opener.header;
  // This relies on the caller's check that " in " is present. For the header "k, v in items()",
  // split is 5, the target is "k, v" and the iterable is "items()".
  const size_t split = header.find(kForSeparator);
  const std::string_view target = header.substr(0, split);
  const std::string_view iterable = header.substr(split + kForSeparator.size());
  // The spans are measured over the untrimmed text, so they cover any spaces around the target and
  // iterable, while the stored strings are trimmed.
  const Position target_stop = position_after_on_line(opener.header_span.start, target);
  const Position iterable_start = position_after_on_line(target_stop, kForSeparator);
  append_node(nodes, ForNode{std::string(trim(target)), std::string(trim(iterable)),
                             std::move(body), Span{opener.header_span.start, target_stop},
                             Span{iterable_start, opener.header_span.stop}, opener.span,
                             is_async});
}

void append_match(NodeList& nodes, BlockStartToken&& opener, std::vector<MatchCase>&& cases) {
  append_node(nodes, MatchNode{std::move(opener.header), std::move(cases), opener.header_span,
                               opener.span});
}

void add_case(std::vector<MatchCase>& cases, BlockContinueToken&& arm, NodeList&& body) {
  const Span span = header_or_line_span(arm);
  cases.push_back(MatchCase{std::move(arm.header).value_or(""), std::move(body), span, arm.span});
}

void append_while(NodeList& nodes, BlockStartToken&& opener, NodeList&& body) {
  append_node(nodes, WhileNode{std::move(opener.header), std::move(body), opener.header_span,
                               opener.span});
}

void append_with(NodeList& nodes, BlockStartToken&& opener, NodeList&& body, bool is_async) {
  append_node(nodes, WithNode{std::move(opener.header), std::move(body), opener.header_span,
                              opener.span, is_async});
}

void append_try(NodeList& nodes, BlockStartToken&& opener, NodeList&& body,
                std::vector<ExceptHandler>&& handlers, std::optional<NodeList>&& else_body,
                std::optional<NodeList>&& finally_body) {
  // Only the opener's line span is kept; its header and header span are not used.
  append_node(nodes, TryNode{std::move(body), std::move(handlers), std::move(else_body),
                             std::move(finally_body), opener.span});
}

void add_handler(std::vector<ExceptHandler>& handlers, BlockContinueToken&& branch,
                 NodeList&& body) {
  // The optional header is passed through as it is, unlike elif and case, which replace a missing
  // header with an empty string.
  handlers.push_back(ExceptHandler{branch.header_span, std::move(body), std::move(branch.header),
                                   branch.span});
}

void append_python_block(NodeList& nodes, BlockStartToken&& opener, NodeList&& body,
                         bool is_class) {
  // The stored text is rebuilt from keyword and header, so the source's spacing between them
  // becomes one space. The opener's span fills both span fields.
  append_node(nodes, PythonBlockNode{python_block_text(opener.keyword, opener.header),
                                     std::move(body), opener.span, opener.span, is_class});
}

void trim_edge_whitespace(NodeList& nodes) {
  const auto is_blank_text = [](const TemplateNode& node) {
    return node.kind() == NodeKind::Text && trim(node.as<TextNode>().text).empty();
  };
  // The blank texts at the front are erased first; for [" ", "a", "\n"] this leaves ["a", "\n"].
  const auto first_kept = std::find_if_not(nodes.begin(), nodes.end(), is_blank_text);
  nodes.erase(nodes.begin(), first_kept);
  const auto last_kept = std::find_if_not(nodes.rbegin(), nodes.rend(), is_blank_text);
  // base() of the reverse iterator points one past the last kept node. An already emptied list
  // finds rend, whose base is begin, so nothing more is erased.
  nodes.erase(last_kept.base(), nodes.end());
}

}  // namespace quarn
