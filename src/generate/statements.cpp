#include "generate/statements.h"

#include <algorithm>
#include <string>

#include "generate/component_call.h"
#include "generate/function_def.h"
#include "generate/gap_mappings.h"
#include "generate/mappings.h"
#include "generate/markup_assignment.h"
#include "generate/markup_run.h"
#include "generate/reindent.h"
#include "lower/lower.h"
#include "text/trim.h"

namespace quarn {

namespace {

constexpr std::string_view kIndentUnit = "    ";

// Writes `keyword`, the clean `header` as a mapped fragment from `source_start`, and
// `suffix`, as one line.
void write_header_line(Output& out, uint64_t indent, std::string_view keyword,
                       std::string_view header, uint64_t source_start) {
  const std::string_view clean = clean_header(header);
  write_indent(out, indent);
  out.write_str(keyword);
  const uint64_t start = out.utf16_len();
  out.write_str(clean);
  append_mapping(out, source_start, source_start + clean.size(), start, out.utf16_len());
  out.write_str(":");
  out.newline();
}

void emit_if(const IfNode& node, Output& out, uint64_t indent) {
  write_header_line(out, indent, "if ", node.condition, node.header_span.start.offset);
  emit_block(node.body, out, indent + 1);
  for (const ElifBranch& elif : node.elifs) {
    write_header_line(out, indent, "elif ", elif.condition, elif.condition_span.start.offset);
    emit_block(elif.body, out, indent + 1);
  }
  if (node.else_body) {
    write_line(out, indent, "else:");
    emit_block(*node.else_body, out, indent + 1);
  }
}

void emit_for(const ForNode& node, Output& out, uint64_t indent) {
  const std::string_view iterable = clean_header(node.iterable);
  write_indent(out, indent);
  out.write_str(node.is_async ? "async for " : "for ");
  const uint64_t start = out.utf16_len();
  out.write_str(node.target);
  out.write_str(" in ");
  out.write_str(iterable);
  append_mapping(out, node.target_span.start.offset,
                 node.iterable_span.start.offset + iterable.size(), start, out.utf16_len());
  out.write_str(":");
  out.newline();
  emit_block(node.body, out, indent + 1);
}

void emit_match(const MatchNode& node, Output& out, uint64_t indent) {
  write_header_line(out, indent, "match ", node.subject, node.header_span.start.offset);
  for (const MatchCase& arm : node.cases) {
    write_header_line(out, indent + 1, "case ", arm.pattern, arm.pattern_span.start.offset);
    emit_block(arm.body, out, indent + 2);
  }
}

void emit_try(const TryNode& node, Output& out, uint64_t indent) {
  write_line(out, indent, "try:");
  emit_block(node.body, out, indent + 1);
  for (const ExceptHandler& handler : node.handlers) {
    if (handler.exception_type) {
      const uint64_t source_start =
          handler.type_span ? handler.type_span->start.offset : no_position_span().start.offset;
      write_header_line(out, indent, "except ", *handler.exception_type, source_start);
    } else {
      write_line(out, indent, "except:");
    }
    emit_block(handler.body, out, indent + 1);
  }
  if (node.else_body) {
    write_line(out, indent, "else:");
    emit_block(*node.else_body, out, indent + 1);
  }
  if (node.finally_body) {
    write_line(out, indent, "finally:");
    emit_block(*node.finally_body, out, indent + 1);
  }
}

void emit_python_statement(const CodeLine& line, Output& out, uint64_t indent) {
  if (line.text.find('\n') == std::string::npos) {
    write_mapped_line(out, indent, line.text, line.span);
    return;
  }
  write_mapped_line(out, indent, indent_continuation_lines(line.text, indentation(indent)),
                    line.span);
}

// A function written as plain Python has a body of its own kind: a nested `def` is not
// asynchronous, a nested `async def` is. A class body is no function and takes the
// forms of an ordinary one.
void emit_python_block(const PythonBlockNode& block, Output& out, uint64_t indent) {
  write_mapped_line(out, indent, block.text, block.header_span);
  const bool outer_async = out.async_body;
  out.async_body = !block.is_class && block.text.starts_with("async");
  emit_block(block.body, out, indent + 1);
  out.async_body = outer_async;
}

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
    case NodeKind::While: {
      const WhileNode& loop = node.as<WhileNode>();
      write_header_line(out, indent, "while ", loop.condition, loop.header_span.start.offset);
      emit_block(loop.body, out, indent + 1);
      return;
    }
    case NodeKind::With: {
      const WithNode& block = node.as<WithNode>();
      write_header_line(out, indent, block.is_async ? "async with " : "with ", block.items,
                        block.header_span.start.offset);
      emit_block(block.body, out, indent + 1);
      return;
    }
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

bool writes_statement(const NodeList& nodes);

bool writes_statement(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Comment:
    case NodeKind::PropDeclaration:
      return false;
    case NodeKind::Group:
      return writes_statement(node.as<GroupNode>().child_nodes);
    case NodeKind::Slot:
      return !node.as<SlotNode>().consumed || writes_statement(node.as<SlotNode>().child_nodes);
    default:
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

std::string indentation(uint64_t indent) {
  std::string text;
  text.reserve(indent * kIndentUnit.size());
  for (uint64_t level = 0; level < indent; ++level) text.append(kIndentUnit);
  return text;
}

void write_indent(Output& out, uint64_t indent) {
  for (uint64_t level = 0; level < indent; ++level) out.write_str(kIndentUnit);
}

void write_line(Output& out, uint64_t indent, std::string_view text) {
  write_indent(out, indent);
  out.write_str(text);
  out.newline();
}

void write_mapped_line(Output& out, uint64_t indent, std::string_view text, const Span& span) {
  write_indent(out, indent);
  const uint64_t start = out.utf16_len();
  out.write_str(text);
  append_mapping(out, span, start, out.utf16_len());
  out.newline();
}

std::string_view clean_header(std::string_view text) {
  while (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return trim(text);
}

void emit_statements(const NodeList& nodes, Output& out, uint64_t indent, bool between_tags) {
  size_t i = 0;
  while (i < nodes.size()) {
    if (const InlineMarkup shape = inline_markup(nodes[i]); shape.is_inline_markup) {
      i = emit_markup_run(nodes, i, shape.needs_fstring, out, indent, between_tags);
    } else {
      emit_node(nodes[i], out, indent);
      ++i;
    }
  }
}

void emit_block(const NodeList& nodes, Output& out, uint64_t indent, bool between_tags) {
  if (std::all_of(nodes.begin(), nodes.end(), is_blank_content)) {
    write_line(out, indent, "pass");
    return;
  }
  emit_statements(nodes, out, indent, between_tags);
  // A body of comments alone is no block to Python.
  if (!writes_statement(nodes)) write_line(out, indent, "pass");
}

bool has_dynamic_attribute(const ElementNode& element) {
  const std::vector<Attribute>& attributes = element.held_parts().attribute_list;
  return std::any_of(attributes.begin(), attributes.end(),
                     [](const Attribute& attribute) {
                       const AttributeKind kind = attribute.kind();
                       return kind == AttributeKind::Expression ||
                              kind == AttributeKind::Interpolated ||
                              kind == AttributeKind::Shorthand ||
                              kind == AttributeKind::Spread;
                     });
}

InlineMarkup inline_markup(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Text:
      return {true, false};
    case NodeKind::Interpolation:
      return {true, true};
    case NodeKind::Element: {
      // The children first: an element with a child that is not inline is not inline
      // either, whatever its attributes.
      const ElementNode& element = node.as<ElementNode>();
      bool needs_fstring = false;
      for (const TemplateNode& child : element.held_parts().child_nodes) {
        const InlineMarkup shape = inline_markup(child);
        if (!shape.is_inline_markup) return {};
        needs_fstring = needs_fstring || shape.needs_fstring;
      }
      return {true, needs_fstring || has_dynamic_attribute(element)};
    }
    default:
      return {};
  }
}

bool is_blank_content(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Text:
      return is_blank_text(node);
    case NodeKind::Group: {
      const NodeList& children = node.as<GroupNode>().child_nodes;
      return std::all_of(children.begin(), children.end(), is_blank_content);
    }
    case NodeKind::Slot: {
      const SlotNode& slot = node.as<SlotNode>();
      return slot.consumed &&
             std::all_of(slot.child_nodes.begin(), slot.child_nodes.end(), is_blank_content);
    }
    default:
      return false;
  }
}

}  // namespace quarn
