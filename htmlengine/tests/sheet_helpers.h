// Reading a style sheet from a string into a style list.
#pragma once

#include <string>

#include "htmlengine/style_list.h"
#include "htmlengine/style_pars.h"

namespace htmlengine::testing {

// Returns the stopping character, upper-cased, as the parser hands it back.
inline char ParseSheet(TStyleList& styles, const std::string& text, bool continueAtLessThan = false,
                       const std::string& base = "") {
  std::size_t pos = 0;
  auto reader = [&]() -> char { return pos < text.size() ? text[pos++] : '\0'; };
  char ch = reader();
  StylePars::ParseStyleText(styles, ch, reader, continueAtLessThan, base);
  return ch;
}

inline void DefaultSheet(TStyleList& styles) {
  styles.Initialize("Times New Roman", "Courier New", 10, 5, 1, true, 0x0000FF, 0x800080, 0xFF0000, 0x000000, 12);
}

}  // namespace htmlengine::testing
