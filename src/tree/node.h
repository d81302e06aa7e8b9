#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tree/attribute.h"
#include "tree/definition.h"
#include "tree/held_variant.h"
#include "tree/position.h"

namespace quarn {

enum class NodeKind : uint8_t {
  Text = 0,
  Interpolation = 1,
  Comment = 2,
  Element = 3,
  ComponentCall = 4,
  Group = 5,
  Slot = 6,
  If = 7,
  For = 8,
  Match = 9,
  While = 10,
  With = 11,
  Try = 12,
  PythonStatement = 13,
  PythonBlock = 14,
  ComponentDefinition = 15,
  Import = 16,
  PropDeclaration = 17,
  Decorator = 18,
  MarkupAssignment = 19,
};

// One line of Python passed through; a statement continued inside open brackets keeps
// its line feeds.
struct CodeLine {
  std::string text;
  Span span;
};

struct CommentLine {
  std::string text;  // from '#' to the end of the line
  Span span;
  bool trailing = false;  // followed markup on the same line
};

// Literal markup text, a run of indentation spaces, a kept line feed or one brace.
struct TextNode {
  std::string text;
  Span span;
};

// How an interpolation formats its value beyond a plain `{expr}`.
struct InterpolationFormat {
  std::optional<std::string> format_spec;
  std::optional<char> conversion;  // 'r', 's' or 'a'
  bool debug = false;  // the {expr=} form
  std::string debug_label;  // the `=` form: the text shown before the value
};

// What an interpolation holds beyond its expression's text and span: a format, and the
// expression's own text once it is not the source's (parenthesized or renamed).
struct InterpolationHeld {
  std::optional<InterpolationFormat> format;
  std::string expression_text;
};

struct InterpolationNode {
  // A view into the source, which outlives the tree, or into `held`'s text once the
  // expression differs from what the source says.
  std::string_view expression;
  Span span;
  // Held only for a field that formats its value or whose expression was rewritten, so
  // that the commonest one, `{expr}`, stays in its node.
  std::unique_ptr<InterpolationHeld> held;

  bool has_format() const { return held && held->format; }
  // The format to read; the plain one where none is held.
  const InterpolationFormat& held_format() const {
    static const InterpolationFormat kPlain;
    return has_format() ? *held->format : kPlain;
  }
  void set_format(InterpolationFormat format) {
    if (!held) held = std::make_unique<InterpolationHeld>();
    held->format = std::move(format);
  }
  // Makes `text` the expression, held by the node.
  void set_expression(std::string text) {
    if (!held) held = std::make_unique<InterpolationHeld>();
    held->expression_text = std::move(text);
    expression = held->expression_text;
  }
};

// What an element holds beyond its tag. A bare self-closing element leaves it empty.
struct ElementParts {
  std::optional<Span> close_span;  // absent when self-closing
  std::vector<Attribute> attribute_list;
  NodeList child_nodes;
};

// An element is small enough to stay in its node: the tag is a view into the source,
// which outlives the tree.
struct ElementNode {
  std::string_view tag;  // as written
  Span open_span;
  // Held only once some part is not empty.
  std::unique_ptr<ElementParts> parts;
  bool self_closing = false;

  // The parts to read; empty ones where none are held.
  const ElementParts& held_parts() const;
  // The parts to write, made at the first write.
  ElementParts& writable_parts() {
    if (!parts) parts = std::make_unique<ElementParts>();
    return *parts;
  }
};

// What a component call holds beyond its expression and opening tag. A bare `<{C} />`
// leaves every part empty; it is the commonest call, and a template may be little else.
struct ComponentCallParts {
  std::optional<Span> close_span;
  std::vector<Attribute> attribute_list;
  NodeList child_nodes;
  std::map<std::string, NodeList> slot_fills;  // named fills, keyed by slot name
};

// A call is small enough to stay in its node: the expression is a view into the source,
// which outlives the tree, and its place follows from the tag's.
struct ComponentCallNode {
  std::string_view expression;  // as written between "<{" and "}"
  Span open_span;
  // Held only once some part is not empty, so that a bare call costs no more than its
  // expression and span.
  std::unique_ptr<ComponentCallParts> parts;

