// Pictures for the control's Windows tests: a BMP of one colour.
#pragma once

#include <cstdint>
#include <string>

// The bytes of a 24-bit BMP file, `rgb` 0xRRGGBB everywhere.
std::string solid_bmp(int width, int height, uint32_t rgb);
