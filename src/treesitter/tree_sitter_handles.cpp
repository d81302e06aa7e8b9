/*
 * Creates and destroys the tree-sitter parser and its trees, running each tree-sitter call inside
 * the parser's TreeSitterMemory so that a failed allocation comes back as an error value.
 * make_python_parser installs the allocator before calling ts_parser_new, parse hands the text to
 * tree-sitter through read_text, and each tree's deleter points back at the same memory. A tree
 * must therefore be destroyed before the parser that owns that memory.
 */
#include "treesitter/tree_sitter_handles.h"

#include <cstdint>

extern "C" const TSLanguage* tree_sitter_python(void);

namespace quarn {

namespace {

// Hands tree-sitter the text from the requested offset to its end.
const char* read_text(void* payload, uint32_t byte_index, TSPoint, uint32_t* bytes_read) {
  // The payload is the address of parse's own string_view parameter, which stays alive for the
  // whole parse call that reads it.
  const std::string_view text = *static_cast<const std::string_view*>(payload);
  if (byte_index >= text.size()) {
    *bytes_read = 0;
    return "";
  }
  *bytes_read = static_cast<uint32_t>(text.size() - byte_index);
  return text.data() + byte_index;
}

}  // namespace

void TreeDeleter::operator()(TSTree* tree) const {
  // A delete that runs out of memory exhausts the memory, which then frees the rest.
  (void)memory->run([tree] {
    ts_tree_delete(tree);
    return Ok{};
  });
}

PythonParser::~PythonParser() {
  if (!parser_) return;
  (void)memory_.run([this] {
    ts_parser_delete(parser_);
    return Ok{};
  });
}

Result<TreeHandle> PythonParser::parse(std::string_view text, const TSParseOptions& options) {
  TSInput input{};
  input.payload = &text;
  input.read = read_text;
  input.encoding = TSInputEncodingUTF8;
  return memory_.run([&] {
    TreeHandle tree(ts_parser_parse_with_options(parser_, nullptr, input, options),
                    TreeDeleter{&memory_});
    if (!tree) ts_parser_reset(parser_);
    return tree;
  });
}

Result<ParserHandle> make_python_parser() {
  install_tree_sitter_allocator();
  ParserHandle parser(new PythonParser());
  Result<bool> installed = parser->memory_.run([&parser] {
    parser->parser_ = ts_parser_new();
    const TSLanguage* language = tree_sitter_python();
    const bool set = language && ts_parser_set_language(parser->parser_, language);
    ts_language_delete(language);
    return set;
  });
  if (!installed) return installed.take_error();
  if (!installed.value()) {
    return CompileError::internal("tree-sitter-python grammar is statically linked");
  }
  return parser;
}

}  // namespace quarn
