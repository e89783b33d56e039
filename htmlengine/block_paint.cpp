// Painting blocks: the page-break decisions of printing, the box with its
// background colour and tiled picture in the visible band, the content in
// z-order (clipped when overflow is hidden) and the border.
#include <algorithm>

#include "htmlengine/block.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/float_indents.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/picture_platform.h"

namespace htmlengine {
namespace {

// Clipping pushed for a scope: to a rectangle, or lifted.
class TClipScope {
 public:
  explicit TClipScope(IEngineCanvas& canvas) : canvas_(&canvas) { canvas.PushNoClip(); }
  TClipScope(IEngineCanvas& canvas, const TRect& r, bool printing) : canvas_(&canvas) {
    canvas.PushClipRect(r, printing);
  }
  TClipScope() = default;
  // A default-built scope holds no canvas and pops nothing. Copying is deleted because each push
  // must meet exactly one PopClip.
  ~TClipScope() {
    if (canvas_) canvas_->PopClip();
  }
  TClipScope(const TClipScope&) = delete;
  TClipScope& operator=(const TClipScope&) = delete;

 private:
  IEngineCanvas* canvas_ = nullptr;
};

bool IsWaiting(const TImageObj& image) { return image.Image == GraphicsPlatform().stock->WaitPicture(); }

// The page bottom moves up to y when y is above it.
void MoveUp(TPrintPass& pass, int64_t y) {
  // Several blocks can ask for a break on one page; the highest request wins.
  if (y < pass.PageBottom) pass.PageBottom = Sat(y);
}

}  // namespace

// Returns the bottom in document coordinates, DrawY plus SectionHeight, whether or not anything
// gets painted. Page-break decisions come first and may end the call early; the kind of
// positioning then picks the origin handed to DrawTheBox. A relative or absolute offset moves only
// what is painted, not the returned bottom.
int32_t TBlock::Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
                     int32_t yRef) {
  // A block that is not displayed takes no room: below it is where it
  // stands (cells read the last section's answer as their bottom).
  if (DisplayNone) return DrawY;
  int32_t result = Sat(int64_t{DrawY} + SectionHeight);
  TLayoutDocument* doc = doc_;
  if (!doc) return result;
  TPrintPass& pass = doc->PrintPass();
  // Set when a forced break ended the page: the next block that finds the flag clears it and stays
  // unpainted for that one call.
  if (pass.SkipDraw) {
    pass.SkipDraw = false;
    return result;
  }
  if (doc->Printing() && Positioning != posAbsolute) {
    int64_t st = doc->ScrollTop();
    int64_t top = DrawY, pageTop = int64_t{clip.Top} + st, screenTop = top - st;
    int64_t pageHeight = int64_t{clip.Bottom} - clip.Top;
    int64_t mt = Box(MarginTop);
    // With ScrollTop 2000, clip.Top 0, DrawY 2500 and a top margin of 20, pageTop 2000 lies above
    // 2520, so the page bottom moves up to 2520 and the block waits. On a page starting at 2520
    // the strict comparison fails and the block is painted; a less-or-equal test would put it off
    // again.
    if (PageBreakBefore && !pass.FirstPageItem && pageTop < top + mt) {
      MoveUp(pass, top + mt);
      pass.SkipDraw = true;
      return result;
    }
    // Moving helps only a block that starts below the page top, would cross the page bottom and,
    // without its top margin, is shorter than a page. A taller block is left to split, since the
    // next page could not hold it either.
    if (AvoidBreakInside && clip.Top < screenTop && top + DrawHeight > pass.PageBottom &&
        pageHeight > int64_t{DrawHeight} - mt) {
      MoveUp(pass, top + mt);
      return result;
    }
    // No return here: the block itself still belongs to this page, and only what follows its
    // bottom goes to the next.
    if (PageBreakAfter && pageTop < result && pass.PageBottom > result) pass.PageBottom = result;
    if (MovesToNextPage(clip)) return result;
  }
  // Tested after the page breaks, so a hidden block still influences where pages end and keeps its
  // room.
  if (Visibility == visHidden) return result;
  if (Positioning == posRelative)
    DrawTheBox(canvas, clip, indents, Sat(int64_t{x} + LeftP), Sat(int64_t{DrawY} + TopP), xRef, yRef);
  else if (Positioning == posAbsolute)
    DrawTheBox(canvas, clip, indents, Sat(int64_t{xRef} + LeftP), Sat(int64_t{yRef} + TopP), xRef, yRef);
  else DrawTheBox(canvas, clip, indents, x, DrawY, xRef, yRef);
  return result;
}

