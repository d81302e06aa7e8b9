#include "parse/build/block_body.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "parse/build/node_dispatch.h"
#include "parse/build/tree_errors.h"

namespace quarn {
namespace {

bool is_blank_line_token(TokenKind kind) {
  return kind == TokenKind::Indent || kind == TokenKind::Newline;
}

bool is_quiet_token(const Token& token) {
  return is_blank_line_token(token.kind()) || is_comment_line(token);
}

bool at_body_end(const Token& token) {
  const TokenKind kind = token.kind();
  return kind == TokenKind::Eof || kind == TokenKind::Separator;
}

// Whether the line that `first` begins ends the body, as a line left of the body does.
bool ends_body(TreeBuilder& builder, const Token& first, uint64_t opener_column) {
  return at_body_end(first) || token_column(builder, first) <= opener_column;
}

// Whether the line that `first` begins goes on with the statement whose body is read:
// a line of the body, or a branch or `end` line at the opener's column.
bool continues_statement(TreeBuilder& builder, const Token& first, uint64_t opener_column) {
  if (at_body_end(first)) return false;
  const uint64_t column = token_column(builder, first);
  if (column > opener_column) return true;
  const TokenKind kind = first.kind();
  return column == opener_column && (kind == TokenKind::End || kind == TokenKind::BlockContinue);
}

// Blank lines that come before the line ending the body belong to nobody: they are
// skipped together with that line's indentation. A comment line left of the body is
// looked past, to the line that decides.
void skip_blank_lines_before_dedent(TreeBuilder& builder, uint64_t opener_column) {
  if (!is_blank_line_token(builder.current_kind())) return;
  // A run of blank-line tokens is walked once, however many times a body looks past it.
  uint64_t first = builder.pos;
  if (builder.blank_run_start <= first && first <= builder.blank_run_stop) {
    first = builder.blank_run_stop;
  }
  while (is_blank_line_token(builder.tokens.at(first).kind())) ++first;
  builder.blank_run_start = builder.pos;
  builder.blank_run_stop = first;
  bool ends = false;
  if (const Token& following = builder.tokens.at(first);
      !is_comment_line(following) || token_column(builder, following) > opener_column) {
    ends = ends_body(builder, following, opener_column);
  } else {
    const uint64_t deciding = next_indented_line(builder);
    ends = ends_body(builder, builder.tokens.at(deciding), opener_column);
  }
  if (ends) builder.skip_to(first);
}

bool at_whitespace_only_line(TreeBuilder& builder) {
  return builder.current_kind() == TokenKind::Indent &&
         builder.peek(1).kind() == TokenKind::Newline;
}

void consume_indent(TreeBuilder& builder) {
  if (builder.current_kind() == TokenKind::Indent) builder.consume();
}

// The state of one body being read.
struct BodyReader {
  BodyReader(uint64_t opener, NodeList& nodes) : opener_column(opener), body(nodes) {}

