#pragma once

#include <string_view>

#include "generate/gen_expr.h"
#include "generate/output.h"

namespace quarn {

// Whether a replacement field of a triple-quoted f-string can hold `code` on every Python
// the package supports: before 3.12 a field holds no backslash, not even in a string of
// its own, and no comment, and the literal ends at the first `"""`, wherever it stands.
bool fits_in_field(std::string_view code);

// Whether `code` ends inside a comment: written on its own, it then needs a line feed
// before what follows it.
bool ends_in_comment(std::string_view code);

// The markup writers write into a triple-quoted f-string. A field that can't hold its
// code closes the literal instead, and the code stands on its own as the argument of
// `"{}".format(...)`, which formats the value exactly as the field would, between the
// two halves: `f"""<p>""" + "{}".format(code) + f"""</p>"""`.
void open_field(Output& out, bool outside);
void close_field(Output& out, bool outside);

// Ends the triple-quoted f-string being written (no empty one after a field written
// outside it).
void end_literal(Output& out);

// A runtime call written as a field.
void write_call_field(Output& out, const RuntimeCall& call);

}  // namespace quarn
