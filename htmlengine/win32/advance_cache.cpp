/*
 * Measures text by adding up character widths kept per font, so most words need no system call.
 * Extent, Fit and Partial each hand Advances a small callback; Advances finds the font's blocks,
 * has Block read a missing one from the system, and passes on the widths in text order. A
 * character without a stored width ends the walk with false, and the text must then be measured
 * another way.
 */
#include "htmlengine/win32/advance_cache.h"

#include <vector>

namespace htmlengine {

bool TAdvanceCache::Kept(char16_t c) {
  // Latin, Greek, Cyrillic, punctuation, letter-like symbols and the CJK
  // and Hangul blocks whose characters stand alone.
  static constexpr char16_t kRanges[][2] = {
      {0x0020, 0x007E}, {0x00A0, 0x02FF}, {0x0370, 0x03FF}, {0x0400, 0x052F}, {0x1E00, 0x1FFF},
      {0x2010, 0x2027}, {0x2030, 0x205E}, {0x20A0, 0x20CF}, {0x2100, 0x215F}, {0x3000, 0x30FF},
      {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}, {0xFF01, 0xFF60}, {0xFFE0, 0xFFE6},
  };
  for (const auto& r : kRanges)
    if (c >= r[0] && c <= r[1]) return true;
  return false;
}

const TAdvanceCache::TBlock& TAdvanceCache::Block(HDC dc, TFontBlocks& blocks, const TPrepare& prepare,
                                                  unsigned index) {
  std::unique_ptr<TBlock>& block = blocks[index];
  if (block) return *block;
  block = std::make_unique<TBlock>();
  block->fill(kNotKept);
  std::vector<wchar_t> chars;
  std::vector<unsigned> at;
  for (unsigned i = 0; i < kBlockSize; ++i) {
    const auto c = static_cast<char16_t>(index * kBlockSize + i);
    if (!Kept(c)) continue;
    chars.push_back(static_cast<wchar_t>(c));
    at.push_back(i);
  }
  // A block with nothing kept, such as the first one (0x00 to 0x1F), stays stored, so later calls
  // return it at once.
  if (chars.empty()) return *block;
  prepare();
  std::vector<INT> dx(chars.size());
  SIZE size{};
  if (!GetTextExtentExPointW(dc, chars.data(), static_cast<int>(chars.size()), 0, nullptr, dx.data(), &size))
    return *block;  // nothing kept: measured by the system each time
  // The system gives running extents, so each advance is a difference: 7, 15, 20 become 7, 8, 5.
  // The slots in at matter where characters were skipped: 0x0370 is first in chars but belongs in
  // slot 16.
  for (std::size_t i = 0; i < chars.size(); ++i) (*block)[at[i]] = dx[i] - (i ? dx[i - 1] : 0);
  return *block;
}

template <class Each>
bool TAdvanceCache::Advances(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count, Each each) {
  // Map entries do not move when others are added, so last_ stays valid between calls.
  if (!last_ || lastKey_ != key) {
    last_ = &fonts_[key];
    lastKey_ = key;
  }
  // Characters the cache does not keep stand as kNotKept in their block.
  unsigned index = 0x10000;
  const TBlock* block = nullptr;
  for (int i = 0; i < count; ++i) {
    const unsigned c = text[i];
    // No block has the starting index 0x10000, so the first character always fetches one.
    if (c / kBlockSize != index) {
      index = c / kBlockSize;
      block = &Block(dc, *last_, prepare, index);
    }
    const int32_t a = (*block)[c % kBlockSize];
    if (a == kNotKept) return false;
    each(i, a);
  }
  return true;
}

bool TAdvanceCache::Extent(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count, int& width) {
  int sum = 0;
  if (!Advances(dc, key, prepare, text, count, [&](int, int32_t a) { sum += a; })) return false;
  width = sum;
  return true;
}

bool TAdvanceCache::Fit(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count, int width, int& fit,
                        int& fitWidth) {
  // A negative width sets no limit, as the system's does.
  int sum = 0, n = 0, within = 0;
  bool over = false;
  if (!Advances(dc, key, prepare, text, count, [&](int i, int32_t a) {
        sum += a;
        // The walk goes on past the limit, because a character not kept further on must still give
        // false. Advances 7, 8, 5 against width 16 give fit 2 and fitWidth 15.
        if (over || (width >= 0 && sum > width)) {
          over = true;
          return;
        }
        n = i + 1;
        within = sum;
      }))
    return false;
  fit = n;
  fitWidth = within;
  return true;
}

bool TAdvanceCache::Partial(HDC dc, TKey key, const TPrepare& prepare, const char16_t* text, int count,
                            int32_t* extents) {
  int sum = 0;
  // On false, the prefixes before the character that is not kept have already been written.
  return Advances(dc, key, prepare, text, count, [&](int i, int32_t a) { extents[i] = sum += a; });
}

}  // namespace htmlengine
