/*
 * Binds the source, filename and color arguments of a vectorcall-style Python call and checks
 * their types with the interpreter's own error wording. It yields views of their UTF-8 text and a
 * root-component stem normalized as Python normalizes identifiers. bind_arguments,
 * normalize_as_name and parse_transpile_arguments leave a Python exception set whenever they
 * return false or nothing, so the caller only has to hand the error back to the interpreter.
 */
#include "entry/python_args.h"

#include <algorithm>
#include <array>

#include "driver/file_stem.h"
#include "entry/python_ref.h"

namespace quarn {

namespace {

// The enumerators index both `bound` and parameter_names, and ParameterCount (three) sizes them.
enum Parameter : Py_ssize_t { Source, Filename, Color, ParameterCount };
constexpr std::array<const char*, ParameterCount> parameter_names = {"source", "filename",
                                                                     "color"};
// Only source and filename may come by position, so color is keyword-only.
constexpr Py_ssize_t max_positional = 2;

std::optional<Parameter> parameter_named(PyObject* keyword) {
  for (Py_ssize_t i = 0; i < ParameterCount; ++i) {
    if (PyUnicode_CompareWithASCIIString(keyword, parameter_names[i]) == 0) {
      return static_cast<Parameter>(i);
    }
  }
  return std::nullopt;
}

void raise_cast_error(const char* parameter, PyObject* object, const char* target) {
  PyRef type_name = PyRef::steal(
      PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), "__name__"));
  // A failed attribute lookup leaves its own exception set in place of the TypeError.
  if (!type_name) return;
  PyErr_Format(PyExc_TypeError, "argument '%s': '%U' object cannot be cast as '%s'", parameter,
               type_name.get(), target);
}

// NumPy's boolean scalars are accepted by their truth value; nothing else but bool is.
bool is_numpy_bool(PyObject* object) {
  PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(object));
  PyRef module = PyRef::steal(PyObject_GetAttrString(type, "__module__"));
  PyRef name = PyRef::steal(PyObject_GetAttrString(type, "__name__"));
  if (!module || !name) {
    PyErr_Clear();
    return false;
  }
  // Attributes that are not str count as not NumPy's, and no exception is raised.
  if (!PyUnicode_Check(module.get()) || !PyUnicode_Check(name.get())) return false;
  return PyUnicode_CompareWithASCIIString(module.get(), "numpy") == 0 &&
         (PyUnicode_CompareWithASCIIString(name.get(), "bool") == 0 ||
          PyUnicode_CompareWithASCIIString(name.get(), "bool_") == 0);
}

// The view points into the UTF-8 buffer that the str object caches, so it lives only as long as
// that object. A str that cannot be encoded, such as one holding a lone surrogate, gives nothing
// and leaves the exception set.
std::optional<std::string_view> utf8_view(PyObject* text) {
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(text, &size);
  if (!data) return std::nullopt;
  return std::string_view(data, static_cast<size_t>(size));
}

// Places positional and keyword arguments into their parameters, with the
// interpreter's own wording for every misuse.
bool bind_arguments(const char* function_name, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames, std::array<PyObject*, ParameterCount>& bound) {
  if (nargs > max_positional) {
    PyErr_Format(PyExc_TypeError,
                 "%s() takes from 1 to 2 positional arguments but %zd were given",
                 function_name, nargs);
    return false;
  }
  // `bound` starts all null, so a slot still null after this loop and the keyword loop is a
  // parameter nobody passed.
  for (Py_ssize_t i = 0; i < nargs; ++i) bound[i] = args[i];

  const Py_ssize_t keyword_count = kwnames ? PyTuple_Size(kwnames) : 0;
  for (Py_ssize_t i = 0; i < keyword_count; ++i) {
    PyObject* keyword = PyTuple_GetItem(kwnames, i);
    if (!keyword) return false;
    const std::optional<Parameter> parameter = parameter_named(keyword);
    if (!parameter) {
      PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'",
                   function_name, keyword);
      return false;
    }
    // This catches a keyword that repeats a parameter already given by position, such as filename
    // passed twice.
    if (bound[*parameter]) {
      PyErr_Format(PyExc_TypeError, "%s() got multiple values for argument '%s'",
                   function_name, parameter_names[*parameter]);
      return false;
    }
    // In a vectorcall the keyword values follow the positional ones in args: for f(s, "a.html",
    // color=True), nargs is 2, kwnames is ("color",) and the value is args[2].
    bound[*parameter] = args[nargs + i];
  }

  if (!bound[Source]) {
    PyErr_Format(PyExc_TypeError, "%s() missing 1 required positional argument: 'source'",
                 function_name);
    return false;
  }
  return true;
}

}  // namespace

bool normalize_as_name(std::string& text) {
  const auto is_ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  // NFKC leaves ASCII unchanged, so a pure-ASCII stem skips importing unicodedata.
  if (std::all_of(text.begin(), text.end(), is_ascii)) return true;
  PyRef unicodedata = PyRef::steal(PyImport_ImportModule("unicodedata"));
  if (!unicodedata) return false;
  PyRef original =
      PyRef::steal(PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size())));
  if (!original) return false;
  PyRef normalized = PyRef::steal(
      PyObject_CallMethod(unicodedata.get(), "normalize", "sO", "NFKC", original.get()));
  if (!normalized) return false;
  const std::optional<std::string_view> form = utf8_view(normalized.get());
  if (!form) return false;
  // The copy is taken before `normalized` is released, because `form` points into its buffer.
  text.assign(*form);
  return true;
}

std::optional<TranspileArguments> parse_transpile_arguments(const char* function_name,
                                                            PyObject* const* args,
                                                            Py_ssize_t nargs,
                                                            PyObject* kwnames) {
  std::array<PyObject*, ParameterCount> bound{};
  if (!bind_arguments(function_name, args, nargs, kwnames, bound)) return std::nullopt;

  TranspileArguments arguments;
  if (!PyUnicode_Check(bound[Source])) {
    raise_cast_error("source", bound[Source], "str");
    return std::nullopt;
  }
  std::optional<std::string_view> source = utf8_view(bound[Source]);
  if (!source) return std::nullopt;
  arguments.source = *source;

  PyObject* filename = bound[Filename];
  // An explicit None is treated like an omitted filename, giving no display name and no stem.
  if (filename && filename != Py_None) {
    if (!PyUnicode_Check(filename)) {
      raise_cast_error("filename", filename, "str");
      return std::nullopt;
    }
    arguments.filename = utf8_view(filename);
    if (!arguments.filename) return std::nullopt;
    // For "pages/card.html" the stem is "card".
    arguments.stem = file_stem(*arguments.filename);
    if (arguments.stem && !normalize_as_name(*arguments.stem)) return std::nullopt;
  }

  PyObject* color = bound[Color];
  // An omitted color keeps whatever default TranspileArguments carries.
  if (color) {
    if (PyBool_Check(color)) {
      arguments.color = color == Py_True;
    } else if (is_numpy_bool(color)) {
      // PyObject_IsTrue returns -1 with an exception set on failure, and that ends the parse.
      const int truth = PyObject_IsTrue(color);
      if (truth < 0) return std::nullopt;
      arguments.color = truth == 1;
    } else {
      raise_cast_error("color", color, "bool");
      return std::nullopt;
    }
  }
  return arguments;
}

}  // namespace quarn
