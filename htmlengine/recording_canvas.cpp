/*
 * Turns each drawing or clipping call into one Call record appended to Calls, so the order of the
 * list is the order of drawing. Points, text and rectangles are copied into the record, while
 * fonts, pictures and masks are kept as pointers and must outlive any look through them. Fields
 * that an operation does not set keep the defaults of Call. MeasureWrapText records nothing; it
 * computes a size from CharWidth and LineHeight.
 */
#include "htmlengine/recording_canvas.h"

#include <algorithm>

namespace htmlengine {

void TRecordingCanvas::Line(TPoint from, TPoint to, uint32_t color) {
  Call c;
  c.op = Op::Line;
  c.points = {from, to};
  c.color = color;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::Polyline(const TPoint* points, int count, uint32_t color) {
  Call c;
  c.op = Op::Polyline;
  // Copied, since the caller's array need not last beyond the call.
  c.points.assign(points, points + count);
  c.color = color;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::FillPolygon(const TPoint* points, int count, uint32_t color) {
  Call c;
  c.op = Op::FillPolygon;
  c.points.assign(points, points + count);
  c.color = color;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::FillRect(const TRect& r, uint32_t color) {
  Call c;
  c.op = Op::FillRect;
  c.rect = r;
  c.color = color;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::StrokePath(const TPoint* points, int count, bool closed, int width, uint32_t color,
                                  TStrokePattern pattern) {
  Call c;
  c.op = Op::StrokePath;
  c.points.assign(points, points + count);
  c.closed = closed;
  c.width = width;
  c.color = color;
  c.pattern = pattern;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::FrameRect(const TRect& r, int width, uint32_t color) {
  Call c;
  c.op = Op::FrameRect;
  c.rect = r;
  c.width = width;
  c.color = color;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::FocusRect(const TRect& r) {
  Call c;
  // There is no colour to record; color stays 0.
  c.op = Op::FocusRect;
  c.rect = r;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::Ellipse(const TRect& r, uint32_t fill, uint32_t outline) {
  Call c;
  c.op = Op::Ellipse;
  c.rect = r;
  c.fill = fill;
  // The outline goes into color, as for Rectangle, and the inside into fill.
  c.color = outline;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::Arc(const TRect& r, TPoint start, TPoint end, int width, uint32_t color) {
  Call c;
  c.op = Op::Arc;
  c.rect = r;
  // Order matters to a reader of the record: points[0] is the start, points[1] the end.
  c.points = {start, end};
  c.width = width;
  c.color = color;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::TextOut(int32_t x, int32_t y, const TRect& clip, IRealisedFont& font, uint32_t color,
                               const std::u16string& text) {
  Call c;
  c.op = Op::Text;
  // The single point is the position given, and rect stays empty; the clip has its own field.
  c.points = {{x, y}};
  c.clip = clip;
  c.font = &font;
  c.color = color;
  c.text = text;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::TextRun(IRealisedFont& font, const TTextRunDrawing& run) {
  Call c;
  c.op = Op::TextRun;
  c.points = {{run.X, run.BaselineY}};
  c.font = &font;
  c.color = run.Color;
  c.background = run.Background;
  // A negative count is taken as no text, which keeps the range valid.
  c.text.assign(run.Text, run.Text + (run.Count > 0 ? run.Count : 0));
  // Sized by the text just stored, so there is one advance for each UTF-16 unit; a null Dx leaves
  // the list empty.
  if (run.Dx) c.dx.assign(run.Dx, run.Dx + c.text.size());
  c.clipped = run.Clipped;
  c.clip = run.Clip;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::Rectangle(const TRect& r, uint32_t fill, uint32_t outline) {
  Call c;
  c.op = Op::Rectangle;
  c.rect = r;
  c.fill = fill;
  c.color = outline;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::WrapText(const TRect& r, const std::u16string& text, uint32_t color) {
  Call c;
  c.op = Op::WrapText;
  c.rect = r;
  c.text = text;
  c.color = color;
  Calls.push_back(std::move(c));
}

TSize TRecordingCanvas::MeasureWrapText(const std::u16string& text, int32_t maxWidth) {
  // Fixed-width characters; a line break starts a line, as does the width.
  int32_t perLine = std::max<int32_t>(1, maxWidth / std::max<int32_t>(1, CharWidth));
  // With CharWidth 6 and a maxWidth of 30 a line holds 5 characters: "abcdefg" fills one line,
  // leaves 2 on the next, and measures 30 by 28 at a LineHeight of 14. Empty text measures 0 by 0.
  int32_t lines = 0, widest = 0, run = 0;
  bool open = false;
  for (char16_t ch : text) {
    if (ch == u'\r') continue;
    if (ch == u'\n') {
      lines += 1;
      widest = std::max(widest, run);
      run = 0;
      // A line break closes its line at once, so "ab\n" counts one line and "\n\n" two.
      open = false;
      continue;
    }
    // Tested before the next character is counted, so text that exactly fills a line does not open
    // an empty one after it.
    if (run == perLine) {
      lines += 1;
      widest = std::max(widest, run);
      run = 0;
    }
    ++run;
    open = true;
  }
  // The last line has no break to close it and is counted here.
  if (open) {
    lines += 1;
    widest = std::max(widest, run);
  }
  return {widest * CharWidth, lines * LineHeight};
}

void TRecordingCanvas::DrawPicture(const TPicture& picture, const TPictureMask* mask, const TPictureDrawing& how) {
  Call c;
  c.op = Op::Picture;
  // The address identifies the picture in the record; the picture itself is not copied.
  c.picture = &picture;
  c.mask = mask;
  c.drawing = how;
  c.rect = how.Dest;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::DrawTiles(const TTileDrawing& how) {
  Call c;
  c.op = Op::Tiles;
  c.tiles = how;
  // Dest is repeated in rect, as for pictures, so a reader can find the area in the same field for
  // both.
  c.rect = how.Dest;
  c.mask = how.Mask;
  c.color = how.Background;
  Calls.push_back(std::move(c));
}

void TRecordingCanvas::PushNoClip() {
  Call c;
  c.op = Op::NoClip;
  Calls.push_back(std::move(c));
}

// The second argument leaves no trace in the record.
void TRecordingCanvas::PushClipRect(const TRect& r, bool) {
  Call c;
  c.op = Op::PushClip;
  c.rect = r;
  Calls.push_back(std::move(c));
}

// Pushes and pops are not matched here; a pop without a push is recorded like any other.
void TRecordingCanvas::PopClip() {
  Call c;
  c.op = Op::PopClip;
  Calls.push_back(std::move(c));
}

// Returns copies, so the result stays as it is when more is drawn.
std::vector<TRecordingCanvas::Call> TRecordingCanvas::Of(Op op) const {
  std::vector<Call> out;
  for (const Call& c : Calls)
    if (c.op == op) out.push_back(c);
  return out;
}

}  // namespace htmlengine
