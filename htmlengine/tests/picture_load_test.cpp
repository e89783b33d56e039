// Picture kinds, the PNG chunk walk, decoding through the libraries, masks,
// the limits on claimed sizes and the palette for 8-bit screens.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "htmlengine/bitmap_decode.h"
#include "htmlengine/dib_layout.h"
#include "htmlengine/engine_palette.h"
#include "htmlengine/picture_kind.h"
#include "htmlengine/picture_load.h"
#include "htmlengine/png_chunks.h"
#include "htmlengine/tests/platform_fakes.h"
#include "htmlengine/tests/test_pictures.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Gives null both for an empty result and for a picture that is not a bitmap; the type check is
// what makes the cast valid. The pointer is borrowed, so the loaded picture must outlive it.
const TPictureBitmap* BitmapOf(const TLoadedPicture& p) {
  return p.Picture && p.Picture->Type() == TPictureType::Bitmap ? static_cast<const TPictureBitmap*>(p.Picture.get())
                                                                : nullptr;
}

// Fills up with zeros to at least the given size; longer data keeps its length and is not cut.
Bytes Padded(Bytes b, std::size_t size) {
  b.resize(std::max(b.size(), size), 0);
  return b;
}

// A 4 × 2 palette picture: red, green, then the palette's third colour
// (blue) which tRNS may make transparent.
PngSpec PalettePicture(std::vector<uint8_t> alphas) {
  // The rows are red, green, blue, blue and blue, blue, green, red. An empty alpha list stands for
  // a picture without transparency.
  PngSpec s;
  s.Width = 4;
  s.Height = 2;
  s.ColorType = 3;
  s.Palette = {0xFF0000, 0x00FF00, 0x0000FF};
  s.Indices = {0, 1, 2, 2, 2, 2, 1, 0};
  s.Alphas = std::move(alphas);
  return s;
}

}  // namespace

// Rows just short of a signature matter as much as full ones: GIF8 followed by an unknown letter
// still counts as the older GIF kind, while FF D9 and lower-case bm are unknown. Empty data must
// give unknown as well.
TEST(PictureKind, FromFirstBytes) {
  struct Row {
    Bytes bytes;
    int kind;
  } rows[] = {
      {{'B', 'M', 0, 0}, pkBitmap},
      {{'G', 'I', 'F', '8', '7', 'a'}, pkGif87},
      {{'G', 'I', 'F', '8', '9', 'a'}, pkGif89},
      {{'G', 'I', 'F', '8', 'x'}, pkGif87},
      {{0x89, 'P', 'N', 'G', 13, 10}, pkPng},
      {{0xFF, 0xD8, 0xFF}, pkJpeg},
      {{0xFF, 0xD9}, pkUnknown},
      {{'b', 'm'}, pkUnknown},
      {{}, pkUnknown},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.bytes.begin(), r.bytes.end()));
    EXPECT_EQ(HTMLUn2::PictureKind(r.bytes), r.kind);
  }
}

TEST(PictureKind, OfFileNeedsTenBytes) {
  auto dir = std::filesystem::temp_directory_path() / "htmlengine_kind_test";
  std::filesystem::create_directories(dir);
  auto write = [&](const char* name, std::size_t size) {
    // Both files start with a valid bitmap signature, so only the length can make their results
    // differ.
    Bytes b = Padded({'B', 'M'}, size);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    return dir / name;
  };
  EXPECT_EQ(HTMLUn2::PictureKindOfFile(write("nine.bmp", 9)), pkUnknown);
  EXPECT_EQ(HTMLUn2::PictureKindOfFile(write("ten.bmp", 10)), pkBitmap);
  EXPECT_EQ(HTMLUn2::PictureKindOfFile(dir / "missing.bmp"), pkUnknown);
  std::filesystem::remove_all(dir);
}

