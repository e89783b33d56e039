// Colour arithmetic of the drawing tools on COLORREF values (red in the
// low byte, then green, then blue).
#pragma once

#include <cstdint>

// Every channel c becomes c - c * percent / 100 (integer), kept in 0..255.
uint32_t darken_colour(uint32_t colour, int percent);
// Every channel c becomes c + c * percent / 100, kept in 0..255.
uint32_t lighten_colour(uint32_t colour, int percent);
// Per-channel steps (b - a) / count for a gradient of count lines; all 0
// for a count of 0 or less.
void gradient_steps(int count, uint32_t a, uint32_t b, double* red, double* green, double* blue);

inline uint32_t colour_rgb(int red, int green, int blue) {
  return static_cast<uint32_t>(red & 0xFF) | static_cast<uint32_t>(green & 0xFF) << 8 |
         static_cast<uint32_t>(blue & 0xFF) << 16;
}
inline int colour_red(uint32_t colour) { return colour & 0xFF; }
inline int colour_green(uint32_t colour) { return (colour >> 8) & 0xFF; }
inline int colour_blue(uint32_t colour) { return (colour >> 16) & 0xFF; }