  uint64_t opener_column;
  NodeList& body;
  bool has_body = false;  // a line of the body was read; blank lines do not count
  // The column of the first line that takes part in indentation, once one was read.
  std::optional<uint64_t> body_column;
};

// What the line at the cursor means for the body: read it, or stop before or after it.
enum class LineVerdict { Read, Done };

Result<LineVerdict> judge_line(TreeBuilder& builder, BodyReader& reader) {
  const bool indented = builder.current_kind() == TokenKind::Indent;
  const Token& first = indented ? builder.peek(1) : builder.current();
  const uint64_t column = token_column(builder, first);
  const TokenKind kind = first.kind();
  const Span span = token_span(first);

  if (kind == TokenKind::End) {
    if (column == reader.opener_column) {
      consume_indent(builder);
      builder.consume();
      return LineVerdict::Done;
    }
    if (column > reader.opener_column) {
      return end_misaligned_error(span, reader.opener_column);
    }
  }
  if (kind == TokenKind::BlockContinue && column == reader.opener_column) {
    consume_indent(builder);
    return LineVerdict::Done;
  }
  if (column <= reader.opener_column) {
    if (!reader.has_body) return block_required_error(span);
    return LineVerdict::Done;
  }
  if (!reader.body_column) {
    reader.body_column = column;
    builder.indent = column;
  } else if (column < *reader.body_column) {
    return indentation_error(span);
  }
  return LineVerdict::Read;
}

// A comment line stays in the body when it stands in it or when the statement goes on
// after it; one left of the body before the line that ends the body is the enclosing
// body's. Its column fixes nothing and is checked against nothing.
Result<LineVerdict> judge_comment_line(TreeBuilder& builder, const BodyReader& reader) {
  const bool indented = builder.current_kind() == TokenKind::Indent;
  const Token& comment = indented ? builder.peek(1) : builder.current();
  if (token_column(builder, comment) > reader.opener_column) return LineVerdict::Read;
  const Token& deciding = builder.tokens.at(next_indented_line(builder));
  if (continues_statement(builder, deciding, reader.opener_column)) return LineVerdict::Read;
  if (!reader.has_body) return block_required_error(token_span(deciding));
  return LineVerdict::Done;
}

// Reads the indentation (as text beyond the body's column) and the first node of a line.
Status read_line_start(TreeBuilder& builder, BodyReader& reader) {
  if (builder.current_kind() == TokenKind::Indent) {
    make_body_room(builder, reader.body);
    if (Status indent = parse_node(builder, reader.body); !indent) return indent;
  }
  make_body_room(builder, reader.body);
  Status first = parse_node(builder, reader.body);
  if (first) reader.has_body = true;
  return first;
}

// Before the body's column is known the indentation of a comment line is no text.
Status read_comment_line(TreeBuilder& builder, BodyReader& reader) {
  if (!reader.body_column) consume_indent(builder);
  return read_line_start(builder, reader);
}

Status read_newlines(TreeBuilder& builder, BodyReader& reader) {
  while (builder.current_kind() == TokenKind::Newline) {
    make_body_room(builder, reader.body);
    if (Status line = parse_node(builder, reader.body); !line) return line;
  }
  return Ok{};
}

bool at_comment_line(TreeBuilder& builder) {
  const bool indented = builder.current_kind() == TokenKind::Indent;
  return is_comment_line(indented ? builder.peek(1) : builder.current());
}

}  // namespace

Status parse_block(TreeBuilder& builder, uint64_t opener_column, NodeList& body) {
  BodyReader reader(opener_column, body);
  while (builder.current_kind() != TokenKind::Eof) {
    skip_blank_lines_before_dedent(builder, opener_column);
    if (Status newlines = read_newlines(builder, reader); !newlines) return newlines;
    if (at_whitespace_only_line(builder)) {
      builder.consume();
      continue;
    }
    if (at_body_end(builder.current())) break;
    const bool comment = at_comment_line(builder);
    Result<LineVerdict> verdict =
        comment ? judge_comment_line(builder, reader) : judge_line(builder, reader);
    if (!verdict) return verdict.take_error();
    if (verdict.value() == LineVerdict::Done) return Ok{};
    Status line = comment ? read_comment_line(builder, reader) : read_line_start(builder, reader);
    if (!line) return line;
  }
  if (!reader.has_body) return block_required_error(current_span(builder));
  return Ok{};
}

bool is_comment_line(const Token& token) {
  return token.kind() == TokenKind::Comment && !token.as<CommentToken>().is_inline;
}

uint64_t next_indented_line(TreeBuilder& builder) {
  // A run of such lines is walked once, however many bodies look past it.
  uint64_t at = builder.pos;
  if (builder.quiet_run_start <= at && at <= builder.quiet_run_stop) at = builder.quiet_run_stop;
  while (is_quiet_token(builder.tokens.at(at))) ++at;
  builder.quiet_run_start = builder.pos;
  builder.quiet_run_stop = at;
  return at;
}

}  // namespace quarn