// Paints background, content and border, in that order. y is a document coordinate; the scroll
// offset is subtracted to get the rectangles on the canvas.
void TBlock::DrawTheBox(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t y,
                        int32_t xRef, int32_t yRef) {
  TLayoutDocument* doc = doc_;
  int64_t st = doc ? doc->ScrollTop() : 0;
  bool printing = doc && doc->Printing();
  bool floating = FloatLR == ALeft || FloatLR == ARight;
  int64_t ml = Box(MarginLeft), mt = Box(MarginTop), mb = Box(MarginBottom);
  int64_t bl = Box(BorderLeftWidth), bt = Box(BorderTopWidth), br = Box(BorderRightWidth), bb = Box(BorderBottomWidth);
  int64_t pl = Box(PaddingLeft), pt = Box(PaddingTop), pr = Box(PaddingRight), pb = Box(PaddingBottom);
  // For a float, x plus ContentLeftOffset is the content edge, so the margin edge is found by
  // stepping back. With x 10, offset 115, margin 5, border 2 and padding 8, origin is 110 and the
  // border starts at 115.
  int64_t origin = floating ? int64_t{x} + ContentLeftOffset - ml - pl - bl : x;
  TRect border;
  border.Left = Sat(origin + ml);
  border.Right = Sat(int64_t{border.Left} + bl + pl + NewWidth + pr + br);
  border.Top = Sat(int64_t{y} + ClearOffset + mt - st);
  // A relative block adds TopP because y already carries it. A float adds mb, which the
  // subtraction below cancels, so its border ends at DrawBottom.
  int64_t bottom = Positioning == posRelative ? int64_t{ContentBottom} + TopP
                   : floating                 ? int64_t{DrawBottom} + mb
                                              : ContentBottom;
  border.Bottom = Sat(bottom - st - mb);
  TRect padding{Sat(border.Left + bl), Sat(border.Top + bt), Sat(border.Right - br), Sat(border.Bottom - bb)};
  DrawnBorderBox = border;

  // A positioned block in a table may stand outside its cell, so clipping is lifted for the whole
  // painting. Declared before the overflow clip, this scope is popped after it, as nested clips
  // require.
  std::unique_ptr<TClipScope> lift;
  if (Positioning != posStatic && doc && doc->Tables.NestLevel > 0) lift = std::make_unique<TClipScope>(canvas.Paint);
  // Only the background is tested against the visible band; children are still drawn, as they may
  // lie outside this box.
  if (border.Bottom >= clip.Top && border.Top < clip.Bottom) PaintBackground(canvas, clip, padding);

  std::unique_ptr<TClipScope> overflow;
  if (HideOverflow)
    overflow = std::make_unique<TClipScope>(
        canvas.Paint,
        TRect{Sat(padding.Left + pl), Sat(padding.Top + pt), Sat(padding.Right - pr), Sat(padding.Bottom - pb)},
        printing);
  IndentManager* im = &indents;
  // An absolute block with its own indents passes those to its children instead of the caller's,
  // reset on each painting to start at the outer edge and span NewWidth.
  if (Positioning == posAbsolute && ownIndents_) {
    im = ownIndents_.get();
    int32_t edge = OuterIMgr ? OuterIMgr->LfEdge : indents.LfEdge;
    im->Init(edge, Sat(int64_t{edge} + NewWidth));
  }
  im->ClipWidth = NewWidth;
  const void* savedOwner = im->CurrentID;
  im->CurrentID = this;
  int32_t contentX = Sat(int64_t{x} + ContentLeftOffset);
  // The reference point for positioned children: a relative block gives the corner inside its
  // padding, an absolute one the corner inside its border, and other blocks pass on what they
  // received.
  int32_t rx = xRef, ry = yRef;
  if (Positioning == posRelative) {
    ry = Sat(int64_t{y} + mt + bt + pt);
    rx = Sat(origin + ml + bl + pl);
  } else if (Positioning == posAbsolute) {
    ry = Sat(int64_t{y} + mt + bt);
    rx = Sat(origin + ml + bl);
  }
  // Puts the previous owner back on every way out, including an exception from a child's Draw.
  struct TRestoreOwner {
    IndentManager* im;
    const void* owner;
    ~TRestoreOwner() { im->CurrentID = owner; }
  } restore{im, savedOwner};
  for (TSectionBase* s : DrawList) s->Draw(canvas, clip, *im, contentX, rx, ry);
  // The border lies outside the content rectangle, so the overflow clip must go before it is
  // drawn.
  overflow.reset();
  DrawBorder(canvas, border, padding);
}

