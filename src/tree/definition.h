#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tree/position.h"

namespace quarn {

// These records hold lists of nodes and lines, and nodes hold these records, so the
// node types are only declared here; the node header, included at the end, completes them.
struct TemplateNode;
struct CodeLine;
struct CommentLine;

// A body: a list of nodes in source order.
using NodeList = std::vector<TemplateNode>;

enum class PropKind : uint8_t {
  Positional = 0,
  KeywordOnly = 1,
  CatchAll = 2,
};

// One prop of a component: a header line or a signature parameter.
struct PropDeclaration {
  std::string name;  // a catch-all keeps its leading "**"
  std::optional<std::string> annotation;
  std::optional<std::string> default_value;  // the default expression
  Span span;
  PropKind kind = PropKind::KeywordOnly;
  // A header line `name: Type = <markup>` defaults to its markup, written as a markup
  // assignment's value is; such a prop has no default expression.
  std::optional<NodeList> markup_default;
};

// The unit the plugin chain works on: the file itself or one component.
struct DefinitionBody {
  NodeList params;  // nodes of kind PropDeclaration
  std::vector<CodeLine> prelude_lines;    // import lines; root only
  std::vector<CodeLine> decorator_lines;  // written above the generated function
  std::vector<CommentLine> header_items;  // leading comments; root only
  NodeList body;
  bool is_async = false;
};

struct ComponentDefinition {
  std::string name;
  std::string type_parameters;  // `[T]` as written after the name, or empty
  DefinitionBody definition_body;
  std::optional<std::string> return_annotation;
  Span return_annotation_span;  // meaningful only with a return annotation
  Span name_span;
  Span span;  // the `def` line of the block it was made from
};

}  // namespace quarn

#include "tree/node.h"