TEST(PictureLoad, ShortDataAndGifGiveNothing) {
  Bytes png = EncodePng(PalettePicture({}));
  // Makes sure that the 19 bytes taken below are a real cut of the data and lie within it.
  ASSERT_GT(png.size(), 20u);
  uint8_t kind = 0;
  EXPECT_FALSE(HTMLUn2::LoadImageFromStream(std::span(png).first(19), kind).Picture);
  EXPECT_FALSE(HTMLUn2::LoadBitmapFromStream(std::span(png).first(19), kind).Picture);
  EXPECT_TRUE(HTMLUn2::LoadBitmapFromStream(png, kind).Picture);

  Bytes gif = EncodeGif(2, 2, {0, 0xFFFFFF}, {Frame(0, 0, 2, 2, {0, 1, 1, 0})});
  EXPECT_TRUE(TGifImage::Decode(gif));
  // The GIF is valid, as its own decoder has just shown, and is padded to 40 bytes so that the
  // refusal cannot come from the rule on short data.
  EXPECT_FALSE(HTMLUn2::LoadBitmapFromStream(Padded(gif, 40), kind).Picture);
  EXPECT_FALSE(HTMLUn2::LoadImageFromStream(Padded({'x', 'y'}, 40), kind).Picture);
}

// Chunk sequences built by hand; a walk that reads outside the data is a
// sanitizer finding.
TEST(PngTransparentColor, ChunkWalk) {
  // Puts the signature before the given chunks and keeps their order, so a row can place tRNS
  // before PLTE or after IDAT.
  auto png = [](std::vector<std::pair<const char*, Bytes>> chunks) {
    Bytes b = PngSignature();
    for (auto& [type, data] : chunks) AddPngChunk(b, type, data);
    return b;
  };
  std::vector<uint32_t> three = {0x112233, 0x445566, 0x778899};
  std::vector<uint32_t> many(300);
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<uint32_t>(i * 0x010101);
  Bytes longAlphas(300, 255);
  longAlphas[280] = 0;                // an index past 256 entries
  Bytes beyond = {255, 255, 255, 0};  // index 3 of a three-entry palette

  // The first entry with alpha 0 decides, so alphas 255, 0, 0 pick the second colour; 128 is not
  // transparent enough. The result has red in the low byte, the reverse of the palette's notation:
  // 0x445566 comes back as 0x665544.
  struct Row {
    const char* name;
    Bytes data;
    bool found;
    uint32_t color;
  } rows[] = {
      {"second entry transparent",
       png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"PLTE", PngPalette(three)}, {"tRNS", {255, 0, 0}}}), true, 0x665544},
      {"no transparent entry",
       png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"PLTE", PngPalette(three)}, {"tRNS", {255, 128}}}), false, 0},
      {"no tRNS before IDAT",
       png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"PLTE", PngPalette(three)}, {"IDAT", {1, 2}}, {"tRNS", {0}}}), false, 0},
      {"RGB with alpha ends the walk",
       png({{"IHDR", PngHeader(4, 4, 8, 6)}, {"PLTE", PngPalette(three)}, {"tRNS", {0}}}), false, 0},
      {"tRNS of an RGB picture", png({{"IHDR", PngHeader(4, 4, 8, 2)}, {"tRNS", {0, 0, 0, 0, 0, 0}}}), false, 0},
      {"PLTE of 300 entries keeps 256",
       png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"PLTE", PngPalette(many)}, {"tRNS", longAlphas}}), false, 0},
      {"tRNS longer than the palette",
       png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"PLTE", PngPalette(three)}, {"tRNS", beyond}}), false, 0},
      {"tRNS before PLTE", png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"tRNS", {0}}, {"PLTE", PngPalette(three)}}), false,
       0},
      {"other chunks skipped",
       png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"tEXt", {'a', 0, 'b'}}, {"PLTE", PngPalette(three)}, {"tRNS", {0}}}),
       true, 0x332211},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    uint32_t color = 0xDEAD;
    EXPECT_EQ(HTMLUn2::PngTransparentColor(r.data, color), r.found);
    // The colour is compared only on success; the rows make no demand on its value after a failed
    // walk.
    if (r.found) {
      EXPECT_EQ(color, r.color);
    }
  }

  // A length that passes the end of the data: the walk stops there, as it
  // does for data cut in any chunk.
  Bytes cut = png({{"IHDR", PngHeader(4, 4, 8, 3)}, {"PLTE", PngPalette(three)}, {"tRNS", {0}}});
  Bytes lying = cut;
  // PLTE starts after the 8 signature bytes and the 25 of the IHDR chunk (13 of data, 12 of
  // framing). Lengths are big-endian, so the two writes turn 9 into 0x7F0000FF, far past the end.
  lying[8 + 25 + 3] = 0xFF;  // PLTE's length, low byte
  lying[8 + 25 + 0] = 0x7F;
  for (const Bytes* b : {&lying, &cut}) {
    // Every prefix is tried, from nothing to the whole data, so the walk is cut at each byte of
    // each chunk.
    for (std::size_t n = 0; n <= b->size(); ++n) {
      // Exactly n bytes on the heap, so a read past them is caught.
      std::unique_ptr<uint8_t[]> part(new uint8_t[n + (n == 0)]);
      std::copy(b->begin(), b->begin() + static_cast<std::ptrdiff_t>(n), part.get());
      uint32_t color = 0;
      bool found = HTMLUn2::PngTransparentColor(std::span<const uint8_t>(part.get(), n), color);
      // Found once the tRNS data is in, with or without its check value.
      EXPECT_EQ(found, b == &cut && n + 4 >= b->size()) << n;
    }
  }
}

