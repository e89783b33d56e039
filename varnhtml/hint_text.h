// Hint texts are 8-bit (link addresses as the message writes them); the
// wide-text hint window reads them as UTF-8. The component layer carries
// them as wide strings of one character per byte.
#pragma once

#include <string>
#include <string_view>

// UTF-8 up to the first NUL, each character kept in 16 bits (the low 16
// bits of longer sequences). Empty when the text is not UTF-8: a stray
// continuation byte, a sequence cut short, the bytes 254 and 255, or an
// overlong form (which could show other characters than the bytes hold).
std::u16string DecodeHintUtf8(std::string_view text);

// The window's top-left corner for a hint of the given size asked for at
// (left, top): moved left or up to end at the screen's edge, never left of
// or above 0.
struct HintOrigin {
  int left;
  int top;
};
HintOrigin PlaceHint(int left, int top, int width, int height, int screen_width, int screen_height);
