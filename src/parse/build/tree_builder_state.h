#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "error/result.h"
#include "parse/tokenize/token.h"
#include "parse/tokenize/tokenizer.h"
#include "tree/node.h"

namespace quarn {

// Deeper nesting than any real template uses. Nesting is recursion, so the bound keeps
// the native stack safe, also on threads started with a small stack. It also keeps the
// module within the 99 levels of indentation Python accepts: each level of nesting
// indents the module by at most one (a `match` counts as two, for its `case` lines),
// and the root's function body and the deepest form the generator writes at a level
// (a slot passed on in an `async def` body) add four more.
inline constexpr uint32_t kMaxNestingDepth = 95;

// Python refuses a function whose statements stand in more than 20 loops, `with` and
// `try` blocks. A generator takes one of them for itself on newer Pythons, and a call or
// a slot in an async body is passed on by a loop of its own, so a template statement may
// stand in 18. An `except` body stands two deeper than its `try`, and a `finally` adds
// one to the body and the branches before it.
inline constexpr uint32_t kMaxBlockLevels = 18;

// The room a scratch list keeps between bodies.
inline constexpr size_t kKeptScratchNodes = 256;

// An element, component call or slot block whose children are being read: the closing
// tag it waits for is one of kind `closer` that names `name`.
struct OpenTag {
  TokenKind closer;       // CloseTag, DynamicCloseTag or SlotClose
  std::string_view name;  // the element's name, the call's expression or the slot's name
  Span span;              // the opening tag
};

// The state of one tree build. The tokens come from a stream that ends with one Eof,
// which is never consumed, so the current token always exists. A reference to a token
// lasts only until the next token is read: whatever a reader needs of a token beyond
// that it takes out of the token first.
struct TreeBuilder {
  explicit TreeBuilder(TokenStream stream)
      : tokens(std::move(stream)),
        has_form_feeds(tokens.source().find('\f') != std::string_view::npos) {}

  TokenStream tokens;
  std::vector<std::string> open_elements;  // HTML elements whose children are read
  uint64_t pos = 0;
  uint64_t indent = 0;  // body column of the innermost block being read
  bool in_header = true;
  uint32_t depth = 0;  // bodies being read: elements, calls, slots and blocks
  // The innermost tag of the body being read. A block's body and an assignment's markup
  // stand apart from the tags around them, so there it is none, as at the top level.
  const OpenTag* open_tag = nullptr;
  // Python's block levels around the body being read, counted in its own function, and
  // the most that a body read since `deepest_block_levels` was last set stood in.
  uint32_t block_levels = 0;
  uint32_t deepest_block_levels = 0;
  TokenKind previous_kind = TokenKind::Eof;  // the kind of the token before `pos`
  // While the markup of an assignment is read: the index of the first token after it,
  // where every tag of the markup has to be closed.
  uint64_t markup_stop = UINT64_MAX;
  // One list per nesting depth in which a body is collected before it is handed over at
  // its exact size; made at the first body, at its full size, so a reference to one
  // stays valid.
  std::vector<NodeList> scratch;
  // The full chunks a long body has handed over from its scratch list, one list per
  // nesting depth, joined when the body ends.
  std::vector<std::vector<NodeList>> scratch_chunks;
  // Tokens [blank_run_start, blank_run_stop) are known to be indentation and line endings.
  uint64_t blank_run_start = UINT64_MAX;
  uint64_t blank_run_stop = 0;
  // Where the source next holds a slot closing tag's text, as last searched for.
  size_t slot_close_text = 0;
  // Tokens [quiet_run_start, quiet_run_stop) are known to be blank lines and comment lines.
  uint64_t quiet_run_start = UINT64_MAX;
  uint64_t quiet_run_stop = 0;
  // A form feed in the indentation of a line is left out of the line's columns.
  bool has_form_feeds;
  // Whether a decorator node was made, so that the tree is looked through for the blocks
  // that take one.
  bool made_decorator = false;

