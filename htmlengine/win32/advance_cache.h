// Character advances on one device context, per font and extra spacing,
// read from the system a block of characters at a time. GDI's extent of
// simple text is the sum of its characters' advances (no kerning, no
// shaping), so a layout's thousands of words are measured without a call
// each. Only scripts that GDI measures one character at a time are kept:
// text with anything else (controls, combining marks, right-to-left and
// shaped scripts, surrogates) is measured by the system as before.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace htmlengine {

class TAdvanceCache {
 public:
  // The font whose advances are asked for: a serial that no other font
  // shares, and the context's extra spacing.
  using TKey = std::pair<uint32_t, int32_t>;
  // Selects the key's font and spacing into the context before a block is read.
  using TPrepare = std::function<void()>;

  // False when the text holds a character the cache does not keep.
  bool Extent(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count, int& width);
  // As GetTextExtentExPointW: the characters whose summed extent stays
  // within width (any number for a negative width), and that extent.
  bool Fit(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count, int width, int& fit,
           int& fitWidth);
  // The extent of each prefix.
  bool Partial(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count, int32_t* extents);

 private:
  static bool Kept(char16_t c);
  static constexpr int32_t kNotKept = -1;
  // Small blocks: the system loads every glyph it is asked to measure, and
  // a message's text uses few of the characters of a larger block.
  static constexpr unsigned kBlockSize = 32;
  using TBlock = std::array<int32_t, kBlockSize>;
  using TFontBlocks = std::array<std::unique_ptr<TBlock>, 0x10000 / kBlockSize>;
  // Calls each(i, advance) for the text's characters in order; false as Extent.
  template <class Each>
  bool Advances(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count, Each each);
  const TBlock& Block(HDC dc, TFontBlocks& blocks, const TPrepare& prepare, unsigned index);

  std::map<TKey, TFontBlocks> fonts_;
  // The font asked for last, found without a look-up.
  TKey lastKey_{0, 0};
  TFontBlocks* last_ = nullptr;
};

}  // namespace htmlengine
