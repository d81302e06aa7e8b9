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

void open_field(Output& out, bool outside) {
  if (!outside) {
    out.write_str("{");
    return;
  }
  // A quote that ends the first half would run into its closing quotes.
  escape_closing_quote(out);
  out.write_str("\"\"\" + \"{}\".format(");
}

void close_field(Output& out, bool outside) {
  out.write_str(outside ? ") + f\"\"\"" : "}");
}

void write_call_field(Output& out, const RuntimeCall& call) {
  const bool outside = !fits_in_field(call.code);
  open_field(out, outside);
  emit_expr(out, call);
  close_field(out, outside);
}

}  // namespace quarn
