#include "generate/code_ranges.h"

#include "generate/attribute_value.h"
#include "tree/child_lists.h"

namespace quarn {

namespace {

uint64_t minus(uint64_t offset, uint64_t count) { return offset > count ? offset - count : 0; }

// The opening tag and, for a block, the closing tag of a slot, each without its '<' and
// the closing '/' and '>': the braced slot name as Python-like code.
void add_slot_ranges(const SlotNode& slot, std::vector<CodeRange>& ranges) {
  if (!has_position(slot.span)) return;
  if (slot.close_span && has_position(*slot.close_span)) {
    ranges.emplace_back(slot.span.start.offset + 1, minus(slot.span.stop.offset, 2));
    ranges.emplace_back(slot.close_span->start.offset + 2, minus(slot.close_span->stop.offset, 2));
  } else {
    ranges.emplace_back(slot.span.start.offset, minus(slot.span.stop.offset, 1));
  }
}

void add_call_ranges(const ComponentCallNode& call, std::vector<CodeRange>& ranges) {
  if (has_position(call.open_span)) {
    ranges.emplace_back(minus(call.expression_start(), 1), call.expression_stop());
  }
  const ComponentCallParts& parts = call.held_parts();
  if (parts.close_span && has_position(*parts.close_span)) {
    ranges.emplace_back(parts.close_span->start.offset + 2, minus(parts.close_span->stop.offset, 2));
  }
  for (const Attribute& attribute : parts.attribute_list) {
    collect_attribute_code_ranges(attribute, ranges);
  }
}

void collect_list(const NodeList& nodes, std::vector<CodeRange>& ranges) {
  for (const TemplateNode& node : nodes) collect_code_ranges(node, ranges);
}

}  // namespace

std::vector<CodeRange> interpolated_part_braces(const InterpolatedAttribute& attribute,
                                                const Span& span) {
  std::vector<CodeRange> braces;
  if (!has_position(span)) return braces;
  // The value starts after `name="`.
  const uint64_t value_start = span.start.offset + attribute.name.size() + 2;
  for_each_value_piece(attribute.value_text, [&](const ValuePiece& piece) {
    if (!piece.is_part) return;
    const uint64_t text_start = value_start + piece.offset;
    braces.emplace_back(text_start - 1, text_start + piece.text.size());
  });
  return braces;
}

void collect_attribute_code_ranges(const Attribute& attribute, std::vector<CodeRange>& ranges) {
  const auto add = [&ranges](const Span& value_span, uint64_t stop_less) {
    if (!has_position(value_span)) return;
    ranges.emplace_back(value_span.start.offset, minus(value_span.stop.offset, stop_less));
  };
  switch (attribute.kind()) {
    case AttributeKind::Expression:
      add(attribute.as<ExpressionAttribute>().value_span, 1);
      return;
    case AttributeKind::Shorthand:
      add(attribute.as<ShorthandAttribute>().value_span, 0);
      return;
    case AttributeKind::Spread:
      add(attribute.as<SpreadAttribute>().value_span, 0);
      return;
    case AttributeKind::SlotMarker:
      if (const auto& value_span = attribute.as<SlotMarkerAttribute>().value_span) {
        add(*value_span, 0);
      }
      return;
    case AttributeKind::Interpolated:
      // Each part from its opening brace up to its closing one.
      for (const CodeRange& braces :
           interpolated_part_braces(attribute.as<InterpolatedAttribute>(), attribute.span)) {
        ranges.push_back(braces);
      }
      return;
    case AttributeKind::Static:
    case AttributeKind::Boolean:
      return;
  }
}

void collect_code_ranges(const TemplateNode& node, std::vector<CodeRange>& ranges) {
  switch (node.kind()) {
    case NodeKind::Interpolation: {
      const Span& span = node.as<InterpolationNode>().span;
      if (has_position(span)) ranges.emplace_back(span.start.offset, minus(span.stop.offset, 1));
      return;
    }
    case NodeKind::ComponentCall:
      add_call_ranges(node.as<ComponentCallNode>(), ranges);
      break;
    case NodeKind::Slot:
      add_slot_ranges(node.as<SlotNode>(), ranges);
      break;
    case NodeKind::Element:
      for (const Attribute& attribute : node.as<ElementNode>().held_parts().attribute_list) {
        collect_attribute_code_ranges(attribute, ranges);
      }
      break;
    case NodeKind::ComponentDefinition:
      collect_list(node.as<ComponentDefinition>().definition_body.body, ranges);
      return;
    default:
      break;
  }
  for_each_child_list(node, [&ranges](const NodeList& list, bool) {
    collect_list(list, ranges);
    return true;
  });
}

std::vector<CodeRange> code_ranges_of_bodies(const ModuleIR& ir) {
  std::vector<CodeRange> ranges;
  const auto collect_body = [&ranges](const DefinitionBody& body) {
    collect_list(body.params, ranges);
    collect_list(body.body, ranges);
  };
  for (const TemplateNode& component : ir.components) {
    collect_body(component.as<ComponentDefinition>().definition_body);
  }
  collect_body(ir.root);
  return ranges;
}

std::vector<uint64_t> utf16_offsets(std::string_view source) {
  std::vector<uint64_t> offsets(source.size() + 1, 0);
  uint64_t units = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    const auto byte = static_cast<unsigned char>(source[i]);
    if ((byte & 0xC0) == 0x80) continue;
    offsets[i] = units;
    // A character above U+FFFF, four bytes in UTF-8, is a surrogate pair.
    units += byte >= 0xF0 ? 2 : 1;
  }
  offsets[source.size()] = units;
  return offsets;
}

std::vector<CodeRange> map_ranges_to_utf16(const std::vector<CodeRange>& ranges,
                                           const std::vector<uint64_t>& offsets) {
  std::vector<CodeRange> mapped;
  mapped.reserve(ranges.size());
  for (const auto& [start, end] : ranges) {
    if (start >= offsets.size() || end >= offsets.size()) continue;
    mapped.emplace_back(offsets[start], offsets[end]);
  }
  return mapped;
}

}  // namespace quarn
