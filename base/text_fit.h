// Shortening a text with "..." to fit a width, over a measuring function,
// so that the rules hold for any font (and for tests without one).
#pragma once

#include <cstddef>

// Width in pixels of the first length characters of text.
struct TextMeasure {
  int (*width)(const char* text, int length, void* context);
  void* context;
};

constexpr int FIT_TEXT_AT_END = 0x01;  // fit_text_middle_with: cut at the end instead

// The longest beginning of the text that fits width less the width of
// "...", followed by "..." (also when the whole text fits); the text
// unchanged when it has fewer than 4 characters or that width is below 10.
// Writes at most size - 1 characters and a NUL; returns the length written.
size_t fit_text_end_with(char* out, size_t size, const char* text, int width, TextMeasure measure);
// The first keep characters, "...", then the longest tail that fits; the
// text unchanged when it has 3 characters or fewer or the width left is 9
// or less.
size_t fit_text_middle_with(char* out, size_t size, const char* text, int width, int keep, int flags,
                            TextMeasure measure);
