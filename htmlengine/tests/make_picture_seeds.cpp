// Writes the seed pictures of picture_decode_fuzz into the folder given:
// small PNG, JPEG, GIF and BMP files made by the test encoders. Run by hand
// when the encoders change: make_picture_seeds htmlengine/tests/data/picture_decode_fuzz
#include <cstdio>
#include <fstream>
#include <string>

#include "htmlengine/tests/test_pictures.h"

using namespace htmlengine::testing;

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends. It is
// opened in binary mode to keep line-end bytes unchanged, and the folder must exist, because
// ofstream creates none.
void Write(const std::string& dir, const char* name, const Bytes& b) {
  std::ofstream(dir + "/" + name, std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_picture_seeds <folder>\n");
    return 2;
  }
  std::string dir = argv[1];
  std::vector<uint32_t> gradient;
  // Alpha rises by 5 a pixel to 235 at i = 47, and no colour channel passes 235 either, so nothing
  // carries into a neighbouring byte.
  for (int i = 0; i < 8 * 6; ++i) gradient.push_back((uint32_t(i * 5) << 24) | uint32_t(i * 0x050403));

  PngSpec palette;
  palette.Width = 5, palette.Height = 3, palette.ColorType = 3;
  palette.Palette = {0xFF0000, 0x00FF00, 0x0000FF};
  palette.Indices = {0, 1, 2, 1, 0, 2, 2, 1, 0, 0, 1, 2, 2, 2, 1};
  // Only two alphas for three colours: index 1 is fully transparent, and index 2, past the end of
  // the list, counts as opaque in PNG.
  palette.Alphas = {255, 0};
  Write(dir, "palette.png", EncodePng(palette));

  PngSpec rgba;
  rgba.Width = 8, rgba.Height = 6, rgba.ColorType = 6, rgba.Pixels = gradient, rgba.Interlace = true;
  Write(dir, "rgba_interlaced.png", EncodePng(rgba));

  Write(dir, "baseline.jpg", EncodeJpeg(8, 6, gradient, false));
  Write(dir, "progressive.jpg", EncodeJpeg(8, 6, gradient, true));

  GifFrameSpec first = Frame(0, 0, 4, 3, {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 1, 1});
  // This frame covers only the middle of the 4 x 3 picture, and two of its four pixels use the
  // transparent index 3.
  GifFrameSpec second = Frame(1, 1, 2, 2, {3, 1, 1, 3});
  second.Transparent = 3, second.Disposal = 2, second.Interlace = true;
  GifFrameSpec third = Frame(0, 0, 2, 1, {2, 2});
  third.Colors = {0x112233, 0x445566, 0x778899, 0xAABBCC}, third.Disposal = 3;
  Write(dir, "animated.gif", EncodeGif(4, 3, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, {first, second, third}, 2));

  Write(dir, "four_bit.bmp", EncodeBmp4(5, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {0, 0xFF, 0xFF00}));
  return 0;
}
