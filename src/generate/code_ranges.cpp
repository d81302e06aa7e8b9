#include "generate/code_ranges.h"

#include "tree/child_lists.h"
#include "tree/code_fields.h"
#include "tree/tag_marks.h"

namespace quarn {

namespace {

uint64_t minus(uint64_t offset, uint64_t count) { return offset > count ? offset - count : 0; }

// The opening tag and, for a block, the closing tag of a slot, each without its '<' and
// the closing '/' and '>': the braced slot name as Python-like code.
void add_slot_ranges(const Span& span, const Span* close_span, std::vector<CodeRange>& ranges) {
  if (!has_position(span)) return;
  if (close_span && has_position(*close_span)) {
    ranges.emplace_back(span.start.offset + 1, minus(span.stop.offset, kDynamicTagEnd.size()));
    ranges.emplace_back(close_span->start.offset + kClosingTagStart.size(),
                        minus(close_span->stop.offset, kDynamicTagEnd.size()));
  } else {
    ranges.emplace_back(span.start.offset, minus(span.stop.offset, 1));
  }
}

// The tag's expression with the brace before it, and the closing tag without "</" and
// "}>"'s last two characters.
void add_call_ranges(const CodeField& call, std::vector<CodeRange>& ranges) {
  if (has_position(call.span)) {
    const uint64_t start = call.span.start.offset + call.text_offset;
    ranges.emplace_back(minus(start, 1), start + call.text.size());
  }
  if (call.closing && has_position(*call.closing)) {
    ranges.emplace_back(call.closing->start.offset + kClosingTagStart.size(),
                        minus(call.closing->stop.offset, kDynamicTagEnd.size()));
  }
}

// A field of an interpolated value from its opening brace up to its closing one.
void add_field_braces(const Span& field, std::vector<CodeRange>& ranges) {
  ranges.emplace_back(field.start.offset - 1, field.stop.offset);
}

// The code of a field that stands in markup, with the braces that open it.
void add_field_ranges(const CodeField& field, std::vector<CodeRange>& ranges) {
  const auto add = [&ranges, &field](uint64_t stop_less) {
    if (!has_position(field.span)) return;
    ranges.emplace_back(field.span.start.offset, minus(field.span.stop.offset, stop_less));
  };
  switch (field.kind) {
    case CodeKind::Interpolation:
    case CodeKind::AttributeExpression:
      add(1);
      return;
    case CodeKind::Shorthand:
    case CodeKind::ShorthandArgument:
    case CodeKind::Spread:
    case CodeKind::SlotMarker:
      add(0);
      return;
    case CodeKind::CallExpression:
      add_call_ranges(field, ranges);
      return;
    case CodeKind::SlotName:
      add_slot_ranges(field.span, field.closing, ranges);
      return;
    case CodeKind::AttributeField:
      if (has_position(field.span)) add_field_braces(field.span, ranges);
      return;
    case CodeKind::FormatSpec:  // within its interpolation's range
    case CodeKind::AttributeParts:  // its fields are offered one by one
    case CodeKind::ArgumentName:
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
      return;
  }
}

void collect_list(const NodeList& nodes, std::vector<CodeRange>& ranges);

// The source ranges of the Python code that stands in markup: interpolations, component
// and slot tags and dynamic attributes, in source order of the tree.
void collect_code_ranges(const TemplateNode& node, std::vector<CodeRange>& ranges) {
  if (node.is<ComponentDefinition>()) {
    collect_list(node.as<ComponentDefinition>().definition_body.body, ranges);
    return;
  }
  for_each_code_field(node, [&ranges](const CodeField& field) { add_field_ranges(field, ranges); });
  for_each_child_list(node, [&ranges](const NodeList& list, bool) {
    collect_list(list, ranges);
    return true;
  });
}

void collect_list(const NodeList& nodes, std::vector<CodeRange>& ranges) {
  for (const TemplateNode& node : nodes) collect_code_ranges(node, ranges);
}

}  // namespace

std::vector<CodeRange> interpolated_part_braces(const InterpolatedAttribute& attribute) {
  std::vector<CodeRange> braces;
  if (!has_position(attribute.value_span)) return braces;
  for (const ValuePart& part : attribute.parts) {
    if (part.is_field) add_field_braces(part.span, braces);
  }
  return braces;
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
