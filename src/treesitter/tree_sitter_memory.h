#pragma once

#include <cstddef>
#include <type_traits>

#include "error/result.h"

namespace quarn {

// Thrown by the allocator installed for tree-sitter when a block cannot be had, and
// caught by TreeSitterMemory::run around the tree-sitter call it unwinds out of: the
// out-of-memory channel of error/result.h.
struct TreeSitterOutOfMemory {};

// Installs the allocator that links every block tree-sitter allocates under a
// TreeSitterMemory into it and throws TreeSitterOutOfMemory when one cannot be had.
// Installed before the first parser is made and kept: a block must be freed by the
// allocator that made it.
void install_tree_sitter_allocator();

// Links of a block in the list of the memory it was allocated under; a block allocated
// under none has null links. The header keeps the block aligned as malloc's own are.
struct alignas(std::max_align_t) TreeSitterBlock {
  TreeSitterBlock* previous = nullptr;
  TreeSitterBlock* next = nullptr;
};

// The memory of one parser and the trees it makes. tree-sitter's C frames run no
// cleanup when an allocation fails inside them, so a parser left that way is never
// touched again: its memory is marked exhausted, every later call on it fails at
// once, and the blocks are freed here, without tree-sitter, when the memory goes.
class TreeSitterMemory {
 public:
  TreeSitterMemory();
  ~TreeSitterMemory();
  TreeSitterMemory(const TreeSitterMemory&) = delete;
  TreeSitterMemory& operator=(const TreeSitterMemory&) = delete;

  // Runs `call`, which calls into tree-sitter, with this memory receiving the blocks
  // it allocates; a failed allocation ends it as an out-of-memory error.
  template <class Call>
  Result<std::invoke_result_t<Call&>> run(Call call) {
    if (exhausted_) return CompileError::out_of_memory();
    const Receiving receiving(*this);
    try {
      return call();
    } catch (const TreeSitterOutOfMemory&) {
      exhausted_ = true;
      return CompileError::out_of_memory();
    }
  }

 private:
  // Makes a memory the one that receives tree-sitter's blocks for its lifetime, and
  // gives the role back to the one before it.
  class Receiving {
   public:
    explicit Receiving(TreeSitterMemory& memory);
    ~Receiving();
    Receiving(const Receiving&) = delete;
    Receiving& operator=(const Receiving&) = delete;

   private:
    TreeSitterMemory* previous_;
  };

  friend struct TreeSitterAllocator;

  TreeSitterBlock blocks_;  // the list's own head: an empty list links it to itself
  bool exhausted_ = false;
};

}  // namespace quarn
