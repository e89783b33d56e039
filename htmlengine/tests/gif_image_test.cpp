// GIF frames through giflib: composition with disposal, delays and
// looping, the frame shown, copies and cut data.
#include <gtest/gtest.h>

#include "htmlengine/gif_image.h"
#include "htmlengine/tests/test_pictures.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

constexpr uint32_t R = 0xFFFF0000, G = 0xFF00FF00, B = 0xFF0000FF, None = 0;
const std::vector<uint32_t> kColors = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Pixels of a 3 × 1 screen, left to right.
std::vector<uint32_t> Row(const TGifImage& g) {
  const TPictureBitmap& b = g.Bitmap();
  return {b.Pixel(0, 0), b.Pixel(1, 0), b.Pixel(2, 0)};
}

// Frame 1 fills the screen red; frame 2 (green) covers pixel 1, frame 3
// (blue) pixel 2; index 3 is transparent where a frame says so.
Bytes ThreeFrames(int disposal2, int loop = 0) {
  return EncodeGif(3, 1, kColors,
                   {{0, 0, 3, 1, {0, 0, 0}, {}, -1, 0, 10},
                    {1, 0, 1, 1, {1}, {}, -1, disposal2, 20},
                    {2, 0, 1, 1, {2}, {}, -1, 0, 30}},
                   loop);
}

}  // namespace

TEST(GifImage, FramesDelaysAndDisposal) {
  struct Row_ {
    const char* name;
    int disposal2;
    std::vector<uint32_t> third;
  } rows[] = {
      {"left in place", 1, {R, G, B}},
      {"unspecified", 0, {R, G, B}},
      {"background clears its area", 2, {R, None, B}},
      {"previous restores the screen", 3, {R, R, B}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto g = TGifImage::Decode(ThreeFrames(r.disposal2));
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Width(), 3);
    EXPECT_EQ(g->NumFrames(), 3);
    EXPECT_EQ(g->FrameDelay(1), 100);
    EXPECT_EQ(g->FrameDelay(2), 200);
    EXPECT_EQ(g->FrameDelay(3), 300);
    EXPECT_EQ(g->FrameDisposal(2), r.disposal2);
    EXPECT_EQ(Row(*g), (std::vector<uint32_t>{R, R, R}));
    g->SetCurrentFrame(2);
    EXPECT_EQ(Row(*g), (std::vector<uint32_t>{R, G, R}));
    g->SetCurrentFrame(3);
    EXPECT_EQ(Row(*g), r.third);
    g->SetCurrentFrame(1);  // backwards: composed again from the start
    EXPECT_EQ(Row(*g), (std::vector<uint32_t>{R, R, R}));
    g->SetCurrentFrame(9);
    EXPECT_EQ(g->CurrentFrame(), 3);
  }
}

TEST(GifImage, TransparencyAndMasks) {
  // Frame 1 leaves pixel 2 transparent (index 3); frame 2 has a local map.
  Bytes data = EncodeGif(
      3, 1, kColors, {{0, 0, 3, 1, {0, 1, 3}, {}, 3, 1, 10}, {0, 0, 2, 1, {0, 1}, {0x0000FF, 0xFFFFFF}, -1, 1, 10}});
  auto g = TGifImage::Decode(data);
  ASSERT_TRUE(g);
  EXPECT_EQ(Row(*g), (std::vector<uint32_t>{R, G, None}));
  ASSERT_TRUE(g->Mask());
  EXPECT_FALSE(g->Mask()->Transparent(0, 0));
  EXPECT_TRUE(g->Mask()->Transparent(2, 0));
  g->SetCurrentFrame(2);
  EXPECT_EQ(Row(*g), (std::vector<uint32_t>{B, 0xFFFFFFFF, None}));

  auto opaque = TGifImage::Decode(ThreeFrames(1));
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->Mask(), nullptr);
}

TEST(GifImage, InterlacedFrameAsPlain) {
  std::vector<uint8_t> indices;
  for (int i = 0; i < 3 * 11; ++i) indices.push_back(static_cast<uint8_t>(i % 4));
  auto plain = TGifImage::Decode(EncodeGif(3, 11, kColors, {Frame(0, 0, 3, 11, indices)}));
  GifFrameSpec f = Frame(0, 0, 3, 11, indices);
  f.Interlace = true;
  auto interlaced = TGifImage::Decode(EncodeGif(3, 11, kColors, {f}));
  ASSERT_TRUE(plain && interlaced);
  EXPECT_EQ(plain->Bitmap().Pixels(), interlaced->Bitmap().Pixels());
  EXPECT_EQ(plain->Bitmap().Pixel(1, 0), G);
}

