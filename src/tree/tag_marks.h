#pragma once

#include <string_view>

namespace quarn {

// The marks of component tags, slot tags and spreads as a template writes them. The
// scanner looks for them; the generator counts by their lengths inside the spans the
// scanner kept. A slot's prefix begins with the component's, so a test for both looks
// for the slot's first.
constexpr std::string_view kSlotOpenPrefix = "<{...";
constexpr std::string_view kSlotClosePrefix = "</{...";
constexpr std::string_view kDynamicOpenPrefix = "<{";
constexpr std::string_view kDynamicClosePrefix = "</{";
constexpr std::string_view kDynamicTagEnd = "}>";
constexpr std::string_view kClosingTagStart = "</";
constexpr std::string_view kSpreadOpen = "{**";
constexpr std::string_view kSlotMarkerOpen = "{...";

}  // namespace quarn
