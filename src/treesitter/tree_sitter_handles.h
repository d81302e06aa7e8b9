#pragma once

#include <memory>
#include <string_view>

#include <tree_sitter/api.h>

#include "error/result.h"
#include "treesitter/tree_sitter_memory.h"

namespace quarn {

// Deletes a tree in the memory of the parser that made it; a tree of an exhausted
// memory is left to that memory.
struct TreeDeleter {
  TreeSitterMemory* memory = nullptr;
  void operator()(TSTree* tree) const;
};

// Owning handle: every tree is released by the scope that made it, before its parser.
using TreeHandle = std::unique_ptr<TSTree, TreeDeleter>;

// A parser with the statically linked Python grammar installed, and the memory of
// everything it allocates. Every call that may allocate inside tree-sitter goes
// through its memory, so running out of memory there is an error value (error/result.h).
class PythonParser {
 public:
  ~PythonParser();
  PythonParser(const PythonParser&) = delete;
  PythonParser& operator=(const PythonParser&) = delete;

  // The tree of `text`, or none when `options` stopped the parse; a stopped parse is
  // reset, so the next one starts anew.
  Result<TreeHandle> parse(std::string_view text, const TSParseOptions& options);

  // For the settings that allocate nothing, such as the logger.
  TSParser* get() const { return parser_; }
  TreeSitterMemory& memory() { return memory_; }

 private:
  friend Result<std::unique_ptr<PythonParser>> make_python_parser();
  PythonParser() = default;

  TreeSitterMemory memory_;
  TSParser* parser_ = nullptr;
};

using ParserHandle = std::unique_ptr<PythonParser>;

// Owns a tree cursor, made and used inside its parser's memory; the tree it walks must
// outlive it.
class CursorHandle {
 public:
  explicit CursorHandle(TSNode node) : cursor_(ts_tree_cursor_new(node)) {}
  ~CursorHandle() { ts_tree_cursor_delete(&cursor_); }
  CursorHandle(const CursorHandle&) = delete;
  CursorHandle& operator=(const CursorHandle&) = delete;
  TSTreeCursor* get() { return &cursor_; }

 private:
  TSTreeCursor cursor_;
};

// A new parser. Failing to install the grammar is an internal fault, not a template
// error.
Result<ParserHandle> make_python_parser();

}  // namespace quarn
