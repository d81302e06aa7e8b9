#include "parse/build/blocks.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/build/block_body.h"
#include "parse/build/node_builders.h"
#include "parse/build/node_dispatch.h"
#include "parse/build/tree_errors.h"
#include "text/trim.h"

namespace quarn {
namespace {

// Consumes the line that opens a body (the statement's or a branch's) and reads the
// body, `levels` block levels deeper than the statement, with `indent` put back
// afterwards whatever happens.
// One result serves every step, returned in place, so the frame that each level of
// nesting repeats holds no result of its own.
Status read_body(TreeBuilder& builder, uint64_t opener_column, const Span& line, NodeList& body,
                 uint32_t levels = 0) {
  builder.consume();
  Status read = check_nesting(builder, line);
  if (!read) return read;
  read = check_block_levels(builder, levels, line);
  if (!read) return read;
  NestingLevel level(builder, nullptr);
  BlockLevels block_levels(builder, levels);
  const uint64_t saved_indent = builder.indent;
  read = read_exact(builder, body, [&](NodeList& nodes) {
    return parse_block(builder, opener_column, nodes);
  });
  builder.indent = saved_indent;
  return read;
}

Status read_opener_body(TreeBuilder& builder, const BlockStartToken& opener, NodeList& body,
                        uint32_t levels = 0) {
  return read_body(builder, line_column(builder, opener.span.start), opener.span, body, levels);
}

// The branch line at the cursor, taken out of the stream, when it continues the
// statement opened at `column`; its keyword must be one of `keywords`.
std::optional<BlockContinueToken> take_branch(TreeBuilder& builder, uint64_t column,
                                              std::initializer_list<std::string_view> keywords) {
  if (builder.current_kind() != TokenKind::BlockContinue) return std::nullopt;
  if (token_column(builder, builder.current()) != column) return std::nullopt;
  const std::string_view keyword = builder.current().as<BlockContinueToken>().keyword;
  if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) return std::nullopt;
  return builder.take_current<BlockContinueToken>();
}

// The statement parsers stay out of line: inlined into the dispatch, their locals would
// all add to its frame, which every level of block nesting repeats.

// The branch being read is held on the heap: a branch token in this frame would sit in
// every level of nesting below it.
[[gnu::noinline]] Status read_if_branches(TreeBuilder& builder, uint64_t column,
                                          std::vector<ElifBranch>& elifs,
                                          std::optional<NodeList>& else_body) {
  while (std::optional<BlockContinueToken> taken =
             take_branch(builder, column, {"elif", "else"})) {
    const std::unique_ptr<BlockContinueToken> branch =
        std::make_unique<BlockContinueToken>(std::move(*taken));
    taken.reset();
    if (branch->keyword == "else") {
      return read_body(builder, column, branch->span, else_body.emplace());
    }
    NodeList branch_body;
    if (Status read = read_body(builder, column, branch->span, branch_body); !read) return read;
    add_elif(elifs, std::move(*branch), std::move(branch_body));
  }
  return Ok{};
}

// `elif` branches, then at most one `else`, whose header is ignored.
[[gnu::noinline]] Status parse_if(TreeBuilder& builder, BlockStartToken& opener,
                                  NodeList& nodes) {
  NodeList body;
  Status read = read_opener_body(builder, opener, body);
  if (!read) return read;
  std::vector<ElifBranch> elifs;
  std::optional<NodeList> else_body;
  read = read_if_branches(builder, line_column(builder, opener.span.start), elifs, else_body);
  if (!read) return read;
  append_if(nodes, std::move(opener), std::move(body), std::move(elifs), std::move(else_body));
  return read;
}

// `except` and `else` in any order and number (a later `else` replaces an earlier
// one), then at most one `finally`, which ends the statement.
//
// The block levels of a `try` are Python's: its body stands one deeper, an `except`
// body two; a `finally`, seen only after them, stands one deeper and puts the handlers
// and the `else` one deeper too, and the body as well when there are handlers. So the
// deepest level each part reached is checked again once the statement is complete.
[[gnu::noinline]] Status parse_try(TreeBuilder& builder, BlockStartToken& opener,
                                   NodeList& nodes) {
  const uint32_t try_levels = builder.block_levels;
  const uint32_t outer_deepest = builder.deepest_block_levels;
  builder.deepest_block_levels = try_levels;
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body, 1); !read) return read;
  const uint32_t body_deepest = builder.deepest_block_levels;
  uint32_t branches_deepest = try_levels;
  uint32_t finally_deepest = try_levels;
  std::vector<ExceptHandler> handlers;
  std::optional<NodeList> else_body;
  std::optional<Span> else_span;
  std::optional<NodeList> finally_body;
  const uint64_t column = line_column(builder, opener.span.start);
  while (std::optional<BlockContinueToken> branch =
             take_branch(builder, column, {"except", "else", "finally"})) {
    NodeList branch_body;
    const uint32_t levels = branch->keyword == "except" ? 2 : branch->keyword == "finally" ? 1 : 0;
    builder.deepest_block_levels = try_levels;
    if (Status read = read_body(builder, column, branch->span, branch_body, levels); !read) {
      return read;
    }
    if (branch->keyword == "finally") {
      finally_deepest = builder.deepest_block_levels;
      finally_body = std::move(branch_body);
      break;
    }
    branches_deepest = std::max(branches_deepest, builder.deepest_block_levels);
    if (branch->keyword == "else") {
      else_body = std::move(branch_body);
      else_span = branch->span;
    } else {
      add_handler(handlers, std::move(*branch), std::move(branch_body));
    }
  }
  if (handlers.empty() && else_span) return try_else_without_except_error(*else_span);
  if (handlers.empty() && !finally_body) return try_without_handler_error(opener.span);
  const uint32_t finally_levels = finally_body ? 1 : 0;
  const uint32_t body_levels = !handlers.empty() && finally_body ? 1 : 0;
  const uint32_t deepest = std::max({body_deepest + body_levels, branches_deepest + finally_levels,
                                     finally_deepest});
  if (deepest > kMaxBlockLevels) return block_levels_error(kMaxBlockLevels, opener.span);
  builder.deepest_block_levels = std::max(outer_deepest, deepest);
  append_try(nodes, std::move(opener), std::move(body), std::move(handlers),
             std::move(else_body), std::move(finally_body));
  return Ok{};
}

