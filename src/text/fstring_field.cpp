#include "text/fstring_field.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "text/brackets.h"
#include "text/expression_scan.h"
#include "text/python_lexer.h"
#include "text/trim.h"

namespace quarn {
namespace {

// Walks Python text with string literals and bracket depth in view, as a field's
// expression is read; brackets never go below depth 0. `visit` sees the offset of each
// step and whether it is a byte outside strings at depth 0. Returns the depth at the end.
template <class Visit>
uint64_t scan_depths(std::string_view text, Visit visit) {
  BracketScan scan(kQuotesOnly);
  size_t i = 0;
  while (i < text.size()) {
    const BracketStep step = scan.step(text, i);
    visit(i, step.code && scan.at_top());
    i = step.next;
  }
  return scan.depth();
}

bool scans_to_depth_zero(std::string_view text) {
  return scan_depths(text, [](size_t, bool) {}) == 0;
}

// The offset of the last ':' outside strings and brackets, if any.
std::optional<size_t> last_top_level_colon(std::string_view text) {
  std::optional<size_t> colon;
  scan_depths(text, [&colon, &text](size_t i, bool top_level) {
    if (top_level && text[i] == ':') colon = i;
  });
  return colon;
}

bool is_debug_form(std::string_view trimmed) {
  if (!trimmed.ends_with('=')) return false;
  if (trimmed.size() < 2) return true;
  const char before = trimmed[trimmed.size() - 2];
  return before != '=' && before != '!' && before != '<' && before != '>';
}

std::optional<char> conversion_of(std::string_view trimmed) {
  if (trimmed.size() < 2 || trimmed[trimmed.size() - 2] != '!') return std::nullopt;
  const char last = trimmed.back();
  if (last != 'r' && last != 's' && last != 'a') return std::nullopt;
  return last;
}

// A format spec is what follows the last top-level ':' when it is one word: a blank in it
// means the colon belongs to the expression.
std::optional<InterpolationParts> format_spec_form(std::string_view text) {
  // Most fields hold no ':' at all, and then the scan is not needed.
  if (text.find(':') == std::string_view::npos) return std::nullopt;
  const std::optional<size_t> colon = last_top_level_colon(text);
  if (!colon) return std::nullopt;
  const std::string_view spec = text.substr(*colon + 1);
  const std::string_view word = trim(spec);
  if (word.empty() || word.find_first_of(" \t") != std::string_view::npos) return std::nullopt;
  return InterpolationParts{std::string(text.substr(0, *colon)), std::string(trim_end(spec)),
                            std::nullopt, false, {}};
}

// The debug, conversion and format-spec forms; none for a plain expression.
std::optional<InterpolationParts> marked_form(std::string_view text) {
  const std::string_view trimmed = trim_end(text);
  if (is_debug_form(trimmed)) {
    return InterpolationParts{std::string(trimmed.substr(0, trimmed.size() - 1)), std::nullopt,
                              std::nullopt, true, {}};
  }
  if (const std::optional<char> conversion = conversion_of(trimmed)) {
    const std::string_view expression = trimmed.substr(0, trimmed.size() - 2);
    if (scans_to_depth_zero(expression)) {
      return InterpolationParts{std::string(expression), std::nullopt, conversion, false, {}};
    }
  }
  return format_spec_form(text);
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// The layout of a replacement field's text as Python's f-string grammar reads it.
struct FieldLayout {
  size_t expression_end = 0;
  size_t label_end = 0;  // the `=` form: the label runs up to here, blanks after '=' kept
  bool debug = false;
  std::optional<char> conversion;
  std::optional<size_t> spec_start;  // just after the ':'
};

// The offset of the first '=', '!' or ':' that ends the expression (outside strings and
// brackets, and not part of "==", "!=", "<=" or ">="), or the text's size; none when a
// bracket closes that never opened, one is left open, or a comment begins.
std::optional<size_t> expression_stop(std::string_view text) {
  BracketScan scan(kQuotesOnly);
  size_t i = 0;
  while (i < text.size()) {
    const BracketStep step = scan.step(text, i);
    const char c = text[i];
    if (!step.code) {
      i = step.next;
      continue;
    }
    if (step.unmatched) return std::nullopt;
    if (!is_bracket(c) && scan.at_top()) {
      const bool before_equals = i + 1 < text.size() && text[i + 1] == '=';
      if (before_equals && (c == '=' || c == '!' || c == '<' || c == '>')) {
        ++i;
      } else if (c == '=' || c == '!' || c == ':') {
        return i;
      } else if (c == '#') {
        return std::nullopt;
      }
    }
    ++i;
  }
  if (!scan.lexer().in_code() || !scan.at_top()) return std::nullopt;
  return text.size();
}

std::optional<FieldLayout> read_field_layout(std::string_view text, bool spec_may_nest);

// A format spec is literal text and, where it may nest, whole replacement fields.
bool is_valid_spec(std::string_view spec, bool may_nest) {
  for (size_t i = 0; i < spec.size(); ++i) {
    if (spec[i] == '}') return false;
    if (spec[i] != '{') continue;
    if (!may_nest) return false;
    const size_t end = interpolation_end(spec, i + 1);
    if (end == std::string_view::npos) return false;
    if (!read_field_layout(spec.substr(i + 1, end - i - 1), false)) return false;
    i = end;
  }
  return true;
}

std::optional<FieldLayout> read_field_layout(std::string_view text, bool spec_may_nest) {
  const std::optional<size_t> stop = expression_stop(text);
  if (!stop || trim(text.substr(0, *stop)).empty()) return std::nullopt;
  FieldLayout layout;
  layout.expression_end = *stop;
  size_t i = *stop;
  if (i < text.size() && text[i] == '=') {
    layout.debug = true;
    ++i;
    while (i < text.size() && is_blank(text[i])) ++i;
    layout.label_end = i;
  }
  if (i < text.size() && text[i] == '!') {
    if (i + 1 >= text.size()) return std::nullopt;
    const char conversion = text[i + 1];
    if (conversion != 'r' && conversion != 's' && conversion != 'a') return std::nullopt;
    layout.conversion = conversion;
    i += 2;
  }
  if (i < text.size()) {
    if (text[i] != ':') return std::nullopt;
    if (!is_valid_spec(text.substr(i + 1), spec_may_nest)) return std::nullopt;
    layout.spec_start = i + 1;
  }
  return layout;
}

InterpolationParts parts_of(std::string_view text, const FieldLayout& layout) {
  InterpolationParts parts;
  parts.expression = std::string(text.substr(0, layout.expression_end));
  if (layout.spec_start) parts.format_spec = std::string(text.substr(*layout.spec_start));
  parts.conversion = layout.conversion;
  parts.debug = layout.debug;
  if (layout.debug) parts.debug_label = std::string(text.substr(0, layout.label_end));
  return parts;
}

// The field as Python reads it, or as the looser rules read a field that Python refuses;
// none for a plain expression.
std::optional<InterpolationParts> field_form(std::string_view text) {
  // Every suffix needs one of these bytes; most fields hold none of them.
  if (text.find_first_of("=!:") == std::string_view::npos) return std::nullopt;
  if (const std::optional<FieldLayout> layout = read_field_layout(text, true)) {
    if (layout->expression_end == text.size()) return std::nullopt;
    return parts_of(text, *layout);
  }
  std::optional<InterpolationParts> marked = marked_form(text);
  if (marked && marked->debug) marked->debug_label = marked->expression + "=";
  return marked;
}

// A Python string literal of `text` that needs no backslash where it can: an f-string
// expression takes none before Python 3.12.
std::string string_literal(std::string_view text) {
  const auto quoted = [text](std::string_view quote) {
    std::string literal(quote);
    literal.append(text).append(quote);
    return literal;
  };
  const bool plain = text.find_first_of("\\\n\r") == std::string_view::npos &&
                     text.find('\0') == std::string_view::npos;
  if (plain && text.find('"') == std::string_view::npos) return quoted("\"");
  if (plain && text.find('\'') == std::string_view::npos) return quoted("'");
  if (plain && text.find("'''") == std::string_view::npos && !text.ends_with('\'')) {
    return quoted("'''");
  }
  std::string escaped = "\"";
  for (const char c : text) {
    switch (c) {
      case '\\': escaped.append("\\\\"); break;
      case '"': escaped.append("\\\""); break;
      case '\n': escaped.append("\\n"); break;
      case '\r': escaped.append("\\r"); break;
      case '\0': escaped.append("\\x00"); break;
      default: escaped.push_back(c); break;
    }
  }
  escaped.push_back('"');
  return escaped;
}

// The field of a `format` template that formats its value as an f-string field with
// these parts does, `{!r:>5}`, after the label of the `=` form, braces doubled.
std::string template_field(std::optional<std::string_view> format_spec,
                           std::optional<char> conversion,
                           std::optional<std::string_view> debug_label) {
  std::string form;
  if (debug_label) {
    for (const char c : *debug_label) {
      form.push_back(c);
      if (c == '{' || c == '}') form.push_back(c);
    }
  }
  form.push_back('{');
  if (conversion) {
    form.push_back('!');
    form.push_back(*conversion);
  } else if (debug_label && !format_spec) {
    form.append("!r");
  }
  if (format_spec) form.append(":").append(*format_spec);
  form.push_back('}');
  return form;
}

// Calls `visit(open, close)` for the braces of each field of a format spec.
template <class Visit>
void for_each_spec_field(std::string_view spec, Visit visit) {
  for (size_t i = spec.find('{'); i != std::string_view::npos; i = spec.find('{', i + 1)) {
    const size_t end = interpolation_end(spec, i + 1);
    if (end == std::string_view::npos) return;
    visit(i, end);
    i = end;
  }
}

// Whether `literal`, a string literal of a spec with fields, can follow an `f`: before
// Python 3.12 no field holds a backslash, so none may hold what the literal escapes.
bool fields_stay_plain(std::string_view spec, std::string_view literal) {
  if (literal.find('\\') == std::string_view::npos) return true;
  bool plain = true;
  for_each_spec_field(spec, [&](size_t open, size_t close) {
    const std::string_view field = spec.substr(open, close - open);
    plain = plain && field.find_first_of("\\\"\n\r") == std::string_view::npos &&
            field.find('\0') == std::string_view::npos;
  });
  return plain;
}

// A format spec with fields of its own as Python code whose value is that format spec:
// an f-string of it, or, where no f-string can hold its fields, a `format` call whose
// template holds the fields' forms and whose arguments are their expressions:
// `>{len("\t")}` is `">{}".format(len("\t"))`.
std::string spec_value(std::string_view spec) {
  std::string literal = string_literal(spec);
  if (fields_stay_plain(spec, literal)) return "f" + literal;
  std::string form;
  std::string arguments;
  bool first = true;
  size_t literal_start = 0;
  for_each_spec_field(spec, [&](size_t open, size_t close) {
    form.append(spec.substr(literal_start, open - literal_start));
    literal_start = close + 1;
    const InterpolationParts parts = parse_interpolation(spec.substr(open + 1, close - open - 1));
    std::optional<std::string_view> nested_spec;
    if (parts.format_spec) nested_spec.emplace(*parts.format_spec);
    std::optional<std::string_view> label;
    if (parts.debug) label.emplace(parts.debug_label);
    form.append(template_field(nested_spec, parts.conversion, label));
    if (!first) arguments.append(", ");
    first = false;
    arguments.append(parts.expression);
  });
  form.append(spec.substr(literal_start));
  return string_literal(form).append(".format(").append(arguments).append(")");
}

}  // namespace

InterpolationParts parse_interpolation(std::string_view text) {
  InterpolationParts parts = field_form(text).value_or(
      InterpolationParts{std::string(text), std::nullopt, std::nullopt, false, {}});
  parenthesize_tuple(parts.expression);
  return parts;
}

InterpolationParts parse_interpolation(std::string&& text) {
  if (std::optional<InterpolationParts> field = field_form(text)) {
    parenthesize_tuple(field->expression);
    return std::move(*field);
  }
  InterpolationParts parts{std::move(text), std::nullopt, std::nullopt, false, {}};
  parenthesize_tuple(parts.expression);
  return parts;
}

void parenthesize_tuple(std::string& expression) {
  if (expression.find(',') == std::string::npos) return;  // the commonest field: no scan
  bool tuple = false;
  scan_depths(expression, [&](size_t i, bool top_level) {
    tuple = tuple || (top_level && expression[i] == ',');
  });
  if (!tuple) return;
  expression.insert(expression.begin(), '(');
  expression.push_back(')');
}

std::optional<FieldBraces> empty_field(std::string_view text, FieldBraces field) {
  const std::string_view body = text.substr(field.open + 1, field.close - field.open - 1);
  if (trim(body).empty()) return field;
  // `{:}` and `{ !}`: nothing before the mark that ends the expression.
  if (const std::optional<size_t> stop = expression_stop(body);
      stop && trim(body.substr(0, *stop)).empty()) {
    return field;
  }
  const InterpolationParts parts = parse_interpolation(body);
  if (trim(parts.expression).empty()) return field;
  if (!parts.format_spec || parts.format_spec->find('{') == std::string::npos) {
    return std::nullopt;
  }
  // The spec is what stands after the field's last ':', its trailing blanks aside.
  const std::string_view spec = trim_end(*parts.format_spec);
  const size_t spec_start = field.open + 1 + trim_end(body).size() - spec.size();
  for (size_t i = 0; i < spec.size(); ++i) {
    if (spec[i] != '{') continue;
    const size_t end = interpolation_end(spec, i + 1);
    if (end == std::string_view::npos) break;
    if (std::optional<FieldBraces> empty =
            empty_field(text, FieldBraces{spec_start + i, spec_start + end})) {
      return empty;
    }
    i = end;
  }
  return std::nullopt;
}

std::optional<size_t> field_expression_end(std::string_view text) {
  const std::optional<FieldLayout> layout = read_field_layout(text, true);
  if (!layout) return std::nullopt;
  return layout->expression_end;
}

FormattedValue formatted_value(const std::optional<std::string>& format_spec,
                               std::optional<char> conversion,
                               std::optional<std::string_view> debug_label) {
  FormattedValue value;
  if (!format_spec && !conversion && !debug_label) return value;
  // The field itself, as the template of a `format` method call on a literal:
  // `"x={!r:>5}".format(x)` renders what `{x=!r:>5}` renders, and no name the template
  // binds (`format`, `repr`, `str`) can stand in for the builtins it uses.
  // A spec with fields of its own, as in `{n:>{w}}`, is passed as a value of its own.
  const bool spec_has_fields = format_spec && format_spec->find('{') != std::string::npos;
  std::optional<std::string_view> spec;
  if (format_spec) spec = spec_has_fields ? std::string_view("{}") : std::string_view(*format_spec);
  value.before = string_literal(template_field(spec, conversion, debug_label)).append(".format(");
  if (spec_has_fields) value.after.append(", ").append(spec_value(*format_spec));
  value.after.append(")");
  return value;
}

}  // namespace quarn
