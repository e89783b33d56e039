// Small pictures made by the tests: real encodings through libpng, giflib
// and libjpeg, hand-built PNG chunk sequences and 4-bit BMP files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace htmlengine::testing {

using Bytes = std::vector<uint8_t>;

// Chunk level: signature, then chunks with their check values.
Bytes PngSignature();
void AddPngChunk(Bytes& png, const char* type, const Bytes& data);
Bytes PngHeader(uint32_t width, uint32_t height, int bitDepth, int colorType);
Bytes PngPalette(const std::vector<uint32_t>& colors);  // 0x00RRGGBB

struct PngSpec {
  int Width = 0, Height = 0;
  int ColorType = 6;              // 2 RGB, 3 palette, 6 RGBA
  std::vector<uint32_t> Pixels;   // 0xAARRGGBB for 2 and 6
  std::vector<uint8_t> Indices;   // for 3
  std::vector<uint32_t> Palette;  // 0x00RRGGBB for 3
  std::vector<uint8_t> Alphas;    // tRNS for 3
  bool Interlace = false;
};
Bytes EncodePng(const PngSpec& spec);

struct GifFrameSpec {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<uint8_t> Indices;
  std::vector<uint32_t> Colors;  // local colour map (0x00RRGGBB); empty: the global one
  int Transparent = -1;
  int Disposal = 0;
  int DelayCs = 10;  // hundredths of a second
  bool Interlace = false;
};
// A frame in the global colours, no transparency, 1/10 s.
inline GifFrameSpec Frame(int left, int top, int width, int height, std::vector<uint8_t> indices) {
  GifFrameSpec f;
  f.Left = left, f.Top = top, f.Width = width, f.Height = height, f.Indices = std::move(indices);
  return f;
}
// loopCount < 0: no looping block.
Bytes EncodeGif(int width, int height, const std::vector<uint32_t>& globalColors,
                const std::vector<GifFrameSpec>& frames, int loopCount = 0);

// 0xAARRGGBB pixels (alpha ignored).
Bytes EncodeJpeg(int width, int height, const std::vector<uint32_t>& pixels, bool progressive);
// Rewrites the size in the frame header.
void SetJpegSize(Bytes& jpeg, uint16_t width, uint16_t height);

// Bottom-up 4-bit BMP with a 16-colour table (0x00RRGGBB).
Bytes EncodeBmp4(int width, int height, const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette);

// Solid pixels, for the encoders.
std::vector<uint32_t> Fill(int width, int height, uint32_t pixel);

}  // namespace htmlengine::testing
