/*
 * Cuts a display file name into '/'-separated components and keeps the last one without its final
 * extension, giving none where no file name remains.
 */
#include "driver/file_stem.h"

#include <vector>

namespace quarn {

namespace {

// The path's components in order, with repeated separators collapsed and every "."
// dropped except a leading one.
std::vector<std::string_view> path_components(std::string_view path) {
  std::vector<std::string_view> components;
  if (!path.empty() && path.front() == '/') components.emplace_back("/");
  size_t start = 0;
  while (start < path.size()) {
    size_t stop = path.find('/', start);
    if (stop == std::string_view::npos) stop = path.size();
    const std::string_view component = path.substr(start, stop - start);
    const bool leading = start == 0;
    // Empty pieces from repeated or trailing slashes are dropped, so "a//b/./c.html" gives a, b,
    // c.html, while "./x" keeps its leading ".".
    if (!component.empty() && (component != "." || leading)) components.push_back(component);
    start = stop + 1;
  }
  return components;
}

}  // namespace

std::optional<std::string> file_stem(std::string_view filename) {
  const std::vector<std::string_view> components = path_components(filename);
  if (components.empty()) return std::nullopt;
  const std::string_view name = components.back();
  if (name == "/" || name == "." || name == "..") return std::nullopt;
  const size_t dot = name.rfind('.');
  // A name whose only dot leads is kept whole, so ".env" stays ".env", while "a.b.c" becomes
  // "a.b".
  if (dot == std::string_view::npos || dot == 0) return std::string(name);
  return std::string(name.substr(0, dot));
}

}  // namespace quarn