  // Where the expression starts and stops in the source: right after the "<{" that opens
  // the tag, and as long as its text.
  uint64_t expression_start() const { return open_span.start.offset + 2; }
  uint64_t expression_stop() const { return expression_start() + expression.size(); }

  // The parts to read; empty ones where none are held.
  const ComponentCallParts& held_parts() const;
  // The parts to write, made at the first write.
  ComponentCallParts& writable_parts() {
    if (!parts) parts = std::make_unique<ComponentCallParts>();
    return *parts;
  }
};

// A transparent container: its children are written where it stands.
struct GroupNode {
  NodeList child_nodes;
  Span span;
};

// A placeholder ({...}, {...name}) or a slot block with fallback content.
struct SlotNode {
  std::optional<Span> close_span;  // only for a slot block
  NodeList child_nodes;
  std::optional<std::string> name;  // absent for the default slot
  Span span;
  bool consumed = false;  // taken as a named fill of a component call
};

struct ElifBranch {
  std::string condition;
  Span condition_span;
  NodeList body;
};

struct IfNode {
  std::string condition;
  NodeList body;
  std::vector<ElifBranch> elifs;
  std::optional<NodeList> else_body;  // absent differs from empty
  Span header_span;
  Span span;
};

struct ForNode {
  std::string target;
  std::string iterable;
  NodeList body;
  Span target_span;
  Span iterable_span;
  Span span;
  bool is_async = false;
};

struct MatchCase {
  std::string pattern;
  NodeList body;
  Span pattern_span;
  Span span;
};

struct MatchNode {
  std::string subject;
  std::vector<MatchCase> cases;
  Span header_span;
  Span span;
};

struct WhileNode {
  std::string condition;
  NodeList body;
  Span header_span;
  Span span;
};

struct WithNode {
  std::string items;
  NodeList body;
  Span header_span;
  Span span;
  bool is_async = false;
};

struct ExceptHandler {
  std::optional<Span> type_span;  // absent for a bare `except:`
  NodeList body;
  std::optional<std::string> exception_type;
  Span span;
};

struct TryNode {
  NodeList body;
  std::vector<ExceptHandler> handlers;
  std::optional<NodeList> else_body;
  std::optional<NodeList> finally_body;
  Span span;
};

struct PythonStatementNode {
  CodeLine line;
};

// A `def`, `async def` or `class` block passed through with its body.
struct PythonBlockNode {
  std::string text;  // keyword, header without trailing colons, one ':'
  NodeList body;
  Span header_span;
  Span span;
  bool is_class = false;
};

struct ImportNode {
  CodeLine line;
};

struct DecoratorNode {
  CodeLine line;
  // Taken by the `def` or `class` block that follows it among its siblings; one that no
  // block takes is, at the top level, one of the file's own.
  bool decorates = false;
};

// `name = <markup>`: a statement that binds the markup of its line, written as that
// markup is written where it stands and marked safe. `value` may end with the line's
// trailing comment.
struct MarkupAssignmentNode {
  std::string target;  // as written before the " = "
  Span target_span;
  NodeList value;
  Span span;  // the whole line
};

// One node of the template tree. The payload alternatives stand in NodeKind order, so
// the kind is the alternative's index. A node owns its whole subtree. Text, a group and
// the plain Python lines are the commonest payloads and at most a string and a span, so
// they stay in the node; the larger rest are boxed, and a node costs no more than a
// text whatever it holds.
struct TemplateNode
    : HeldVariant<sizeof(TextNode), TextNode, InterpolationNode, CommentLine, ElementNode,
                  ComponentCallNode, GroupNode, SlotNode, IfNode, ForNode, MatchNode, WhileNode,
                  WithNode, TryNode, PythonStatementNode, PythonBlockNode, ComponentDefinition,
                  ImportNode, PropDeclaration, DecoratorNode, MarkupAssignmentNode> {
  using HeldVariant::HeldVariant;

  NodeKind kind() const { return static_cast<NodeKind>(payload.index()); }
};

// Defined once a node is complete: the empty parts hold lists of nodes.
inline const ElementParts& ElementNode::held_parts() const {
  static const ElementParts kNone;
  return parts ? *parts : kNone;
}

inline const ComponentCallParts& ComponentCallNode::held_parts() const {
  static const ComponentCallParts kNone;
  return parts ? *parts : kNone;
}

}  // namespace quarn
