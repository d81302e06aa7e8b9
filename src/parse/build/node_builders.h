#pragma once

#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "parse/tokenize/token.h"
#include "tree/attribute.h"
#include "tree/node.h"

namespace quarn {

// Assembly of finished nodes from the parts that the readers collected. The readers
// recurse as deep as the template nests, so they keep only small parts in their frames
// and leave building the node records to these functions.

// Appends a node holding `payload`, built in the list's own storage.
template <class Payload>
Payload& append_node(NodeList& nodes, Payload&& payload) {
  using Kind = std::decay_t<Payload>;
  return nodes.emplace_back(std::forward<Payload>(payload)).template as<Kind>();
}

// The children of an opened tag and the span of the closing tag that ended them.
struct Children {
  NodeList nodes;
  Span close_span;
};

std::vector<Attribute> to_attributes(TokenAttributeList&& list);

// Without children the element or call is self-closing.
// Every part is taken by rvalue reference: its texts move into the node, and the
// callers hold no temporaries.
void append_element(NodeList& nodes, OpenTagToken&& tag, std::vector<Attribute>&& attributes,
                    std::optional<Children>&& children);
void append_component_call(NodeList& nodes, DynamicOpenTagToken&& tag,
                           std::vector<Attribute>&& attributes, std::optional<Children>&& children);
void append_default_slot(NodeList& nodes, const Span& span);
void append_slot_block(NodeList& nodes, SlotOpenToken&& tag, Children&& children);

void append_if(NodeList& nodes, BlockStartToken&& opener, NodeList&& body,
               std::vector<ElifBranch>&& elifs, std::optional<NodeList>&& else_body);
void add_elif(std::vector<ElifBranch>& elifs, BlockContinueToken&& branch, NodeList&& body);
// The header must hold " in ", which the caller has checked.
void append_for(NodeList& nodes, BlockStartToken&& opener, NodeList&& body, bool is_async);
void append_match(NodeList& nodes, BlockStartToken&& opener, std::vector<MatchCase>&& cases);
void add_case(std::vector<MatchCase>& cases, BlockContinueToken&& arm, NodeList&& body);
void append_while(NodeList& nodes, BlockStartToken&& opener, NodeList&& body);
void append_with(NodeList& nodes, BlockStartToken&& opener, NodeList&& body, bool is_async);
void append_try(NodeList& nodes, BlockStartToken&& opener, NodeList&& body,
                std::vector<ExceptHandler>&& handlers, std::optional<NodeList>&& else_body,
                std::optional<NodeList>&& finally_body);
void add_handler(std::vector<ExceptHandler>& handlers, BlockContinueToken&& branch,
                 NodeList&& body);
void append_python_block(NodeList& nodes, BlockStartToken&& opener, NodeList&& body,
                         bool is_class);

// Removes the blank texts at both ends of a child list.
void trim_edge_whitespace(NodeList& nodes);

}  // namespace quarn
