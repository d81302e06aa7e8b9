#include "parse/tokenize/line_builders.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/cursor.h"
#include "parse/tokenize/logical_line.h"
#include "text/statement_scan.h"
#include "text/trim.h"
#include "text/unicode.h"
#include "text/utf8.h"

namespace quarn {

namespace {

struct AsyncKeyword {
  std::string_view prefix;
  std::string_view keyword;
};

constexpr std::array<AsyncKeyword, 3> kAsyncKeywords = {{
    {"async for ", "async for"},
    {"async with ", "async with"},
    {"async def ", "async def"},
}};

// The span of a header that stands `prefix` bytes into `text`, a logical line starting
// at `line_start`. It stays on the first physical line even when the header goes on below.
Span header_span_at(Position line_start, std::string_view text, size_t prefix,
                    std::string_view header) {
  const Position start = position_after_on_line(line_start, text.substr(0, prefix));
  return Span{start, position_after_on_line(start, header)};
}

Span header_span_in(Position line_start, std::string_view text, std::string_view header) {
  return header_span_at(line_start, text, header.data() - text.data(), header);
}

// Splits `t` at its first whitespace character or ':'; the remainder loses its
// leading whitespace.
std::pair<std::string_view, std::string_view> split_keyword(std::string_view t) {
  size_t i = 0;
  size_t length = 0;
  while (i < t.size()) {
    const char32_t c = decode_utf8(t, i, length);
    if (c == U':' || is_white_space(c)) break;
    i += length;
  }
  return {t.substr(0, i), trim_start(t.substr(i))};
}

std::pair<std::string_view, std::string_view> split_block_keyword(std::string_view t) {
  for (const AsyncKeyword& async : kAsyncKeywords) {
    if (t.starts_with(async.prefix)) {
      return {async.keyword, trim_start(t.substr(async.prefix.size()))};
    }
  }
  return split_keyword(t);
}

}  // namespace

void emit_block_start(Tokenizer& t, TokenList& tokens) {
  const Position line_start = t.position();
  auto [text, span] = read_logical_line(t);
  // Comments are cut line by line, so one on the first line of a header that goes on
  // below keeps the lines after it.
  const std::string_view trimmed = trim(text);
  std::optional<std::string> stripped;
  if (trimmed.find('#') != std::string_view::npos) stripped = strip_comments_by_line(trimmed);
  const std::string_view code = stripped ? std::string_view(*stripped) : trimmed;
  const auto [keyword, header] = split_block_keyword(code);
  // The first line is the same in `code` as in `text`, and the header starts on it.
  const size_t prefix = static_cast<size_t>(trimmed.data() - text.data()) +
                        static_cast<size_t>(header.data() - code.data());
  const Span header_span = header_span_at(line_start, text, prefix, header);
  push_token(tokens, BlockStartToken{std::string(keyword), std::string(header), span, header_span});
}

// A branch whose header leaves a bracket open goes on over the next lines, as an opener
// does; its comments stay in the header, as on a one-line branch.
void emit_block_continue(Tokenizer& t, TokenList& tokens) {
  const Position line_start = t.position();
  std::string logical;
  std::string_view text = rest_of_line(t);
  if (leaves_statement_open(text)) {
    logical = read_logical_line(t).first;
    text = logical;
  } else {
    skip_rest_of_line(t);
  }
  const auto [keyword, remainder] = split_keyword(trim(text));
  BlockContinueToken token;
  token.keyword = std::string(keyword);
  if (!remainder.empty() && remainder != ":") {
    token.header = std::string(remainder);
    token.header_span = header_span_in(line_start, text, remainder);
  }
  token.span = Span{line_start, t.position()};
  push_token(tokens, std::move(token));
}

void emit_python_line(Tokenizer& t, TokenList& tokens) {
  auto [text, span] = read_logical_line(t);
  push_token(tokens, PythonLineToken{std::move(text), span});
}

void emit_decorator(Tokenizer& t, TokenList& tokens) {
  const Position line_start = t.position();
  std::string text = take_rest_of_line(t);
  push_token(tokens, DecoratorToken{std::move(text), Span{line_start, t.position()}});
}

}  // namespace quarn
