#include "generate/python_string.h"

#include <array>

namespace quarn {

namespace {

// The escape of a byte that cannot stand as itself in a double-quoted literal, or
// empty.
std::string_view escape_of(char c) {
  switch (c) {
    case '\\': return "\\\\";
    case '"': return "\\\"";
    case '\n': return "\\n";
    case '\t': return "\\t";
    case '\r': return "\\r";
    case '\0': return "\\x00";
    default: return {};
  }
}

// The bytes that literal text may need rewritten, for a plain string (first table) and
// an f-string, which also doubles its braces.
struct LookTable {
  std::array<bool, 256> plain{};
  std::array<bool, 256> fstring{};
};

constexpr LookTable make_look_table() {
  LookTable table;
  for (const unsigned char c : {'\\', '\r', '\0', '"'}) {
    table.plain[c] = true;
    table.fstring[c] = true;
  }
  table.fstring['{'] = true;
  table.fstring['}'] = true;
  return table;
}

constexpr LookTable kLookTable = make_look_table();

}  // namespace

std::string python_string_escape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const std::string_view escape = escape_of(c);
    if (escape.empty()) {
      escaped.push_back(c);
    } else {
      escaped.append(escape);
    }
  }
  return escaped;
}

void write_literal_text(Output& out, std::string_view text, bool in_fstring,
                        bool quote_as_entity) {
  // The bytes that may need rewriting; runs of other bytes are written in one piece.
  const std::array<bool, 256>& looked_at = in_fstring ? kLookTable.fstring : kLookTable.plain;
  const auto needs_look = [&looked_at](char c) { return looked_at[static_cast<unsigned char>(c)]; };
  size_t plain_start = 0;
  int quotes_in_a_row = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t looked = i;
    while (i < text.size() && !needs_look(text[i])) ++i;
    if (i > looked) quotes_in_a_row = 0;
    if (i == text.size()) break;
    const char c = text[i];
    std::string_view replacement;
    switch (c) {
      case '\\': replacement = "\\\\"; break;
      case '\r': replacement = "\\r"; break;
      case '\0': replacement = "\\x00"; break;
      case '{': replacement = "{{"; break;
      case '}': replacement = "}}"; break;
      case '"':
        if (quote_as_entity) {
          replacement = "&quot;";
        } else if (quotes_in_a_row == 2) {
          // A third quote in a row would close the literal.
          replacement = "\\\"";
        }
        break;
      default: break;
    }
    quotes_in_a_row = c == '"' && replacement.empty() ? quotes_in_a_row + 1 : 0;
    if (replacement.empty()) continue;
    out.write_str(text.substr(plain_start, i - plain_start));
    out.write_str(replacement);
    plain_start = i + 1;
  }
  out.write_str(text.substr(plain_start));
}

void escape_closing_quote(Output& out) {
  const std::string_view line = out.current();
  if (!line.ends_with('"')) return;
  size_t backslashes = 0;
  while (backslashes + 1 < line.size() && line[line.size() - 2 - backslashes] == '\\') {
    ++backslashes;
  }
  if (backslashes % 2 == 1) return;
  out.truncate_current(line.size() - 1);
  out.write_str("\\\"");
}

}  // namespace quarn