  Token& current() { return tokens.at(pos); }
  // The token `ahead` places after the current one, or the final Eof.
  Token& peek(uint64_t ahead) { return tokens.at(pos + ahead); }
  TokenKind current_kind() { return current().kind(); }
  // Takes the current token's payload out of the stream, to keep beyond the next read.
  template <class Payload>
  Payload take_current() {
    return std::move(current().as<Payload>());
  }
  void consume() {
    if (current_kind() != TokenKind::Eof) skip_to(pos + 1);
  }
  // Consumes every token before `index`, which the builder has already looked at.
  void skip_to(uint64_t index) {
    previous_kind = tokens.at(index - 1).kind();
    pos = index;
    tokens.release_before(pos);
  }
};

Span token_span(const Token& token);
Span current_span(TreeBuilder& builder);
// What a closing tag names: an element's name, a call's expression or a slot's name
// (empty for the default slot).
std::string_view closed_name(const Token& token);
// The column where a position stands in its line, a form feed in the line's indentation
// left out.
uint64_t line_column(TreeBuilder& builder, const Position& at);
// The column where a token starts in its line; for a block or branch line, after its
// indentation.
uint64_t token_column(TreeBuilder& builder, const Token& token);

// A long run of nodes is read into chunks of this many and joined at the end into one
// list of its exact size. Grown by doubling, the list would hold up to three times its
// nodes while it moves them and up to twice them after; and a one-line template may be
// nothing but top-level nodes, or the children of one element.
inline constexpr size_t kChunkNodes = 4096;
// The readers join a text to the one or two nodes before it, so these stay in the list
// being filled.
inline constexpr size_t kLookBack = 2;

// Moves `chunks` and then `last` onto the end of `into`, freeing each chunk once moved.
void join_chunks(std::vector<NodeList>& chunks, NodeList& last, NodeList& into);
// Once the scratch list of the current depth, `nodes`, holds kChunkNodes, moves all but
// its last kLookBack nodes into a chunk of their exact size.
void make_body_room(TreeBuilder& builder, NodeList& nodes);

// Reads a body with `read`, which appends its nodes to the list it is given, into
// `body`: the nodes are collected in the scratch list of the current depth and moved
// over at once, so a body costs one allocation of its exact size.
// A reader that appends to the scratch list calls `make_body_room` before each node, so
// that a long body is collected in chunks of bounded size instead of one list grown by
// doubling. A failed body is dropped: every caller gives up the tree with the error.
template <class Read>
Status read_exact(TreeBuilder& builder, NodeList& body, Read read) {
  if (builder.scratch.empty()) {
    builder.scratch.resize(kMaxNestingDepth + 1);
    builder.scratch_chunks.resize(kMaxNestingDepth + 1);
  }
  NodeList& collected = builder.scratch[builder.depth];
  std::vector<NodeList>& chunks = builder.scratch_chunks[builder.depth];
  Status status = read(collected);
  if (status) join_chunks(chunks, collected, body);
  chunks.clear();
  collected.clear();
  // A long body does not keep its room for the rest of the build.
  if (collected.capacity() > kKeptScratchNodes) NodeList().swap(collected);
  return status;
}

// Fails when one more level of nesting would pass kMaxNestingDepth.
Status check_nesting(const TreeBuilder& builder, const Span& opener);

// Counts one level of nesting for as long as it lives, whose body has `open_tag` for its
// innermost tag: the tag whose children it holds, or none for a block's body.
class NestingLevel {
 public:
  NestingLevel(TreeBuilder& builder, const OpenTag* open_tag)
      : builder_(builder), saved_open_tag_(builder.open_tag) {
    ++builder_.depth;
    builder_.open_tag = open_tag;
  }
  ~NestingLevel() {
    --builder_.depth;
    builder_.open_tag = saved_open_tag_;
  }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;

 private:
  TreeBuilder& builder_;
  const OpenTag* saved_open_tag_;
};

// Fails when a body `added` block levels deeper than the current one would pass
// kMaxBlockLevels.
Status check_block_levels(const TreeBuilder& builder, uint32_t added, const Span& opener);

// Stands the bodies read while it lives `added` block levels deeper.
class BlockLevels {
 public:
  BlockLevels(TreeBuilder& builder, uint32_t added)
      : builder_(builder), saved_(builder.block_levels) {
    builder_.block_levels += added;
    if (builder_.block_levels > builder_.deepest_block_levels) {
      builder_.deepest_block_levels = builder_.block_levels;
    }
  }
  ~BlockLevels() { builder_.block_levels = saved_; }
  BlockLevels(const BlockLevels&) = delete;
  BlockLevels& operator=(const BlockLevels&) = delete;

 private:
  TreeBuilder& builder_;
  uint32_t saved_;
};

// A function body (a `def`, a `class`, the content of a call) counts its block levels
// afresh while it lives.
class FunctionLevels {
 public:
  explicit FunctionLevels(TreeBuilder& builder)
      : builder_(builder),
        saved_levels_(builder.block_levels),
        saved_deepest_(builder.deepest_block_levels) {
    builder_.block_levels = 0;
    builder_.deepest_block_levels = 0;
  }
  ~FunctionLevels() {
    builder_.block_levels = saved_levels_;
    builder_.deepest_block_levels = saved_deepest_;
  }
  FunctionLevels(const FunctionLevels&) = delete;
  FunctionLevels& operator=(const FunctionLevels&) = delete;

 private:
  TreeBuilder& builder_;
  uint32_t saved_levels_;
  uint32_t saved_deepest_;
};

}  // namespace quarn
