#include "treesitter/tree_sitter_memory.h"

#include <cstdlib>
#include <utility>
#include <limits>

#include <tree_sitter/api.h>

namespace quarn {

namespace {

// tree-sitter's allocator takes no context, so the memory that receives its blocks is
// found here. It is set only while a TreeSitterMemory::run call lasts, and every
// compile runs on the thread that calls it. The initial-exec model puts the extension's
// thread-local block, with the C++ runtime's state that it links, among the blocks a
// thread is given as it starts: a block made later, at a thread's first call, would come
// from malloc, and the loader ends the process when that fails.
[[gnu::tls_model("initial-exec")]] thread_local TreeSitterMemory* receiving_memory = nullptr;

constexpr size_t kHeader = sizeof(TreeSitterBlock);

TreeSitterBlock* header_of(void* block) {
  return reinterpret_cast<TreeSitterBlock*>(static_cast<char*>(block) - kHeader);
}

void* body_of(TreeSitterBlock* header) { return reinterpret_cast<char*>(header) + kHeader; }

void unlink(TreeSitterBlock* header) {
  if (!header->previous) return;
  header->previous->next = header->next;
  header->next->previous = header->previous;
}

// Points the neighbours of a block that moved to its new place.
void relink(TreeSitterBlock* header) {
  if (!header->previous) return;
  header->previous->next = header;
  header->next->previous = header;
}

size_t with_header(size_t size) {
  if (size > std::numeric_limits<size_t>::max() - kHeader) throw TreeSitterOutOfMemory{};
  return size + kHeader;
}

}  // namespace

// The four functions tree-sitter allocates with.
struct TreeSitterAllocator {
  static void* adopt(void* raw) {
    if (!raw) throw TreeSitterOutOfMemory{};
    auto* header = static_cast<TreeSitterBlock*>(raw);
    if (TreeSitterMemory* memory = receiving_memory) {
      TreeSitterBlock& head = memory->blocks_;
      header->previous = &head;
      header->next = head.next;
      head.next->previous = header;
      head.next = header;
    } else {
      header->previous = nullptr;
      header->next = nullptr;
    }
    return body_of(header);
  }

  static void* allocate(size_t size) { return adopt(std::malloc(with_header(size))); }

  static void* allocate_zeroed(size_t count, size_t size) {
    if (size != 0 && count > std::numeric_limits<size_t>::max() / size) {
      throw TreeSitterOutOfMemory{};
    }
    return adopt(std::calloc(1, with_header(count * size)));
  }

  // A block keeps the list it was allocated into; a failed move leaves it where it was.
  static void* reallocate(void* block, size_t size) {
    if (!block) return allocate(size);
    auto* moved = static_cast<TreeSitterBlock*>(std::realloc(header_of(block), with_header(size)));
    if (!moved) throw TreeSitterOutOfMemory{};
    relink(moved);
    return body_of(moved);
  }

  static void release(void* block) {
    if (!block) return;
    TreeSitterBlock* header = header_of(block);
    unlink(header);
    std::free(header);
  }
};

void install_tree_sitter_allocator() {
  ts_set_allocator(TreeSitterAllocator::allocate, TreeSitterAllocator::allocate_zeroed,
                   TreeSitterAllocator::reallocate, TreeSitterAllocator::release);
}

TreeSitterMemory::TreeSitterMemory() {
  blocks_.previous = &blocks_;
  blocks_.next = &blocks_;
}

TreeSitterMemory::~TreeSitterMemory() {
  // After a failed allocation, what the abandoned parser held; otherwise nothing.
  while (blocks_.next != &blocks_) {
    TreeSitterBlock* header = blocks_.next;
    unlink(header);
    std::free(header);
  }
}

TreeSitterMemory::Receiving::Receiving(TreeSitterMemory& memory)
    : previous_(std::exchange(receiving_memory, &memory)) {}

TreeSitterMemory::Receiving::~Receiving() { receiving_memory = previous_; }

}  // namespace quarn
