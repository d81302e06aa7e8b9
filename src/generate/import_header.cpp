/*
 * Builds the import lines placed at the top of a generated module. A `Scanner` walks the root and
 * each hoisted component's definition body: the parameters, the decorator lines and the nodes,
 * entering nested component definitions as whole bodies. It notes the `typing` and `Iterable`
 * names seen in non-blank parameter annotations, and the runtime functions the template's own code
 * calls. `build_import_header` joins that scan with the functions the writers recorded. It writes
 * the typing import, the `Iterable` import, the `quarn` import, two empty lines and the root's
 * header comments.
 */
#include "generate/import_header.h"

#include "text/python_identifier.h"
#include "text/trim.h"
#include "text/utf8.h"
#include "tree/child_lists.h"
#include "tree/code_fields.h"

namespace quarn {

namespace {

// The runtime functions that the template's own code may call by name.
constexpr std::array<std::string_view, 2> kCalledByTemplates = {"escape", "safe"};

// Called only with `stop` > 0. It steps back to the first byte of the preceding character, so a
// multi-byte identifier character also counts. In `html_escape(`, the `_` before `escape` ends a
// name; in `.escape(`, the dot does.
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
      for_each_code_field(param, [this](const CodeField& field) { scan_param(field); });
    }
    for (const CodeLine& line : body.decorator_lines) scan_code(line.text);
    scan_nodes(body.body);
  }

 private:
  void scan_param(const CodeField& field) {
    // Blank annotations are skipped. A name is noted when its text appears anywhere in the
    // annotation.
    if (field.kind == CodeKind::PropAnnotation && !trim(field.text).empty()) {
      for (std::string_view name : TYPING_NAMES) note_annotation(field.text, name);
      note_annotation(field.text, "Iterable");
    } else if (field.kind == CodeKind::PropDefault) {
      scan_code(field.text);
    }
  }

  void note_annotation(std::string_view annotation, std::string_view name) {
    if (annotation.find(name) != std::string_view::npos) {
      result.annotation_names.emplace(name);
    }
  }

  void scan_code(std::string_view code) {
    // A call needs its parenthesis; most attribute values and many expressions have none.
    if (code.find('(') == std::string_view::npos) return;
    // Each name is checked on its own, so one piece of code can note both.
    for (std::string_view name : kCalledByTemplates) {
      if (calls_name(code, name)) result.called_functions.insert(name);
    }
  }

  // The code that is evaluated as written, where a call of a runtime function can stand.
  void scan_field(const CodeField& field) {
    // Only the kinds in the first group are scanned. Names, targets, patterns, imports, comments
    // and the prop fields end here without a scan.
    switch (field.kind) {
      case CodeKind::Interpolation:
      case CodeKind::FormatSpec:
      case CodeKind::CallExpression:
      case CodeKind::AttributeExpression:
      case CodeKind::AttributeParts:
      case CodeKind::Spread:
      case CodeKind::HeaderExpression:
      case CodeKind::ExceptionType:
      case CodeKind::Statement:
      case CodeKind::BlockHeader:
      case CodeKind::DecoratorLine:
        scan_code(field.text);
        return;
      case CodeKind::SlotName:
      case CodeKind::ArgumentName:
      case CodeKind::Shorthand:
      case CodeKind::ShorthandArgument:
      case CodeKind::SlotMarker:
      case CodeKind::Target:
      case CodeKind::Pattern:
      case CodeKind::ImportLine:
      case CodeKind::Comment:
      // A prop's code is read where the function's parameters are.
      case CodeKind::PropName:
      case CodeKind::PropAnnotation:
      case CodeKind::PropDefault:
      // Read with the whole value, as written.
      case CodeKind::AttributeField:
        return;
    }
  }

  void scan_node(const TemplateNode& node) {
    // A nested definition is scanned through its body, params and decorators included, and not
    // through its code fields or child lists.
    if (node.is<ComponentDefinition>()) {
      scan_body(node.as<ComponentDefinition>().definition_body);
      return;
    }
    for_each_code_field(node, [this](const CodeField& field) { scan_field(field); });
    // Returning true keeps the walk going through every child list.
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
  // One dot per level, then the module if any. Level 2 with `pkg` gives `from ..pkg import`, and
  // level 1 with none gives `from . import`.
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
  // Every occurrence is tried, one byte further each time, so a rejected one cannot hide a later
  // call. In `html_escape(x) + escape(y)`, the first `escape` is skipped and the second counts.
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
    // Typing names follow the order of `TYPING_NAMES`, not the order in which they were found.
    if (scan.annotation_names.contains(name)) typing.push_back({std::string(name), {}});
  }
  if (!typing.empty()) header.append(format_import(0, "typing", typing)).append("\n");
  if (scan.annotation_names.contains("Iterable")) {
    header.append("from collections.abc import Iterable\n");
  }

  std::vector<ImportName> runtime;
  // The template's own runtime imports come first. After them, in `RUNTIME_FUNCTIONS` order, come
  // the functions that a writer used or the template's code calls.
  for (const std::string& name : ir.runtime_imports) runtime.push_back({name, {}});
  for (std::string_view name : RUNTIME_FUNCTIONS) {
    if (used_functions.contains(name) || scan.called_functions.contains(name)) {
      runtime.push_back({std::string(name), {}});
    }
  }
  if (!runtime.empty()) header.append(format_import(0, "quarn", runtime)).append("\n");

  // Appended even when no import line was written.
  header.append("\n\n");
  for (const CommentLine& comment : ir.root.header_items) {
    header.append(comment.text).append("\n");
  }
  return header;
}

}  // namespace quarn
