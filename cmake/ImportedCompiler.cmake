# quarn_import_compiler(<folder>): the compiler and tree-sitter libraries that another
# build leaves in <folder>, as imported targets under the names this project builds them
# by, so that what links them reads the same either way.
function(quarn_import_compiler folder)
  foreach(library quarn_compiler tree_sitter_runtime tree_sitter_python_grammar)
    add_library(${library} STATIC IMPORTED GLOBAL)
    set_target_properties(${library} PROPERTIES IMPORTED_LOCATION "${folder}/lib${library}.a")
  endforeach()
  set_target_properties(quarn_compiler PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_SOURCE_DIR}/src"
    INTERFACE_COMPILE_FEATURES cxx_std_20
    INTERFACE_LINK_LIBRARIES "tree_sitter_runtime;tree_sitter_python_grammar")
endfunction()
