// Pictures for the control's Windows tests: a BMP of one colour, written
// to a file of its own in the temporary folder.
#pragma once

#include <cstdint>
#include <string>

// The bytes of a 24-bit BMP file, `rgb` 0xRRGGBB everywhere.
std::string solid_bmp(int width, int height, uint32_t rgb);
// A new temporary file holding the bytes; its path.
std::string temp_file_with(const std::string& bytes, const char* extension);
