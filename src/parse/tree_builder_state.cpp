/*
 * Helpers for the tree builder: reading a token's span from whatever payload it holds, spilling a
 * long body into per-depth scratch chunks and joining them back in order, and limit checks that
 * return a diagnostic at the opener's span.
 */
#include "parse/tree_builder_state.h"

#include <variant>

#include "parse/tree_errors.h"

namespace quarn {

Span token_span(const Token& token) {
  return std::visit(
      [](const auto& held) {
        const auto& payload = unbox(held);
        // Payloads with a span give it; the rest give an empty span at their position.
        if constexpr (requires { payload.span; }) {
          return payload.span;
        } else {
          return Span{payload.position, payload.position};
        }
      },
      token.payload);
}

Span current_span(TreeBuilder& builder) { return token_span(builder.current()); }

void join_chunks(std::vector<NodeList>& chunks, NodeList& last, NodeList& into) {
  size_t total = into.size() + last.size();
  for (const NodeList& chunk : chunks) total += chunk.size();
  into.reserve(total);
  for (NodeList& chunk : chunks) {
    for (TemplateNode& node : chunk) into.push_back(std::move(node));
    NodeList().swap(chunk);
  }
  for (TemplateNode& node : last) into.push_back(std::move(node));
}

void make_body_room(TreeBuilder& builder, NodeList& nodes) {
  // Once nodes reaches kChunkNodes, all but the newest kLookBack move, in order, into a chunk on
  // this depth's scratch list.
  if (nodes.size() < kChunkNodes) return;
  const auto kept = nodes.end() - static_cast<std::ptrdiff_t>(kLookBack);
  NodeList chunk;
  chunk.reserve(nodes.size() - kLookBack);
  for (auto node = nodes.begin(); node != kept; ++node) chunk.push_back(std::move(*node));
  nodes.erase(nodes.begin(), kept);
  builder.scratch_chunks[builder.depth].push_back(std::move(chunk));
}

uint64_t token_column(const Token& token) { return token_span(token).start.column; }

Status check_nesting(const TreeBuilder& builder, const Span& opener) {
  // Depth equal to the limit already fails, whereas block levels may reach theirs exactly.
  if (builder.depth < kMaxNestingDepth) return Ok{};
  return nesting_too_deep_error(kMaxNestingDepth, opener);
}

Status check_block_levels(const TreeBuilder& builder, uint32_t added, const Span& opener) {
  if (builder.block_levels + added <= kMaxBlockLevels) return Ok{};
  return block_levels_error(kMaxBlockLevels, opener);
}

}  // namespace quarn