void skip_blank_line_tokens(TreeBuilder& builder) {
  while (builder.current_kind() == TokenKind::Indent ||
         builder.current_kind() == TokenKind::Newline) {
    builder.consume();
  }
}

// Whether a branch line's header is nothing but its final colons and blanks.
bool header_is_empty(const std::optional<std::string>& header) {
  if (!header) return true;
  std::string_view text = trim_end(*header);
  while (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return trim(text).empty();
}

// The first `case` line of a match may stand at any column, every later one at the
// column of the one before it. The line is taken out of the stream.
std::optional<BlockContinueToken> take_case(TreeBuilder& builder,
                                            std::optional<uint64_t> case_column) {
  if (builder.current_kind() != TokenKind::BlockContinue) return std::nullopt;
  const BlockContinueToken& arm = builder.current().as<BlockContinueToken>();
  if (arm.keyword != "case") return std::nullopt;
  if (case_column && line_column(builder, arm.span.start) != *case_column) return std::nullopt;
  return builder.take_current<BlockContinueToken>();
}

// An `end` after the arms closes the match at its column; one further left belongs to
// an enclosing block.
Status close_match(TreeBuilder& builder, uint64_t opener_column) {
  if (builder.current_kind() != TokenKind::End) return Ok{};
  const uint64_t column = token_column(builder, builder.current());
  if (column > opener_column) return end_misaligned_error(current_span(builder), opener_column);
  if (column == opener_column) builder.consume();
  return Ok{};
}

// Whether the line that `first` begins goes on with the match: a `case` line it takes,
// or an `end` at or right of its column.
bool continues_match(TreeBuilder& builder, const Token& first, uint64_t opener_column,
                     std::optional<uint64_t> case_column) {
  if (first.kind() == TokenKind::End) return token_column(builder, first) >= opener_column;
  if (first.kind() != TokenKind::BlockContinue) return false;
  if (first.as<BlockContinueToken>().keyword != "case") return false;
  return !case_column || token_column(builder, first) == *case_column;
}

// Passes the blank lines before the next line of the match. The comment lines among
// them are read into `comments` when the match goes on after them; otherwise they are
// left for the enclosing body.
Status skip_to_arm(TreeBuilder& builder, uint64_t opener_column,
                   std::optional<uint64_t> case_column, NodeList& comments) {
  const Token& first = builder.tokens.at(next_indented_line(builder));
  if (!continues_match(builder, first, opener_column, case_column)) {
    skip_blank_line_tokens(builder);
    return Ok{};
  }
  while (builder.current_kind() != TokenKind::Eof) {
    if (is_comment_line(builder.current())) {
      if (Status comment = parse_node(builder, comments); !comment) return comment;
    } else if (builder.current_kind() == TokenKind::Indent ||
               builder.current_kind() == TokenKind::Newline) {
      builder.consume();
    } else {
      break;
    }
  }
  return Ok{};
}

// Each `case` arm is a body of its own, read at the column of its `case` line. Comment
// lines before the first arm open its body; those before the closing `end` close the
// last one.
[[gnu::noinline]] Status parse_match(TreeBuilder& builder, BlockStartToken& opener,
                                     NodeList& nodes) {
  // The `case` lines indent the module once more than the bodies they open.
  if (Status nesting = check_nesting(builder, opener.span); !nesting) return nesting;
  NestingLevel level(builder, nullptr);
  const uint64_t opener_column = line_column(builder, opener.span.start);
  builder.consume();
  std::vector<MatchCase> cases;
  std::optional<uint64_t> case_column;
  NodeList comments;
  if (Status skipped = skip_to_arm(builder, opener_column, case_column, comments); !skipped) {
    return skipped;
  }
  while (std::optional<BlockContinueToken> arm = take_case(builder, case_column)) {
    if (header_is_empty(arm->header)) {
      return case_without_pattern_error(arm->span);
    }
    case_column = line_column(builder, arm->span.start);
    NodeList body = std::move(comments);
    comments.clear();
    if (Status read = read_body(builder, *case_column, arm->span, body); !read) return read;
    add_case(cases, std::move(*arm), std::move(body));
    if (Status skipped = skip_to_arm(builder, opener_column, case_column, comments); !skipped) {
      return skipped;
    }
  }
  if (cases.empty()) return match_without_case_error(opener.span);
  NodeList& last = cases.back().body;
  for (TemplateNode& comment : comments) last.push_back(std::move(comment));
  if (Status closed = close_match(builder, opener_column); !closed) return closed;
  append_match(nodes, std::move(opener), std::move(cases));
  return Ok{};
}

[[gnu::noinline]] Status parse_for(TreeBuilder& builder, BlockStartToken& opener,
                                   NodeList& nodes, bool is_async) {
  if (opener.header.find(" in ") == std::string::npos) {
    return for_loop_error(opener.keyword, opener.span);
  }
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body, 1); !read) return read;
  append_for(nodes, std::move(opener), std::move(body), is_async);
  return Ok{};
}

