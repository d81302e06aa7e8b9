#include "generate/generator_body.h"

#include <algorithm>
#include <string>

#include "generate/emit_statements.h"
#include "generate/markup_shape.h"
#include "generate/write_lines.h"
#include "tree/child_lists.h"

namespace quarn {

namespace {

bool writes_yield(const NodeList& nodes);

// Whether writing `node` puts a `yield` into the function being written; nested
// functions and classes have their own.
bool writes_yield(const TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Text:
      return !is_blank_content(node);
    case NodeKind::Interpolation:
    case NodeKind::Element:
    case NodeKind::ComponentCall:
      return true;
    case NodeKind::Slot:
      return !node.as<SlotNode>().consumed || writes_yield(node.as<SlotNode>().child_nodes);
    case NodeKind::Group:
    case NodeKind::If:
    case NodeKind::For:
    case NodeKind::While:
    case NodeKind::With:
    case NodeKind::Match:
    case NodeKind::Try: {
      // Stops at the first list that yields.
      return !for_each_child_list(
          node, [](const NodeList& list, bool) { return !writes_yield(list); });
    }
    default:
      // Comments, imports and statements yield nothing of their own; nested
      // functions and classes yield for themselves.
      return false;
  }
}

bool writes_yield(const NodeList& nodes) {
  return std::any_of(nodes.begin(), nodes.end(),
                     [](const TemplateNode& node) { return writes_yield(node); });
}

// A generator that yields nothing, in the form of the body being written.
void emit_empty_generator(Output& out, uint64_t indent) {
  write_indent(out, indent);
  write_pass_on_open(out);
  out.write_str("()");
  write_pass_on_close(out, indent);
}

}  // namespace

void write_pass_on_open(Output& out) {
  if (!out.async_body) {
    out.write_str("yield from ");
    return;
  }
  out.write_str("for ");
  out.write_str(kChunk);
  out.write_str(" in ");
}

void write_pass_on_close(Output& out, uint64_t indent) {
  if (!out.async_body) {
    out.newline();
    return;
  }
  out.write_str(":");
  out.newline();
  write_indent(out, indent + 1);
  out.write_str("yield ");
  out.write_str(kChunk);
  out.newline();
}

void write_pass_on_either(Output& out, std::string_view stream, uint64_t indent) {
  const std::string chunk(kChunk);
  const std::string loop = chunk + " in " + std::string(stream) + ":";
  write_line(out, indent, "if hasattr(" + std::string(stream) + ", \"__aiter__\"):");
  write_line(out, indent + 1, "async for " + loop);
  write_line(out, indent + 2, "yield " + chunk);
  write_line(out, indent, "else:");
  write_line(out, indent + 1, "for " + loop);
  write_line(out, indent + 2, "yield " + chunk);
}

void emit_generator_body(const NodeList& nodes, Output& out, uint64_t indent,
                         bool between_tags) {
  if (!std::all_of(nodes.begin(), nodes.end(), is_blank_content)) {
    emit_statements(nodes, out, indent, between_tags);
  }
  if (!writes_yield(nodes)) emit_empty_generator(out, indent);
}

}  // namespace quarn
