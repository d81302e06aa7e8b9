#include "generate/import_header.h"

#include "text/python_identifier.h"
#include "text/trim.h"
#include "text/utf8.h"
#include "tree/child_lists.h"

namespace quarn {

namespace {

// The runtime functions that the template's own code may call by name.
constexpr std::array<std::string_view, 2> kCalledByTemplates = {"escape", "safe"};

bool ends_a_name(std::string_view code, size_t stop) {
  // Only the character before `stop` decides; decode it from its first byte.
  const size_t start = character_start(code, stop - 1);
  size_t length = 0;
  const char32_t c = decode_utf8(code, start, length);
  return c == U'.' || is_identifier_char(c);
}

class Scanner {
 public:
  HeaderScan result;

  void scan_body(const DefinitionBody& body) {
    for (const TemplateNode& param : body.params) {
      if (param.is<PropDeclaration>()) scan_prop(param.as<PropDeclaration>());
    }
    for (const CodeLine& line : body.decorator_lines) scan_code(line.text);
    scan_nodes(body.body);
  }

 private:
  void scan_prop(const PropDeclaration& prop) {
    if (prop.annotation && !trim(*prop.annotation).empty()) {
      for (std::string_view name : TYPING_NAMES) note_annotation(*prop.annotation, name);
      note_annotation(*prop.annotation, "Iterable");
    }
    if (prop.default_value) scan_code(*prop.default_value);
  }

  void note_annotation(std::string_view annotation, std::string_view name) {
    if (annotation.find(name) != std::string_view::npos) {
      result.annotation_names.emplace(name);
    }
  }

  void scan_code(std::string_view code) {
    // A call needs its parenthesis; most attribute values and many expressions have none.
    if (code.find('(') == std::string_view::npos) return;
    for (std::string_view name : kCalledByTemplates) {
      if (calls_name(code, name)) result.called_functions.insert(name);
    }
  }

  void scan_attributes(const std::vector<Attribute>& attributes) {
    for (const Attribute& attribute : attributes) {
      switch (attribute.kind()) {
        case AttributeKind::Expression:
          scan_code(attribute.as<ExpressionAttribute>().expression);
          break;
        case AttributeKind::Interpolated:
          scan_code(attribute.as<InterpolatedAttribute>().value_text);
          break;
        case AttributeKind::Spread:
          scan_code(attribute.as<SpreadAttribute>().expression);
          break;
        case AttributeKind::Static:
        case AttributeKind::Boolean:
        case AttributeKind::Shorthand:
        case AttributeKind::SlotMarker:
          break;
      }
    }
  }

  void scan_node(const TemplateNode& node) {
    switch (node.kind()) {
      case NodeKind::Interpolation: {
        const InterpolationNode& field = node.as<InterpolationNode>();
        scan_code(field.expression);
        if (field.held_format().format_spec) scan_code(*field.held_format().format_spec);
        break;
      }
      case NodeKind::Element:
        scan_attributes(node.as<ElementNode>().held_parts().attribute_list);
        break;
      case NodeKind::ComponentCall:
        scan_code(node.as<ComponentCallNode>().expression);
        scan_attributes(node.as<ComponentCallNode>().held_parts().attribute_list);
        break;
      case NodeKind::If:
        scan_code(node.as<IfNode>().condition);
        for (const ElifBranch& elif : node.as<IfNode>().elifs) scan_code(elif.condition);
        break;
      case NodeKind::For:
        scan_code(node.as<ForNode>().iterable);
        break;
      case NodeKind::While:
        scan_code(node.as<WhileNode>().condition);
        break;
      case NodeKind::With:
        scan_code(node.as<WithNode>().items);
        break;
      case NodeKind::Match:
        scan_code(node.as<MatchNode>().subject);
        break;
      case NodeKind::Try:
        for (const ExceptHandler& handler : node.as<TryNode>().handlers) {
          if (handler.exception_type) scan_code(*handler.exception_type);
        }
        break;
      case NodeKind::PythonStatement:
        scan_code(node.as<PythonStatementNode>().line.text);
        break;
      case NodeKind::PythonBlock:
        scan_code(node.as<PythonBlockNode>().text);
        break;
      case NodeKind::Decorator:
        scan_code(node.as<DecoratorNode>().line.text);
        break;
      case NodeKind::ComponentDefinition:
        scan_body(node.as<ComponentDefinition>().definition_body);
        return;
      case NodeKind::Text:
      case NodeKind::Comment:
      case NodeKind::Group:
      case NodeKind::Slot:
      case NodeKind::Import:
      case NodeKind::PropDeclaration:
      case NodeKind::MarkupAssignment:
        break;
    }
    for_each_child_list(node, [this](const NodeList& list, bool) {
      scan_nodes(list);
      return true;
    });
  }

  void scan_nodes(const NodeList& nodes) {
    for (const TemplateNode& node : nodes) scan_node(node);
  }
};

}  // namespace

std::string format_import(uint32_t level, const std::optional<std::string>& module,
                          const std::vector<ImportName>& names) {
  std::string line = "from ";
  line.append(level, '.');
  if (module) line.append(*module);
  line.append(" import ");
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) line.append(", ");
    line.append(names[i].name);
    if (names[i].alias) line.append(" as ").append(*names[i].alias);
  }
  return line;
}

bool calls_name(std::string_view code, std::string_view name) {
  for (size_t at = code.find(name); at != std::string_view::npos;
       at = code.find(name, at + 1)) {
    if (at > 0 && ends_a_name(code, at)) continue;
    size_t next = at + name.size();
    while (next < code.size() && (code[next] == ' ' || code[next] == '\t')) ++next;
    if (next < code.size() && code[next] == '(') return true;
  }
  return false;
}

HeaderScan scan_module(const ModuleIR& ir) {
  Scanner scanner;
  scanner.scan_body(ir.root);
  for (const TemplateNode& component : ir.components) {
    scanner.scan_body(component.as<ComponentDefinition>().definition_body);
  }
  return std::move(scanner.result);
}

std::string build_import_header(const ModuleIR& ir, const HeaderScan& scan,
                                const RuntimeFunctionSet& used_functions) {
  std::string header;
  std::vector<ImportName> typing;
  for (std::string_view name : TYPING_NAMES) {
    if (scan.annotation_names.contains(name)) typing.push_back({std::string(name), {}});
  }
  if (!typing.empty()) header.append(format_import(0, "typing", typing)).append("\n");
  if (scan.annotation_names.contains("Iterable")) {
    header.append("from collections.abc import Iterable\n");
  }

  std::vector<ImportName> runtime;
  for (const std::string& name : ir.runtime_imports) runtime.push_back({name, {}});
  for (std::string_view name : RUNTIME_FUNCTIONS) {
    if (used_functions.contains(name) || scan.called_functions.contains(name)) {
      runtime.push_back({std::string(name), {}});
    }
  }
  if (!runtime.empty()) header.append(format_import(0, "quarn", runtime)).append("\n");

  header.append("\n\n");
  for (const CommentLine& comment : ir.root.header_items) {
    header.append(comment.text).append("\n");
  }
  return header;
}

}  // namespace quarn
