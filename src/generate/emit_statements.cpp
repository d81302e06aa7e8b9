/*
 * Writes a node list as Python statements at one indentation level. A node that starts inline
 * markup hands the run it opens to the markup-run writer, and every other node goes to the writer
 * for its kind, which calls back here for the nodes it holds. emit_block adds a `pass` wherever
 * the written body would give Python no statement. It judges that with writes_statement, which
 * recurses through groups and consumed slots and counts comments, prop declarations and blank text
 * as nothing.
 */
#include "generate/emit_statements.h"

#include <algorithm>

#include "generate/component_call.h"
#include "generate/function_def.h"
#include "generate/gap_mappings.h"
#include "generate/markup_assignment.h"
#include "generate/markup_run.h"
#include "generate/markup_shape.h"
#include "generate/statements.h"
#include "generate/write_lines.h"

namespace quarn {

namespace {

void emit_node(const TemplateNode& node, Output& out, uint64_t indent) {
  switch (node.kind()) {
    case NodeKind::Element:
      emit_element_form(node.as<ElementNode>(), out, indent);
      return;
    case NodeKind::ComponentCall:
      emit_component_call(node.as<ComponentCallNode>(), out, indent);
      return;
    case NodeKind::Slot: {
      const SlotNode& slot = node.as<SlotNode>();
      // A consumed slot writes its content in place, with no test on a slot argument. Its ends sit
      // beside the slot's tags, so between_tags is set, and the gap records follow the content.
      if (slot.consumed) {
        emit_statements(slot.child_nodes, out, indent, true);
        slot_block_gap_mappings(slot, out);
      } else {
        emit_slot_placeholder(slot, out, indent);
      }
      return;
    }
    case NodeKind::Group:
      emit_statements(node.as<GroupNode>().child_nodes, out, indent);
      return;
    case NodeKind::Comment:
      write_line(out, indent, node.as<CommentLine>().text);
      return;
    case NodeKind::PythonStatement:
      emit_python_statement(node.as<PythonStatementNode>().line, out, indent);
      return;
    case NodeKind::MarkupAssignment:
      emit_markup_assignment_statement(node.as<MarkupAssignmentNode>(), out, indent);
      return;
    case NodeKind::PythonBlock:
      emit_python_block(node.as<PythonBlockNode>(), out, indent);
      return;
    case NodeKind::Import:
      emit_source_line(node.as<ImportNode>().line, out, indent);
      return;
    case NodeKind::Decorator:
      emit_source_line(node.as<DecoratorNode>().line, out, indent);
      return;
    case NodeKind::ComponentDefinition: {
      const ComponentDefinition& definition = node.as<ComponentDefinition>();
      emit_function_def(definition.name, &definition.name_span, definition.type_parameters,
                        definition.return_annotation, definition.return_annotation_span,
                        definition.definition_body, out, indent);
      return;
    }
    case NodeKind::If:
      emit_if(node.as<IfNode>(), out, indent);
      return;
    case NodeKind::For:
      emit_for(node.as<ForNode>(), out, indent);
      return;
    case NodeKind::While:
      emit_while(node.as<WhileNode>(), out, indent);
      return;
    case NodeKind::With:
      emit_with(node.as<WithNode>(), out, indent);
      return;
    case NodeKind::Match:
      emit_match(node.as<MatchNode>(), out, indent);
      return;
    case NodeKind::Try:
      emit_try(node.as<TryNode>(), out, indent);
      return;
    case NodeKind::Text:
    case NodeKind::Interpolation:
    case NodeKind::PropDeclaration:
      // Text and interpolations are inline and only ever written in markup runs.
      return;
  }
}

// Declared ahead because the node and list overloads recurse into each other through groups and
// slots.
bool writes_statement(const NodeList& nodes);

bool writes_statement(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Comment:
    case NodeKind::PropDeclaration:
      return false;
    case NodeKind::Group:
      return writes_statement(node.as<GroupNode>().child_nodes);
    case NodeKind::Slot:
      // An unconsumed slot always writes its `if` placeholder, so it counts whatever its fallback
      // holds; a consumed one counts only if its content does.
      return !node.as<SlotNode>().consumed || writes_statement(node.as<SlotNode>().child_nodes);
    default:
      // Any other node counts unless it is blank text, such as the line breaks between tags.
      return !is_blank_content(node);
  }
}

// Whether writing `nodes` gives at least one Python statement: comments, prop
// declarations and blank text alone leave a body that Python does not accept.
bool writes_statement(const NodeList& nodes) {
  return std::any_of(nodes.begin(), nodes.end(),
                     [](const TemplateNode& node) { return writes_statement(node); });
}

}  // namespace

void emit_statements(const NodeList& nodes, Output& out, uint64_t indent, bool between_tags) {
  size_t i = 0;
  while (i < nodes.size()) {
    // inline_markup says whether the node at i opens a run of markup. emit_markup_run writes that
    // run as one piece and returns the index after it, where the loop resumes.
    if (const InlineMarkup shape = inline_markup(nodes[i]); shape.is_inline_markup) {
      i = emit_markup_run(nodes, i, shape.needs_fstring, out, indent, between_tags);
    } else {
      emit_node(nodes[i], out, indent);
      ++i;
    }
  }
}

void emit_block(const NodeList& nodes, Output& out, uint64_t indent, bool between_tags) {
  // A body of only blank text is not emitted at all; it gets `pass` alone.
  if (std::all_of(nodes.begin(), nodes.end(), is_blank_content)) {
    write_line(out, indent, "pass");
    return;
  }
  emit_statements(nodes, out, indent, between_tags);
  // A body of comments alone is no block to Python.
  if (!writes_statement(nodes)) write_line(out, indent, "pass");
}

}  // namespace quarn
