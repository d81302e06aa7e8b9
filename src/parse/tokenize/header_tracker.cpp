#include "parse/tokenize/header_tracker.h"

#include <string_view>

namespace quarn {
namespace {

bool opens_definition(std::string_view keyword) {
  return keyword == "def" || keyword == "async def" || keyword == "class";
}

}  // namespace

bool ends_header(TokenKind kind) {
  switch (kind) {
    case TokenKind::Text:
    case TokenKind::Expression:
    case TokenKind::DynamicOpenTag:
    case TokenKind::OpenTag:
    case TokenKind::SlotOpen:
      return true;
    default:
      return false;
  }
}

void HeaderTracker::line_starts_at(uint64_t column) {
  line_column_ = column;
  while (!bodies_.empty() && bodies_.back().opener_column >= column) {
    in_header_ = bodies_.back().in_header_before;
    bodies_.pop_back();
  }
}

void HeaderTracker::note_tokens(const TokenList& tokens, size_t first) {
  for (size_t i = first; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    const TokenKind kind = token.kind();
    if (ends_header(kind)) {
      in_header_ = false;
    } else if (kind == TokenKind::Separator) {
      bodies_.clear();
      in_header_ = false;
    } else if (kind == TokenKind::BlockStart) {
      const BlockStartToken& opener = token.as<BlockStartToken>();
      if (opens_definition(opener.keyword)) {
        // The opener is the line's first token.
        bodies_.push_back(Body{line_column_, in_header_});
        in_header_ = false;
      }
    } else if (kind == TokenKind::PythonLine && in_header_) {
      // In the header the line is a declaration: its markup reading is skipped.
      i += token.as<PythonLineToken>().markup_tokens;
    } else if (kind == TokenKind::Decorator) {
      // Taken for a decorator, as it is at the top level.
      i += token.as<DecoratorToken>().markup_tokens;
    } else if (kind == TokenKind::MarkupAssignment) {
      // The markup of an assignment, or the declaration it reads as, ends no header.
      i += token.as<MarkupAssignmentToken>().markup_tokens;
    }
  }
}

}  // namespace quarn
