// GIF pictures with all their frames: delays, disposal, transparency,
// the frame shown now and animation on or off. Frames are decoded by
// giflib; this class composes them onto the logical screen.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "htmlengine/picture.h"
#include "htmlengine/picture_limits.h"

namespace htmlengine {

// Disposal of a frame before the next one is drawn.
enum TGifDisposal : uint8_t { gdNone = 0, gdLeave = 1, gdBackground = 2, gdPrevious = 3 };

struct TGifFrame {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  std::vector<uint8_t> Indices;  // Width × Height, rows top-down
  std::vector<uint32_t> Colors;  // the frame's colour map as pixels
  int TransparentIndex = -1;
  TGifDisposal Disposal = gdNone;
  int DelayMs = 100;
};

// What the decoder found; shared by every copy of a picture.
struct TGifData {
  int Width = 0, Height = 0;
  std::vector<TGifFrame> Frames;
  int LoopCount = -1;  // -1 no looping block: shown once; 0 forever
};

class TGifImage : public TPicture {
 public:
  explicit TGifImage(std::shared_ptr<const TGifData> data);
  // Frames decoded from GIF data; null when it holds none or passes the limits.
  static std::unique_ptr<TGifImage> Decode(std::span<const uint8_t> data,
                                           const TPictureLimits& limits = DefaultPictureLimits());
  // The same frames with an animation of its own, starting at frame 1.
  std::unique_ptr<TGifImage> Copy() const;

  TPictureType Type() const override { return TPictureType::Gif; }
  int Width() const override { return data_->Width; }
  int Height() const override { return data_->Height; }

  int NumFrames() const { return static_cast<int>(data_->Frames.size()); }
  int CurrentFrame() const { return current_; }  // 1-based
  void SetCurrentFrame(int frame);               // kept within 1..NumFrames
  bool Animate() const { return animate_; }
  void SetAnimate(bool on);
  int FrameDelay(int frame) const { return data_->Frames[static_cast<std::size_t>(frame - 1)].DelayMs; }
  TGifDisposal FrameDisposal(int frame) const { return data_->Frames[static_cast<std::size_t>(frame - 1)].Disposal; }
  int LoopCount() const { return data_->LoopCount; }

  // The current frame composed on the screen; transparent pixels have alpha 0.
  const TPictureBitmap& Bitmap() const { return screen_; }
  // Transparent pixels of the current frame; null when it has none.
  const TPictureMask* Mask() const;

  // Moves on when the current frame's delay has passed since it was shown;
  // true when the frame changed. Times in milliseconds from any origin.
  bool CheckTime(int64_t nowMs);

 private:
  void Reset();
  void Step();  // shows the next frame
  void Draw(const TGifFrame& f);

  std::shared_ptr<const TGifData> data_;
  TPictureBitmap screen_;
  std::vector<uint32_t> saved_;  // the screen before a frame that restores it
  int current_ = 1;
  bool animate_ = true;
  int64_t due_ = -1;  // when the current frame ends; -1 not started
  int passes_ = 0;    // completed passes through the frames
  mutable std::unique_ptr<TPictureMask> mask_;
  mutable bool maskValid_ = false;
};

}  // namespace htmlengine
