/*
 * Reads the attributes of an opening tag up to its '>' or "/>", and reports a tag that the input
 * ends inside. scan_open_tag_attributes loops: it skips whitespace, and whenever that skip crossed
 * a line feed, check_statement_in_open_tag tests whether the new line opens a Python block. That
 * test consumes the line only when it returns an error. Otherwise each pass ends the tag, reads
 * one attribute, or drops one stray character.
 */
#include "parse/tokenize/open_tag.h"

#include <optional>
#include <string>
#include <utility>

#include "error/diagnostic.h"
#include "parse/lines/line_classifiers.h"
#include "parse/tokenize/attributes.h"
#include "parse/tokenize/cursor.h"
#include "text/trim.h"

namespace quarn {
namespace {

CompileError unclosed_open_tag(Position tag_start, Position end_of_input) {
  Diagnostic diagnostic = make_diagnostic("Unclosed opening tag.", Span{tag_start, end_of_input},
                                          DiagnosticKind::Syntax);
  return CompileError::from_diagnostic(
      with_help(std::move(diagnostic), "Close the opening tag with '>'."));
}

// An `if` written inside a tag most likely meant a conditional class.
std::optional<std::string> conditional_class_help(std::string_view tag_text,
                                                  std::string_view statement) {
  constexpr std::string_view keyword = "if ";
  if (!statement.starts_with(keyword) || statement.size() <= keyword.size() ||
      !statement.ends_with(':')) {
    return std::nullopt;
  }
  // For tag_text "<div" and statement "if open:", the condition is "open" and the help reads `<div
  // class={"active" if open else None}>`.
  const std::string_view condition =
      statement.substr(keyword.size(), statement.size() - keyword.size() - 1);
  std::string help(tag_text);
  help.append(" class={\"active\" if ").append(condition).append(" else None}>");
  return help;
}

}  // namespace

std::optional<Diagnostic> check_statement_in_open_tag(Tokenizer& t, std::string_view tag_text) {
  const std::string_view line = rest_of_line(t);
  if (!is_block_opener(line)) return std::nullopt;
  // The start is taken before the line is skipped, so the span covers the whole statement line.
  const Position start = t.position();
  const std::optional<std::string> help = conditional_class_help(tag_text, trim(line));
  skip_rest_of_line(t);
  Diagnostic diagnostic =
      make_diagnostic("Python statements cannot appear inside an opening tag.",
                      Span{start, t.position()}, DiagnosticKind::Syntax);
  if (help) return with_help(std::move(diagnostic), *help);
  return diagnostic;
}

Result<OpenTagEnd> scan_open_tag_attributes(Tokenizer& t, Position tag_start,
                                            std::string_view tag_text,
                                            TokenAttributeList& attributes) {
  while (true) {
    const bool passed_line_feed = skip_whitespace(t);
    // The error spans from the tag's '<' to the end of the input.
    if (at_end(t)) return unclosed_open_tag(tag_start, t.position());
    // Only a line start is tested, since a statement can only begin a line inside a tag.
    if (passed_line_feed) {
      if (std::optional<Diagnostic> statement = check_statement_in_open_tag(t, tag_text)) {
        return CompileError::from_diagnostic(std::move(*statement));
      }
    }
    const std::string_view rest = remaining(t);
    const Position here = t.position();
    if (rest.starts_with("/>")) {
      advance(t);
      advance(t);
      return OpenTagEnd{here, true};
    }
    if (rest.front() == '>') {
      advance(t);
      return OpenTagEnd{here, false};
    }
    // Every pass consumes at least one character, because a false result is followed by an
    // advance, so the loop always reaches the tag's end or the end of the input.
    Result<bool> attribute = scan_attribute(t, attributes);
    if (!attribute) return attribute.take_error();
    if (!attribute.value()) {
      // Stray characters inside a tag (a lone '=', a quote, a digit) are dropped.
      advance(t);
    }
  }
}

}  // namespace quarn
