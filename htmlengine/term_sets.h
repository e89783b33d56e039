// Sets of symbols over 0..223, as the parser's terminator sets use them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "htmlengine/symbols.h"

namespace htmlengine {

class SymbolSet {
 public:
  static constexpr int kLimit = 224;  // symbols 224..255 are never members

  constexpr SymbolSet() = default;
  constexpr SymbolSet(std::initializer_list<Symbol> symbols) {
    for (Symbol s : symbols) Include(s);
  }
  constexpr void Include(Symbol s) {
    if (s < kLimit) bits_[s >> 3] = static_cast<uint8_t>(bits_[s >> 3] | (1u << (s & 7)));
  }
  constexpr void IncludeRange(Symbol first, Symbol last) {
    for (int s = first; s <= last; ++s) Include(static_cast<Symbol>(s));
  }
  constexpr bool Contains(Symbol s) const { return s < kLimit && (bits_[s >> 3] & (1u << (s & 7))) != 0; }
  constexpr SymbolSet operator+(const SymbolSet& other) const {
    SymbolSet r = *this;
    for (int i = 0; i < kBytes; ++i) r.bits_[i] = static_cast<uint8_t>(r.bits_[i] | other.bits_[i]);
    return r;
  }
  constexpr bool operator==(const SymbolSet&) const = default;

 private:
  static constexpr int kBytes = kLimit / 8;  // 28
  uint8_t bits_[kBytes] = {};
};
static_assert(sizeof(SymbolSet) == 28);

// The element sets of the parse routines: the inline elements and tokens
// that each block-level routine hands to the element routine.
const SymbolSet& CommonSet();     // body loop and list items
const SymbolSet& ParagraphSet();  // inside P
const SymbolSet& HeadingSet();    // inside H1..H6
const SymbolSet& ItemSet();       // inside a list item

}  // namespace htmlengine
