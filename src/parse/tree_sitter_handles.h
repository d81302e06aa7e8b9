#pragma once

#include <memory>

#include <tree_sitter/api.h>

#include "error/result.h"

namespace quarn {

struct ParserDeleter {
  void operator()(TSParser* parser) const { ts_parser_delete(parser); }
};
struct TreeDeleter {
  void operator()(TSTree* tree) const { ts_tree_delete(tree); }
};

// Owning handles: every parser and tree is released by the scope that made it.
using ParserHandle = std::unique_ptr<TSParser, ParserDeleter>;
using TreeHandle = std::unique_ptr<TSTree, TreeDeleter>;

// A new parser with the statically linked Python grammar installed. Failing to install
// it is an internal fault, not a template error.
Result<ParserHandle> make_python_parser();

}  // namespace quarn
