/*
 * Reports the first NUL character that would end up in generated Python code, as a syntax error
 * pointing at the NUL itself. check_python_nul returns early when the source holds no NUL at all,
 * so the tree walk runs only when one exists somewhere. Otherwise NulSearch visits nodes in tree
 * order and stops recording once it has a span, so the reported NUL is the first code NUL the walk
 * meets. Each code field is tested by its own text, and its place is found by searching the
 * matching slice of source and turning the byte count into a position.
 */
#include "parse/python_nul.h"

#include <optional>
#include <string>

#include "error/diagnostic.h"
#include "parse/cursor.h"
#include "text/expression_scan.h"

namespace quarn {
namespace {

bool holds_nul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// The offset of the first NUL inside an interpolation of `text` from `from` on, or npos;
// a doubled brace is a literal one.
size_t first_nul_in_interpolations(std::string_view text, size_t from) {
  // Returns an offset into `text` (i + 1 + the offset inside the field), so a caller must still
  // add the distance from its span start to the text's first byte.
  for (size_t i = from; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    // Skipping the second brace keeps `{{` from opening a field, so NULs in literal text are never
    // reported.
    if (i + 1 < text.size() && text[i + 1] == '{') {
      ++i;
      continue;
    }
    const size_t close = interpolation_end(text, i + 1);
    // A field with no closer runs to the end of the text, so a NUL after an unclosed '{' still
    // counts.
    const size_t stop = close == std::string_view::npos ? text.size() : close;
    const size_t nul = text.substr(i + 1, stop - i - 1).find('\0');
    if (nul != std::string_view::npos) return i + 1 + nul;
    // Resumes at `stop`; the loop's increment then steps past it, so the next field search starts
    // after this one.
    i = stop;
  }
  return std::string_view::npos;
}

// Walks the tree in source order and keeps the first NUL found in code.
class NulSearch {
 public:
  explicit NulSearch(std::string_view source) : source_(source) {}

  const std::optional<Span>& found() const { return found_; }

  // The check before each node stops sibling walks once a NUL is recorded; nested calls make the
  // same check, so the whole walk unwinds quickly.
  void nodes(const NodeList& list) {
    for (const TemplateNode& node : list) {
      if (found_) return;
      this->node(node);
    }
  }

 private:
  // `code` is written into the module; its source lies within `span`.
  void code(std::string_view code, const Span& span) {
    // The test uses the code text, but the position comes from the source slice. If that slice
    // shows no NUL, nul_span falls back to reporting the whole span.
    if (!found_ && holds_nul(code)) found_ = nul_span(span, first_nul(span));
  }

  void optional_code(const std::optional<std::string>& text, const Span& span) {
    if (text) code(*text, span);
  }

  std::string_view slice(const Span& span) const {
    // An empty or reversed span, or one starting past the source, gives an empty view, so
    // first_nul returns npos.
    if (span.start.offset >= source_.size() || span.stop.offset <= span.start.offset) return {};
    return source_.substr(span.start.offset, span.stop.offset - span.start.offset);
  }

  size_t first_nul(const Span& span) const { return slice(span).find('\0'); }

  // The NUL `at` bytes into `span`; the span itself when the source shows none there.
  Span nul_span(const Span& span, size_t at) const {
    if (at == std::string_view::npos) return span;
    // Moving from the span start over the bytes before the NUL follows any line breaks inside the
    // span, so a NUL on a later line of a multi-line span lands on that line.
    const Position nul = position_after(span.start, slice(span).substr(0, at));
    // The result is one character wide, covering only the NUL.
    return Span{nul, position_after_on_line(nul, std::string_view("\0", 1))};
  }

  void code_line(const CodeLine& line) { code(line.text, line.span); }

  // Only the parts of an interpolated value are code; its text starts after `name="`.
  void interpolated(const InterpolatedAttribute& attribute, const Span& span) {
    if (found_) return;
    // Literal parts of the value are not code, so only NULs inside brace fields count here.
    const size_t nul = first_nul_in_interpolations(attribute.value_text, 0);
    // The offset is turned into one from the attribute span's start. For example, with name `id`
    // and a NUL 4 bytes into the value, it lands 2 + 2 + 4 = 8 bytes in.
    if (nul != std::string_view::npos) found_ = nul_span(span, attribute.name.size() + 2 + nul);
  }

  void attributes(const std::vector<Attribute>& list) {
    for (const Attribute& attribute : list) {
      switch (attribute.kind()) {
        case AttributeKind::Expression: {
          const auto& value = attribute.as<ExpressionAttribute>();
          code(value.expression, value.value_span);
          break;
        }
        case AttributeKind::Interpolated:
          interpolated(attribute.as<InterpolatedAttribute>(), attribute.span);
          break;
        case AttributeKind::Shorthand: {
          const auto& value = attribute.as<ShorthandAttribute>();
          code(value.expression, value.value_span);
          break;
        }
        case AttributeKind::Spread: {
          const auto& value = attribute.as<SpreadAttribute>();
          code(value.expression, value.value_span);
          break;
        }
        case AttributeKind::SlotMarker: {
          const auto& value = attribute.as<SlotMarkerAttribute>();
          // A slot marker with no value span of its own is located by the whole attribute.
          code(value.name, value.value_span.value_or(attribute.span));
          break;
        }
        case AttributeKind::Static:
        case AttributeKind::Boolean:
          break;
      }
    }
  }