[[gnu::noinline]] Status parse_while(TreeBuilder& builder, BlockStartToken& opener,
                                     NodeList& nodes) {
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body, 1); !read) return read;
  append_while(nodes, std::move(opener), std::move(body));
  return Ok{};
}

[[gnu::noinline]] Status parse_with(TreeBuilder& builder, BlockStartToken& opener,
                                    NodeList& nodes, bool is_async) {
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body, 1); !read) return read;
  append_with(nodes, std::move(opener), std::move(body), is_async);
  return Ok{};
}

// A `def` or `class` body never holds prop declarations; the header state from before
// the block comes back after it.
[[gnu::noinline]] Status parse_python_block(TreeBuilder& builder, BlockStartToken& opener,
                                            NodeList& nodes, bool is_class) {
  const bool saved_in_header = builder.in_header;
  builder.in_header = false;
  NodeList body;
  {
    const FunctionLevels levels(builder);
    if (Status read = read_opener_body(builder, opener, body); !read) return read;
  }
  builder.in_header = saved_in_header;
  append_python_block(nodes, std::move(opener), std::move(body), is_class);
  return Ok{};
}

}  // namespace

// The opening line is taken out of the stream, since the statement's node is built
// from it once its bodies have been read. It is held on the heap, out of the frame that
// every level of nesting repeats.
Status parse_block_statement(TreeBuilder& builder, NodeList& nodes) {
  const std::unique_ptr<BlockStartToken> held =
      std::make_unique<BlockStartToken>(std::move(builder.current().as<BlockStartToken>()));
  BlockStartToken& opener = *held;
  const std::string_view keyword = opener.keyword;
  if (keyword == "if") return parse_if(builder, opener, nodes);
  if (keyword == "for") return parse_for(builder, opener, nodes, false);
  if (keyword == "async for") return parse_for(builder, opener, nodes, true);
  if (keyword == "while") return parse_while(builder, opener, nodes);
  if (keyword == "with") return parse_with(builder, opener, nodes, false);
  if (keyword == "async with") return parse_with(builder, opener, nodes, true);
  if (keyword == "match") return parse_match(builder, opener, nodes);
  if (keyword == "try") return parse_try(builder, opener, nodes);
  if (keyword == "def" || keyword == "async def") {
    return parse_python_block(builder, opener, nodes, false);
  }
  if (keyword == "class") return parse_python_block(builder, opener, nodes, true);
  return unrecognized_keyword_error(opener.keyword, opener.span);
}

}  // namespace quarn
