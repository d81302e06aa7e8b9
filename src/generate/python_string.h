#pragma once

#include <string>
#include <string_view>

#include "generate/output.h"

namespace quarn {

// A text made fit to stand between double quotes in Python: backslashes, double
// quotes, line feeds and tabs become escapes, and so do the carriage returns and NUL
// characters that a Python source line cannot hold.
std::string python_string_escape(std::string_view text);

// Writes template text into a triple-quoted literal so that the literal's value is the
// text: backslashes, carriage returns and NUL characters become escapes, and a double
// quote that would close the literal early is escaped. Inside an f-string braces are
// doubled; for an attribute value a double quote becomes "&quot;".
void write_literal_text(Output& out, std::string_view text, bool in_fstring,
                        bool quote_as_entity);

// Escapes a double quote at the end of the current line, which would otherwise run
// into the closing quotes of the literal.
void escape_closing_quote(Output& out);

}  // namespace quarn
