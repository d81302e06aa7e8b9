/*
 * Writes a component's Python function in order: its decorator lines, mapped back to the template,
 * then the `def` line with a signature built from the prop declarations, an optional mapped return
 * annotation, and finally the generator body. While the body is written, out.async_body holds
 * whether this function is `async def`, so the writers beneath choose `async for` forms. The outer
 * value is restored afterwards. Before the body, slot arguments the body renders more than once
 * are turned into lists.
 */
#include "generate/function_def.h"

#include <algorithm>
#include <vector>

#include "generate/generator_body.h"
#include "generate/mappings.h"
#include "generate/markup_assignment.h"
#include "generate/markup_shape.h"
#include "generate/reused_slots.h"
#include "generate/write_lines.h"
#include "text/trim.h"

namespace quarn {

namespace {

// An annotation written as nothing (`title:`) counts as none.
const std::string* written_annotation(const PropDeclaration& prop) {
  if (!prop.annotation || trim(*prop.annotation).empty()) return nullptr;
  return &*prop.annotation;
}

// Splits the prop declarations into positional, keyword-only and catch-all, skipping other nodes,
// and writes them in that order, the order Python requires. No props gives `()`. Otherwise each
// parameter gets its own line two levels deeper than the `def` and ends in a comma, a bare `*,`
// opens the keyword-only ones, and `)` returns to the `def`'s level.
void emit_signature(const NodeList& params, Output& out, uint64_t indent) {
  std::vector<const PropDeclaration*> positional;
  std::vector<const PropDeclaration*> keyword_only;
  const PropDeclaration* catch_all = nullptr;
  for (const TemplateNode& node : params) {
    if (!node.is<PropDeclaration>()) continue;
    const PropDeclaration& prop = node.as<PropDeclaration>();
    switch (prop.kind) {
      case PropKind::Positional:
        positional.push_back(&prop);
        break;
      case PropKind::KeywordOnly:
        keyword_only.push_back(&prop);
        break;
      case PropKind::CatchAll:
        // Only the first catch-all is kept; any later one is dropped.
        if (catch_all == nullptr) catch_all = &prop;
        break;
    }
  }
  if (positional.empty() && keyword_only.empty() && catch_all == nullptr) {
    out.write_str("()");
    return;
  }
  const std::string indent_text = indentation(indent + 2);
  out.write_str("(");
  out.newline();
  for (const PropDeclaration* prop : positional) emit_parameter_line(*prop, out, indent_text);
  if (!keyword_only.empty()) {
    out.write_str(indent_text);
    out.write_str("*,");
    out.newline();
    for (const PropDeclaration* prop : keyword_only) emit_parameter_line(*prop, out, indent_text);
  }
  // The catch-all line takes an annotation but no default, and it gets no mapping.
  if (catch_all != nullptr) {
    out.write_str(indent_text);
    out.write_str(catch_all->name);
    if (const std::string* annotation = written_annotation(*catch_all)) {
      out.write_str(": ");
      out.write_str(*annotation);
    }
    out.write_str(",");
    out.newline();
  }
  write_indent(out, indent);
  out.write_str(")");
}

// Keeps each slot argument that the body renders more than once as a list, so that
// every placeholder renders it and not only the first. An `async def` body may be
// passed an asynchronous generator, which only `async for` can read.
void keep_reused_slots(const NodeList& body, Output& out, uint64_t indent) {
  for (const std::string& slot : reused_slots(body)) {
    if (out.async_body) {
      const std::string chunk(kChunk);
      // Only an asynchronous generator has `__aiter__`, and it is drained into a list here. A list
      // or a plain generator takes the `elif`, where list() copies it.
      write_line(out, indent, "if hasattr(" + slot + ", \"__aiter__\"):");
      write_line(out, indent + 1,
                 slot + " = [" + chunk + " async for " + chunk + " in " + slot + "]");
      write_line(out, indent, "elif " + slot + " is not None:");
    } else {
      write_line(out, indent, "if " + slot + " is not None:");
    }
    write_line(out, indent + 1, slot + " = list(" + slot + ")");
  }
}

}  // namespace

void emit_source_line(const CodeLine& line, Output& out, uint64_t indent) {
  write_mapped_line(out, indent, line.text, line.span);
}

void emit_parameter_line(const PropDeclaration& prop, Output& out, std::string_view indent_text) {
  out.write_str(indent_text);
  // The mapping starts after the indentation and ends before the comma, so it covers the name,
  // annotation and default only.
  const uint64_t start = out.utf16_len();
  out.write_str(prop.name);
  if (const std::string* annotation = written_annotation(prop)) {
    out.write_str(": ");
    out.write_str(*annotation);
  }
  // A code default takes precedence over a markup default when both are set.
  if (prop.default_value) {
    out.write_str(" = ");
    out.write_str(*prop.default_value);
  } else if (prop.markup_default) {
    out.write_str(" = ");
    write_markup_value(*prop.markup_default, out);
  }
  append_mapping(out, prop.span, start, out.utf16_len());
  out.write_str(",");
  out.newline();
}

void emit_function_def(std::string_view name, const Span* name_span,
                       std::string_view type_parameters,
                       const std::optional<std::string>& return_annotation,
                       const Span& return_annotation_span, const DefinitionBody& body,
                       Output& out, uint64_t indent) {
  for (const CodeLine& line : body.decorator_lines) emit_source_line(line, out, indent);
  write_indent(out, indent);
  out.write_str(body.is_async ? "async def " : "def ");
  const uint64_t name_start = out.utf16_len();
  out.write_str(name);
  if (name_span != nullptr) append_mapping(out, *name_span, name_start, out.utf16_len());
  out.write_str(type_parameters);
  emit_signature(body.params, out, indent);
  if (return_annotation) {
    out.write_str(" -> ");
    const uint64_t start = out.utf16_len();
    out.write_str(*return_annotation);
    // The source range is the annotation's start plus its byte length: an annotation `str` at
    // offset 40 maps 40 to 43.
    const uint64_t source_start = return_annotation_span.start.offset;
    append_mapping(out, source_start, source_start + return_annotation->size(), start,
                   out.utf16_len());
  }
  out.write_str(":");
  out.newline();

  // The body's writers read out.async_body. Restoring the outer value afterwards keeps a nested
  // definition of the other kind from changing how the enclosing body continues.
  const bool outer_async = out.async_body;
  out.async_body = body.is_async;
  const NodeList& nodes = body.body;
  // An all-blank body skips the reused-slot lines, but the generator body still writes it.
  if (!std::all_of(nodes.begin(), nodes.end(), is_blank_content)) {
    keep_reused_slots(nodes, out, indent + 1);
  }
  emit_generator_body(nodes, out, indent + 1);
  out.async_body = outer_async;
}

}  // namespace quarn
