# The compiler and tree-sitter, built as a project of their own in compiler/ under the
# module's build folder, and linked from there. pip builds the package in a new isolated
# environment each time, and scikit-build-core then clears the module's CMake cache and
# its CMakeFiles/, every object file with it; compiler/ is left alone, so a repeat install
# of an unchanged checkout compiles the binding and nothing else. The static libraries
# are written to the module's folder itself, where the tests and the benchmark look.
include(ExternalProject)
include(ImportedCompiler)
if(POLICY CMP0225)
  cmake_policy(SET CMP0225 NEW)  # nothing is installed from the sub-build
endif()
if(QUARN_BUILD_TESTS OR QUARN_BUILD_FUZZ OR QUARN_BUILD_BENCH OR QUARN_COMPILER_FROM)
  message(FATAL_ERROR "QUARN_COMPILER_SUB_BUILD serves the package's module alone: "
                      "configure the tests, fuzzing and the benchmark without it.")
endif()

set(_libraries quarn_compiler tree_sitter_runtime tree_sitter_python_grammar)
list(TRANSFORM _libraries PREPEND "${CMAKE_BINARY_DIR}/lib" OUTPUT_VARIABLE _archives)
list(TRANSFORM _archives APPEND ".a")
ExternalProject_Add(quarn_compiler_sub_build
  SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}"
  BINARY_DIR "${CMAKE_BINARY_DIR}/compiler"
  PREFIX "${CMAKE_BINARY_DIR}/compiler-steps"
  CMAKE_ARGS
    "-DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}"
    "-DCMAKE_C_COMPILER=${CMAKE_C_COMPILER}"
    "-DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}"
    # The build tool of an earlier isolated environment may be gone.
    "-DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM}"
    "-DCMAKE_ARCHIVE_OUTPUT_DIRECTORY=${CMAKE_BINARY_DIR}"
    "-DPython_EXECUTABLE=${Python_EXECUTABLE}"
    "-DQUARN_DEPS_CACHE=${QUARN_DEPS_CACHE}"
    "-DQUARN_SANITIZE=${QUARN_SANITIZE}"
    "-DQUARN_WARNINGS_AS_ERRORS=${QUARN_WARNINGS_AS_ERRORS}"
    -DQUARN_BUILD_MODULE=OFF -DQUARN_BUILD_TESTS=OFF
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${_archives}
  USES_TERMINAL_CONFIGURE ON
  USES_TERMINAL_BUILD ON
  INSTALL_COMMAND "")

quarn_import_compiler("${CMAKE_BINARY_DIR}")
foreach(_library IN LISTS _libraries)
  add_dependencies(${_library} quarn_compiler_sub_build)
endforeach()
