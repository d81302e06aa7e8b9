/*
 * Turns a component block's `def` header into a ComponentDefinition by completing it with an
 * indented `pass`, parsing that with a fresh tree-sitter Python parser and reading the
 * function_definition's name, type parameters, parameters and return annotation. SignatureReader
 * walks the parameter list one child at a time, switches to keyword-only once it meets a bare `*`,
 * and records a prop for each accepted parameter. Offsets in the parsed text are shifted by the
 * blanks trimmed before the header and mapped to template spans through a HeaderLocator. Template
 * faults become diagnostics with help text; missing grammar fields are internal errors.
 */
#include "plugins/component_signature.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <tree_sitter/api.h>

#include "treesitter/tree_sitter_handles.h"
#include "plugins/header_locator.h"
#include "text/trim.h"

namespace quarn {

namespace {

constexpr std::string_view kInvalidMessage = "This component signature is invalid.";
constexpr std::string_view kInvalidHelp =
    "Use `def Name() -> Component:` or `def Name(*, prop: Type) -> Component:`.";
constexpr std::string_view kKeywordOnlyMessage = "Component props must be keyword-only.";

// The children of a node in order, read with one cursor, whose stack tree-sitter
// allocates, so that the walk stays linear in their number.
Result<std::vector<TSNode>> children_of(PythonParser& parser, TSNode node) {
  // The walk runs inside parser.memory().run, whose Result carries the child list or an error; a
  // node without children gives an empty list.
  return parser.memory().run([node] {
    std::vector<TSNode> children;
    CursorHandle cursor(node);
    if (ts_tree_cursor_goto_first_child(cursor.get())) {
      do {
        children.push_back(ts_tree_cursor_current_node(cursor.get()));
      } while (ts_tree_cursor_goto_next_sibling(cursor.get()));
    }
    return children;
  });
}

bool is_kind(TSNode node, std::string_view kind) { return ts_node_type(node) == kind; }

// Returns a null node when the field is absent, which every caller tests with ts_node_is_null.
TSNode field(TSNode node, std::string_view name) {
  return ts_node_child_by_field_name(node, name.data(), static_cast<uint32_t>(name.size()));
}

CompileError invalid_signature(Span span) {
  return CompileError::from_diagnostic(
      with_help(make_diagnostic(std::string(kInvalidMessage), span, DiagnosticKind::Syntax),
                kInvalidHelp));
}

// The text between the header's first "(" from `from` on (past any type parameters)
// and the last ")" after it, for the help that shows the header with "*, " put in front
// of its parameters.
std::string_view parameter_text(std::string_view header, size_t from) {
  // For header `def Card(title: str) -> Component:` and from 0, open is the first `(` and close
  // the last `)`, giving "title: str"; with no `(`, or no `)` after it, the text is empty.
  const size_t open = header.find('(', from);
  if (open == std::string_view::npos) return {};
  const size_t close = header.rfind(')');
  if (close == std::string_view::npos || close < open) return {};
  return trim(header.substr(open + 1, close - open - 1));
}

// One header being read: the parsed source, the positions of its bytes in the template
// and the props accepted so far.
class SignatureReader {
 public:
  SignatureReader(const PythonBlockNode& block, std::string_view source, size_t lead)
      : block_(block), source_(source), lead_(lead), locator_(block) {}

  // Offsets are into source_, the trimmed header plus the appended `pass`, so a node's text is
  // exactly as written in the header.
  std::string_view text_of(TSNode node) const {
    const uint32_t start = ts_node_start_byte(node);
    return source_.substr(start, ts_node_end_byte(node) - start);
  }

  // Adding lead_ turns an offset in the parsed source into one in block.text, which the
  // HeaderLocator maps to a template span; that lookup can fail.
  Result<Span> span_of(TSNode node) {
    return locator_.span_in_header(lead_ + ts_node_start_byte(node),
                                   lead_ + ts_node_end_byte(node));
  }

  void set_name(std::string_view name) { name_ = name; }
  // The type parameters as written, which end at `end`, a byte offset into the source.
  void set_type_parameters(std::string_view type_parameters, size_t end) {
    type_parameters_ = type_parameters;
    // Stored as an offset into block.text, so parameter_text looks for the `(` only after the type
    // parameters, which may hold parentheses themselves, as in `[T: (int, str)]`.
    parameters_from_ = lead_ + end;
  }

  Status read_parameters(PythonParser& parser, TSNode parameters);

  std::vector<PropDeclaration> take_props() { return std::move(props_); }

 private:
  Status read_parameter(TSNode child);
  Status add_prop(TSNode parameter, TSNode name, std::optional<TSNode> annotation,
                  std::optional<TSNode> default_value);
  CompileError invalid_at(TSNode node);
  CompileError keyword_only_error(TSNode node);

