/*
 * Helpers shared by the tree readers: token spans and closing-tag names, chunk handover and
 * joining for long bodies, columns that ignore form feeds in indentation, and the nesting and
 * block-level limit checks.
 */
#include "parse/build/tree_builder_state.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "parse/build/tree_errors.h"

namespace quarn {

Span token_span(const Token& token) {
  return std::visit(
      [](const auto& held) {
        const auto& payload = unbox(held);
        // A payload with a span gives it. One with only a position gives an empty span at that
        // position.
        if constexpr (requires { payload.span; }) {
          return payload.span;
        } else {
          return Span{payload.position, payload.position};
        }
      },
      token.payload);
}

Span current_span(TreeBuilder& builder) { return token_span(builder.current()); }

std::string_view closed_name(const Token& token) {
  switch (token.kind()) {
    case TokenKind::CloseTag:
      return token.as<CloseTagToken>().name;
    case TokenKind::DynamicCloseTag:
      return token.as<DynamicCloseTagToken>().expression;
    // Any other kind is read as a slot closing tag, so only closing-tag tokens may be passed in.
    default: {
      const std::optional<std::string>& name = token.as<SlotCloseToken>().name;
      return name ? std::string_view(*name) : std::string_view();
    }
  }
}

void join_chunks(std::vector<NodeList>& chunks, NodeList& last, NodeList& into) {
  // The total includes what `into` already holds, so the single reserve covers every move.
  size_t total = into.size() + last.size();
  for (const NodeList& chunk : chunks) total += chunk.size();
  into.reserve(total);
  for (NodeList& chunk : chunks) {
    for (TemplateNode& node : chunk) into.push_back(std::move(node));
    // Swapping in an empty list frees each chunk's storage as soon as it is moved, which keeps the
    // memory peak near one copy of the nodes.
    NodeList().swap(chunk);
  }
  for (TemplateNode& node : last) into.push_back(std::move(node));
}

void make_body_room(TreeBuilder& builder, NodeList& nodes) {
  // At 4096 nodes, 4094 move into a chunk of exact size and the last 2 stay for the readers'
  // look-back.
  if (nodes.size() < kChunkNodes) return;
  const auto kept = nodes.end() - static_cast<std::ptrdiff_t>(kLookBack);
  NodeList chunk;
  chunk.reserve(nodes.size() - kLookBack);
  for (auto node = nodes.begin(); node != kept; ++node) chunk.push_back(std::move(*node));
  nodes.erase(nodes.begin(), kept);
  // scratch_chunks is indexed by depth and was sized by read_exact before any body was read.
  builder.scratch_chunks[builder.depth].push_back(std::move(chunk));
}

namespace {

// The characters before `offset` on its line up to the last form feed of the line's
// indentation, when `offset` is where the line's indentation ends; else 0.
uint64_t form_feed_prefix(std::string_view source, size_t offset) {
  size_t last_feed = std::string_view::npos;
  // An offset past the end of the source is clamped to the source's size.
  size_t i = std::min(offset, source.size());
  for (; i > 0; --i) {
    const char c = source[i - 1];
    if (c == '\n' || c == '\r') break;
    if (c == '\f' && last_feed == std::string_view::npos) last_feed = i;
    // Any other character before `offset` on the line means the offset is not at the end of
    // indentation, so nothing is subtracted.
    if (c != ' ' && c != '\t' && c != '\f') return 0;
  }
  // For the line "  \f\tx" with `offset` at x (4), the feed is seen at i=3 and the loop ends at 0,
  // giving 3. This is the characters up to and including the last feed.
  return last_feed == std::string_view::npos ? 0 : last_feed - i;
}

}  // namespace

// A form feed in a line's indentation counts for nothing, so the line's column is that of
// the same line without it.
uint64_t line_column(TreeBuilder& builder, const Position& at) {
  const uint64_t column = at.column;
  if (!builder.has_form_feeds) return column;
  // Without any form feed in the source, the column is returned unchanged and the scan is skipped.
  return column - form_feed_prefix(builder.tokens.source(), at.offset);
}

uint64_t token_column(TreeBuilder& builder, const Token& token) {
  return line_column(builder, token_span(token).start);
}

Status check_nesting(const TreeBuilder& builder, const Span& opener) {
  // depth counts the bodies open, so a 96th nested body is refused.
  if (builder.depth < kMaxNestingDepth) return Ok{};
  return nesting_too_deep_error(kMaxNestingDepth, opener);
}

Status check_block_levels(const TreeBuilder& builder, uint32_t added, const Span& opener) {
  // The check uses <=, so a body standing in exactly kMaxBlockLevels levels is accepted.
  if (builder.block_levels + added <= kMaxBlockLevels) return Ok{};
  return block_levels_error(kMaxBlockLevels, opener);
}

}  // namespace quarn