TEST(GifImage, AnimationTiming) {
  auto g = TGifImage::Decode(ThreeFrames(1, 0));  // loops for ever
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->Animate());
  EXPECT_FALSE(g->CheckTime(1000));  // starts the clock
  EXPECT_FALSE(g->CheckTime(1099));
  EXPECT_TRUE(g->CheckTime(1100));
  EXPECT_EQ(g->CurrentFrame(), 2);
  EXPECT_FALSE(g->CheckTime(1299));
  EXPECT_TRUE(g->CheckTime(1300));
  EXPECT_EQ(g->CurrentFrame(), 3);
  EXPECT_TRUE(g->CheckTime(1600));
  EXPECT_EQ(g->CurrentFrame(), 1);  // round again
  EXPECT_EQ(Row(*g), (std::vector<uint32_t>{R, R, R}));
  // Far behind: one step, no catching up.
  EXPECT_TRUE(g->CheckTime(100000));
  EXPECT_EQ(g->CurrentFrame(), 2);
  EXPECT_FALSE(g->CheckTime(100199));

  g->SetAnimate(false);
  EXPECT_FALSE(g->CheckTime(200000));

  // Without a looping block the animation ends on the last frame.
  auto once = TGifImage::Decode(ThreeFrames(1, -1));
  ASSERT_TRUE(once);
  EXPECT_EQ(once->LoopCount(), -1);
  once->CheckTime(0);
  EXPECT_TRUE(once->CheckTime(100));
  EXPECT_TRUE(once->CheckTime(300));
  EXPECT_FALSE(once->CheckTime(600));
  EXPECT_EQ(once->CurrentFrame(), 3);
  EXPECT_FALSE(once->Animate());

  // A count of 1 plays twice.
  auto twice = TGifImage::Decode(ThreeFrames(1, 1));
  ASSERT_TRUE(twice);
  int changes = 0;
  for (int64_t t = 0; t < 10000; t += 10) changes += twice->CheckTime(t);
  EXPECT_EQ(changes, 5);  // 1→2→3→1→2→3
}

TEST(GifImage, CopiesAnimateByThemselves) {
  auto g = TGifImage::Decode(ThreeFrames(1));
  ASSERT_TRUE(g);
  g->SetCurrentFrame(3);
  auto copy = g->Copy();
  EXPECT_EQ(copy->CurrentFrame(), 1);
  copy->SetCurrentFrame(2);
  EXPECT_EQ(g->CurrentFrame(), 3);
  EXPECT_EQ(Row(*g), (std::vector<uint32_t>{R, G, B}));
  EXPECT_EQ(Row(*copy), (std::vector<uint32_t>{R, G, R}));
}

TEST(GifImage, CutDataAndOddScreens) {
  Bytes data = ThreeFrames(1);
  // Every cut decodes without a fault; once the first frame's data is in,
  // a picture comes out with the frames that arrived.
  int lastFrames = 0;
  for (std::size_t n = 0; n < data.size(); ++n) {
    std::unique_ptr<uint8_t[]> part(new uint8_t[n + 1]);
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n), part.get());
    auto g = TGifImage::Decode(std::span<const uint8_t>(part.get(), n));
    int frames = g ? g->NumFrames() : 0;
    EXPECT_GE(frames, lastFrames) << n;
    lastFrames = frames;
  }
  EXPECT_GE(lastFrames, 2);

  // A screen of no size takes the first frame's.
  auto zero = TGifImage::Decode(EncodeGif(0, 0, kColors, {Frame(1, 1, 2, 3, {0, 1, 2, 0, 1, 2})}));
  ASSERT_TRUE(zero);
  EXPECT_EQ(zero->Width(), 3);
  EXPECT_EQ(zero->Height(), 4);
  EXPECT_EQ(zero->Bitmap().Pixel(0, 0), None);
  EXPECT_EQ(zero->Bitmap().Pixel(1, 1), R);

  // Frames reaching past the screen are cut at its edges.
  auto past = TGifImage::Decode(EncodeGif(2, 1, kColors, {Frame(1, 0, 3, 2, {1, 1, 1, 1, 1, 1})}));
  ASSERT_TRUE(past);
  EXPECT_EQ(past->Bitmap().Pixel(1, 0), G);

  // Frame data over the budget ends the picture before that frame.
  TPictureLimits limits;
  limits.MaxFramePixels = 2;
  EXPECT_FALSE(TGifImage::Decode(ThreeFrames(1), limits));
  limits.MaxFramePixels = 4;
  auto two = TGifImage::Decode(ThreeFrames(1), limits);
  ASSERT_TRUE(two);
  EXPECT_EQ(two->NumFrames(), 2);
}
