#include "generate/root_name.h"

#include "text/python_identifier.h"
#include "text/unicode.h"
#include "text/unicode_case.h"
#include "text/utf8.h"

namespace quarn {

namespace {

constexpr std::string_view kDefaultName = "Render";

// Characters a generated name may hold: ASCII letters, digits and '_', and letters
// beyond ASCII. Other digits and symbols are left out even where Python would take
// some of them, so a name built from these characters is always accepted.
bool is_name_char(char32_t c) {
  if (c < 0x80) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= U'0' && c <= U'9') || c == U'_';
  }
  return is_alphabetic(c) && !is_numeric(c);
}

bool is_usable_name(std::string_view name) {
  if (!is_python_identifier(name)) return false;
  size_t length = 0;
  for (size_t i = 0; i < name.size(); i += length) {
    if (!is_name_char(decode_utf8(name, i, length))) return false;
  }
  return true;
}

// Joins the capitalized pieces of `stem` between the characters for which `separates`
// holds.
template <class Separates>
std::string join_capitalized(std::string_view stem, Separates separates) {
  std::string name;
  size_t piece_start = 0;
  size_t length = 0;
  for (size_t i = 0; i <= stem.size(); i += length) {
    length = 1;
    const bool at_end = i == stem.size();
    if (!at_end) {
      if (!separates(decode_utf8(stem, i, length))) continue;
    }
    name += capitalize(stem.substr(piece_start, i - piece_start));
    piece_start = i + (at_end ? 0 : length);
  }
  return name;
}

}  // namespace

std::string capitalize(std::string_view piece) {
  if (piece.empty()) return {};
  size_t length = 0;
  const char32_t first = decode_utf8(piece, 0, length);
  std::string result;
  result.reserve(piece.size() + 4);
  for (const char32_t c : to_upper_full(first)) append_utf8(result, c);
  result.append(piece.substr(length));
  return result;
}

std::string root_component_name(const std::optional<std::string>& stem) {
  if (!stem) return std::string(kDefaultName);
  std::string name = join_capitalized(*stem, [](char32_t c) { return c == U'_'; });
  if (is_usable_name(name)) return name;
  // "my-card" gives "MyCard": every character a name cannot hold separates pieces.
  name = join_capitalized(*stem, [](char32_t c) { return c == U'_' || !is_name_char(c); });
  if (!is_usable_name(name)) name.insert(0, kDefaultName);
  return name;
}

}  // namespace quarn
