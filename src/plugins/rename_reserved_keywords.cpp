#include "plugins/rename_reserved_keywords.h"

#include "text/expression_scan.h"
#include "text/fstring_field.h"
#include "text/python_identifier.h"
#include "text/python_lexer.h"
#include "text/trim.h"
#include "text/utf8.h"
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

// Renames in place; most texts never mention the word, and those keep their allocation.
void rename_field(std::string& text) {
  if (text.find(kReserved) != std::string::npos) text = rename_reserved_keywords(text);
}

void rename_element_values(std::vector<Attribute>& attributes) {
  for (Attribute& attribute : attributes) {
    if (attribute.kind() == AttributeKind::Expression) {
      rename_field(attribute.as<ExpressionAttribute>().expression);
    } else if (attribute.kind() == AttributeKind::Spread) {
      rename_field(attribute.as<SpreadAttribute>().expression);
    }
  }
}

void rename_call_names(std::vector<Attribute>& attributes) {
  for (Attribute& attribute : attributes) {
    switch (attribute.kind()) {
      case AttributeKind::Static:
        rename_field(attribute.as<StaticAttribute>().name);
        break;
      case AttributeKind::Expression:
        rename_field(attribute.as<ExpressionAttribute>().name);
        break;
      case AttributeKind::Interpolated:
        rename_field(attribute.as<InterpolatedAttribute>().name);
        break;
      case AttributeKind::Boolean:
        rename_field(attribute.as<BooleanAttribute>().name);
        break;
      case AttributeKind::Shorthand:
        rename_field(attribute.as<ShorthandAttribute>().expression);
        break;
      case AttributeKind::Spread:
      case AttributeKind::SlotMarker:
        break;
    }
  }
}

// The expression fields of the node, statement lines, a prop's name and the attribute
// names of a component call; patterns, exception types, blocks and texts stay as written.
void rename_in_node(TemplateNode& node) {
  switch (node.kind()) {
    case NodeKind::Interpolation: {
      InterpolationNode& field = node.as<InterpolationNode>();
      if (field.expression.find(kReserved) != std::string_view::npos) {
        field.set_expression(rename_reserved_keywords(field.expression));
      }
      if (field.has_format()) {
        std::optional<std::string>& spec = field.held->format->format_spec;
        if (spec && spec->find(kReserved) != std::string::npos) *spec = rename_spec_fields(*spec);
      }
      break;
    }
    case NodeKind::If: {
      IfNode& branch = node.as<IfNode>();
      rename_field(branch.condition);
      for (ElifBranch& elif : branch.elifs) rename_field(elif.condition);
      break;
    }
    case NodeKind::For: {
      ForNode& loop = node.as<ForNode>();
      rename_field(loop.target);
      rename_field(loop.iterable);
      break;
    }
    case NodeKind::Match:
      rename_field(node.as<MatchNode>().subject);
      break;
    case NodeKind::While:
      rename_field(node.as<WhileNode>().condition);
      break;
    case NodeKind::With:
      rename_field(node.as<WithNode>().items);
      break;
    case NodeKind::PropDeclaration:
      rename_field(node.as<PropDeclaration>().name);
      break;
    case NodeKind::PythonStatement: {
      std::string& statement = node.as<PythonStatementNode>().line.text;
      // The fields of the statement's f-strings are code too.
      if (!opens_class(statement) && statement.find(kReserved) != std::string::npos) {
        statement = rename_in_code(statement, true);
      }
      break;
    }
    case NodeKind::MarkupAssignment:
      // The markup is renamed node by node, as it is where it stands.
      rename_field(node.as<MarkupAssignmentNode>().target);
      break;
    case NodeKind::Element: {
      ElementNode& element = node.as<ElementNode>();
      if (element.parts) rename_element_values(element.parts->attribute_list);
      break;
    }
    case NodeKind::ComponentCall: {
      ComponentCallNode& call = node.as<ComponentCallNode>();
      if (!call.parts) break;
      std::vector<Attribute>& attributes = call.parts->attribute_list;
      rename_call_names(attributes);
      rename_element_values(attributes);
      break;
    }
    default:
      break;
  }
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

std::string rename_reserved_keywords(std::string_view text) { return rename_in_code(text, false); }

SkipChildren RenameReservedKeywordsPlugin::visit_node(TemplateNode& node) {
  rename_in_node(node);
  return false;
}

}  // namespace quarn
