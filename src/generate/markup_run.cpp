#include "generate/markup_run.h"

#include <algorithm>
#include <string>

#include "generate/emit_statements.h"
#include "generate/gap_mappings.h"
#include "generate/inline_markup.h"
#include "generate/markup_shape.h"
#include "generate/replacement_field.h"
#include "generate/run_trim.h"
#include "generate/write_lines.h"
#include "text/utf8.h"

namespace quarn {

namespace {

constexpr uint64_t kNoOffset = no_position_span().start.offset;

// The source span a node starts and ends with, for the nodes that stand beside runs
// on one line; none for the others or for invented nodes.
std::optional<Span> outer_span(const TemplateNode& node) {
  Span span = no_position_span();
  switch (node.kind()) {
    case NodeKind::Text: span = node.as<TextNode>().span; break;
    case NodeKind::Interpolation: span = node.as<InterpolationNode>().span; break;
    case NodeKind::Element: {
      const auto& element = node.as<ElementNode>();
      span = Span{element.open_span.start,
                  element.held_parts().close_span.value_or(element.open_span).stop};
      break;
    }
    case NodeKind::ComponentCall: {
      const auto& call = node.as<ComponentCallNode>();
      span = Span{call.open_span.start, call.held_parts().close_span.value_or(call.open_span).stop};
      break;
    }
    case NodeKind::Slot: {
      const auto& slot = node.as<SlotNode>();
      span = Span{slot.span.start, slot.close_span.value_or(slot.span).stop};
      break;
    }
    default: return std::nullopt;
  }
  if (span.start.offset == kNoOffset || span.stop.offset == kNoOffset) return std::nullopt;
  return span;
}

// Room for the rendering of the run from `first` to `last`: the text it was written
// with in the template, and as much again for what rendering adds (escapes, calls of
// runtime functions). Nodes without a position give none.
size_t rendered_size_estimate(const TemplateNode& first, const TemplateNode& last) {
  const std::optional<Span> start = outer_span(first);
  const std::optional<Span> stop = outer_span(last);
  if (!start || !stop || stop->stop.offset < start->start.offset) return 0;
  return 2 * (stop->stop.offset - start->start.offset);
}

// A call, a slot or an element with such content: the nodes written as statements
// that can share a line with markup.
bool is_statement_markup(const TemplateNode& node) {
  return node.kind() == NodeKind::ComponentCall || node.kind() == NodeKind::Slot ||
         node.kind() == NodeKind::Element;
}

// `left` ends on the line where `right` starts.
bool on_one_line(const TemplateNode& left, const TemplateNode& right) {
  const std::optional<Span> a = outer_span(left);
  const std::optional<Span> b = outer_span(right);
  return a && b && a->stop.line == b->start.line;
}

size_t count_line_feeds(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

void empty_lines(Output& out, size_t count) {
  for (size_t i = 0; i < count; ++i) out.newline();
}

// The shape of a run, measured on its scratch rendering.
struct RunLayout {
  size_t lead_len = 0;
  size_t blank_lines_before = 0;
  size_t blank_lines_after = 0;
  size_t first_indent = 0;
  bool multi_line = false;
  bool keep_final_newline = false;
  bool keep_trailing_blanks = false;
};

RunLayout measure(std::string_view text) {
  RunLayout layout;
  while (layout.lead_len < text.size() &&
         (text[layout.lead_len] == ' ' || text[layout.lead_len] == '\n')) {
    ++layout.lead_len;
  }
  const std::string_view lead = text.substr(0, layout.lead_len);
  const std::string_view rest = text.substr(layout.lead_len);
  const size_t body_size = rest.find_last_not_of('\n') + 1;
  const std::string_view body = rest.substr(0, body_size);
  const size_t trailing_line_feeds = rest.size() - body_size;
  layout.blank_lines_after = trailing_line_feeds > 0 ? trailing_line_feeds - 1 : 0;
  const size_t lead_line_feeds = count_line_feeds(lead);
  layout.blank_lines_before = lead_line_feeds > 0 ? lead_line_feeds - 1 : 0;
  const size_t last_lead_feed = lead.rfind('\n');
  layout.first_indent =
      last_lead_feed == std::string_view::npos ? lead.size() : lead.size() - last_lead_feed - 1;
  const size_t content_end = body.find_last_not_of(" \t\n");
  const std::string_view content =
      content_end == std::string_view::npos ? std::string_view() : body.substr(0, content_end + 1);
  layout.multi_line = content.find('\n') != std::string_view::npos;
  const size_t last_feed = body.rfind('\n');
  if (layout.first_indent > 0 && last_feed != std::string_view::npos) {
    const std::string_view last_line = body.substr(last_feed + 1);
    layout.keep_final_newline = !last_line.empty() &&
                                last_line.find_first_not_of(' ') == std::string_view::npos &&
                                last_line.size() <= layout.first_indent;
  }
  // Blanks after the run's last text on its line stand before what follows on that line.
  const std::string_view last_line = body.substr(last_feed == std::string_view::npos ? 0 : last_feed + 1);
  layout.keep_trailing_blanks = trailing_line_feeds == 0 &&
                                last_line.find_first_not_of(" \t") != std::string_view::npos;
  return layout;
}

void render_run(const NodeList& nodes, size_t start, size_t end, Output& out, bool use_f_string) {
  for (size_t i = start; i < end; ++i) write_inline_markup(nodes[i], out, use_f_string);
}

// UTF-16 units of the character that starts at `text[i]`; `length` gets its bytes.
uint64_t character_units(std::string_view text, size_t i, size_t& length) {
  const auto lead = static_cast<unsigned char>(text[i]);
  length = 1;
  while (i + length < text.size() &&
         is_continuation_byte(text[i + length])) {
    ++length;
  }
  return lead >= 0xF0 ? 2 : 1;
}

// Writes the run rendered once into `rendered` through the lead and indentation that
// `out` drops. Its mappings count from the start of `rendered`; the text is written in
// pieces that end at their bounds, so each bound becomes the place its text lands, just
// as if the run had been rendered into `out` itself.
void write_rendered(Output&& rendered, RunTrim trim, Output& out) {
  out.used_functions = rendered.used_functions;
  auto [text, mappings] = std::move(rendered).finish();
  std::vector<uint64_t*> bounds;
  for (Mapping& mapping : mappings) {
    if (mapping.is_gap) continue;
    bounds.push_back(&mapping.generated_start);
    bounds.push_back(&mapping.generated_end);
  }
  std::stable_sort(bounds.begin(), bounds.end(),
                   [](const uint64_t* a, const uint64_t* b) { return *a < *b; });
  size_t written = 0;
  size_t at = 0;
  uint64_t units = 0;
  for (uint64_t* bound : bounds) {
    while (units < *bound && at < text.size()) {
      size_t length = 0;
      units += character_units(text, at, length);
      at += length;
    }
    write_trimmed(trim, std::string_view(text).substr(written, at - written), out);
    written = at;
    *bound = out.utf16_len();
  }
  write_trimmed(trim, std::string_view(text).substr(written), out);
  out.mappings.insert(out.mappings.end(), std::make_move_iterator(mappings.begin()),
                      std::make_move_iterator(mappings.end()));
}

// Removes trailing spaces and tabs, and line feeds too unless they are to stay.
void trim_current(Output& out, bool keep_line_feeds) {
  const std::string_view line = out.current();
  const size_t kept = line.find_last_not_of(keep_line_feeds ? " \t" : " \t\n");
  out.truncate_current(kept == std::string_view::npos ? 0 : kept + 1);
}

}  // namespace

size_t emit_markup_run(const NodeList& nodes, size_t start, bool first_needs_fstring, Output& out,
                       uint64_t indent, bool between_tags) {
  bool use_f_string = first_needs_fstring;
  size_t end = start + 1;
  for (; end < nodes.size(); ++end) {
    const InlineMarkup shape = inline_markup(nodes[end]);
    if (!shape.is_inline_markup) break;
    use_f_string = use_f_string || shape.needs_fstring;
  }
  const CommentLine* comment = nullptr;
  if (end < nodes.size() && nodes[end].kind() == NodeKind::Comment &&
      nodes[end].as<CommentLine>().trailing) {
    comment = &nodes[end].as<CommentLine>();
  }
  const size_t resume = comment != nullptr ? end + 1 : end;

  // The run is rendered once, on its own, to measure it; then written out trimmed.
  Output rendered;
  rendered.source_map = out.source_map;
  rendered.async_body = out.async_body;
  rendered.used_functions = out.used_functions;
  rendered.reserve(rendered_size_estimate(nodes[start], nodes[end - 1]));
  render_run(nodes, start, end, rendered, use_f_string);
  const std::string_view text = rendered.text();
  RunLayout layout = measure(text);

  // Blanks between this run and a call, slot or element written as statements on the
  // same line are part of the page, and so are those between a call's tag and the
  // content on its line, as inside an element.
  const bool after_statement = start > 0 ? is_statement_markup(nodes[start - 1]) &&
                                               on_one_line(nodes[start - 1], nodes[start])
                                         : between_tags;
  const bool before_statement = end < nodes.size() ? is_statement_markup(nodes[end]) &&
                                                         on_one_line(nodes[end - 1], nodes[end])
                                                   : between_tags;
  const bool lead_within_line = text.find('\n') >= layout.lead_len;
  const bool between_on_one_line =
      after_statement && before_statement && !text.empty() && text.find('\n') == std::string::npos;

  // A run of blanks alone, tabs among them, is dropped as the trimming would drop all
  // of it: writing what is left would open a string with nothing in it.
  const bool blank = text.find_first_not_of(" \t\n") == std::string_view::npos;
  if (blank && !between_on_one_line) {
    const size_t feeds = count_line_feeds(text);
    out.used_functions = rendered.used_functions;
    empty_lines(out, feeds > 0 ? feeds - 1 : 0);
    return resume;
  }
  if (after_statement && lead_within_line) layout.lead_len = 0;
  layout.keep_trailing_blanks =
      before_statement && (layout.keep_trailing_blanks || between_on_one_line);

  empty_lines(out, layout.blank_lines_before);
  write_indent(out, indent);
  out.write_str(use_f_string ? "yield f\"\"\"" : "yield \"\"\"");
  if (layout.multi_line) {
    out.write_str("\\");
    out.newline();
  }
  write_rendered(std::move(rendered), RunTrim{layout.lead_len, layout.first_indent, 0}, out);
  if (!layout.keep_trailing_blanks) {
    trim_current(out, layout.multi_line && layout.keep_final_newline);
  }
  end_literal(out);
  if (comment != nullptr) {
    out.write_str("  ");
    out.write_str(comment->text);
  }
  out.newline();
  empty_lines(out, layout.blank_lines_after);
  return resume;
}

void emit_element_form(const ElementNode& element, Output& out, uint64_t indent) {
  const bool use_f_string_open_tag = has_dynamic_attribute(element);
  write_indent(out, indent);
  out.write_str(use_f_string_open_tag ? "yield f\"\"\"<" : "yield \"\"\"<");
  out.write_str(element.tag);
  const ElementParts& parts = element.held_parts();
  for (const Attribute& attribute : parts.attribute_list) {
    write_markup_attribute(attribute, out, use_f_string_open_tag);
  }
  out.write_str(">\"\"\"");
  out.newline();
  emit_statements(parts.child_nodes, out, indent);
  write_indent(out, indent);
  out.write_str("yield \"\"\"</");
  out.write_str(element.tag);
  out.write_str(">\"\"\"");
  out.newline();
  gap_mappings(element, out);
}

}  // namespace quarn
