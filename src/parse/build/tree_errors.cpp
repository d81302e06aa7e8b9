/*
 * Builds the CompileError values the tree builder returns for block, indentation, tag and nesting
 * problems. Each public function composes a fixed message around caller-supplied names, keywords
 * or limits, then passes it to one of three local helpers. `plain` attaches only a message.
 * `helped` adds a help line through with_help. `unclosed` also sets label_span so the diagnostic
 * carries both the end of input and the opening tag. The functions keep no state and can be called
 * in any order.
 */
#include "parse/build/tree_errors.h"

#include <utility>

#include "error/diagnostic.h"

namespace quarn {
namespace {

// The message is moved into make_diagnostic, and the result is converted with no help text.
CompileError plain(std::string message, const Span& span, DiagnosticKind kind) {
  return CompileError::from_diagnostic(make_diagnostic(std::move(message), span, kind));
}

// The help is a string_view. Callers that build it as a temporary std::string keep it alive only
// until this call returns, which is long enough for with_help to use it.
CompileError helped(std::string message, const Span& span, DiagnosticKind kind,
                    std::string_view help) {
  return CompileError::from_diagnostic(
      with_help(make_diagnostic(std::move(message), span, kind), help));
}

// An opener left open at the end of the input: located at its opening tag.
CompileError unclosed(std::string opener, const Span& span, const Span& open_span,
                      DiagnosticKind kind, std::string_view help) {
  // For example, an opener of "<div>" gives "<div> is never closed." The primary span stays at
  // `span`, the end of the input.
  Diagnostic diagnostic = make_diagnostic(std::move(opener) + " is never closed.", span, kind);
  // make_diagnostic takes a single span, so the opening tag's span is set on the diagnostic
  // afterwards.
  diagnostic.label_span = open_span;
  return CompileError::from_diagnostic(with_help(std::move(diagnostic), help));
}

}  // namespace

// Stray branches and stray `end` lines use DiagnosticKind::UnmatchedBlock, while the other block
// problems here use Syntax.
CompileError stray_branch_error(const Span& span) {
  return plain("This branch does not match an open block.", span, DiagnosticKind::UnmatchedBlock);
}

CompileError stray_end_error(const Span& span) {
  return plain("This `end` does not match an open block.", span, DiagnosticKind::UnmatchedBlock);
}

// The column is used directly as a space count. An opener at column 4 yields the help "Indent
// `end` by 4 spaces."
CompileError end_misaligned_error(const Span& span, uint64_t opener_column) {
  return helped("`end` must align with the block opener.", span, DiagnosticKind::Syntax,
                "Indent `end` by " + std::to_string(opener_column) + " spaces.");
}

CompileError block_required_error(const Span& span) {
  return plain("An indented block is required here.", span, DiagnosticKind::Syntax);
}

CompileError indentation_error(const Span& span) {
  return plain("This line does not match an active indentation level.", span,
               DiagnosticKind::Syntax);
}

// The keyword is quoted as written. For "loop" the message reads "'loop' is not a recognized block
// keyword."
CompileError unrecognized_keyword_error(std::string_view keyword, const Span& span) {
  std::string message = "'";
  message.append(keyword).append("' is not a recognized block keyword.");
  return plain(std::move(message), span, DiagnosticKind::Syntax);
}

// The caller's keyword fills both texts. With "for", the message ends "valid for loop." and the
// help is "Syntax: for x in items:".
CompileError for_loop_error(std::string_view keyword, const Span& span) {
  std::string message = "This doesn't look like a valid ";
  message.append(keyword).append(" loop.");
  std::string help = "Syntax: ";
  help.append(keyword).append(" x in items:");
  return helped(std::move(message), span, DiagnosticKind::Syntax, help);
}

// A name of "div" gives the opener "<div>" and the help "Close with </div> or <div />".
CompileError unclosed_element_error(const std::string& name, const Span& span,
                                    const Span& open_span) {
  return unclosed("<" + name + ">", span, open_span, DiagnosticKind::UnclosedElement,
                  "Close with </" + name + "> or <" + name + " />");
}

// The expression is wrapped in braces. For "Card", the opener is "<{Card}>".
CompileError unclosed_component_error(const std::string& expression, const Span& span,
                                      const Span& open_span) {
  return unclosed("<{" + expression + "}>", span, open_span, DiagnosticKind::UnclosedComponent,
                  "Close with </{" + expression + "}> or <{" + expression + "} />");
}

// Unlike elements and components, a slot's help offers only the explicit closing tag and no
// self-closing form.
CompileError unclosed_slot_error(const std::string& name, const Span& span, const Span& open_span) {
  return unclosed("<{..." + name + "}>", span, open_span, DiagnosticKind::UnclosedSlot,
                  "Close with </{..." + name + "}>");
}

// Both tags appear in backticks exactly as the caller passes them. For "</b>" against an open
// "<i>", the message is "`</b>` does not close the open `<i>`."
CompileError mismatched_closing_tag_error(std::string_view closing, const Span& span,
                                          std::string_view opening, const Span& open_span) {
  std::string message = "`";
  message.append(closing).append("` does not close the open `").append(opening).append("`.");
  std::string help = "Close `";
  help.append(opening).append("` first, or remove this closing tag.");
  // Without a label the open tag's excerpt reads "opened here".
  Diagnostic diagnostic = make_diagnostic(std::move(message), span, DiagnosticKind::Syntax);
  diagnostic.label_span = open_span;
  return CompileError::from_diagnostic(with_help(std::move(diagnostic), help));
}

// No open span exists here, so only the closing tag is located and no label_span is set.
CompileError unopened_closing_tag_error(std::string_view closing, const Span& span,
                                        std::string_view opening) {
  std::string message = "`";
  message.append(closing).append("` closes nothing: no `").append(opening).append("` is open.");
  return helped(std::move(message), span, DiagnosticKind::Syntax,
                "Remove this closing tag, or open the element before it.");
}

CompileError try_without_handler_error(const Span& span) {
  return helped("This `try` block has no `except` or `finally` branch.", span,
                DiagnosticKind::Syntax, "Add an `except` or `finally` line at the column of `try`.");
}

CompileError try_else_without_except_error(const Span& span) {
  return helped("The `else` branch of a `try` block needs an `except` branch.", span,
                DiagnosticKind::Syntax,
                "Add an `except` branch, or move the `else` body into the `try` body.");
}

CompileError match_without_case_error(const Span& span) {
  return helped("This `match` block has no `case` branch.", span, DiagnosticKind::Syntax,
                "Add a `case` line below `match`, for instance `case _:`.");
}

CompileError case_without_pattern_error(const Span& span) {
  return helped("This `case` line has no pattern.", span, DiagnosticKind::Syntax,
                "Write the pattern after `case`, for instance `case _:`.");
}

// The limit is printed as given. A limit of 100 reads "more than 100 levels of elements,
// components, slots and blocks."
CompileError nesting_too_deep_error(uint32_t limit, const Span& opener) {
  return helped("Nesting is too deep: more than " + std::to_string(limit) +
                    " levels of elements, components, slots and blocks.",
                opener, DiagnosticKind::Syntax,
                "Split the template into components: move the inner part into a component "
                "of its own and call it here.");
}

// This counts only loops and `with`/`try` blocks, separately from the overall nesting limit above.
// The help points to Python's own limit on nesting them within one function.
CompileError block_levels_error(uint32_t limit, const Span& opener) {
  return helped("Loops and `with`/`try` blocks are nested too deeply: more than " +
                    std::to_string(limit) + " levels.",
                opener, DiagnosticKind::Syntax,
                "Move the inner part into a component of its own and call it here: Python "
                "limits how deeply one function nests loops, `with` and `try` blocks.");
}

}  // namespace quarn
