#include "generate/replacement_field.h"

#include <string>

#include "generate/python_string.h"

namespace quarn {

namespace {

// What the comments of a piece of code are: whether it holds one, and whether it ends
// inside one (with no line feed after its last comment).
struct Comments {
  bool any = false;
  bool open_at_end = false;
};

Comments comments_of(std::string_view code) {
  Comments comments;
  std::string_view quote;
  bool in_comment = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (in_comment) {
      in_comment = c != '\n';
    } else if (!quote.empty()) {
      if (c == '\\') {
        ++i;
      } else if (code.substr(i, quote.size()) == quote) {
        i += quote.size() - 1;
        quote = {};
      }
    } else if (c == '#') {
      comments.any = true;
      in_comment = true;
    } else if (c == '"' || c == '\'') {
      const bool triple = i + 2 < code.size() && code[i + 1] == c && code[i + 2] == c;
      quote = code.substr(i, triple ? 3 : 1);
      i += quote.size() - 1;
    }
  }
  comments.open_at_end = in_comment;
  return comments;
}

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

bool fits_in_field(std::string_view code) {
  for (size_t i = code.find_first_of("\\\""); i != std::string_view::npos;
       i = code.find_first_of("\\\"", i + 1)) {
    if (code[i] == '\\' || code.substr(i, 3) == "\"\"\"") return false;
  }
  return code.find('#') == std::string_view::npos || !comments_of(code).any;
}

bool ends_in_comment(std::string_view code) {
  return code.find('#') != std::string_view::npos && comments_of(code).open_at_end;
}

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
  if (outside && ends_in_comment(call.code)) {
    const std::string code = std::string(call.code) + "\n";
    RuntimeCall ended = call;
    ended.code = code;
    emit_expr(out, ended);
  } else {
    emit_expr(out, call);
  }
  close_field(out, outside);
}

}  // namespace quarn
