#include "generate/component_call.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "generate/emit_statements.h"
#include "generate/gap_mappings.h"
#include "generate/gen_expr.h"
#include "generate/generator_body.h"
#include "generate/mappings.h"
#include "generate/markup_shape.h"
#include "generate/replacement_field.h"
#include "generate/write_lines.h"
#include "text/fstring_field.h"
#include "text/python_identifier.h"
#include "text/trim.h"
#include "text/unicode.h"
#include "text/utf8.h"
#include "tree/tag_marks.h"

namespace quarn {

namespace {

constexpr uint64_t kNoOffset = no_position_span().start.offset;

// Writes `text` and maps it to `source`.
void write_mapped(Output& out, std::string_view text, const Span& source) {
  const uint64_t generated_start = out.utf16_len();
  out.write_str(text);
  append_mapping(out, source, generated_start, out.utf16_len());
}

// One piece of an interpolated prop: literal text, ready for the literal, or the code of a
// field.
struct PropPiece {
  std::string text;
  bool is_field = false;
  bool outside = false;  // a field whose code no field can hold
};

// The f-string of an interpolated prop: the value as the template writes it, with the
// parts' values put in as their f-string fields would format them, not escaped (the
// called component escapes what it renders). A part holding a double quote or a line
// feed needs triple quotes around the whole before Python 3.12, and one that no field can
// hold is written between two f-strings, formatted as the field would format it.
void write_interpolated_prop(const std::vector<ValuePart>& parts, Output& out) {
  std::vector<PropPiece> pieces;
  pieces.reserve(parts.size());
  bool triple = false;
  for (const ValuePart& part : parts) {
    if (!part.is_field) {
      std::string literal = python_string_escape(part.text);
      if (literal == "{" || literal == "}") literal += literal;
      pieces.push_back(PropPiece{std::move(literal), false, false});
      continue;
    }
    const ValueFormat* format = part.format();
    const FormattedValue formatted =
        format ? formatted_value(format->format_spec, format->conversion, format->debug_label)
               : FormattedValue{};
    std::string code = formatted.before;
    code.append(part.text);
    // A comment at the end of the part ends at a line feed, not at what follows it.
    if (ends_in_comment(part.text)) code.push_back('\n');
    code.append(formatted.after);
    const bool outside = !fits_in_field(code);
    triple = triple || (!outside && code.find_first_of("\"\n") != std::string::npos);
    pieces.push_back(PropPiece{std::move(code), true, outside});
  }
  const std::string_view quotes = triple ? "\"\"\"" : "\"";
  // The literal is opened at its first piece and after each value written outside it;
  // a value made of no pieces is the empty f-string.
  bool in_literal = false;
  bool joined = false;
  const auto join = [&out, &joined]() {
    if (joined) out.write_str(" + ");
    joined = true;
  };
  for (const PropPiece& piece : pieces) {
    if (piece.outside) {
      if (in_literal) out.write_str(quotes);
      in_literal = false;
      join();
      out.write_str("\"{}\".format(");
      out.write_str(piece.text);
      out.write_str(")");
      continue;
    }
    if (!in_literal) {
      join();
      out.write_str("f");
      out.write_str(quotes);
      in_literal = true;
    }
    if (!piece.is_field) {
      out.write_str(piece.text);
      continue;
    }
    out.write_str("{");
    // A part that is a set or a dict, `{ {1, 2} }`, keeps a blank inside the field's
    // braces, so that Python reads no doubled brace.
    if (piece.text.starts_with('{')) out.write_str(" ");
    out.write_str(piece.text);
    if (piece.text.ends_with('}')) out.write_str(" ");
    out.write_str("}");
  }
  if (!joined) {
    out.write_str("f");
    out.write_str(quotes);
    in_literal = true;
  }
  if (in_literal) out.write_str(quotes);
}

// A keyword argument, or a one-entry dictionary spread when the attribute's name is not
// one Python accepts as a keyword (`hx-post`, `aria-label`, `for`).
void write_named_argument(std::string_view name, Output& out) {
  if (is_python_identifier(name)) {
    out.write_str(name);
    out.write_str("=");
  } else {
    out.write_str("**{\"");
    out.write_str(python_string_escape(name));
    out.write_str("\": ");
  }
}

void close_named_argument(std::string_view name, Output& out) {
  if (!is_python_identifier(name)) out.write_str("}");
}

void write_attribute_argument(const Attribute& attribute, Output& out) {
  switch (attribute.kind()) {
    case AttributeKind::Static: {
      const auto& value = attribute.as<StaticAttribute>();
      write_named_argument(value.name, out);
      out.write_str("\"");
      out.write_str(python_string_escape(value.value_text));
      out.write_str("\"");
      close_named_argument(value.name, out);
      break;
    }
    case AttributeKind::Expression: {
      const auto& value = attribute.as<ExpressionAttribute>();
      write_named_argument(value.name, out);
      write_mapped(out, value.expression, inner_span(value.value_span, 1, 1));
      close_named_argument(value.name, out);
      break;
    }
    case AttributeKind::Interpolated: {
      const auto& value = attribute.as<InterpolatedAttribute>();
      write_named_argument(value.name, out);
      write_interpolated_prop(value.parts, out);
      close_named_argument(value.name, out);
      break;
    }
    case AttributeKind::Boolean: {
      const auto& value = attribute.as<BooleanAttribute>();
      write_named_argument(value.name, out);
      out.write_str("True");
      close_named_argument(value.name, out);
      break;
    }
    case AttributeKind::Shorthand: {
      const auto& value = attribute.as<ShorthandAttribute>();
      out.write_str(value.expression);
      out.write_str("=");
      write_mapped(out, value.expression, inner_span(value.value_span, 1, 0));
      break;
    }
    case AttributeKind::Spread: {
      const auto& value = attribute.as<SpreadAttribute>();
      out.write_str("**");
      write_mapped(out, trim(value.expression), inner_span(value.value_span, 3, 0));
      break;
    }
    case AttributeKind::SlotMarker:
      break;
  }
}

// A slot function's result as an argument. An `async def` body renders its fills
// before the call, into lists, which every component can consume: one that is not
// asynchronous cannot iterate an asynchronous generator.
void write_slot_argument(std::string_view function, Output& out) {
  if (out.async_body) {
    out.write_str("[");
    out.write_str(kChunk);
    out.write_str(" async for ");
    out.write_str(kChunk);
    out.write_str(" in ");
    out.write_str(function);
    out.write_str("()]");
  } else {
    out.write_str(function);
    out.write_str("()");
  }
}

// `between_tags` for the call's default content, whose ends stand beside the call's tags.
void write_slot_function(std::string_view function, const NodeList& nodes, Output& out,
                         uint64_t indent, bool between_tags) {
  write_indent(out, indent);
  out.write_str(out.async_body ? "async def " : "def ");
  out.write_str(function);
  out.write_str("():");
  out.newline();
  emit_generator_body(nodes, out, indent + 1, between_tags);
}

// Default content made only of blank text (the line breaks around named fills) is no
// content: passing it would hide the callee's fallback.
bool has_content(const ComponentCallNode& call) {
  const NodeList& children = call.held_parts().child_nodes;
  return !std::all_of(children.begin(), children.end(), is_blank_content);
}

void write_call_line(const ComponentCallNode& call,
                     const std::vector<const std::pair<const std::string, NodeList>*>& fills,
                     Output& out, uint64_t indent, Mapping& expression_mapping) {
  write_indent(out, indent);
  // An `async def` body cannot know whether the callee is asynchronous: it names the
  // stream and takes it the way its kind allows.
  if (out.async_body) {
    out.write_str(kStream);
    out.write_str(" = ");
  } else {
    write_pass_on_open(out);
  }
  expression_mapping.generated_start = out.utf16_len();
  out.write_str(call.expression);
  expression_mapping.generated_end = out.utf16_len();
  out.write_str("(");
  bool first = true;
  auto separate = [&]() {
    if (!first) out.write_str(", ");
    first = false;
  };
  if (has_content(call)) {
    separate();
    out.write_str("content=");
    write_slot_argument(slot_function_name(call.expression, std::nullopt), out);
  }
  for (const auto* fill : fills) {
    separate();
    out.write_str(fill->first);
    out.write_str("=");
    write_slot_argument(slot_function_name(call.expression, fill->first), out);
  }
  for (const Attribute& attribute : call.held_parts().attribute_list) {
    if (attribute.kind() == AttributeKind::SlotMarker) continue;
    separate();
    write_attribute_argument(attribute, out);
  }
  out.write_str(").render(stream=True)");
  out.newline();
  if (out.async_body) write_pass_on_either(out, kStream, indent);
}

void append_call_mappings(const ComponentCallNode& call, Mapping expression_mapping, Output& out) {
  if (!out.source_map || call.open_span.start.offset == kNoOffset) return;
  expression_mapping.source_start = call.expression_start();
  expression_mapping.source_end = call.expression_stop();
  out.mappings.push_back(std::move(expression_mapping));
  const std::optional<Span>& close_span = call.held_parts().close_span;
  if (close_span && close_span->start.offset != kNoOffset &&
      close_span->stop.offset >= kDynamicTagEnd.size() &&
      close_span->start.offset + kDynamicClosePrefix.size() <
          close_span->stop.offset - kDynamicTagEnd.size()) {
    Mapping closing;
    closing.source_start = close_span->start.offset + kDynamicClosePrefix.size();
    closing.source_end = close_span->stop.offset - kDynamicTagEnd.size();
    closing.active = false;
    out.mappings.push_back(std::move(closing));
  }
  call_gap_mappings(call, out);
}

bool is_word_character(char32_t c) {
  return c == U'_' || is_alphabetic(c) || is_numeric(c);
}

}  // namespace

void emit_component_call(const ComponentCallNode& call, Output& out, uint64_t indent) {
  // std::map keeps its keys in byte order, so the fills come sorted by name.
  std::vector<const std::pair<const std::string, NodeList>*> fills;
  const ComponentCallParts& parts = call.held_parts();
  fills.reserve(parts.slot_fills.size());
  for (const auto& fill : parts.slot_fills) fills.push_back(&fill);

  Mapping expression_mapping;
  const bool content = has_content(call);
  const bool block = content || !fills.empty();
  if (!block) {
    write_call_line(call, fills, out, indent, expression_mapping);
    append_call_mappings(call, std::move(expression_mapping), out);
    return;
  }
  write_line(out, indent, "# <{" + std::string(call.expression) + "}>");
  if (content) {
    write_slot_function(slot_function_name(call.expression, std::nullopt), parts.child_nodes, out,
                        indent, true);
  }
  for (const auto* fill : fills) {
    write_slot_function(slot_function_name(call.expression, fill->first), fill->second, out, indent,
                        false);
  }
  write_call_line(call, fills, out, indent, expression_mapping);
  write_line(out, indent, "# </{" + std::string(call.expression) + "}>");
  append_call_mappings(call, std::move(expression_mapping), out);
}

void emit_slot_placeholder(const SlotNode& slot, Output& out, uint64_t indent) {
  const std::string variable = slot.name ? *slot.name : "content";
  const std::string label = slot.name ? "{..." + *slot.name + "}" : "{...}";
  write_line(out, indent, "# <" + label + ">");
  write_line(out, indent, "if " + variable + " is not None:");
  // A slot argument is whatever the caller passed: a list from an `async def` caller,
  // a generator from another, an asynchronous generator from hand-written code.
  if (out.async_body) {
    write_pass_on_either(out, variable, indent + 1);
  } else {
    write_line(out, indent + 1, "yield from " + variable);
  }
  if (!slot.child_nodes.empty()) {
    write_line(out, indent, "else:");
    emit_block(slot.child_nodes, out, indent + 1, true);
  }
  write_line(out, indent, "# </" + label + ">");
  slot_block_gap_mappings(slot, out);
}

std::string slot_function_name(std::string_view expression,
                               const std::optional<std::string>& slot) {
  std::string name = "_";
  bool after_separator = false;
  size_t length = 0;
  for (size_t i = 0, position = 0; i < expression.size(); i += length, ++position) {
    const char32_t c = decode_utf8(expression, i, length);
    const std::string_view character = expression.substr(i, length);
    if (!is_word_character(c)) {
      if (position > 0 && !after_separator && name.back() != '_') name.push_back('_');
      after_separator = true;
      continue;
    }
    const bool ascii_capital = c >= U'A' && c <= U'Z';
    if (ascii_capital || (c >= 0xC0 && is_uppercase(c))) {
      if (position > 0 && !after_separator) name.push_back('_');
    }
    if (ascii_capital) {
      name.push_back(static_cast<char>(c - U'A' + U'a'));
    } else {
      name.append(character);
    }
    after_separator = false;
  }
  while (name.size() > 1 && name.back() == '_') name.pop_back();
  name.push_back('_');
  name.append(slot ? *slot : std::string("content"));
  return name;
}

}  // namespace quarn
