#include "parse/blocks.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/node_builders.h"
#include "parse/python_text.h"
#include "parse/tree_errors.h"

namespace quarn {
namespace {

// Consumes the line that opens a body (the statement's or a branch's) and reads the
// body, with `indent` put back afterwards whatever happens.
Status read_body(TreeBuilder& builder, uint64_t opener_column, const Span& line, NodeList& body) {
  builder.consume();
  if (Status nesting = check_nesting(builder, line); !nesting) return nesting;
  NestingLevel level(builder);
  const uint64_t saved_indent = builder.indent;
  Status read = read_exact(builder, body, [&](NodeList& nodes) {
    return parse_block(builder, opener_column, nodes);
  });
  builder.indent = saved_indent;
  return read;
}

Status read_opener_body(TreeBuilder& builder, const BlockStartToken& opener, NodeList& body) {
  return read_body(builder, opener.span.start.column, opener.span, body);
}

// The branch line at the cursor, taken out of the stream, when it continues the
// statement opened at `column`; its keyword must be one of `keywords`.
std::optional<BlockContinueToken> take_branch(TreeBuilder& builder, uint64_t column,
                                              std::initializer_list<std::string_view> keywords) {
  if (builder.current_kind() != TokenKind::BlockContinue) return std::nullopt;
  if (token_column(builder.current()) != column) return std::nullopt;
  const std::string_view keyword = builder.current().as<BlockContinueToken>().keyword;
  if (std::find(keywords.begin(), keywords.end(), keyword) == keywords.end()) return std::nullopt;
  return builder.take_current<BlockContinueToken>();
}

// The statement parsers stay out of line: inlined into the dispatch, their locals would
// all add to its frame, which every level of block nesting repeats.

// `elif` branches, then at most one `else`, whose header is ignored.
[[gnu::noinline]] Status parse_if(TreeBuilder& builder, BlockStartToken& opener,
                                  NodeList& nodes) {
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body); !read) return read;
  std::vector<ElifBranch> elifs;
  std::optional<NodeList> else_body;
  const uint64_t column = opener.span.start.column;
  while (std::optional<BlockContinueToken> branch =
             take_branch(builder, column, {"elif", "else"})) {
    if (branch->keyword == "else") {
      Status read = read_body(builder, column, branch->span, else_body.emplace());
      if (!read) return read;
      break;
    }
    NodeList branch_body;
    if (Status read = read_body(builder, column, branch->span, branch_body); !read) return read;
    add_elif(elifs, std::move(*branch), std::move(branch_body));
  }
  append_if(nodes, std::move(opener), std::move(body), std::move(elifs), std::move(else_body));
  return Ok{};
}

// `except` and `else` in any order and number (a later `else` replaces an earlier
// one), then at most one `finally`, which ends the statement.
[[gnu::noinline]] Status parse_try(TreeBuilder& builder, BlockStartToken& opener,
                                   NodeList& nodes) {
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body); !read) return read;
  std::vector<ExceptHandler> handlers;
  std::optional<NodeList> else_body;
  std::optional<Span> else_span;
  std::optional<NodeList> finally_body;
  const uint64_t column = opener.span.start.column;
  while (std::optional<BlockContinueToken> branch =
             take_branch(builder, column, {"except", "else", "finally"})) {
    NodeList branch_body;
    if (Status read = read_body(builder, column, branch->span, branch_body); !read) return read;
    if (branch->keyword == "finally") {
      finally_body = std::move(branch_body);
      break;
    }
    if (branch->keyword == "else") {
      else_body = std::move(branch_body);
      else_span = branch->span;
    } else {
      add_handler(handlers, std::move(*branch), std::move(branch_body));
    }
  }
  if (handlers.empty() && else_span) return try_else_without_except_error(*else_span);
  if (handlers.empty() && !finally_body) return try_without_handler_error(opener.span);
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
  if (case_column && arm.span.start.column != *case_column) return std::nullopt;
  return builder.take_current<BlockContinueToken>();
}

// An `end` after the arms closes the match at its column; one further left belongs to
// an enclosing block.
Status close_match(TreeBuilder& builder, uint64_t opener_column) {
  if (builder.current_kind() != TokenKind::End) return Ok{};
  const uint64_t column = token_column(builder.current());
  if (column > opener_column) return end_misaligned_error(current_span(builder), opener_column);
  if (column == opener_column) builder.consume();
  return Ok{};
}

// Each `case` arm is a body of its own, read at the column of its `case` line.
[[gnu::noinline]] Status parse_match(TreeBuilder& builder, BlockStartToken& opener,
                                     NodeList& nodes) {
  builder.consume();
  skip_blank_line_tokens(builder);
  std::vector<MatchCase> cases;
  std::optional<uint64_t> case_column;
  while (std::optional<BlockContinueToken> arm = take_case(builder, case_column)) {
    if (header_is_empty(arm->header)) {
      return case_without_pattern_error(arm->span);
    }
    case_column = arm->span.start.column;
    NodeList body;
    if (Status read = read_body(builder, *case_column, arm->span, body); !read) return read;
    add_case(cases, std::move(*arm), std::move(body));
    skip_blank_line_tokens(builder);
  }
  if (cases.empty()) return match_without_case_error(opener.span);
  if (Status closed = close_match(builder, opener.span.start.column); !closed) return closed;
  append_match(nodes, std::move(opener), std::move(cases));
  return Ok{};
}

[[gnu::noinline]] Status parse_for(TreeBuilder& builder, BlockStartToken& opener,
                                   NodeList& nodes, bool is_async) {
  if (opener.header.find(" in ") == std::string::npos) {
    return for_loop_error(opener.keyword, opener.span);
  }
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body); !read) return read;
  append_for(nodes, std::move(opener), std::move(body), is_async);
  return Ok{};
}

[[gnu::noinline]] Status parse_while(TreeBuilder& builder, BlockStartToken& opener,
                                     NodeList& nodes) {
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body); !read) return read;
  append_while(nodes, std::move(opener), std::move(body));
  return Ok{};
}

[[gnu::noinline]] Status parse_with(TreeBuilder& builder, BlockStartToken& opener,
                                    NodeList& nodes, bool is_async) {
  NodeList body;
  if (Status read = read_opener_body(builder, opener, body); !read) return read;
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
  if (Status read = read_opener_body(builder, opener, body); !read) return read;
  builder.in_header = saved_in_header;
  append_python_block(nodes, std::move(opener), std::move(body), is_class);
  return Ok{};
}

}  // namespace

// The opening line is taken out of the stream, since the statement's node is built
// from it once its bodies have been read.
Status parse_block_statement(TreeBuilder& builder, NodeList& nodes) {
  BlockStartToken opener = builder.take_current<BlockStartToken>();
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