  const PythonBlockNode& block_;
  std::string_view source_;  // the header followed by an indented `pass`
  size_t lead_;              // blanks before the header in the block's text
  HeaderLocator locator_;
  std::string_view name_;  // the function's name as written
  std::string_view type_parameters_;
  size_t parameters_from_ = 0;  // where the parameters' bracket is looked for in the text
  // Set once a bare `*` passes; until then every prop other than a catch-all is an error.
  bool keyword_only_ = false;
  std::vector<PropDeclaration> props_;
};

// If the span cannot be located, that error is returned in place of the signature diagnostic.
CompileError SignatureReader::invalid_at(TSNode node) {
  Result<Span> span = span_of(node);
  if (!span) return span.take_error();
  return invalid_signature(span.value());
}

CompileError SignatureReader::keyword_only_error(TSNode node) {
  Result<Span> span = span_of(node);
  if (!span) return span.take_error();
  // For name Card, no type parameters and parameters "title: str", the help ends in `def Card(*,
  // title: str) -> Component:`.
  std::string help = "Add `*,` before the first prop:\n\n  def ";
  help.append(name_).append(type_parameters_).append("(*, ");
  help.append(parameter_text(block_.text, parameters_from_)).append(") -> Component:");
  return CompileError::from_diagnostic(with_help(
      make_diagnostic(std::string(kKeywordOnlyMessage), span.value(), DiagnosticKind::Syntax),
      help));
}

Status SignatureReader::read_parameters(PythonParser& parser, TSNode parameters) {
  Result<std::vector<TSNode>> children = children_of(parser, parameters);
  if (!children) return children.take_error();
  for (const TSNode child : children.value()) {
    if (Status read = read_parameter(child); !read) return read;
  }
  return Ok{};
}

Status SignatureReader::read_parameter(TSNode child) {
  // Unnamed children are punctuation: a `*` turns on keyword-only mode, and a `/` is reported
  // because the parameters before it are positional-only.
  if (!ts_node_is_named(child)) {
    if (is_kind(child, "*")) keyword_only_ = true;
    if (is_kind(child, "/")) return keyword_only_error(child);
    return Ok{};  // brackets and commas
  }
  if (is_kind(child, "keyword_separator")) {
    keyword_only_ = true;
    return Ok{};
  }
  // A comment inside a bracketed header is no parameter.
  if (is_kind(child, "comment")) return Ok{};
  // A positional-only separator and a `*args` splat both let values be passed by position, so both
  // get the keyword-only help.
  if (is_kind(child, "positional_separator") || is_kind(child, "list_splat_pattern")) {
    return keyword_only_error(child);
  }
  // A bare name or `**kwargs` has neither annotation nor default; add_prop decides its kind.
  if (is_kind(child, "identifier") || is_kind(child, "dictionary_splat_pattern")) {
    return add_prop(child, child, std::nullopt, std::nullopt);
  }
  if (is_kind(child, "typed_parameter")) {
    const TSNode annotation = field(child, "type");
    if (ts_node_is_null(annotation)) return CompileError::internal("parameter type");
    // The name is the first named child that is not the type node: for `title: str` it is `title`
    // at index 0; for `**rest: Any` it is the splat, which add_prop takes as a catch-all.
    for (uint32_t i = 0;; ++i) {
      const TSNode name = ts_node_named_child(child, i);
      if (ts_node_is_null(name)) return CompileError::internal("parameter name");
      if (!ts_node_eq(name, annotation)) return add_prop(child, name, annotation, std::nullopt);
    }
  }
  // Both default forms carry name and value fields, and only the typed one has a type field; a
  // missing field is an internal fault, not a template error.
  if (is_kind(child, "default_parameter") || is_kind(child, "typed_default_parameter")) {
    const TSNode name = field(child, "name");
    if (ts_node_is_null(name)) return CompileError::internal("parameter name");
    std::optional<TSNode> annotation;
    if (is_kind(child, "typed_default_parameter")) {
      annotation = field(child, "type");
      if (ts_node_is_null(*annotation)) return CompileError::internal("parameter type");
    }
    const TSNode value = field(child, "value");
    if (ts_node_is_null(value)) return CompileError::internal("parameter default");
    return add_prop(child, name, annotation, value);
  }
  // Any other named child is reported as an invalid signature at its own span.
  return invalid_at(child);
}

Status SignatureReader::add_prop(TSNode parameter, TSNode name, std::optional<TSNode> annotation,
                                 std::optional<TSNode> default_value) {
  PropKind kind = PropKind::KeywordOnly;
  // A `**` name makes a catch-all, a `*` name gets the keyword-only help, and anything but a plain
  // identifier is invalid.
  if (is_kind(name, "dictionary_splat_pattern")) {
    kind = PropKind::CatchAll;
  } else if (is_kind(name, "list_splat_pattern")) {
    return keyword_only_error(name);
  } else if (!is_kind(name, "identifier")) {
    return invalid_at(name);
  }
  // A catch-all may stand anywhere; every other prop must come after the `*`.
  if (kind == PropKind::KeywordOnly && !keyword_only_) return keyword_only_error(parameter);

  // The span covers the whole parameter, annotation and default included, while name, annotation
  // and default are stored as their source text.
  Result<Span> span = span_of(parameter);
  if (!span) return span.take_error();
  PropDeclaration prop;
  prop.name = std::string(text_of(name));
  if (annotation) prop.annotation = std::string(text_of(*annotation));
  if (default_value) prop.default_value = std::string(text_of(*default_value));
  prop.span = span.value();
  prop.kind = kind;
  props_.push_back(std::move(prop));
  return Ok{};
}

// Each prop becomes its own node, in the order the parameters were written.
NodeList wrap_prop_declarations(std::vector<PropDeclaration> props) {
  NodeList nodes;
  nodes.reserve(props.size());
  for (PropDeclaration& prop : props) nodes.push_back(TemplateNode{std::move(prop)});
  return nodes;
}

}  // namespace

Result<TemplateNode> build_component_definition(PythonBlockNode& block,
                                                std::vector<CodeLine> decorator_lines) {
  // The header alone is no statement; an indented `pass` completes it as a definition.
  const std::string_view header = trim_start(block.text);
  // lead counts the blanks trimmed off the front: for block text `  def A() -> Component:` it is
  // 2.
  const size_t lead = block.text.size() - header.size();
  std::string signature_source;
  // Nine bytes for the appended newline, four spaces and `pass`.
  signature_source.reserve(header.size() + 9);
  signature_source.append(header).append("\n    pass");
  // The parser addresses its input with 32-bit offsets.
  if (signature_source.size() >= std::numeric_limits<uint32_t>::max()) {
    return invalid_signature(block.span);
  }

  Result<ParserHandle> parser = make_python_parser();
  if (!parser) return parser.take_error();
  const std::string_view source = signature_source;
  Result<TreeHandle> parsed = parser.value()->parse(source, TSParseOptions{});
  if (!parsed) return parsed.take_error();
  const TreeHandle tree = parsed.take_value();
  if (!tree) return CompileError::internal("tree-sitter returned no tree");

  // The completed source should parse as one function_definition; a class, any other statement or
  // a header with a syntax error is reported at the whole block's span.
  const TSNode definition = ts_node_named_child(ts_tree_root_node(tree.get()), 0);
  if (ts_node_is_null(definition) || !is_kind(definition, "function_definition") ||
      ts_node_has_error(definition)) {
    return invalid_signature(block.span);
  }
  const TSNode name = field(definition, "name");
  if (ts_node_is_null(name)) return CompileError::internal("function name");
  const TSNode parameters = field(definition, "parameters");
  if (ts_node_is_null(parameters)) return CompileError::internal("function parameters");

  SignatureReader reader(block, source, lead);
  // The name is kept for the keyword-only help and, as a string, for the definition itself.
  reader.set_name(reader.text_of(name));
  ComponentDefinition component;
  component.name = std::string(reader.text_of(name));
  // A generic component's type parameters stand between its name and its parameters.
  const TSNode type_parameters = field(definition, "type_parameters");
  if (!ts_node_is_null(type_parameters)) {
    reader.set_type_parameters(reader.text_of(type_parameters),
                               ts_node_end_byte(type_parameters));
    component.type_parameters = std::string(reader.text_of(type_parameters));
  }
  Result<Span> name_span = reader.span_of(name);
  if (!name_span) return name_span.take_error();
  component.name_span = name_span.value();
  if (Status read = reader.read_parameters(*parser.value(), parameters); !read) {
    return read.take_error();
  }
  // Read after the parameters, so the header's positions are found in one pass.
  const TSNode return_type = field(definition, "return_type");
  if (!ts_node_is_null(return_type)) {
    Result<Span> annotation_span = reader.span_of(return_type);
    if (!annotation_span) return annotation_span.take_error();
    component.return_annotation = std::string(reader.text_of(return_type));
    component.return_annotation_span = annotation_span.value();
  }

  // The body is moved only here, after every check has passed, so a failed header leaves the block
  // as it was; decorator_lines keep the order the caller gave.
  component.definition_body.params = wrap_prop_declarations(reader.take_props());
  component.definition_body.decorator_lines = std::move(decorator_lines);
  component.definition_body.body = std::move(block.body);
  component.span = block.span;
  return TemplateNode{std::move(component)};
}

}  // namespace quarn
