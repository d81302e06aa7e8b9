#include "generate/replacement_field.h"

#include "generate/python_string.h"

namespace quarn {

bool fits_in_field(std::string_view code) {
  for (size_t i = code.find_first_of("\\\""); i != std::string_view::npos;
       i = code.find_first_of("\\\"", i + 1)) {
    if (code[i] == '\\' || code.substr(i, 3) == "\"\"\"") return false;
  }
  return true;
}

namespace {

// What a field written outside ends with: its call closed and the next literal opened.
constexpr std::string_view kAfterField = ") + f\"\"\"";

// Takes back the empty literal that a field written outside opened after itself, so that
// what follows it joins on without one. True when there was one.
bool drop_reopened_literal(Output& out) {
  const std::string_view line = out.current();
  if (!line.ends_with(kAfterField)) return false;
  out.truncate_current(line.size() - kAfterField.size() + 1);
  return true;
}

}  // namespace

void open_field(Output& out, bool outside) {
  if (!outside) {
    out.write_str("{");
  } else if (drop_reopened_literal(out)) {
    out.write_str(" + \"{}\".format(");
  } else {
    // A quote that ends the first half would run into its closing quotes.
    escape_closing_quote(out);
    out.write_str("\"\"\" + \"{}\".format(");
  }
}

void close_field(Output& out, bool outside) {
  if (!outside) {
    out.write_str("}");
    return;
  }
  out.write_str(kAfterField);
}

void end_literal(Output& out) {
  if (drop_reopened_literal(out)) return;
  escape_closing_quote(out);
  out.write_str("\"\"\"");
}

void write_call_field(Output& out, const RuntimeCall& call) {
  const bool outside = !fits_in_field(call.code);
  open_field(out, outside);
  emit_expr(out, call);
  close_field(out, outside);
}

}  // namespace quarn
