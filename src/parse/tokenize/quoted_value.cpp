#include "parse/tokenize/quoted_value.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "parse/tokenize/cursor.h"
#include "parse/tokenize/scan_errors.h"
#include "text/expression_scan.h"
#include "text/fstring_field.h"
#include "text/trim.h"

namespace quarn {
namespace {

// What a piece of a quoted value is: a run of literal text, a brace written twice or a
// lone '}' (each one literal brace), or a field with its braces.
enum class PieceKind : uint8_t { Text, Brace, Field };

// One piece of a quoted value as the source writes it, from `start` to `stop`.
struct Piece {
  size_t start = 0;
  size_t stop = 0;
  PieceKind kind = PieceKind::Text;
  bool closed = false;  // a field whose closing brace comes
};

// Hands `visit` each piece of the quoted value whose text starts at `from`, in order,
// until it returns false; returns where the walk stopped: at the quote that closes the
// value, or the end of the input. Only a field nests brackets and strings, so a quote
// inside `{d["k"]}` belongs to it; `(`, `)`, `[` and `]` are ordinary characters. A field
// that is never closed takes the rest of the input, as it does in text.
template <class Visit>
size_t walk_quoted_value(std::string_view text, size_t from, char quote, Visit&& visit) {
  size_t run = from;
  size_t i = from;
  while (i < text.size() && text[i] != quote) {
    const char c = text[i];
    if (c != '{' && c != '}') {
      ++i;
      continue;
    }
    if (i > run && !visit(Piece{run, i, PieceKind::Text, false})) return i;
    const bool doubled = i + 1 < text.size() && text[i + 1] == c;
    Piece piece{i, i + (doubled ? 2 : 1), PieceKind::Brace, false};
    if (c == '{' && !doubled) {
      const size_t close = interpolation_end(text, i + 1);
      piece.kind = PieceKind::Field;
      piece.closed = close != std::string_view::npos;
      piece.stop = piece.closed ? close + 1 : text.size();
    }
    if (!visit(piece)) return piece.stop;
    i = run = piece.stop;
  }
  if (i > run) visit(Piece{run, i, PieceKind::Text, false});
  return i;
}

// The text of a field between its braces.
std::string_view field_text(std::string_view text, const Piece& piece) {
  return text.substr(piece.start + 1, piece.stop - piece.start - (piece.closed ? 2 : 1));
}

// Makes `part` the field whose text between the braces is `body`, read as the f-string
// replacement field it is written as.
void read_field(std::string_view body, ValuePart& part) {
  part.is_field = true;
  // A conversion, a format spec and the `=` form each need one of these bytes; without
  // them the field is a plain expression, which stays a view unless it is a bare tuple.
  const auto marks_a_form = [](char c) { return c == '!' || c == ':' || c == '='; };
  if (std::none_of(body.begin(), body.end(), marks_a_form)) {
    part.text = trim(body);
    if (part.text.find(',') != std::string_view::npos) {
      std::string expression(part.text);
      parenthesize_tuple(expression);
      if (expression.size() != part.text.size()) part.set_expression(std::move(expression));
    }
    return;
  }
  InterpolationParts parts = parse_interpolation(body);
  const std::string_view expression = trim(parts.expression);
  const bool formats = parts.format_spec || parts.conversion || parts.debug;
  // `{f(x=1)}` and `{a == b}` are plain fields too.
  if (!formats && expression == trim(body)) {
    part.text = trim(body);
    return;
  }
  part.set_expression(std::string(expression));
  if (formats) {
    ValueFormat& format = part.held->format.emplace();
    format.format_spec = std::move(parts.format_spec);
    format.conversion = parts.conversion;
    if (parts.debug) format.debug_label = std::move(parts.debug_label);
  }
}

// The part that `piece` of `text` is, with the cursor before it; the cursor ends after
// the part's text.
ValuePart value_part(Tokenizer& t, std::string_view text, const Piece& piece) {
  const auto span_of = [&t](size_t start, size_t stop) {
    advance_to(t, start);
    const Position from = t.position();
    advance_to(t, stop);
    return Span{from, t.position()};
  };
  ValuePart part;
  if (piece.kind == PieceKind::Field) {
    const std::string_view body = field_text(text, piece);
    const size_t body_start = piece.start + 1;
    part.span = span_of(body_start, body_start + body.size());
    read_field(body, part);
    return part;
  }
  // A brace piece stands for its first brace.
  const size_t length = piece.kind == PieceKind::Brace ? 1 : piece.stop - piece.start;
  part.text = text.substr(piece.start, length);
  part.span = span_of(piece.start, piece.stop);
  return part;
}

// The text a value without fields stands for: each brace written twice is one brace.
std::string literal_value_text(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  size_t start = 0;
  for (size_t i = 0; i + 1 < value.size(); ++i) {
    if ((value[i] == '{' || value[i] == '}') && value[i + 1] == value[i]) {
      text.append(value.substr(start, i + 1 - start));
      start = i + 2;
      ++i;
    }
  }
  text.append(value.substr(std::min(start, value.size())));
  return text;
}

}  // namespace

Status scan_quoted_value(Tokenizer& t, TokenAttribute& attribute) {
  const std::string_view text = t.source;
  const char quote = text[t.offset];
  advance(t);
  const uint64_t start = t.offset;
  const Position text_start = t.position();
  // Most values hold no field, and make no parts: the pieces before a value's first
  // field are made once it comes, by a walk up to it that meets no field.
  std::vector<ValuePart> parts;
  bool has_field = false;
  bool has_brace = false;
  std::optional<FieldBraces> empty;
  const auto add = [&](const Piece& piece) {
    parts.push_back(value_part(t, text, piece));
    return true;
  };
  const size_t end = walk_quoted_value(text, start, quote, [&](const Piece& piece) {
    const bool closed_field = piece.kind == PieceKind::Field && piece.closed;
    has_brace = has_brace || piece.kind != PieceKind::Text;
    if (!has_field && !closed_field) return true;
    if (closed_field) {
      const std::string_view body = field_text(text, piece);
      if (may_lack_expression(body) || body.find('{') != std::string_view::npos) {
        empty = empty_field(text, FieldBraces{piece.start, piece.stop - 1});
        if (empty) return false;
      }
    }
    if (!has_field) {
      has_field = true;
      // The parts are counted first, so that their list takes one allocation: the pieces
      // before the field are walked again to count them and to make them, and those
      // after it once more to count them.
      size_t count = 1;
      const auto count_piece = [&count](const Piece&) {
        ++count;
        return true;
      };
      const std::string_view before = text.substr(0, piece.start);
      walk_quoted_value(before, start, quote, count_piece);
      walk_quoted_value(text, piece.stop, quote, count_piece);
      parts.reserve(count);
      walk_quoted_value(before, start, quote, add);
    }
    return add(piece);
  });
  if (empty) {
    return empty_interpolation_error(span_after(text_start, text, empty->open, empty->close + 1));
  }
  const std::string_view value = text.substr(start, end - start);
  if (has_field) {
    attribute.quoted_fields = std::make_unique<QuotedFields>(QuotedFields{value, std::move(parts)});
  } else {
    // Only braces written twice make a value without fields differ from its text.
    attribute.value_text = has_brace ? literal_value_text(value) : std::string(value);
  }
  advance_to(t, end);
  attribute.value_span = Span{text_start, t.position()};
  advance(t);
  attribute.kind = TokenAttributeKind::Quoted;
  return Ok{};
}

}  // namespace quarn
