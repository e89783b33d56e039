/*
 * Plays a GIF by composing its frames onto one screen that carries over from frame to frame, so a
 * frame's look depends on those before it. Moving forward therefore goes through Step one frame at
 * a time, and moving back starts again from Reset. CheckTime drives Step from the caller's clock,
 * and Mask is derived from the screen when asked for. The frame data is shared and constant, while
 * screen, position and timing belong to each picture.
 */
#include "htmlengine/gif_image.h"

#include <algorithm>

namespace htmlengine {

TGifImage::TGifImage(std::shared_ptr<const TGifData> data)
    : data_(std::move(data)), screen_(data_->Width, data_->Height, 0) {
  Reset();
}

std::unique_ptr<TGifImage> TGifImage::Copy() const {
  auto copy = std::make_unique<TGifImage>(data_);
  copy->animate_ = animate_;
  return copy;
}

// Leaves the due time and the pass count alone, because Step also comes here when an animation
// wraps round.
void TGifImage::Reset() {
  std::fill(screen_.Pixels().begin(), screen_.Pixels().end(), 0u);
  current_ = 1;
  if (!data_->Frames.empty()) Draw(data_->Frames[0]);
  screen_.Changed();
  maskValid_ = false;
}

void TGifImage::Draw(const TGifFrame& f) {
  // Must precede the drawing: Step puts this screen back when the frame is left.
  if (f.Disposal == gdPrevious) saved_ = screen_.Pixels();
  int x0 = std::max(f.Left, 0), y0 = std::max(f.Top, 0);
  int x1 = std::min(f.Left + f.Width, screen_.Width()), y1 = std::min(f.Top + f.Height, screen_.Height());
  for (int y = y0; y < y1; ++y) {
    const uint8_t* src = f.Indices.data() + static_cast<std::size_t>(y - f.Top) * static_cast<std::size_t>(f.Width);
    uint32_t* dst = screen_.Row(y);
    for (int x = x0; x < x1; ++x) {
      int i = src[x - f.Left];
      // An index past the colour map shows nothing, as a transparent one.
      if (i != f.TransparentIndex && i < static_cast<int>(f.Colors.size()))
        dst[x] = f.Colors[static_cast<std::size_t>(i)];
    }
  }
}

// Disposal belongs to the frame being left, so it is applied before the next one is drawn. After
// the last frame Reset clears the whole screen, which makes its disposal needless.
void TGifImage::Step() {
  const auto& frames = data_->Frames;
  const TGifFrame& shown = frames[static_cast<std::size_t>(current_ - 1)];
  if (current_ == NumFrames()) {
    Reset();
    return;
  }
  if (shown.Disposal == gdBackground) {
    int x0 = std::max(shown.Left, 0), y0 = std::max(shown.Top, 0);
    int x1 = std::min(shown.Left + shown.Width, screen_.Width());
    int y1 = std::min(shown.Top + shown.Height, screen_.Height());
    for (int y = y0; y < y1; ++y) std::fill(screen_.Row(y) + x0, screen_.Row(y) + std::max(x0, x1), 0u);
  } else if (shown.Disposal == gdPrevious && saved_.size() == screen_.Pixels().size()) {
    screen_.Pixels() = saved_;
  }
  ++current_;
  Draw(frames[static_cast<std::size_t>(current_ - 1)]);
  screen_.Changed();
  maskValid_ = false;
}

// Going from frame 5 to 3 resets to 1 and steps twice. The new frame then gets its full delay,
// counted from the next CheckTime.
void TGifImage::SetCurrentFrame(int frame) {
  frame = std::clamp(frame, 1, std::max(1, NumFrames()));
  if (frame == current_) return;
  if (frame < current_) Reset();
  while (current_ < frame) Step();
  due_ = -1;
}

void TGifImage::SetAnimate(bool on) {
  animate_ = on;
  due_ = -1;
  passes_ = 0;
}

// A null result is remembered too, so an opaque frame is scanned only once.
const TPictureMask* TGifImage::Mask() const {
  if (!maskValid_) {
    maskValid_ = true;
    mask_.reset();
    auto m = std::make_unique<TPictureMask>(screen_.Width(), screen_.Height());
    bool any = false;
    for (int y = 0; y < screen_.Height(); ++y) {
      const uint32_t* row = screen_.Row(y);
      for (int x = 0; x < screen_.Width(); ++x)
        if ((row[x] >> 24) == 0) {
          m->Set(x, y, true);
          any = true;
        }
    }
    if (any) mask_ = std::move(m);
  }
  return mask_.get();
}

bool TGifImage::CheckTime(int64_t now) {
  if (!animate_ || NumFrames() < 2) return false;
  if (due_ < 0) {
    due_ = now + FrameDelay(current_);
    return false;
  }
  if (now < due_) return false;
  if (current_ == NumFrames()) {
    ++passes_;
    // Without a looping block a GIF plays once; a count repeats it that often.
    int loops = data_->LoopCount;
    // With a count of 2 the passes 1 and 2 go on and the third stops, leaving the last frame on
    // the screen.
    if (loops < 0 || (loops > 0 && passes_ > loops)) {
      animate_ = false;
      return false;
    }
  }
  Step();
  // Counted from the old due time, not from now, so slightly late calls do not add up.
  due_ += FrameDelay(current_);
  if (due_ <= now) due_ = now + FrameDelay(current_);  // fell behind: no catching up
  return true;
}

}  // namespace htmlengine