TEST(PictureLoad, PngTransparencyKindsAndMasks) {
  // A transparent palette entry: kind 3, its pixels masked and black.
  uint8_t kind = NotTransp;
  TLoadedPicture p = HTMLUn2::LoadBitmapFromStream(EncodePng(PalettePicture({255, 255, 0})), kind);
  const TPictureBitmap* b = BitmapOf(p);
  ASSERT_TRUE(b);
  EXPECT_EQ(kind, TPng);
  ASSERT_TRUE(p.Mask);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      // Indices are stored row by row, so (x, y) sits at y * 4 + x; index 2 is the entry with
      // alpha 0.
      bool blue = PalettePicture({}).Indices[static_cast<std::size_t>(y * 4 + x)] == 2;
      EXPECT_EQ(p.Mask->Transparent(x, y), blue) << x << "," << y;
      if (blue) {
        // The alpha byte is left out of the comparison: only the colour of a masked pixel has to
        // be black.
        EXPECT_EQ(b->Pixel(x, y) & 0xFFFFFF, 0u);
      }
    }
  EXPECT_EQ(b->Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);

  // No fully transparent entry: kind 0 and no mask.
  kind = NotTransp;
  // The kind was put back before this call because it is both input and output, and the load above
  // left TPng in it.
  p = HTMLUn2::LoadBitmapFromStream(EncodePng(PalettePicture({255, 128, 255})), kind);
  ASSERT_TRUE(BitmapOf(p));
  EXPECT_EQ(kind, NotTransp);
  EXPECT_FALSE(p.Mask);
  EXPECT_EQ(BitmapOf(p)->Pixel(1, 0) >> 24, 128u);  // the partial alpha stays

  // Kind 1 asks for the lower-left colour (green here).
  kind = LLCorner;
  PngSpec rgb;
  rgb.Width = 3, rgb.Height = 2, rgb.ColorType = 2;
  // Top row blue, green, green; bottom row green, red, red. The lower-left pixel is (0, 1), and
  // its colour is transparent wherever it occurs, so (1, 0) is masked too.
  rgb.Pixels = {0xFF0000FF, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000};
  p = HTMLUn2::LoadBitmapFromStream(EncodePng(rgb), kind);
  ASSERT_TRUE(p.Mask);
  EXPECT_EQ(kind, LLCorner);
  EXPECT_TRUE(p.Mask->Transparent(0, 1));
  EXPECT_TRUE(p.Mask->Transparent(1, 0));
  EXPECT_FALSE(p.Mask->Transparent(0, 0));
  EXPECT_FALSE(p.Mask->Transparent(2, 1));
}