void TBlock::PaintBackground(TSectionCanvas& canvas, const TRect& clip, const TRect& padding) {
  TLayoutDocument* doc = doc_;
  bool printing = doc && doc->Printing();
  bool copy = doc && doc->IsCopy();
  // Tiles are prepared once, on the first painting that finds the picture loaded. While it is
  // absent or still the waiting picture, the flag stays set and later paintings try again.
  if (BackgroundPending && BGImage) {
    if (BGImage->Image && !IsWaiting(*BGImage)) {
      BackgroundPending = false;
      if (BGImage->Image == GraphicsPlatform().stock->ErrorPicture()) {
        BGImage.reset();
      } else {
        bool floating = FloatLR == ALeft || FloatLR == ARight;
        int64_t w = int64_t{Box(PaddingLeft)} + NewWidth + Box(PaddingRight);
        int64_t h = int64_t{floating ? DrawBottom : BoxBottom} + Box(PaddingTop) + Box(PaddingBottom) - ContentTop;
        try {
          Tiles.Prepare(*BGImage->Image, BGImage->Mask, Sat(w), Sat(h), BkPos);
        } catch (const std::bad_alloc&) {
          // Running out of memory costs only the picture: without prepared tiles the image is
          // dropped and the colour can still be painted.
          Tiles.Reset();
        }
        if (!Tiles.Prepared()) BGImage.reset();
      }
    }
  }
  bool picture = BGImage && Tiles.Prepared() && !IsWaiting(*BGImage) && doc && doc->ShowImages();
  // With padding from 100 to 900 and a clip from 300 to 500, the band starts at 298 and is 202
  // high. The tile offset below is then 198, the same distance from the padding top, which keeps
  // the pattern in step while scrolling.
  int32_t bandTop = std::max(padding.Top, Sat(int64_t{clip.Top} - 2));
  int32_t bandHeight = std::min(Sat(int64_t{padding.Bottom} - bandTop), Sat(int64_t{clip.Bottom} - bandTop));
  if (bandHeight <= 0 || padding.Right <= padding.Left) return;
  uint32_t color = static_cast<uint32_t>(Box(BackgroundColor));
  bool paintColor = color != kNoColor && (!printing || (doc && doc->PrintTableBackground()));
  // On a copy with a picture the colour goes into the tile drawing as its background instead of
  // being filled separately.
  bool intoWork = paintColor && copy && picture;
  TRect band{padding.Left, bandTop, padding.Right, Sat(int64_t{bandTop} + bandHeight)};
  if (paintColor && !intoWork) canvas.Paint.FillRect(band, HTMLUn2::ResolveColor(color));
  if (!picture) return;
  TTileDrawing d;
  d.Dest = band;
  d.Printing = printing;
  d.Background = intoWork ? HTMLUn2::ResolveColor(color) : kNoColor;
  int32_t offset = std::max(0, Sat(int64_t{clip.Top} - padding.Top - 2));
  if (Tiles.Band(offset, bandHeight, d)) canvas.Paint.DrawTiles(d);
}

void TBlock::DrawBorder(TSectionCanvas& canvas, const TRect& border, const TRect& padding) {
  if (!HasBorderStyle) return;
  auto color = [&](int p) {
    uint32_t c = static_cast<uint32_t>(Box(p));
    return HTMLUn2::ResolveColor(c == kNoColor ? 0 : c);
  };
  auto style = [&](int p) { return static_cast<uint8_t>(Box(p)); };
  TLayoutDocument* doc = doc_;
  // The document background goes under the gaps of dashed, dotted and double sides; white is used
  // when there is no document.
  HTMLUn2::DrawBorder(
      canvas.Paint, border, padding,
      {color(BorderLeftColor), color(BorderTopColor), color(BorderRightColor), color(BorderBottomColor)},
      {style(BorderLeftStyle), style(BorderTopStyle), style(BorderRightStyle), style(BorderBottomStyle)},
      doc ? doc->Background() : 0xFFFFFF, doc && doc->Printing());
}

}  // namespace htmlengine
