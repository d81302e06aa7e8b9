/*
 * Writes a body's compound statements and its plain Python lines and blocks into the generated
 * module. Each header line is written at the current indent. Only its clean text, between the
 * keyword and the colon, is mapped back to the source. Bodies go back through emit_block one level
 * deeper, while branch lines such as elif, except and else stay at the statement's own level.
 * Output's async_body flag is set for a Python block's body and put back afterwards.
 */
#include "generate/statements.h"

#include <string>

#include "generate/emit_statements.h"
#include "generate/mappings.h"
#include "generate/reindent.h"
#include "generate/write_lines.h"
#include "text/trim.h"

namespace quarn {

namespace {

// Writes `keyword`, the clean `header` as a mapped fragment from `source_start`, and
// `suffix`, as one line.
void write_header_line(Output& out, uint64_t indent, std::string_view keyword,
                       std::string_view header, uint64_t source_start) {
  // The source range ends at source_start plus the cleaned byte length, while the generated range
  // is in UTF-16 units read from out.utf16_len() before and after the text.
  const std::string_view clean = clean_header(header);
  write_indent(out, indent);
  out.write_str(keyword);
  const uint64_t start = out.utf16_len();
  out.write_str(clean);
  append_mapping(out, source_start, source_start + clean.size(), start, out.utf16_len());
  out.write_str(":");
  out.newline();
}

}  // namespace

void emit_if(const IfNode& node, Output& out, uint64_t indent) {
  write_header_line(out, indent, "if ", node.condition, node.header_span.start.offset);
  emit_block(node.body, out, indent + 1);
  for (const ElifBranch& elif : node.elifs) {
    write_header_line(out, indent, "elif ", elif.condition, elif.condition_span.start.offset);
    emit_block(elif.body, out, indent + 1);
  }
  if (node.else_body) {
    write_line(out, indent, "else:");
    emit_block(*node.else_body, out, indent + 1);
  }
}

void emit_for(const ForNode& node, Output& out, uint64_t indent) {
  const std::string_view iterable = clean_header(node.iterable);
  write_indent(out, indent);
  out.write_str(node.is_async ? "async for " : "for ");
  const uint64_t start = out.utf16_len();
  out.write_str(node.target);
  out.write_str(" in ");
  out.write_str(iterable);
  // One mapping covers target through iterable: from the target's source start to the iterable's
  // start plus its cleaned length, so the " in " between them lies inside it.
  append_mapping(out, node.target_span.start.offset,
                 node.iterable_span.start.offset + iterable.size(), start, out.utf16_len());
  out.write_str(":");
  out.newline();
  emit_block(node.body, out, indent + 1);
}

void emit_match(const MatchNode& node, Output& out, uint64_t indent) {
  write_header_line(out, indent, "match ", node.subject, node.header_span.start.offset);
  for (const MatchCase& arm : node.cases) {
    // Python nests case under match, so arms go one level in and their bodies two.
    write_header_line(out, indent + 1, "case ", arm.pattern, arm.pattern_span.start.offset);
    emit_block(arm.body, out, indent + 2);
  }
}

void emit_try(const TryNode& node, Output& out, uint64_t indent) {
  write_line(out, indent, "try:");
  emit_block(node.body, out, indent + 1);
  for (const ExceptHandler& handler : node.handlers) {
    if (handler.exception_type) {
      // A handler with a type but no recorded type span maps from no_position_span's start.
      const uint64_t source_start =
          handler.type_span ? handler.type_span->start.offset : no_position_span().start.offset;
      write_header_line(out, indent, "except ", *handler.exception_type, source_start);
    } else {
      write_line(out, indent, "except:");
    }
    emit_block(handler.body, out, indent + 1);
  }
  if (node.else_body) {
    write_line(out, indent, "else:");
    emit_block(*node.else_body, out, indent + 1);
  }
  if (node.finally_body) {
    write_line(out, indent, "finally:");
    emit_block(*node.finally_body, out, indent + 1);
  }
}

void emit_python_statement(const CodeLine& line, Output& out, uint64_t indent) {
  // A one-line statement is written as it stands. Otherwise indent_continuation_lines is applied
  // with this level's indentation (eight spaces at indent 2).
  if (line.text.find('\n') == std::string::npos) {
    write_mapped_line(out, indent, line.text, line.span);
    return;
  }
  write_mapped_line(out, indent, indent_continuation_lines(line.text, indentation(indent)),
                    line.span);
}

// A function written as plain Python has a body of its own kind: a nested `def` is not
// asynchronous, a nested `async def` is. A class body is no function and takes the
// forms of an ordinary one.
void emit_python_block(const PythonBlockNode& block, Output& out, uint64_t indent) {
  write_mapped_line(out, indent, block.text, block.header_span);
  // Saved and restored so that leaving a nested def gives the enclosing body its own async state
  // back.
  const bool outer_async = out.async_body;
  // "async def f():" sets the flag and "def g():" clears it. A class clears it whatever its text.
  out.async_body = !block.is_class && block.text.starts_with("async");
  emit_block(block.body, out, indent + 1);
  out.async_body = outer_async;
}

void emit_while(const WhileNode& loop, Output& out, uint64_t indent) {
  write_header_line(out, indent, "while ", loop.condition, loop.header_span.start.offset);
  emit_block(loop.body, out, indent + 1);
}

void emit_with(const WithNode& block, Output& out, uint64_t indent) {
  write_header_line(out, indent, block.is_async ? "async with " : "with ", block.items,
                    block.header_span.start.offset);
  emit_block(block.body, out, indent + 1);
}

std::string_view clean_header(std::string_view text) {
  while (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return trim(text);
}

}  // namespace quarn
