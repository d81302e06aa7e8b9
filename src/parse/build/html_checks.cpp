/*
 * Checks an element's opening tag against HTML rules and turns the first problem found into a
 * failed Status. check_element_tag runs the nesting check against the innermost open element, then
 * the void-element check, then the duplicate-attribute check, and stops at the first one that
 * yields a Diagnostic. Each check returns an optional Diagnostic, and to_status turns it into the
 * result. check_duplicate_attributes runs only the last check.
 */
#include "parse/build/html_checks.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "error/diagnostic.h"
#include "text/html.h"
#include "tree/attribute_key.h"

namespace quarn {
namespace {

std::string concat(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

Diagnostic nested_tag_error(std::string_view tag, std::string_view parent, const Span& span) {
  return make_diagnostic(concat({"<", tag, "> cannot appear inside <", parent, ">."}), span,
                         DiagnosticKind::InvalidNesting);
}

// The help shows how a browser repairs the markup: for tag "div" under "p" it reads
// <p></p><div>...</div>.
Diagnostic nesting_in_p_error(std::string_view tag, std::string_view parent, const Span& span) {
  return with_help(nested_tag_error(tag, parent, span),
                   concat({"Browsers silently close <", parent, "> when they encounter <", tag,
                           ">, so this renders\nas <", parent, "></", parent, "><", tag, ">...</",
                           tag, "> \u2014 probably not what you want."}));
}

Diagnostic clickable_nesting_error(std::string_view tag, std::string_view parent,
                                   const Span& span) {
  return with_help(nested_tag_error(tag, parent, span),
                   "Nesting clickable elements is invalid HTML and causes unpredictable "
                   "behavior across browsers.");
}

// The separator goes only between names, so a single example gives no comma and an empty list
// gives an empty string.
std::string joined_examples(std::string_view tag) {
  std::string text;
  for (const std::string& example : format_tag_names(void_examples(tag))) {
    if (!text.empty()) text.append(", ");
    text.append(example);
  }
  return text;
}

// Only the innermost open element is compared, so a <div> two levels inside a <p> passes. At the
// top level the stack is empty and nothing is checked. The <p> rule is tried before the clickable
// rule.
std::optional<Diagnostic> nesting_problem(const std::vector<std::string>& open_elements,
                                          const OpenTagToken& tag) {
  if (open_elements.empty()) return std::nullopt;
  const std::string& parent = open_elements.back();
  if (is_p_element(parent) && closes_p_element(tag.name)) {
    return nesting_in_p_error(tag.name, parent, tag.span);
  }
  if (is_clickable_element(parent) && is_clickable_element(tag.name)) {
    return clickable_nesting_error(tag.name, parent, tag.span);
  }
  return std::nullopt;
}

// A self-closed void tag such as <br /> passes, as does any non-void tag; <br> without the slash
// fails.
std::optional<Diagnostic> void_content_problem(const OpenTagToken& tag) {
  if (tag.self_closing || !is_void_element(tag.name)) return std::nullopt;
  Diagnostic diagnostic =
      make_diagnostic(concat({"<", tag.name, "> cannot have content or a closing tag."}), tag.span,
                      DiagnosticKind::VoidElementContent);
  return with_help(std::move(diagnostic),
                   concat({"<", tag.name, "> is a void element (like ", joined_examples(tag.name),
                           "). Write it as <", tag.name, " /> instead."}));
}

// The error points at the repeated attribute, and its label points back at the first one.
Diagnostic duplicate_error(std::string_view key, const Attribute& repeated,
                           const Attribute& first) {
  Diagnostic diagnostic =
      make_diagnostic(concat({"\"", key, "\" is set twice on this element."}), repeated.span,
                      DiagnosticKind::DuplicateAttribute);
  diagnostic.label_span = first.span;
  return with_label(std::move(diagnostic), "first use");
}

// A short list is searched directly, a long one through a map of first uses; both
// find the same first repetition.
constexpr size_t kDirectSearchLength = 16;

// Attributes with no duplicate key are skipped on both paths. For keys a, b, a, b, each path
// reports the third attribute against the first.
std::optional<Diagnostic> duplicate_problem(const std::vector<Attribute>& attributes) {
  if (attributes.size() <= kDirectSearchLength) {
    for (size_t i = 1; i < attributes.size(); ++i) {
      const std::optional<std::string_view> key = duplicate_key(attributes[i]);
      if (!key) continue;
      for (size_t j = 0; j < i; ++j) {
        if (duplicate_key(attributes[j]) == key) {
          return duplicate_error(*key, attributes[i], attributes[j]);
        }
      }
    }
    return std::nullopt;
  }
  // try_emplace keeps the first pointer for a key, so the later use is the one reported, just as
  // on the direct path. The keys are views into `attributes`, which outlives this map.
  std::unordered_map<std::string_view, const Attribute*> first_uses;
  for (const Attribute& attribute : attributes) {
    const std::optional<std::string_view> key = duplicate_key(attribute);
    if (!key) continue;
    const auto [first, inserted] = first_uses.try_emplace(*key, &attribute);
    if (!inserted) return duplicate_error(*key, attribute, *first->second);
  }
  return std::nullopt;
}

// An empty optional means no problem was found, so the result is success.
Status to_status(std::optional<Diagnostic> problem) {
  if (!problem) return Ok{};
  return CompileError::from_diagnostic(std::move(*problem));
}

}  // namespace

// Because the checks run in order, a tag that breaks both the nesting and the void rule reports
// only the nesting error.
Status check_element_tag(const std::vector<std::string>& open_elements, const OpenTagToken& tag,
                         const std::vector<Attribute>& attributes) {
  if (std::optional<Diagnostic> problem = nesting_problem(open_elements, tag)) {
    return to_status(std::move(problem));
  }
  if (std::optional<Diagnostic> problem = void_content_problem(tag)) {
    return to_status(std::move(problem));
  }
  return check_duplicate_attributes(attributes);
}

Status check_duplicate_attributes(const std::vector<Attribute>& attributes) {
  return to_status(duplicate_problem(attributes));
}

}  // namespace quarn
