#include "parse/build/tree_builder.h"

#include <string_view>

#include "parse/tokenize/tokenizer.h"
#include "parse/build/decorated_blocks.h"
#include "parse/build/node_dispatch.h"
#include "parse/build/python_nul.h"
#include "parse/build/tree_builder_state.h"

namespace quarn {

// The tokens are read as they are made. When the build stops early, the rest is still
// tokenized, since a tokenizer error anywhere is the one to report.
Result<ParsedTemplate> parse_template(std::string_view source) {
  TreeBuilder builder(TokenStream::open(source));
  Result<NodeList> nodes = build_nodes(builder);
  if (Status tokenized = builder.tokens.finish(); !tokenized) return tokenized.take_error();
  if (!nodes) return nodes.take_error();
  if (builder.made_decorator) mark_decorated_blocks(nodes.value());
  if (Status code = check_python_nul(nodes.value(), source); !code) return code.take_error();
  return ParsedTemplate{nodes.take_value(), builder.tokens.saw_separator(),
                        builder.tokens.take_statement_names()};
}

}  // namespace quarn