TEST(PictureLoad, PngWithAlphaAndInterlace) {
  PngSpec s;
  s.Width = 9, s.Height = 7;  // odd sizes walk every interlace pass
  // Each pixel gets its own value. The largest colour product, 62 * 0x030507, stays under 24 bits
  // and so does not run into alpha, which reaches 248.
  for (int i = 0; i < s.Width * s.Height; ++i) s.Pixels.push_back((uint32_t(i * 4) << 24) | uint32_t(i * 0x030507));
  auto plain = DecodePng(EncodePng(s));
  s.Interlace = true;
  auto interlaced = DecodePng(EncodePng(s));
  ASSERT_TRUE(plain && interlaced);
  // PNG is lossless, so the pixels must match exactly, colours under a low alpha included. Both
  // pictures come from one spec, which ties any difference to the interlacing.
  EXPECT_EQ(plain->Pixels(), s.Pixels);
  EXPECT_EQ(interlaced->Pixels(), s.Pixels);
  EXPECT_TRUE(plain->HasAlpha());
}

TEST(PictureLoad, ProgressiveJpeg) {
  // Left half red, right half blue, 16 × 8.
  std::vector<uint32_t> px;
  // The colours meet at x = 8. The pixels checked later, at x = 2 and x = 13, keep away from that
  // edge, where JPEG may blend them.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) px.push_back(x < 8 ? 0xFFFF0000 : 0xFF0000FF);
  Bytes jpeg = EncodeJpeg(16, 8, px, true);
  uint8_t kind = LLCorner;
  TLoadedPicture p = HTMLUn2::LoadBitmapFromStream(jpeg, kind);
  const TPictureBitmap* b = BitmapOf(p);
  ASSERT_TRUE(b);
  EXPECT_EQ(kind, NotTransp);  // JPEG has no transparency
  EXPECT_FALSE(p.Mask);
  ASSERT_EQ(b->Width(), 16);
  ASSERT_EQ(b->Height(), 8);
  // JPEG is lossy, so each colour channel may be off by up to 24, but alpha must be exactly 0xFF.
  // The alpha of the wanted colour is not looked at.
  auto near = [](uint32_t p, uint32_t want) {
    for (int s = 0; s <= 16; s += 8)
      if (std::abs(int((p >> s) & 0xFF) - int((want >> s) & 0xFF)) > 24) return false;
    return (p >> 24) == 0xFF;
  };
  EXPECT_TRUE(near(b->Pixel(2, 4), 0xFF0000)) << std::hex << b->Pixel(2, 4);
  EXPECT_TRUE(near(b->Pixel(13, 4), 0x0000FF)) << std::hex << b->Pixel(13, 4);
}

// Claimed sizes are refused before any pixel is allocated: an allocation
// of that size would stop the sanitizer run.
TEST(PictureLoad, ClaimedSizesOverTheLimit) {
  Bytes jpeg = EncodeJpeg(8, 8, Fill(8, 8, 0xFF808080), false);
  // Only the claimed size changes; the compressed data is still that of an 8 x 8 picture.
  SetJpegSize(jpeg, 65535, 65535);
  EXPECT_FALSE(DecodeJpeg(jpeg));

  PngSpec s;
  s.Width = 2, s.Height = 2, s.ColorType = 2, s.Pixels = Fill(2, 2, 0xFF00FF00);
  Bytes png = EncodePng(s);
  // The same data behind a header claiming 65535 × 65535.
  Bytes huge = PngSignature();
  AddPngChunk(huge, "IHDR", PngHeader(65535, 65535, 8, 2));
  // Skips the old signature and IHDR (8 + 25 bytes) and appends the remaining chunks behind the
  // new header.
  huge.insert(huge.end(), png.begin() + 8 + 25, png.end());
  EXPECT_FALSE(DecodePng(huge));
  uint8_t kind = 0;
  EXPECT_FALSE(HTMLUn2::LoadBitmapFromStream(huge, kind).Picture);

  // The same pictures within smaller limits: both sides and the area count.
  TPictureLimits small;
  // The picture has 2 * 2 = 4 pixels, so a limit of 3 refuses it and a limit of 4, being
  // inclusive, lets it pass. MaxSide then refuses it although the area still fits.
  small.MaxPixels = 3;
  EXPECT_FALSE(DecodePng(png, small));
  small.MaxPixels = 4;
  EXPECT_TRUE(DecodePng(png, small));
  small.MaxSide = 1;
  EXPECT_FALSE(DecodePng(png, small));

  // The one frame is a single pixel; it is the size claimed for the whole picture that gets this
  // refused.
  Bytes gif = EncodeGif(60000, 60000, {0, 0xFFFFFF}, {Frame(0, 0, 1, 1, {1})});
  EXPECT_FALSE(TGifImage::Decode(gif));
}

