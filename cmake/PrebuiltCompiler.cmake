# The compiler and tree-sitter libraries of an earlier build (the one `pip install .`
# leaves under build/), linked as they are: the C++ tests, the module of the fault hook
# and the benchmark's helpers then compile only their own sources. The earlier build
# must be of this checkout.
if((QUARN_BUILD_MODULE AND NOT QUARN_FAULT_HOOK) OR QUARN_BUILD_FUZZ OR QUARN_SANITIZE)
  message(FATAL_ERROR "QUARN_COMPILER_FROM serves the tests and the benchmark only: "
                      "configure it with QUARN_BUILD_MODULE=OFF (or QUARN_FAULT_HOOK=ON), "
                      "without fuzzing or sanitizers.")
endif()

set(_from "${QUARN_COMPILER_FROM}")
file(GLOB _runtime_include "${_from}/_deps/tree-sitter-*/tree_sitter/core/lib/include")
foreach(_library quarn_compiler tree_sitter_runtime tree_sitter_python_grammar)
  if(NOT EXISTS "${_from}/lib${_library}.a")
    message(FATAL_ERROR "${_from} holds no lib${_library}.a: build the package there first.")
  endif()
  add_library(${_library} STATIC IMPORTED)
  set_target_properties(${_library} PROPERTIES IMPORTED_LOCATION "${_from}/lib${_library}.a")
endforeach()
if(NOT _runtime_include)
  message(FATAL_ERROR "${_from} holds no tree-sitter headers: build the package there first.")
endif()

set_target_properties(tree_sitter_runtime PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_runtime_include}")
set_target_properties(quarn_compiler PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR}/src"
  INTERFACE_COMPILE_FEATURES cxx_std_20
  INTERFACE_LINK_LIBRARIES "tree_sitter_runtime;tree_sitter_python_grammar")
