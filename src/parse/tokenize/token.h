#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tree/attribute.h"
#include "tree/held_variant.h"
#include "tree/position.h"

namespace quarn {

enum class TokenAttributeKind : uint8_t {
  Quoted = 0,
  Expression = 1,
  Bare = 2,
  Shorthand = 3,
  Spread = 4,
  SlotMarker = 5,
};

// A quoted value that holds fields: its text as written, a view into the source, and its
// parts.
struct QuotedFields {
  std::string_view written;
  std::vector<ValuePart> parts;
};

// One attribute as the markup scanner read it; the tree builder turns it into an
// Attribute. `name` is empty for the braced kinds, `value_span` absent for Bare; for
// Quoted it spans the text between the quotes, and `value_text` is the text that a value
// without fields stands for.
struct TokenAttribute {
  TokenAttributeKind kind = TokenAttributeKind::Bare;
  std::string value_text;
  // Held only for a quoted value with fields, so that every other attribute's token stays
  // small.
  std::unique_ptr<QuotedFields> quoted_fields;
  std::optional<Span> value_span;
  std::string name;
  Span span;
};

using TokenAttributeList = std::vector<TokenAttribute>;

enum class TokenKind : uint8_t {
  Indent = 0,
  Newline = 1,
  Eof = 2,
  BlockStart = 3,
  BlockContinue = 4,
  End = 5,
  PythonLine = 6,
  Comment = 7,
  Decorator = 8,
  Text = 9,
  Expression = 10,
  LiteralBrace = 11,
  DynamicOpenTag = 12,
  DynamicCloseTag = 13,
  OpenTag = 14,
  CloseTag = 15,
  SlotOpen = 16,
  SlotClose = 17,
  Separator = 18,
  MarkupAssignment = 19,
};

struct IndentToken {
  Span span;
  uint64_t width = 0;  // a space counts 1, a tab 4; never 0
};
struct NewlineToken {
  Span span;
};
struct EofToken {
  Position position;
};
struct BlockStartToken {
  std::string keyword;
  std::string header;  // the text after the keyword, final ':' kept
  Span span;
  Span header_span;
};
struct BlockContinueToken {
  std::optional<Span> header_span;
  std::string keyword;
  std::optional<std::string> header;
  Span span;
};
struct EndToken {
  Span span;
};
struct PythonLineToken {
  std::string text;
  Span span;
  // A line that reads as a prop declaration in the header and as markup anywhere else
  // is followed by its markup tokens, this many; the tree builder takes one reading.
  uint64_t markup_tokens = 0;
  // The markup reading is a block line with a mistyped keyword, like `esle:` over a
  // deeper line, which the tree builder reports when it takes that reading.
  bool mistyped_keyword = false;
};
struct CommentToken {
  std::string text;
  Span span;
  bool is_inline = false;  // follows markup on the same line
};
struct DecoratorToken {
  std::string text;
  Span span;
  // An `@` line that decorates no `def` or `class` line is followed by its markup tokens,
  // this many, when they end with the line; the tree builder takes one reading.
  uint64_t markup_tokens = 0;
};
struct TextToken {
  std::string text;
  Span span;
};
struct ExpressionToken {
  std::string text;
  Span span;
};
struct LiteralBraceToken {
  Span span;
  char brace = '{';
};
struct DynamicOpenTagToken {
  std::string_view expression;  // a view into the source
  TokenAttributeList attribute_list;
  Span expression_span;
  Span span;
  bool self_closing = false;
};
struct DynamicCloseTagToken {
  std::string expression;
  Span span;
};
struct OpenTagToken {
  std::string_view name;  // a view into the source
  TokenAttributeList attribute_list;
  Span name_span;
  Position tag_end;  // where the closing '>' or the '/' of "/>" stands
  Span span;
  bool self_closing = false;
};
struct CloseTagToken {
  std::string name;
  Span span;
};
struct SlotOpenToken {
  std::optional<std::string> name;
  Span span;
};
struct SlotCloseToken {
  std::optional<std::string> name;
  Span span;
};
struct SeparatorToken {
  Span span;
};
// `name = <markup>` on one line, followed by the tokens of its markup, this many.
struct MarkupAssignmentToken {
  std::string target;  // before the " = ", as written
  Span target_span;
  Span span;  // the whole line
  uint64_t markup_tokens = 0;
};

// One token of the template source, built from its payload in place where it is
// appended. The payload alternatives stand in TokenKind order, so the kind is the
// alternative's index. A text, a line of Python and the other common kinds stay in the
// token; the tag and block openers, larger and rarer, are boxed. The tokens of a whole
// line are held at once, and one line may be the whole template.
struct Token
    : HeldVariant<sizeof(PythonLineToken), IndentToken, NewlineToken, EofToken, BlockStartToken,
                  BlockContinueToken, EndToken, PythonLineToken, CommentToken, DecoratorToken,
                  TextToken, ExpressionToken, LiteralBraceToken, DynamicOpenTagToken,
                  DynamicCloseTagToken, OpenTagToken, CloseTagToken, SlotOpenToken,
                  SlotCloseToken, SeparatorToken, MarkupAssignmentToken> {
  using HeldVariant::HeldVariant;

  TokenKind kind() const { return static_cast<TokenKind>(payload.index()); }
};

using TokenList = std::vector<Token>;

// Appends a token holding `payload`, built in the list's own storage.
template <class Payload>
void push_token(TokenList& tokens, Payload&& payload) {
  tokens.emplace_back(std::forward<Payload>(payload));
}

}  // namespace quarn