TEST(PictureLoad, BmpHeaders) {
  // Five pixels of 4 bits take 20 bits, padded to 4 bytes a row, so three rows need 12. The colour
  // table has its full 16 entries of 4 bytes although two colours are given, which puts the pixels
  // at 14 + 40 + 64 = 118.
  Bytes bmp = EncodeBmp4(5, 3, std::vector<uint8_t>(15, 1), {0, 0xFF0000});
  TBmpInfo info;
  ASSERT_TRUE(ParseBmpHeader(bmp, DefaultPictureLimits(), info));
  EXPECT_EQ(info.Width, 5);
  EXPECT_EQ(info.Height, 3);
  EXPECT_EQ(info.BitCount, 4);
  EXPECT_EQ(info.ColorCount, 16u);
  EXPECT_EQ(info.PixelOffset, 14u + 40 + 64);
  EXPECT_EQ(info.NeededBytes, 4u * 3);

  // Overwrites bytes in a fresh copy, so each row differs from the valid file in one field. Values
  // are little-endian: 0, 0, 1, 0 as the width means 65536.
  auto patched = [&](std::size_t at, std::vector<uint8_t> bytes) {
    Bytes b = bmp;
    std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
    return b;
  };
  // The three cuts end in different places: 30 bytes inside the header, 80 inside the colour table
  // (54 to 118), and 118 right where the pixels would begin.
  struct Row {
    const char* name;
    Bytes data;
  } refused[] = {
      {"cut in the header", Bytes(bmp.begin(), bmp.begin() + 30)},
      {"cut in the colour table", Bytes(bmp.begin(), bmp.begin() + 80)},
      {"no pixels", Bytes(bmp.begin(), bmp.begin() + 118)},
      {"unknown header size", patched(14, {41, 0, 0, 0})},
      {"two planes", patched(26, {2, 0})},
      {"3 bits a pixel", patched(28, {3, 0})},
      {"RLE8 at 4 bits", patched(30, {1, 0, 0, 0})},
      {"JPEG inside", patched(30, {4, 0, 0, 0})},
      {"zero width", patched(18, {0, 0, 0, 0})},
      {"width over the limit", patched(18, {0, 0, 1, 0})},
      {"pixels inside the table", patched(10, {20, 0, 0, 0})},
  };
  for (const Row& r : refused) {
    SCOPED_TRACE(r.name);
    EXPECT_FALSE(ParseBmpHeader(r.data, DefaultPictureLimits(), info));
  }
  // Top-down rows are fine; a colour count above the table's is cut to it.
  ASSERT_TRUE(ParseBmpHeader(patched(22, {0xFD, 0xFF, 0xFF, 0xFF}), DefaultPictureLimits(), info));
  // The patched height is -3: the sign means that rows run from the top, and the height is
  // reported as a positive 3.
  EXPECT_TRUE(info.TopDown);
  EXPECT_EQ(info.Height, 3);
  ASSERT_TRUE(ParseBmpHeader(patched(46, {0xFF, 0, 0, 0}), DefaultPictureLimits(), info));
  EXPECT_EQ(info.ColorCount, 16u);
}

// The 256 entries are laid out as 10 system colours, 215 cube colours, 20 greys, one near-white
// and the last 10 system colours: 10 + 215 + 20 + 1 + 10 = 256.
TEST(EnginePalette, Contents) {
  uint32_t statics[20];
  for (int i = 0; i < 20; ++i) statics[i] = 0x010101u * static_cast<uint32_t>(i);
  HTMLUn2::TPaletteColors p = HTMLUn2::CalcPalette(statics);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(p[static_cast<std::size_t>(i)], statics[i]);
    EXPECT_EQ(p[static_cast<std::size_t>(246 + i)], statics[10 + i]);
  }
  std::set<uint32_t> cube(p.begin() + 10, p.begin() + 225);
  // Six levels a channel make 216 colours, and white is left out. The set drops duplicates, so its
  // size also proves that all 215 are different.
  EXPECT_EQ(cube.size(), 215u);
  EXPECT_FALSE(cube.count(0xFFFFFF));
  const std::set<int> levels = {55, 115, 165, 205, 235, 255};
  for (uint32_t c : cube)
    for (int s = 0; s <= 16; s += 8) EXPECT_TRUE(levels.count(int((c >> s) & 0xFF))) << std::hex << c;
  const int greys[] = {135, 140, 145, 150, 155, 160, 170, 175, 180, 185,
                       190, 195, 200, 210, 215, 220, 225, 230, 240, 245};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(p[static_cast<std::size_t>(225 + i)], 0x010101u * uint32_t(greys[i]));
  EXPECT_EQ(p[245], 0xFEFFFFu);  // (255, 255, 254)
}

