#include <cstdint>
#include <string>
#include <utility>

#include "parse/blocks.h"
#include "parse/tree_errors.h"

namespace quarn {
namespace {

bool is_blank_line_token(TokenKind kind) {
  return kind == TokenKind::Indent || kind == TokenKind::Newline;
}

// Blank lines that come before the line ending the body belong to nobody: they are
// skipped together with that line's indentation.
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
  const Token& following = builder.tokens.at(first);
  const TokenKind kind = following.kind();
  if (kind == TokenKind::Eof || kind == TokenKind::Separator ||
      token_column(following) <= opener_column) {
    builder.skip_to(first);
  }
}

bool at_whitespace_only_line(TreeBuilder& builder) {
  return builder.current_kind() == TokenKind::Indent &&
         builder.peek(1).kind() == TokenKind::Newline;
}

bool at_body_end(TreeBuilder& builder) {
  const TokenKind kind = builder.current_kind();
  return kind == TokenKind::Eof || kind == TokenKind::Separator;
}

void consume_indent(TreeBuilder& builder) {
  if (builder.current_kind() == TokenKind::Indent) builder.consume();
}

// The state of one body being read.
struct BodyReader {
  BodyReader(uint64_t opener, NodeList& nodes) : opener_column(opener), body(nodes) {}

  uint64_t opener_column;
  NodeList& body;
  bool has_body = false;     // a line of the body was read; blank lines do not count
  uint64_t body_column = 0;  // the column of the first line, once `has_body`
};

// What the line at the cursor means for the body: read it, or stop before or after it.
enum class LineVerdict { Read, Done };

Result<LineVerdict> judge_line(TreeBuilder& builder, BodyReader& reader) {
  const bool indented = builder.current_kind() == TokenKind::Indent;
  const Token& first = indented ? builder.peek(1) : builder.current();
  const uint64_t column = token_column(first);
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
  if (!reader.has_body) {
    reader.body_column = column;
    builder.indent = column;
  } else if (column < reader.body_column) {
    return indentation_error(span);
  }
  return LineVerdict::Read;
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

Status read_newlines(TreeBuilder& builder, BodyReader& reader) {
  while (builder.current_kind() == TokenKind::Newline) {
    make_body_room(builder, reader.body);
    if (Status line = parse_node(builder, reader.body); !line) return line;
  }
  return Ok{};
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
    if (at_body_end(builder)) break;
    Result<LineVerdict> verdict = judge_line(builder, reader);
    if (!verdict) return verdict.take_error();
    if (verdict.value() == LineVerdict::Done) return Ok{};
    if (Status line = read_line_start(builder, reader); !line) return line;
  }
  if (!reader.has_body) return block_required_error(current_span(builder));
  return Ok{};
}

}  // namespace quarn
