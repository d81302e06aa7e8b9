#pragma once

#include <cstdint>
#include <string_view>

#include "error/compile_error.h"
#include "error/result.h"
#include "parse/tokenize/tokenizer_state.h"

namespace quarn {

// The tests that tell a Python line, with the one parser of the tokenize call.

// The longest line that is read as Python. Tree-sitter's time and memory on one line
// grow far faster than the line, and no template needs a statement this long.
constexpr uint64_t kLongestPythonLine = uint64_t{1} << 20;

CompileError long_python_line_error(const Tokenizer& t, std::string_view rest);

// The parser is made when the first line needs a parse, so a template whose lines the
// textual tests settle never pays for one.
Status make_parser(Tokenizer& t);

// A line too long to parse is taken for Python when the textual tests leave it to the
// parser and it holds no tag.
Result<bool> is_python_statement(Tokenizer& t, std::string_view rest);

Result<bool> parses_as_statement(Tokenizer& t, std::string_view text,
                                 LineBindings* bindings = nullptr);
// Keeps what the reading of the statement line that starts at `line` and reads `rest`
// found of its names, at offsets from the line's start.
void keep_line_bindings(Tokenizer& t, uint64_t line, std::string_view rest);

enum class AnnotationReading { Python, Prose, Markup };

// How a Python statement that may be an annotation reads. A bare annotation of prose,
// like `Total: {total}`, is Python in the header only. One that goes on below is judged
// on its whole logical line, read ahead and given back; since the textual tests accept
// such a line unparsed, it is parsed here, and a line that is no Python is markup.
Result<AnnotationReading> read_annotation(Tokenizer& t, std::string_view rest);

// A line like `if (a and` opens a block when the logical line it begins ends with ':'.
// That line is read ahead and given back.
bool opens_block_below(Tokenizer& t, std::string_view rest);

}  // namespace quarn
