#include "generate/inline_markup.h"

#include <string>
#include <utility>

#include "generate/gap_mappings.h"
#include "generate/gen_expr.h"
#include "generate/mappings.h"
#include "generate/python_string.h"
#include "generate/replacement_field.h"
#include "text/fstring_field.h"
#include "text/html.h"
#include "text/trim.h"
#include "tree/runtime_calls.h"

namespace quarn {

namespace {

GenExpr code(std::string text, const Span& span) { return GenExpr{GenCode{std::move(text), span}}; }

// " " and the name. A name holds no quote, brace or line break, but may hold a backslash,
// which the literal has to escape.
void write_attribute_name(Output& out, std::string_view name) {
  out.write_str(" ");
  write_literal_text(out, name, false, false);
}

// `before`, the call as a field, `after`.
void write_dynamic(Output& out, std::string_view before, const RuntimeCall& call,
                   std::string_view after) {
  out.write_str(before);
  write_call_field(out, call);
  out.write_str(after);
}

// Where the expression of a field stands in the template: inside the braces, less the
// suffix that follows it.
Span expression_source(const InterpolationNode& node) {
  uint64_t after = 1;  // the closing brace
  const InterpolationFormat& format = node.held_format();
  if (format.format_spec) after += format.format_spec->size() + 1;
  if (format.conversion) after += 2;
  if (format.debug) after += format.debug_label.size() - format.debug_label.rfind('=');
  return inner_span(node.span, 1, after);
}

// A field whose value is formatted as `value` says, escaped.
void write_formatted_field(const FormattedValue& value, std::string_view expression,
                           const Span& span, Output& out) {
  const bool outside = !fits_in_field(value.before) || !fits_in_field(expression) ||
                       !fits_in_field(value.after);
  open_field(out, outside);
  out.used_functions.insert("escape");
  out.write_str("escape(");
  out.write_str(value.before);
  std::string text(expression);
  if (outside && ends_in_comment(text)) text.push_back('\n');
  emit_expr(out, code(std::move(text), span));
  out.write_str(value.after);
  out.write_str(")");
  close_field(out, outside);
}

// The value written escaped, as the f-string field would format it: `{price:.2f}` is
// written "{escape("{:.2f}".format(price))}", so a formatted value is as safe as a plain one.
void write_interpolation(const InterpolationNode& node, Output& out) {
  if (node.expression.find("safe(") != std::string::npos) out.used_functions.insert("safe");
  if (const std::optional<RuntimeCall> escaped = escape_call(node)) {
    write_call_field(out, *escaped);
    return;
  }
  const InterpolationFormat& format = node.held_format();
  const FormattedValue value = formatted_value(
      format.format_spec, format.conversion,
      format.debug ? std::optional<std::string_view>(format.debug_label) : std::nullopt);
  write_formatted_field(value, node.expression, expression_source(node), out);
}

void write_element(const ElementNode& element, Output& out, bool in_fstring) {
  out.write_str("<");
  out.write_str(element.tag);
  const ElementParts& parts = element.held_parts();
  for (const Attribute& attribute : parts.attribute_list) {
    write_markup_attribute(attribute, out, in_fstring);
  }
  out.write_str(">");
  if (element.self_closing && is_void_element(element.tag)) {
    gap_mappings(element, out);
    return;
  }
  // A non-void element written self-closing still gets its closing tag: browsers take
  // `<div />` for an opening tag.
  for (const TemplateNode& child : parts.child_nodes) write_inline_markup(child, out, in_fstring);
  out.write_str("</");
  out.write_str(element.tag);
  out.write_str(">");
  gap_mappings(element, out);
}

void write_value_field(const ValuePart& field, Output& out) {
  const ValueFormat* format = field.format();
  if (!format) {
    write_call_field(out, runtime_call("escape", field.text, field.span));
    return;
  }
  write_formatted_field(
      formatted_value(format->format_spec, format->conversion, format->debug_label), field.text,
      field.span, out);
}

void write_interpolated(const InterpolatedAttribute& attribute, Output& out, bool in_fstring) {
  write_attribute_name(out, attribute.name);
  out.write_str("=\"");
  for (const ValuePart& part : attribute.parts) {
    if (part.is_field) {
      write_value_field(part, out);
    } else {
      write_literal_text(out, part.text, in_fstring, true);
    }
  }
  out.write_str("\"");
}

// The call of `function` that writes the attribute `name` with the value `e`: inside
// the quoted value of `class` and `style`, as the escaped value of any other name, or as
// the whole attribute where the function writes one.
void write_attribute_call(std::string_view name, std::string_view function, std::string_view e,
                          const Span& span, Output& out) {
  if (function == "render_class") {
    write_dynamic(out, " class=\"", runtime_call(function, e, span), "\"");
  } else if (function == "render_style") {
    write_dynamic(out, " style=\"", runtime_call(function, e, span), "\"");
  } else if (function == "escape") {
    write_attribute_name(out, name);
    write_dynamic(out, "=\"", runtime_call(function, e, span), "\"");
  } else if (function == "render_attr") {
    write_call_field(out, render_attr_call(name, e, span));
  } else {
    write_call_field(out, runtime_call(function, e, span));
  }
}

void write_expression_attribute(const Attribute& attribute, Output& out) {
  const auto& value = attribute.as<ExpressionAttribute>();
  write_attribute_call(value.name, element_attribute_function(attribute), trim(value.expression),
                       inner_span(value.value_span, 1, 1), out);
}

void write_shorthand_attribute(const Attribute& attribute, Output& out) {
  const auto& value = attribute.as<ShorthandAttribute>();
  // `{ title }` names the attribute `title`: the blanks belong to the expression only.
  write_attribute_call(value.name, element_attribute_function(attribute), value.expression,
                       inner_span(value.value_span, 1, 0), out);
}

}  // namespace

void write_inline_markup(const TemplateNode& node, Output& out, bool in_fstring) {
  switch (node.kind()) {
    case NodeKind::Text:
      write_literal_text(out, node.as<TextNode>().text, in_fstring, false);
      break;
    case NodeKind::Interpolation:
      if (in_fstring) write_interpolation(node.as<InterpolationNode>(), out);
      break;
    case NodeKind::Element:
      write_element(node.as<ElementNode>(), out, in_fstring);
      break;
    default:
      break;
  }
}

void write_markup_attribute(const Attribute& attribute, Output& out, bool in_fstring) {
  switch (attribute.kind()) {
    case AttributeKind::Static: {
      const auto& value = attribute.as<StaticAttribute>();
      write_attribute_name(out, value.name);
      out.write_str("=\"");
      write_literal_text(out, value.value_text, in_fstring, true);
      out.write_str("\"");
      break;
    }
    case AttributeKind::Boolean:
      write_attribute_name(out, attribute.as<BooleanAttribute>().name);
      break;
    case AttributeKind::Expression:
      write_expression_attribute(attribute, out);
      break;
    case AttributeKind::Interpolated:
      write_interpolated(attribute.as<InterpolatedAttribute>(), out, in_fstring);
      break;
    case AttributeKind::Shorthand:
      write_shorthand_attribute(attribute, out);
      break;
    case AttributeKind::Spread: {
      const auto& spread = attribute.as<SpreadAttribute>();
      write_attribute_call({}, element_attribute_function(attribute), trim(spread.expression),
                           inner_span(spread.value_span, 3, 0), out);
      break;
    }
    case AttributeKind::SlotMarker:
      break;
  }
}

}  // namespace quarn
