#include "generate/output.h"

namespace quarn {

uint64_t utf16_length(std::string_view text) {
  uint64_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Every byte but a continuation byte starts a character; a four-byte one is a pair.
    units += (byte & 0xC0) != 0x80;
    units += byte >= 0xF0;
  }
  return units;
}

void Output::append(std::string_view text) {
  text_.append(text);
  utf16_length_ += utf16_length(text);
}

void Output::write_str(std::string_view text) {
  if (skip == 0 && dedent == 0) {
    append(text);
    return;
  }
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t width = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string_view character = text.substr(i, width);
    i += character.size();
    if (skip > 0) {
      --skip;
    } else if (character == " " && pending > 0) {
      --pending;
    } else {
      pending = character == "\n" ? dedent : 0;
      append(character);
    }
  }
}

void Output::newline() {
  text_.push_back('\n');
  ++utf16_length_;
  current_start_ = text_.size();
}

void Output::truncate_current(size_t length) {
  const size_t stop = current_start_ + length;
  if (stop >= text_.size()) return;
  utf16_length_ -= utf16_length(std::string_view(text_).substr(stop));
  text_.resize(stop);
}

std::pair<std::string, std::vector<Mapping>> Output::finish() && {
  return {std::move(text_), std::move(mappings)};
}

}  // namespace quarn
