// The binding layer: the module `quarnhtml._native` and its two functions over the
// limited C API.
#include <Python.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>

#include "driver/compile.h"
#include "entry/python_args.h"
#include "entry/python_fault_hook.h"
#include "entry/python_ref.h"

namespace quarn {

namespace {

struct ModuleState {
  PyObject* internal_error;  // raised for internal faults; derives from BaseException
};

ModuleState* state_of(PyObject* module) {
  return static_cast<ModuleState*>(PyModule_GetState(module));
}

PyObject* raise_failure(PyObject* module, const TranspileFailure& failure) {
  if (failure.kind == TranspileFailure::Kind::OutOfMemory) return PyErr_NoMemory();
  PyRef text = PyRef::steal(
      PyUnicode_FromStringAndSize(failure.text.data(), static_cast<Py_ssize_t>(failure.text.size())));
  if (!text) return nullptr;
  PyObject* type = failure.kind == TranspileFailure::Kind::ValueError
                       ? PyExc_ValueError
                       : state_of(module)->internal_error;
  PyErr_SetObject(type, text.get());
  return nullptr;
}

PyObject* to_str(const std::string& text) {
  return PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
}

// The root name as the module binds it: upper-casing the first letter of an NFKC stem
// can leave a sequence that NFKC composes again (a few Greek letters do), and Python
// binds the composed form of the name the module writes.
PyRef bound_name(std::string name) {
  if (!normalize_as_name(name)) return PyRef();
  return PyRef::steal(to_str(name));
}

// Runs one compilation for either function; on success hands the generator's result on.
template <class Convert>
PyObject* run_transpile(const char* name, PyObject* module, PyObject* const* args,
                        Py_ssize_t nargs, PyObject* kwnames, Convert convert) {
  const std::optional<TranspileArguments> arguments =
      parse_transpile_arguments(name, args, nargs, kwnames);
  if (!arguments) return nullptr;
  if (const std::optional<TranspileFailure> fault = fault_hook(arguments->source)) {
    return raise_failure(module, *fault);
  }
  Result<GenerateResult, TranspileFailure> result =
      compile_or_error_text(arguments->source, arguments->filename, arguments->stem, arguments->color);
  if (!result) return raise_failure(module, result.error());
  return convert(result.value());
}

// Turns a C++ exception into the Python exception of the call, since none may unwind
// into the interpreter (the error channels are explained in error/result.h). By the time
// one reaches here every object of the call has been released on the way out, so only
// the exception is left. The handlers allocate nothing of their own.
template <class Call>
PyObject* raising_exceptions_in_python(PyObject* module, Call call) noexcept {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    return PyErr_NoMemory();
  } catch (const std::length_error&) {
    return PyErr_NoMemory();
  } catch (const std::exception& fault) {
    PyErr_Format(state_of(module)->internal_error, "internal fault in quarnhtml: %s",
                 fault.what());
  } catch (...) {
    PyErr_SetString(state_of(module)->internal_error,
                    "internal fault in quarnhtml: an unknown exception");
  }
  return nullptr;
}

PyObject* transpile(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                    PyObject* kwnames) {
  return raising_exceptions_in_python(module, [&] {
    return run_transpile("transpile", module, args, nargs, kwnames,
                         [](const GenerateResult& generated) { return to_str(generated.code); });
  });
}

PyObject* transpile_file(PyObject* module, PyObject* const* args, Py_ssize_t nargs,
                         PyObject* kwnames) {
  return raising_exceptions_in_python(module, [&] {
    return run_transpile("transpile_file", module, args, nargs, kwnames,
                         [](const GenerateResult& generated) -> PyObject* {
                           PyRef code = PyRef::steal(to_str(generated.code));
                           if (!code) return nullptr;
                           PyRef name = generated.component_name
                                            ? bound_name(*generated.component_name)
                                            : PyRef::borrow(Py_None);
                           if (!name) return nullptr;
                           return PyTuple_Pack(2, code.get(), name.get());
                         });
  });
}

template <class Function>
PyCFunction as_cfunction(Function function) {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(function));
}

PyMethodDef module_functions[] = {
    {"transpile", as_cfunction(transpile), METH_FASTCALL | METH_KEYWORDS,
     "transpile(source, filename=None, *, color=False)\n--\n\n"},
    {"transpile_file", as_cfunction(transpile_file), METH_FASTCALL | METH_KEYWORDS,
     "transpile_file(source, filename=None, *, color=False)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

int traverse_module(PyObject* module, visitproc visit, void* arg) {
  Py_VISIT(state_of(module)->internal_error);
  return 0;
}

int clear_module(PyObject* module) {
  Py_CLEAR(state_of(module)->internal_error);
  return 0;
}

// The interpreter that holds the module, or kNoInterpreter, and the module it holds.
// The module is made without multi-phase init, and one interpreter of a process may
// hold it at a time; the interpreter calls the init entry again on a re-import, which
// must then find the module it made. These are the only process-wide values of the
// extension: the claim ends when the module that holds it is freed, which its
// interpreter does at the latest as it ends.
constexpr int64_t kNoInterpreter = -1;
std::atomic<int64_t> claiming_interpreter{kNoInterpreter};
PyObject* claimed_module = nullptr;  // borrowed: the claim ends before the module goes

// A module is made only under the claim, one at a time, so freeing it ends the claim.
void free_module(void* module) {
  clear_module(static_cast<PyObject*>(module));
  claimed_module = nullptr;
  claiming_interpreter.store(kNoInterpreter);
}

PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT,
    "quarnhtml._native",
    "",
    sizeof(ModuleState),
    module_functions,
    nullptr,
    traverse_module,
    clear_module,
    free_module,
};

bool fill_module(PyObject* module) {
  ModuleState* state = state_of(module);
  state->internal_error =
      PyErr_NewException("quarnhtml._native.InternalError", PyExc_BaseException, nullptr);
  if (!state->internal_error) return false;

  PyRef names = PyRef::steal(PyList_New(0));
  if (!names) return false;
  for (const PyMethodDef* function = module_functions; function->ml_name; ++function) {
    PyRef name = PyRef::steal(PyUnicode_FromString(function->ml_name));
    if (!name || PyList_Append(names.get(), name.get()) < 0) return false;
  }
  return PyModule_AddObjectRef(module, "__all__", names.get()) == 0;
}

PyObject* init_module() {
  const int64_t interpreter = PyInterpreterState_GetID(PyInterpreterState_Get());
  if (interpreter < 0) return nullptr;
  int64_t holder = kNoInterpreter;
  if (!claiming_interpreter.compare_exchange_strong(holder, interpreter)) {
    if (holder == interpreter && claimed_module) return Py_NewRef(claimed_module);
    PyErr_SetString(PyExc_ImportError,
                    "quarnhtml._native serves one interpreter of a process at a time, and "
                    "another one holds it");
    return nullptr;
  }
  PyRef module = PyRef::steal(PyModule_Create(&module_definition));
  if (!module) {
    claiming_interpreter.store(kNoInterpreter);
    return nullptr;
  }
  // A module that fails to fill ends the claim as it is freed.
  if (!fill_module(module.get())) return nullptr;
  claimed_module = module.get();
  return module.release();
}

}  // namespace

}  // namespace quarn

PyMODINIT_FUNC PyInit__native(void) { return quarn::init_module(); }
