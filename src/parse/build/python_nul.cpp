#include "parse/build/python_nul.h"

#include <optional>
#include <string>

#include "error/diagnostic.h"
#include "parse/tokenize/cursor.h"
#include "tree/child_lists.h"
#include "tree/code_fields.h"

namespace quarn {
namespace {

bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// Walks the tree and keeps the NUL in code that comes first in the source.
class NulSearch {
 public:
  explicit NulSearch(std::string_view source) : source_(source) {}

  const std::optional<Span>& found() const { return found_; }

  void nodes(const NodeList& list) {
    for (const TemplateNode& node : list) {
      for_each_code_field(node, [this](const CodeField& field) { this->field(field); });
      for_each_child_list(node, [this](const NodeList& children, bool) {
        nodes(children);
        return true;
      });
    }
  }

 private:
  void field(const CodeField& field) {
    switch (field.kind) {
      case CodeKind::ArgumentName:
        // Only an attribute's value is Python that the template wrote.
        return;
      case CodeKind::AttributeParts:
        // Only the fields of the value are code, and they are offered one by one.
        return;
      case CodeKind::AttributeField:
        // A NUL may stand anywhere between the braces, in a format spec too, so the
        // source is searched rather than the expression.
        if (holds_nul(slice(field.span))) code(field.span);
        return;
      case CodeKind::CallExpression:
        // The expression's place follows from the tag's; it is worked out for a NUL only.
        if (holds_nul(field.text)) {
          const Position start = position_after_on_line(
              field.span.start, slice(field.span).substr(0, field.text_offset));
          code(Span{start, position_after(start, field.text)});
        }
        return;
      case CodeKind::SlotName:
      case CodeKind::Interpolation:
      case CodeKind::FormatSpec:
      case CodeKind::AttributeExpression:
      case CodeKind::Shorthand:
      case CodeKind::ShorthandArgument:
      case CodeKind::Spread:
      case CodeKind::SlotMarker:
      case CodeKind::HeaderExpression:
      case CodeKind::Target:
      case CodeKind::Pattern:
      case CodeKind::ExceptionType:
      case CodeKind::Statement:
      case CodeKind::BlockHeader:
      case CodeKind::ImportLine:
      case CodeKind::DecoratorLine:
      case CodeKind::Comment:
      case CodeKind::PropName:
      case CodeKind::PropAnnotation:
      case CodeKind::PropDefault:
        if (holds_nul(field.text)) code(field.span);
        return;
    }
  }

  // A code text that holds a NUL; its source lies within `span`.
  void code(const Span& span) { keep(nul_span(span, first_nul(span))); }

  void keep(const Span& nul) {
    if (!found_ || nul.start.offset < found_->start.offset) found_ = nul;
  }

  std::string_view slice(const Span& span) const {
    if (span.start.offset >= source_.size() || span.stop.offset <= span.start.offset) return {};
    return source_.substr(span.start.offset, span.stop.offset - span.start.offset);
  }

  size_t first_nul(const Span& span) const { return slice(span).find('\0'); }

  // The NUL `at` bytes into `span`; the span itself when the source shows none there.
  Span nul_span(const Span& span, size_t at) const {
    if (at == std::string_view::npos) return span;
    const Position nul = position_after(span.start, slice(span).substr(0, at));
    return Span{nul, position_after_on_line(nul, std::string_view("\0", 1))};
  }

  std::string_view source_;
  std::optional<Span> found_;
};

}  // namespace

Status check_python_nul(const NodeList& nodes, std::string_view source) {
  if (!holds_nul(source)) return Ok{};
  NulSearch search(source);
  search.nodes(nodes);
  if (!search.found()) return Ok{};
  return CompileError::from_diagnostic(
      with_help(make_diagnostic("Python code can't hold a NUL character.", *search.found(),
                                DiagnosticKind::Syntax),
                "Remove it, or write `\\x00` inside a string."));
}

}  // namespace quarn
