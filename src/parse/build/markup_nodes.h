#pragma once

#include <optional>
#include <string>

#include "error/result.h"
#include "parse/build/node_builders.h"
#include "parse/build/tree_builder_state.h"

namespace quarn {

// The nodes that an opening tag at the cursor begins, read up to the matching closing
// tag and appended to `nodes`: an HTML element, a component call or a slot block.
Status parse_element(TreeBuilder& builder, NodeList& nodes);
Status parse_component_call(TreeBuilder& builder, NodeList& nodes);
Status parse_slot_open(TreeBuilder& builder, NodeList& nodes);
// `name = <markup>`: the assignment and the markup of its line; in the header, an
// annotated one declares a prop.
Status parse_markup_assignment(TreeBuilder& builder, NodeList& nodes);

// Children readers: read nodes into `children` up to the closing tag that matches the
// opener, byte for byte, and consume it. Closing tags that match nothing are dropped on
// the way.
Status parse_element_children(TreeBuilder& builder, std::string_view name, const Span& open_span,
                              Children& children);
Status parse_component_children(TreeBuilder& builder, std::string_view expression,
                                const Span& open_span, Children& children);
// A slot without a name is the default slot.
Status parse_slot_children(TreeBuilder& builder, const std::optional<std::string>& name,
                           const Span& open_span, Children& children);

}  // namespace quarn