TEST(EnginePalette, EightBitScreensGetPaletteColours) {
  FakeScreen screen;
  screen.bits = 8;
  // Puts the 8-bit screen in place for this scope. It is declared after the screen and so is gone
  // before it.
  ScopedPlatform platform(nullptr, &screen);
  std::vector<uint32_t> px;
  for (int i = 0; i < 64; ++i) px.push_back(0xFF000000u | uint32_t(i * 0x040302));
  PngSpec s;
  s.Width = 8, s.Height = 8, s.ColorType = 2, s.Pixels = px;
  uint8_t kind = 0;
  TLoadedPicture p = HTMLUn2::LoadBitmapFromStream(EncodePng(s), kind);
  ASSERT_TRUE(BitmapOf(p));
  const auto& palette = HTMLUn2::EnginePalette();
  std::set<uint32_t> colors(palette.begin(), palette.end());
  // Pixels carry alpha, and ColorOfPixel brings them into the form of the palette's entries; every
  // pixel must then be an exact entry.
  for (uint32_t pixel : BitmapOf(p)->Pixels()) EXPECT_TRUE(colors.count(ColorOfPixel(pixel))) << std::hex << pixel;

  // A flat grey between palette levels dithers to an average near it.
  auto grey = std::make_unique<TPictureBitmap>(32, 32, 0xFF7A7A7A);
  grey = HTMLUn2::ConvertBitmap(std::move(grey));
  double sum = 0;
  // Sums the green channel. The grey 0x7A is 122, between the palette's 115 and 135, so only a
  // mixture of entries can average within 3 of it.
  for (uint32_t pixel : grey->Pixels()) sum += (pixel >> 8) & 0xFF;
  EXPECT_NEAR(sum / grey->Pixels().size(), 0x7A, 3);
}

TEST(DibLayout, SizesInSixtyFourBits) {
  // Rows are padded to 4 bytes: 33 pixels of 1 bit need 5 bytes and take 8. Depths of 16 and 32
  // come out as 24 bits, so 5 pixels need 15 bytes and take 16. The 70000 square is refused, yet
  // its sizes are still filled in; at 14,700,000,000 bytes the image would not fit 32 bits.
  struct Row {
    int w, h, planes, bpp;
    bool ok;
    int bits;
    uint32_t table;
    uint64_t row, image;
  } rows[] = {
      {1, 1, 1, 1, true, 1, 8, 4, 4},
      {33, 2, 1, 1, true, 1, 8, 8, 16},
      {3, 3, 1, 4, true, 4, 64, 4, 12},
      {5, 1, 1, 8, true, 8, 1024, 8, 8},
      {5, 2, 1, 16, true, 24, 0, 16, 32},
      {5, 2, 1, 32, true, 24, 0, 16, 32},
      {70000, 70000, 1, 24, false, 24, 0, 210000, 210000ull * 70000},
      {0, 5, 1, 24, false, 0, 0, 0, 0},
      {5, -1, 1, 24, false, 0, 0, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.w << "x" << r.h << "x" << r.bpp);
    TDibLayout l;
    EXPECT_EQ(DibLayoutFor(r.w, r.h, r.planes, r.bpp, l), r.ok);
    // Rows with 0 bits are sizes refused outright, for which no layout values are expected.
    if (r.bits) {
      EXPECT_EQ(l.Bits, r.bits);
      EXPECT_EQ(l.ColorTableBytes, r.table);
      EXPECT_EQ(l.RowBytes, r.row);
      EXPECT_EQ(l.ImageBytes, r.image);
    }
  }
}
