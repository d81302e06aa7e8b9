# The compiler and tree-sitter libraries of an earlier build (the one `pip install .`
# leaves under build/), linked as they are: the C++ tests, the module of the fault hook
# and the benchmark's helpers then compile only their own sources. The earlier build
# must be of this checkout.
include(ImportedCompiler)
if((QUARN_BUILD_MODULE AND NOT QUARN_FAULT_HOOK) OR QUARN_BUILD_FUZZ OR QUARN_SANITIZE)
  message(FATAL_ERROR "QUARN_COMPILER_FROM serves the tests and the benchmark only: "
                      "configure it with QUARN_BUILD_MODULE=OFF (or QUARN_FAULT_HOOK=ON), "
                      "without fuzzing or sanitizers.")
endif()

set(_from "${QUARN_COMPILER_FROM}")
# The package's build keeps tree-sitter's sources in the folder of its compiler build.
file(GLOB _runtime_include
  "${_from}/_deps/tree-sitter-*/tree_sitter/core/lib/include"
  "${_from}/compiler/_deps/tree-sitter-*/tree_sitter/core/lib/include")
foreach(_library quarn_compiler tree_sitter_runtime tree_sitter_python_grammar)
  if(NOT EXISTS "${_from}/lib${_library}.a")
    message(FATAL_ERROR "${_from} holds no lib${_library}.a: build the package there first.")
  endif()
endforeach()
if(NOT _runtime_include)
  message(FATAL_ERROR "${_from} holds no tree-sitter headers: build the package there first.")
endif()

quarn_import_compiler("${_from}")
set_target_properties(tree_sitter_runtime PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_runtime_include}")
