/*
 * Drives the tree build. build_nodes reads top-level tokens until Eof, handing each to parse_node,
 * which picks the reader for the token's kind. Top-level nodes are gathered in chunks of
 * kChunkNodes and joined once at the end. keep_newline lets the readers decide whether a line
 * ending becomes a node.
 */
#include "parse/build/node_dispatch.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "parse/tokenize/header_tracker.h"
#include "parse/build/blocks.h"
#include "parse/build/leaf_nodes.h"
#include "parse/build/markup_nodes.h"

namespace quarn {

bool keep_newline(const TreeBuilder& builder) {
  // A line ending at the very first token follows nothing, so it is dropped.
  if (builder.pos == 0) return false;
  // Markup, text, expressions and an earlier kept line ending keep the newline. Block, Python,
  // comment and indentation tokens fall to the default and drop it.
  switch (builder.previous_kind) {
    case TokenKind::Text:
    case TokenKind::Expression:
    case TokenKind::DynamicOpenTag:
    case TokenKind::DynamicCloseTag:
    case TokenKind::OpenTag:
    case TokenKind::CloseTag:
    case TokenKind::SlotOpen:
    case TokenKind::SlotClose:
    case TokenKind::Newline:
      return true;
    default:
      return false;
  }
}

Status parse_node(TreeBuilder& builder, NodeList& nodes) {
  const TokenKind kind = builder.current_kind();
  // The first token that ends the header clears in_header; nothing here sets it back.
  if (builder.in_header && ends_header(kind)) builder.in_header = false;
  switch (kind) {
    case TokenKind::Indent:
      return read_indent(builder, nodes);
    case TokenKind::Newline:
      return read_newline(builder, nodes);
    case TokenKind::Eof:
      return Ok{};
    case TokenKind::BlockStart:
      return parse_block_statement(builder, nodes);
    case TokenKind::BlockContinue:
      return reject_stray_branch(builder);
    case TokenKind::End:
      return reject_stray_end(builder);
    case TokenKind::PythonLine:
      return read_python_line(builder, nodes);
    case TokenKind::Comment:
      return read_comment(builder, nodes);
    case TokenKind::Decorator:
      return read_decorator(builder, nodes);
    case TokenKind::Text:
      return read_text(builder, nodes);
    case TokenKind::Expression:
      return read_expression(builder, nodes);
    case TokenKind::LiteralBrace:
      return read_literal_brace(builder, nodes);
    case TokenKind::DynamicOpenTag:
      return parse_component_call(builder, nodes);
    case TokenKind::OpenTag:
      return parse_element(builder, nodes);
    case TokenKind::SlotOpen:
      return parse_slot_open(builder, nodes);
    case TokenKind::DynamicCloseTag:
    case TokenKind::CloseTag:
    case TokenKind::SlotClose:
      return reject_closing_tag(builder);
    case TokenKind::Separator:
      return read_separator(builder);
    case TokenKind::MarkupAssignment:
      return parse_markup_assignment(builder, nodes);
  }
  // This is reached only for a kind value outside the cases listed above.
  return CompileError::internal("a token of no known kind");
}

Result<NodeList> build_nodes(TreeBuilder& builder) {
  std::vector<NodeList> chunks;
  NodeList nodes;
  while (builder.current_kind() != TokenKind::Eof) {
    // With the list full at 4096, its last kLookBack nodes move into a fresh list, because readers
    // join a text to the nodes before it. The other 4094 become a chunk.
    if (nodes.size() >= kChunkNodes) {
      NodeList next;
      next.reserve(kChunkNodes);
      const auto kept = nodes.end() - static_cast<std::ptrdiff_t>(kLookBack);
      for (auto node = kept; node != nodes.end(); ++node) next.push_back(std::move(*node));
      nodes.erase(kept, nodes.end());
      chunks.push_back(std::move(nodes));
      nodes = std::move(next);
    }
    if (Status node = parse_node(builder, nodes); !node) return node.take_error();
  }
  // A template with fewer than kChunkNodes top-level nodes returns its list without being joined.
  if (chunks.empty()) return nodes;
  NodeList joined;
  join_chunks(chunks, nodes, joined);
  return joined;
}

}  // namespace quarn
