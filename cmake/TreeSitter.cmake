# The tree-sitter C runtime and the Python grammar, built as static libraries from
# their registry source distributions.
include(FetchSdist)

set(_deps "${CMAKE_BINARY_DIR}/_deps")

quarn_fetch_sdist(tree-sitter 0.25.2 tree-sitter-0.25.2.tar.gz
  fe43c158555da46723b28b52e058ad444195afd1db3ca7720c59a254544e9c20 _runtime_archive)
quarn_fetch_sdist(tree-sitter-python 0.25.0 tree_sitter_python-0.25.0.tar.gz
  b13e090f725f5b9c86aa455a268553c65cadf325471ad5b65cd29cac8a1a68ac _grammar_archive)
# The 0.25.0 source distribution ships the generated parser but leaves out the
# grammar's hand-written external scanner (indentation, strings). The 0.23.6 one
# carries it, and both declare the same twelve external tokens in the same order.
quarn_fetch_sdist(tree-sitter-python 0.23.6 tree_sitter_python-0.23.6.tar.gz
  354bfa0a2f9217431764a631516f85173e9711af2c13dbd796a8815acfe505d9 _scanner_archive)

quarn_extract_sdist("${_runtime_archive}" "${_deps}" _runtime_dir)
quarn_extract_sdist("${_grammar_archive}" "${_deps}" _grammar_dir)
quarn_extract_sdist("${_scanner_archive}" "${_deps}" _scanner_dir)

set(_core "${_runtime_dir}/tree_sitter/core/lib")
add_library(tree_sitter_runtime STATIC "${_core}/src/lib.c")
target_include_directories(tree_sitter_runtime
  PUBLIC "${_core}/include"
  PRIVATE "${_core}/src" "${_core}/src/wasm")
set_target_properties(tree_sitter_runtime PROPERTIES
  C_STANDARD 11 POSITION_INDEPENDENT_CODE ON C_VISIBILITY_PRESET hidden)
target_compile_definitions(tree_sitter_runtime PRIVATE _POSIX_C_SOURCE=200112L _DEFAULT_SOURCE)
# The compiler's allocator for tree-sitter throws when memory runs out, and the parse
# call that started it catches; unwinding out of the C code needs its unwind tables.
target_compile_options(tree_sitter_runtime PRIVATE -fexceptions)

add_library(tree_sitter_python_grammar STATIC
  "${_grammar_dir}/src/parser.c" "${_scanner_dir}/src/scanner.c")
target_include_directories(tree_sitter_python_grammar PRIVATE "${_grammar_dir}/src")
set_target_properties(tree_sitter_python_grammar PROPERTIES
  C_STANDARD 11 POSITION_INDEPENDENT_CODE ON C_VISIBILITY_PRESET hidden)
# The external scanner allocates too, with the runtime's allocator for its arrays and,
# through the forced header, for its own state, so that it can run out of memory as
# the runtime does.
target_compile_definitions(tree_sitter_python_grammar PRIVATE TREE_SITTER_REUSE_ALLOCATOR)
target_compile_options(tree_sitter_python_grammar PRIVATE -fexceptions)
set_source_files_properties("${_scanner_dir}/src/scanner.c" PROPERTIES
  COMPILE_OPTIONS "-include;${CMAKE_CURRENT_LIST_DIR}/tree_sitter_scanner_alloc.h")
