#pragma once

#include <Python.h>

#include <optional>
#include <string>
#include <string_view>

namespace quarn {

// The arguments of transpile and transpile_file, as UTF-8 views into the str objects
// the caller passed (valid for the duration of the call), and the file stem of the
// filename in the NFKC form that Python reads names in, which names the root component.
struct TranspileArguments {
  std::string_view source;
  std::optional<std::string_view> filename;
  std::optional<std::string> stem;
  bool color = false;
};

// Parses (source, filename=None, *, color=False) from a fast call with keywords. On
// failure a Python exception is set and the result is empty.
std::optional<TranspileArguments> parse_transpile_arguments(const char* function_name,
                                                            PyObject* const* args,
                                                            Py_ssize_t nargs,
                                                            PyObject* kwnames);

// Puts `text` into NFKC form, as Python does with the names it reads, so that a name
// made from it is the name the module binds. ASCII text is its own form. On failure a
// Python exception is set and false returned.
bool normalize_as_name(std::string& text);

}  // namespace quarn