  void optional_nodes(const std::optional<NodeList>& list) {
    if (list) nodes(*list);
  }

  void node(const TemplateNode& node) {
    switch (node.kind()) {
      case NodeKind::Text:
        break;
      case NodeKind::Interpolation: {
        const auto& value = node.as<InterpolationNode>();
        // The expression and the format spec share the node span; the NUL is found by searching
        // that span's source.
        code(value.expression, value.span);
        optional_code(value.held_format().format_spec, value.span);
        break;
      }
      case NodeKind::Comment: {
        const auto& value = node.as<CommentLine>();
        code(value.text, value.span);
        break;
      }
      case NodeKind::Element: {
        const ElementParts& parts = node.as<ElementNode>().held_parts();
        attributes(parts.attribute_list);
        nodes(parts.child_nodes);
        break;
      }
      case NodeKind::ComponentCall: {
        const auto& value = node.as<ComponentCallNode>();
        // The expression's place follows from the tag's; it is worked out for a NUL only.
        if (holds_nul(value.expression)) {
          // The expression starts right after `<{` on the tag's line, and its end is found by
          // walking over the expression text.
          const Position start = position_after_on_line(value.open_span.start, "<{");
          code(value.expression, Span{start, position_after(start, value.expression)});
        }
        const ComponentCallParts& parts = value.held_parts();
        attributes(parts.attribute_list);
        nodes(parts.child_nodes);
        // Slot fills are walked after the direct children, in the container's order.
        for (const auto& [name, fill] : parts.slot_fills) nodes(fill);
        break;
      }
      case NodeKind::Group:
        nodes(node.as<GroupNode>().child_nodes);
        break;
      case NodeKind::Slot: {
        const auto& value = node.as<SlotNode>();
        optional_code(value.name, value.span);
        nodes(value.child_nodes);
        break;
      }
      case NodeKind::If: {
        const auto& value = node.as<IfNode>();
        // The condition, the body, each elif, then else: the walk follows the order these parts
        // appear in.
        code(value.condition, value.header_span);
        nodes(value.body);
        for (const ElifBranch& branch : value.elifs) {
          code(branch.condition, branch.condition_span);
          nodes(branch.body);
        }
        optional_nodes(value.else_body);
        break;
      }
      case NodeKind::For: {
        const auto& value = node.as<ForNode>();
        code(value.target, value.target_span);
        code(value.iterable, value.iterable_span);
        nodes(value.body);
        break;
      }
      case NodeKind::Match: {
        const auto& value = node.as<MatchNode>();
        code(value.subject, value.header_span);
        for (const MatchCase& branch : value.cases) {
          code(branch.pattern, branch.pattern_span);
          nodes(branch.body);
        }
        break;
      }
      case NodeKind::While: {
        const auto& value = node.as<WhileNode>();
        code(value.condition, value.header_span);
        nodes(value.body);
        break;
      }
      case NodeKind::With: {
        const auto& value = node.as<WithNode>();
        code(value.items, value.header_span);
        nodes(value.body);
        break;
      }
      case NodeKind::Try: {
        const auto& value = node.as<TryNode>();
        nodes(value.body);
        for (const ExceptHandler& handler : value.handlers) {
          // An except handler without a type span is located by the whole handler.
          optional_code(handler.exception_type, handler.type_span.value_or(handler.span));
          nodes(handler.body);
        }
        optional_nodes(value.else_body);
        optional_nodes(value.finally_body);
        break;
      }
      case NodeKind::PythonStatement:
        code_line(node.as<PythonStatementNode>().line);
        break;
      case NodeKind::PythonBlock: {
        const auto& value = node.as<PythonBlockNode>();
        code(value.text, value.header_span);
        nodes(value.body);
        break;
      }
      case NodeKind::ComponentDefinition:  // made by a later pass from a PythonBlock
        break;
      case NodeKind::Import:
        code_line(node.as<ImportNode>().line);
        break;
      case NodeKind::PropDeclaration: {
        const auto& value = node.as<PropDeclaration>();
        code(value.name, value.span);
        optional_code(value.annotation, value.span);
        optional_code(value.default_value, value.span);
        break;
      }
      case NodeKind::Decorator:
        code_line(node.as<DecoratorNode>().line);
        break;
      case NodeKind::MarkupAssignment: {
        const auto& value = node.as<MarkupAssignmentNode>();
        code(value.target, value.target_span);
        nodes(value.value);
        break;
      }
    }
  }

  std::string_view source_;
  std::optional<Span> found_;
};

}  // namespace

Status check_python_nul(const NodeList& nodes, std::string_view source) {
  // With no NUL anywhere in the source, no code field is searched.
  if (!holds_nul(source)) return Ok{};
  NulSearch search(source);
  search.nodes(nodes);
  // A NUL that lies only in text, static attributes or other non-code parts passes.
  if (!search.found()) return Ok{};
  return CompileError::from_diagnostic(
      with_help(make_diagnostic("Python code can't hold a NUL character.", *search.found(),
                                DiagnosticKind::Syntax),
                "Remove it, or write `\\x00` inside a string."));
}

}  // namespace quarn
