/*
 * Turns template source into a generated module, or into the error text a caller raises.
 * compile_source runs parsing, lowering, the components plugin, the plugins over each component
 * body and then over the root, and generation, returning at the first error. compile_or_error_text
 * strips a leading byte-order mark and maps each error kind to a failure kind with its rendered
 * text.
 */
#include "driver/compile.h"

#include <string_view>
#include <utility>

#include "driver/file_stem.h"
#include "error/render.h"
#include "generate/generate_module.h"
#include "lower/lower.h"
#include "parse/build/tree_builder.h"
#include "plugins/components.h"
#include "plugins/run_plugins.h"
#include "text/colours.h"

namespace quarn {

Result<GenerateResult> compile_source(std::string_view source, std::optional<std::string> stem) {
  GenerateOptions options;
  options.stem = std::move(stem);
  Result<ParsedTemplate> parsed = parse_template(source);
  if (!parsed) return parsed.take_error();
  ParsedTemplate& tree = parsed.value();

  ModuleIR ir = lower_module(std::move(tree.nodes), source, tree.has_separator);
  ir.names.statements = std::move(tree.statement_names);
  // This is a plain text search, so a ":=" inside a string or a comment also sets the flag.
  ir.names.mentions_walrus = source.find(":=") != std::string_view::npos;
  // The components plugin runs first, and the per-body plugins below then see ir.components as
  // that plugin leaves it.
  if (Status done = apply_components_plugin(ir); !done) return done.take_error();
  for (TemplateNode& component : ir.components) {
    DefinitionBody& body = component.as<ComponentDefinition>().definition_body;
    if (Status done = run_plugins(body, BodyKind::Component, ir.names); !done) {
      return done.take_error();
    }
  }
  // In module mode the root body is plugged as the module's top level; otherwise it is plugged as
  // one more component body.
  const BodyKind root = ir.module_mode ? BodyKind::ModuleTop : BodyKind::Component;
  if (Status done = run_plugins(ir.root, root, ir.names); !done) return done.take_error();
  return generate_module(ir, options);
}

std::string format_generation_error(std::string_view message, bool color) {
  std::string text;
  if (color) {
    text.append(colour::kError).append("error").append(colour::kReset).append(": ");
    text.append(colour::kBold).append(message).append(colour::kReset).append("\n");
  } else {
    // Plain text carries the "Generation error: " label that the coloured form leaves out, so
    // message "x" gives "error: Generation error: x\n".
    text.append("error: Generation error: ").append(message).append("\n");
  }
  return text;
}

Result<GenerateResult, TranspileFailure> compile_or_error_text(
    std::string_view source, std::optional<std::string_view> filename, bool color) {
  // No filename gives no stem, and so does a name whose stem comes out empty, such as "/" or "..".
  std::optional<std::string> stem = filename ? file_stem(*filename) : std::nullopt;
  return compile_or_error_text(source, filename, std::move(stem), color);
}

Result<GenerateResult, TranspileFailure> compile_or_error_text(
    std::string_view source, std::optional<std::string_view> filename,
    std::optional<std::string> stem, bool color) {
  // Python's source reader ignores a leading byte-order mark, and so does the compiler:
  // the module and every position are those of the text after it.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (source.starts_with(kByteOrderMark)) source.remove_prefix(kByteOrderMark.size());
  Result<GenerateResult> compiled = compile_source(source, std::move(stem));
  if (compiled) return compiled.take_value();

  const CompileError error = compiled.take_error();
  switch (error.kind) {
    case CompileError::Kind::Diagnostic: {
      // Diagnostics without a file name are shown as "<string>".
      const std::string_view display_name = filename ? *filename : "<string>";
      return TranspileFailure{TranspileFailure::Kind::ValueError,
                              render_diagnostic(*error.diagnostic, source, display_name, color)};
    }
    case CompileError::Kind::Generation:
      return TranspileFailure{TranspileFailure::Kind::ValueError,
                              format_generation_error(*error.message, color)};
    case CompileError::Kind::Internal:
      return TranspileFailure{TranspileFailure::Kind::InternalFault, *error.message};
    case CompileError::Kind::OutOfMemory:
      // Out-of-memory carries an empty text.
      return TranspileFailure{TranspileFailure::Kind::OutOfMemory, {}};
  }
  // This is reached only when the kind holds a value outside the four cases above.
  return TranspileFailure{TranspileFailure::Kind::InternalFault, "unknown compile error kind"};
}

}  // namespace quarn
