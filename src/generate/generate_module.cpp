/*
 * Assembles the whole Python module in one `Output`: the prelude lines, any module-level
 * statements, each hoisted component, and then the root component function unless in module mode.
 * The import header is built last, once `out.used_functions` holds every runtime function the
 * writers called. It is then spliced in at the position recorded right after the prelude. Since it
 * goes in after the mappings were taken, `attach_source_map` receives its UTF-16 position and text
 * along with them.
 */
#include "generate/generate_module.h"

#include <algorithm>
#include <utility>

#include "generate/emit_statements.h"
#include "generate/function_def.h"
#include "generate/import_header.h"
#include "generate/markup_shape.h"
#include "generate/output.h"
#include "generate/source_map.h"

namespace quarn {

GenerateResult generate_module(const ModuleIR& ir, const GenerateOptions& options) {
  Output out;
  out.source_map = options.source_map;
  // Most modules are about as long as their template, rarely more than twice.
  out.reserve(2 * ir.source.size());
  for (const CodeLine& line : ir.root.prelude_lines) emit_source_line(line, out, 0);
  // Both positions are taken before any body is written, so the header lands right after the
  // prelude. The byte offset serves the string insert and the UTF-16 one the source map.
  const size_t header_at = out.size();
  const uint64_t header_at_utf16 = out.utf16_len();

  const NodeList& body = ir.root.body;
  // Module-level statements are written only when some body node is not blank; two newlines then
  // set them off from the definitions that follow.
  if (ir.module_mode && !std::all_of(body.begin(), body.end(), is_blank_content)) {
    emit_statements(body, out, 0);
    out.newline();
    out.newline();
  }
  for (const TemplateNode& node : ir.components) {
    const ComponentDefinition& component = node.as<ComponentDefinition>();
    emit_function_def(component.name, &component.name_span, component.type_parameters,
                      component.return_annotation, component.return_annotation_span,
                      component.definition_body, out, 0);
    out.newline();
    out.newline();
  }
  std::string name = root_component_name(options.stem);
  if (!ir.module_mode) {
    emit_function_def(name, nullptr, {}, std::nullopt, no_position_span(), ir.root, out, 0);
  }

  // Copied before `finish`, which consumes the `Output`.
  const RuntimeFunctionSet used_functions = out.used_functions;
  auto [code, mappings] = std::move(out).finish();
  const std::string header = build_import_header(ir, scan_module(ir), used_functions);
  code.insert(header_at, header);

  GenerateResult result;
  result.code = std::move(code);
  // Only a template that writes a root component reports its name.
  if (!ir.module_mode) result.component_name = std::move(name);
  if (options.source_map) {
    attach_source_map(result, ir, std::move(mappings), header_at_utf16, header);
  }
  return result;
}

}  // namespace quarn
