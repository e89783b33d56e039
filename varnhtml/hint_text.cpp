#include "varnhtml/hint_text.h"

#include <cstdint>

std::u16string DecodeHintUtf8(std::string_view text) {
  static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead == 0) break;
    if (lead < 128) {
      out.push_back(lead);
      ++i;
      continue;
    }
    if (lead < 192 || lead > 253) return {};
    int length = 0;
    while (length < 8 && (lead << length) & 0x80) ++length;
    uint32_t point = lead & (0x7Fu >> length);
    for (int k = 1; k < length; ++k) {
      // A terminating zero inside the sequence fails this test too.
      const unsigned char next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
      if (next < 128 || next > 191) return {};
      point = (point << 6) | (next & 0x3Fu);
    }
    if (point < kMinimum[length]) return {};
    out.push_back(static_cast<char16_t>(point & 0xFFFF));
    i += length;
  }
  return out;
}

HintOrigin PlaceHint(int left, int top, int width, int height, int screen_width, int screen_height) {
  HintOrigin origin{left, top};
  if (origin.left + width > screen_width) origin.left = screen_width - width;
  if (origin.top + height > screen_height) origin.top = screen_height - height;
  if (origin.left < 0) origin.left = 0;
  if (origin.top < 0) origin.top = 0;
  return origin;
}
