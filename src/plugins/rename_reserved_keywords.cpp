#include "plugins/rename_reserved_keywords.h"

#include <optional>
#include <string>
#include <string_view>

#include "text/expression_scan.h"
#include "text/fstring_field.h"
#include "text/python_identifier.h"
#include "text/python_lexer.h"
#include "text/trim.h"
#include "text/utf8.h"
#include "tree/code_fields.h"
#include "tree/node.h"

namespace quarn {

namespace {

constexpr std::string_view kReserved = "class";

std::string rename_in_code(std::string_view text, bool in_fstring_fields);

// Copies the replacement field of an f-string whose body starts at `i`, just after its
// '{', renaming its expression (what follows it, a conversion and a spec, is no code),
// and returns the index after its '}', or the end of the text when it never closes.
size_t copy_field(std::string_view text, size_t i, std::string& out) {
  const size_t end = interpolation_end(text, i);
  if (end == std::string_view::npos) {
    out.append(text.substr(i));
    return text.size();
  }
  const std::string_view field = text.substr(i, end - i);
  const size_t expression_end = field_expression_end(field).value_or(field.size());
  out.append(rename_in_code(field.substr(0, expression_end), true));
  out.append(field.substr(expression_end));
  out.push_back('}');
  return end + 1;
}

// The fields nested in a format spec, `>{len(class)}`, are code.
std::string rename_spec_fields(std::string_view spec) {
  std::string out;
  out.reserve(spec.size() + 2);
  size_t i = 0;
  while (i < spec.size()) {
    out.push_back(spec[i]);
    i = spec[i] == '{' ? copy_field(spec, i + 1, out) : i + 1;
  }
  return out;
}

// The prefix of an f-string literal: `f` or `rf` in either order and any case.
bool is_fstring_prefix(std::string_view identifier) {
  if (identifier.empty() || identifier.size() > 2) return false;
  bool formatted = false;
  for (const char c : identifier) {
    if (c == 'f' || c == 'F') {
      formatted = true;
    } else if (c != 'r' && c != 'R') {
      return false;
    }
  }
  return formatted;
}

// Copies the string literal that opens at `i` (a quote) and returns the index after it,
// or the end of the text when it never closes. The replacement fields of an f-string
// are code, renamed when `formatted`.
size_t copy_string_literal(std::string_view text, size_t i, std::string& out, bool formatted) {
  PythonLexer lexer;
  do {
    if (formatted && text[i] == '{' && lexer.in_string()) {
      out.push_back('{');
      if (i + 1 < text.size() && text[i + 1] == '{') {
        out.push_back('{');
        i += 2;
      } else {
        i = copy_field(text, i + 1, out);
      }
      continue;
    }
    const size_t next = lexer.step(text, i).next;
    out.append(text.substr(i, next - i));
    i = next;
  } while (i < text.size() && lexer.in_string());
  return i;
}

// A statement line that opens a class, `class Name: ...`, keeps its keyword.
bool opens_class(std::string_view statement) {
  const std::string_view text = trim_start(statement);
  if (!text.starts_with(kReserved)) return false;
  const std::string_view rest = trim_start(text.substr(kReserved.size()));
  if (rest.size() == text.size() - kReserved.size()) return false;
  size_t length = 1;
  return !rest.empty() && is_identifier_start(decode_utf8(rest, 0, length));
}

bool mentions_reserved(std::string_view text) {
  return text.find(kReserved) != std::string_view::npos;
}

// The expressions, statement lines, targets, a prop's name and the argument names of a
// component call; patterns, exception types, blocks, tags and texts stay as written. Most
// fields never mention the word, and those keep their text.
std::optional<std::string> renamed_field(const CodeField& field) {
  if (!mentions_reserved(field.text)) return std::nullopt;
  switch (field.kind) {
    case CodeKind::Interpolation:
    case CodeKind::AttributeExpression:
    case CodeKind::AttributeField:
    case CodeKind::Shorthand:  // an element's attribute keeps its name apart
    case CodeKind::ShorthandArgument:
    case CodeKind::Spread:
    case CodeKind::HeaderExpression:
    case CodeKind::Target:
    case CodeKind::PropName:
    case CodeKind::ArgumentName:
      return rename_in_code(field.text, false);
    case CodeKind::FormatSpec:
      return rename_spec_fields(field.text);
    case CodeKind::Statement:
      // The fields of the statement's f-strings are code too.
      if (opens_class(field.text)) return std::nullopt;
      return rename_in_code(field.text, true);
    case CodeKind::CallExpression:
    case CodeKind::SlotName:
    case CodeKind::AttributeParts:  // its fields are offered one by one
    case CodeKind::SlotMarker:
    case CodeKind::Pattern:
    case CodeKind::ExceptionType:
    case CodeKind::BlockHeader:
    case CodeKind::ImportLine:
    case CodeKind::DecoratorLine:
    case CodeKind::Comment:
    case CodeKind::PropAnnotation:
    case CodeKind::PropDefault:
      return std::nullopt;
  }
  return std::nullopt;
}

std::string rename_in_code(std::string_view text, bool in_fstring_fields) {
  // Only a text that holds the word can change.
  if (text.find(kReserved) == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() + 2);
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"' || text[i] == '\'') {
      i = copy_string_literal(text, i, out, false);
      continue;
    }
    size_t length = 1;
    if (!is_identifier_start(decode_utf8(text, i, length))) {
      out.append(text.substr(i, length));
      i += length;
      continue;
    }
    const size_t start = i;
    i += length;
    while (i < text.size() && is_identifier_char(decode_utf8(text, i, length))) i += length;
    const std::string_view identifier = text.substr(start, i - start);
    out.append(identifier);
    if (identifier == kReserved && (start == 0 || text[start - 1] != '.')) out.push_back('_');
    if (in_fstring_fields && i < text.size() && (text[i] == '"' || text[i] == '\'') &&
        is_fstring_prefix(identifier)) {
      i = copy_string_literal(text, i, out, true);
    }
  }
  return out;
}

}  // namespace

SkipChildren RenameReservedKeywordsPlugin::visit_node(TemplateNode& node) {
  // A markup assignment's markup is renamed node by node, as it is where it stands.
  rewrite_code_fields(node, renamed_field);
  return false;
}

}  // namespace quarn
