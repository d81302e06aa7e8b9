#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "tree/node.h"

namespace quarn {

// What a piece of Python code in a node is; each reader takes the kinds it acts on.
enum class CodeKind : uint8_t {
  Interpolation,        // `{expression}` in markup; its span holds the braces
  FormatSpec,           // an interpolation's format spec, whose nested fields are code
  CallExpression,       // `<{expression}>`: the component a call renders
  SlotName,             // a slot's name (empty for the default slot); its span is the tag
  ArgumentName,         // the name of a component call's attribute: a keyword argument
  AttributeExpression,  // `name={expression}`; its span holds the braces
  AttributeParts,       // `name="text {part}"`: the value as written, its text and fields
  AttributeField,       // a field of such a value: its expression; its span is the text
                        // between the braces
  Shorthand,            // `{expression}` on an element, whose name is kept apart
  ShorthandArgument,    // `{expression}` on a call, also the keyword's name
  Spread,               // `{**expression}`
  SlotMarker,           // `{...name}`: the slot an element or call fills
  HeaderExpression,     // what a block line evaluates: a condition, `with` items, a subject,
                        // an iterable
  Target,               // what a `for` or a markup assignment binds
  Pattern,              // a `case` pattern
  ExceptionType,        // what an `except` catches
  Statement,            // a Python line passed through
  BlockHeader,          // a `def` or `class` line
  ImportLine,
  DecoratorLine,
  Comment,
  PropName,
  PropAnnotation,
  PropDefault,
};

// One piece of Python code in a node, as the tree holds it now.
struct CodeField {
  CodeKind kind;
  std::string_view text;
  // The source the code stands in: its own span where the tree keeps one, else that of
  // its line, tag, attribute or node.
  Span span;
  // The closing tag that repeats a call's expression or a slot's name, if any.
  const Span* closing = nullptr;
  // How many bytes into `span` the text starts, for a text written as the source has it
  // after an opening the span includes: a call's "<{".
  uint64_t text_offset = 0;
};

namespace code_fields_detail {

// Where a field's text lives, for a pass that rewrites it: a string of the tree, or the
// expression of an interpolation or of a quoted value's field, which the node or the part
// holds once it differs from the source.
inline void store(std::string& field, std::string&& text) { field = std::move(text); }
inline void store(InterpolationNode& field, std::string&& text) {
  field.set_expression(std::move(text));
}
inline void store(ValuePart& field, std::string&& text) { field.set_expression(std::move(text)); }

template <class Attributes, class Visit>
void attribute_fields(Attributes& attributes, bool in_call, Visit& visit) {
  for (auto& attribute : attributes) {
    const auto name = [&](auto& text) {
      if (in_call) visit(CodeField{CodeKind::ArgumentName, text, attribute.span}, text);
    };
    switch (attribute.kind()) {
      case AttributeKind::Static:
        name(attribute.template as<StaticAttribute>().name);
        break;
      case AttributeKind::Expression: {
        auto& value = attribute.template as<ExpressionAttribute>();
        name(value.name);
        visit(CodeField{CodeKind::AttributeExpression, value.expression, value.value_span},
              value.expression);
        break;
      }
      case AttributeKind::Interpolated: {
        auto& value = attribute.template as<InterpolatedAttribute>();
        name(value.name);
        visit(CodeField{CodeKind::AttributeParts, value.value_text, value.value_span},
              value.value_text);
        for (auto& part : value.parts) {
          if (part.is_field) visit(CodeField{CodeKind::AttributeField, part.text, part.span}, part);
        }
        break;
      }
      case AttributeKind::Boolean:
        name(attribute.template as<BooleanAttribute>().name);
        break;
      case AttributeKind::Shorthand: {
        auto& value = attribute.template as<ShorthandAttribute>();
        visit(CodeField{in_call ? CodeKind::ShorthandArgument : CodeKind::Shorthand,
                        value.expression, value.value_span},
              value.expression);
        break;
      }
      case AttributeKind::Spread: {
        auto& value = attribute.template as<SpreadAttribute>();
        visit(CodeField{CodeKind::Spread, value.expression, value.value_span}, value.expression);
        break;
      }
      case AttributeKind::SlotMarker: {
        auto& value = attribute.template as<SlotMarkerAttribute>();
        visit(CodeField{CodeKind::SlotMarker, value.name,
                        value.value_span.value_or(attribute.span)},
              value.name);
        break;
      }
    }
  }
}

// Calls `visit(field, slot)` for every code field of `node` itself, not of its children;
// `slot` is where the field's text lives. A call's fields come in source order, its
// expression before its attributes.
template <class Node, class Visit>
void code_fields(Node& node, Visit& visit) {
  static_assert(std::is_same_v<std::remove_const_t<Node>, TemplateNode>);
  const auto line = [&visit](CodeKind kind, auto& code_line) {
    visit(CodeField{kind, code_line.text, code_line.span}, code_line.text);
  };
  const auto optional = [&visit](CodeKind kind, auto& text, const Span& span) {
    if (text) visit(CodeField{kind, *text, span}, *text);
  };
  switch (node.kind()) {
    case NodeKind::Text:
    case NodeKind::Group:
      return;
    case NodeKind::Interpolation: {
      auto& value = node.template as<InterpolationNode>();
      visit(CodeField{CodeKind::Interpolation, value.expression, value.span}, value);
      if (value.has_format()) {
        optional(CodeKind::FormatSpec, value.held->format->format_spec, value.span);
      }
      return;
    }
    case NodeKind::Comment:
      line(CodeKind::Comment, node.template as<CommentLine>());
      return;
    case NodeKind::Element: {
      auto& element = node.template as<ElementNode>();
      if (element.parts) attribute_fields(element.parts->attribute_list, false, visit);
      return;
    }
    case NodeKind::ComponentCall: {
      auto& call = node.template as<ComponentCallNode>();
      // The expression is a view into the source, so it is read and never rewritten.
      const std::string_view expression = call.expression;
      const auto* close_span = call.parts && call.parts->close_span ? &*call.parts->close_span
                                                                     : nullptr;
      visit(CodeField{CodeKind::CallExpression, expression, call.open_span, close_span,
                      call.expression_start() - call.open_span.start.offset},
            expression);
      if (call.parts) attribute_fields(call.parts->attribute_list, true, visit);
      return;
    }
    case NodeKind::Slot: {
      auto& slot = node.template as<SlotNode>();
      const Span* close_span = slot.close_span ? &*slot.close_span : nullptr;
      const std::string_view name = slot.name ? std::string_view(*slot.name) : std::string_view();
      visit(CodeField{CodeKind::SlotName, name, slot.span, close_span}, name);
      return;
    }
    case NodeKind::If: {
      auto& branch = node.template as<IfNode>();
      visit(CodeField{CodeKind::HeaderExpression, branch.condition, branch.header_span},
            branch.condition);
      for (auto& elif : branch.elifs) {
        visit(CodeField{CodeKind::HeaderExpression, elif.condition, elif.condition_span},
              elif.condition);
      }
      return;
    }
    case NodeKind::For: {
      auto& loop = node.template as<ForNode>();
      visit(CodeField{CodeKind::Target, loop.target, loop.target_span}, loop.target);
      visit(CodeField{CodeKind::HeaderExpression, loop.iterable, loop.iterable_span},
            loop.iterable);
      return;
    }
    case NodeKind::Match: {
      auto& match = node.template as<MatchNode>();
      visit(CodeField{CodeKind::HeaderExpression, match.subject, match.header_span}, match.subject);
      for (auto& arm : match.cases) {
        visit(CodeField{CodeKind::Pattern, arm.pattern, arm.pattern_span}, arm.pattern);
      }
      return;
    }
    case NodeKind::While: {
      auto& loop = node.template as<WhileNode>();
      visit(CodeField{CodeKind::HeaderExpression, loop.condition, loop.header_span},
            loop.condition);
      return;
    }
    case NodeKind::With: {
      auto& block = node.template as<WithNode>();
      visit(CodeField{CodeKind::HeaderExpression, block.items, block.header_span}, block.items);
      return;
    }
    case NodeKind::Try:
      for (auto& handler : node.template as<TryNode>().handlers) {
        optional(CodeKind::ExceptionType, handler.exception_type,
                 handler.type_span.value_or(handler.span));
      }
      return;
    case NodeKind::PythonStatement:
      line(CodeKind::Statement, node.template as<PythonStatementNode>().line);
      return;
    case NodeKind::PythonBlock: {
      auto& block = node.template as<PythonBlockNode>();
      visit(CodeField{CodeKind::BlockHeader, block.text, block.header_span}, block.text);
      return;
    }
    case NodeKind::ComponentDefinition:
      // Its code stands in its definition body, a function of its own that readers take
      // apart themselves.
      return;
    case NodeKind::Import:
      line(CodeKind::ImportLine, node.template as<ImportNode>().line);
      return;
    case NodeKind::PropDeclaration: {
      auto& prop = node.template as<PropDeclaration>();
      visit(CodeField{CodeKind::PropName, prop.name, prop.span}, prop.name);
      optional(CodeKind::PropAnnotation, prop.annotation, prop.span);
      optional(CodeKind::PropDefault, prop.default_value, prop.span);
      return;
    }
    case NodeKind::Decorator:
      line(CodeKind::DecoratorLine, node.template as<DecoratorNode>().line);
      return;
    case NodeKind::MarkupAssignment: {
      auto& assignment = node.template as<MarkupAssignmentNode>();
      visit(CodeField{CodeKind::Target, assignment.target, assignment.target_span},
            assignment.target);
      return;
    }
  }
}

}  // namespace code_fields_detail

// Calls `visit(field)` for every piece of Python code that `node` itself holds; its
// children's code is theirs, found through `for_each_child_list`.
template <class Visit>
void for_each_code_field(const TemplateNode& node, Visit&& visit) {
  const auto read = [&visit](const CodeField& field, const auto&) { visit(field); };
  code_fields_detail::code_fields(node, read);
}

// Calls `rewrite(field)` for every piece of Python code that `node` itself holds and that
// the tree owns; a text it returns takes the field's place. A component call's expression
// is a view into the source and is never offered.
template <class Rewrite>
void rewrite_code_fields(TemplateNode& node, Rewrite&& rewrite) {
  const auto write = [&rewrite](const CodeField& field, auto& slot) {
    if constexpr (!std::is_same_v<std::remove_cvref_t<decltype(slot)>, std::string_view>) {
      if (std::optional<std::string> text = rewrite(field)) {
        code_fields_detail::store(slot, std::move(*text));
      }
    }
  };
  code_fields_detail::code_fields(node, write);
}

}  // namespace quarn
