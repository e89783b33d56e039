// The paint panel and the vertical bar: painting through an off-screen
// bitmap of the clip, the page background, and every way of scrolling.
#include "htmlengine/win32/viewer_internal.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/scope_exit.h"
#include "htmlengine/background_tiles.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/colors.h"
#include "htmlengine/int_math.h"
#include "htmlengine/win32/picture_draw.h"
#include "platform/components/application.h"

namespace htmlengine {

// ---- The paint panel

TPaintPanel::TPaintPanel(THTMLViewer* viewer) : comp::TCustomControl(viewer), viewer_(viewer) {
  // The panel's handlers pass mouse events straight to the viewer, which keeps all the state.
  // Erasing is turned off because each paint covers its whole area.
  erase_with_color_ = false;
  OnMouseDown = [this](comp::TObject*, comp::TMouseButton b, comp::TShiftState s, int x, int y) {
    viewer_->PanelMouseDown(b, s, x, y);
  };
  OnMouseMove = [this](comp::TObject*, comp::TShiftState s, int x, int y) { viewer_->PanelMouseMove(s, x, y); };
  OnMouseUp = [this](comp::TObject*, comp::TMouseButton b, comp::TShiftState s, int x, int y) {
    viewer_->PanelMouseUp(b, s, x, y);
  };
}

void TPaintPanel::CreateParams(comp::TCreateParams& p) {
  comp::TCustomControl::CreateParams(p);
  p.Style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  // Without CS_DBLCLKS Windows would send a second plain press and WM_LBUTTONDBLCLK would not
  // arrive.
  p.WindowClassStyle |= CS_DBLCLKS;
}

void TPaintPanel::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    // Reporting the background as erased keeps Windows from filling it first, which would flicker
    // before the finished bitmap is copied.
    case WM_ERASEBKGND: m.Result = 1; return;
    case WM_PAINT:
      PaintOffScreen();
      m.Result = 0;
      return;
    case WM_LBUTTONDBLCLK:
      if (m.WParam & MK_LBUTTON)
        viewer_->PanelDoubleClick(comp::MouseKeysToShiftState(m.WParam) | comp::ssDouble, GET_X_LPARAM(m.LParam),
                                  GET_Y_LPARAM(m.LParam));
      m.Result = 0;
      return;
    case WM_SETCURSOR:
      // Only the client area uses the viewer's cursor, and an application-wide cursor such as an
      // hourglass takes precedence over it.
      if (LOWORD(m.LParam) == HTCLIENT && comp::Screen().Cursor() == comp::crDefault) {
        ::SetCursor(THTMLViewer::CursorHandle(viewer_->panelCursor_));
        m.Result = 1;
        return;
      }
      break;
    default: break;
  }
  comp::TCustomControl::WndProc(m);
}

void TPaintPanel::PaintOffScreen() {
  PAINTSTRUCT ps;
  // BeginPaint comes before the test for suspended painting because it validates the update
  // region. Returning without it would make Windows send WM_PAINT again and again. What was
  // skipped is not remembered, so it shows only after a later invalidation.
  HDC dc = BeginPaint(Handle(), &ps);
  ScopeExit end([&] { EndPaint(Handle(), &ps); });
  if (viewer_->paintSuspended_ > 0 || painting_) return;
  painting_ = true;
  // Both scope guards also run when an exception leaves the method, so a failed allocation neither
  // blocks later paints nor leaves EndPaint uncalled.
  ScopeExit done([&] { painting_ = false; });
  RECT r = ps.rcPaint;
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  MemoryDC mem(dc);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, w, h));
  if (!mem || !bitmap) throw std::runtime_error("Out of Resources");
  // Declared after the bitmap and the device context, so it is destroyed first, before the bitmap
  // it selected is deleted.
  SelectedObject selected(mem, bitmap);
  // The bitmap is only as large as the clip. Moving the origin lets the drawing code use panel
  // coordinates: with a clip starting at (100, 40), the panel point (100, 40) lands on the
  // bitmap's first pixel. The copy below uses the same coordinates on both sides for this reason.
  SetWindowOrgEx(mem, r.left, r.top, nullptr);
  {
    TGdiCanvas canvas(mem);
    viewer_->PaintBackground(canvas, r);
  }
  viewer_->PaintDocument(mem, r);
  HPALETTE old = nullptr;
  if (ScreenFacts().usePalette && HTMLUn2::EnginePaletteHandle()) {
    // The palette has to be selected and realized on the window's device before the copy, as the
    // colours are matched during it.
    old = SelectPalette(dc, HTMLUn2::EnginePaletteHandle(), FALSE);
    RealizePalette(dc);
  }
  BitBlt(dc, r.left, r.top, w, h, mem, r.left, r.top, SRCCOPY);
  if (old) SelectPalette(dc, old, TRUE);
}

// ---- The vertical bar

T32ScrollBar::T32ScrollBar(THTMLViewer* viewer) : comp::TScrollBar(viewer), viewer_(viewer) {
  SetKind(comp::TScrollBarKind::sbVertical);
}

void T32ScrollBar::CreateWindowHandle(const comp::TCreateParams& p) {
  comp::TScrollBar::CreateWindowHandle(p);
  // Values set before the window existed were kept only in the fields, so they are written to the
  // new control here.
  WriteInfo();
}

void T32ScrollBar::CreateParams(comp::TCreateParams& p) {
  comp::TScrollBar::CreateParams(p);
  p.Style |= WS_CLIPSIBLINGS;
}

void T32ScrollBar::WriteInfo() {
  if (!HandleAllocated()) return;
  UINT mask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;
  // With this flag Windows disables a bar that has nothing to scroll instead of hiding it.
  if (viewer_->htOptions() & htShowVScroll) mask |= SIF_DISABLENOSCROLL;
  SCROLLINFO si{sizeof si, mask, min_, max_, static_cast<UINT>(std::max(page_, 0)), position_, position_};
  // A hidden bar is painted when it shows; drawing it now costs a device context.
  SetScrollInfo(Handle(), SB_CTL, &si, IsWindowVisible(Handle()));
}

void T32ScrollBar::SetParams(int32_t position, int32_t page, int32_t max, int32_t min) {
  if (position == position_ && page == page_ && max == max_ && min == min_) return;
  position_ = position, page_ = page, max_ = max, min_ = min;
  WriteInfo();
}

void T32ScrollBar::Set32Position(int32_t position) {
  // Compared before SetParams stores the new value, as afterwards the two would always be equal.
  // OnChange fires only on a real change.
  bool changed = position != position_;
  SetParams(position, page_, max_, min_);
  if (changed && OnChange) OnChange(this);
}

void T32ScrollBar::WndProc(comp::TMessage& m) {
  if (m.Msg == kBarScrollMessage) {
    viewer_->BarScroll(LOWORD(m.WParam));
    m.Result = 0;
    return;
  }
  comp::TScrollBar::WndProc(m);
}

// ---- Painting

void THTMLViewer::PaintDocument(HDC dc, const RECT& clip) {
  if (paintSuspended_ > 0) return;
  GdiTextCanvas measure(dc);
  TGdiCanvas paint(dc);
  TSectionCanvas pair{measure, paint};
  // The clip is cut to the panel, so nothing is laid down for an area outside it.
  TRect r{std::max<int32_t>(clip.left, 0), std::max<int32_t>(clip.top, 0),
          std::min<int32_t>(clip.right, paintPanel_->Width()), std::min<int32_t>(clip.bottom, paintPanel_->Height())};
  doc_->Draw(pair, r, kMaxScrollWidth, -hBar_->Position(), 0, 0, 0);
}

// Fills the clip with the page colour, then tiles the picture over it if there is one and images
// are shown. The colour goes first because the picture may have transparent parts or cover only
// some of the area. It also sets fixedBackground_, on which the scrolling methods rely.
void THTMLViewer::PaintBackground(TGdiCanvas& canvas, const RECT& clip) {
  if (doc_->IsCopy()) return;
  TRect r{clip.left, clip.top, clip.right, clip.bottom};
  uint32_t color = HTMLUn2::ResolveColor(doc_->BackgroundColor) | ScreenFacts().paletteFlag;
  canvas.FillRect(r, color);
  const TPicture* picture = doc_->BackgroundBitmap;
  if (!doc_->ShowImagesOn || !picture) {
    fixedBackground_ = false;
    return;
  }
  fixedBackground_ = doc_->BackgroundPos[0].fixed;
  int32_t xOff = 0, yOff = 0, boxW = paintPanel_->Width(), boxH = paintPanel_->Height();
  // A fixed background is laid out in the panel's own box and ignores scrolling. Otherwise the box
  // is the whole document, or the panel if that is larger, and the scroll offsets move it.
  if (!fixedBackground_) {
    xOff = hBar_->Position();
    yOff = doc_->YOffset;
    boxW = std::max(hBar_->Max() + 1, paintPanel_->Width());
    boxH = std::max(maxVertical_, paintPanel_->Height());
  }
  // The prepared tiles are reused until the picture or the box size changes, so ordinary scrolling
  // does not prepare them again.
  if (!background_.Prepared() || backgroundFor_ != picture || background_.BoxWidth() != boxW ||
      background_.BoxHeight() != boxH) {
    try {
      background_.Prepare(*picture, doc_->BackgroundMask, boxW, boxH, doc_->BackgroundPos);
      backgroundFor_ = picture;
    } catch (const std::bad_alloc&) {
      // Running out of memory for the tiles leaves the plain colour. After the reset the next
      // paint tries again.
      background_.Reset();
      return;
    }
  }
  // The clip is moved into box coordinates and back again for the destination. Scrolled to 1000, a
  // clip of 50 to 150 asks for the band 1050 to 1150 and draws it at 50 to 150.
  int64_t top = std::max<int64_t>(int64_t{r.Top} + yOff, 0);
  int64_t bottom = std::min<int64_t>(int64_t{r.Bottom} + yOff, boxH);
  if (bottom <= top) return;
  TTileDrawing d;
  d.Dest = {-xOff, static_cast<int32_t>(top - yOff), boxW - xOff, static_cast<int32_t>(bottom - yOff)};
  if (background_.Band(static_cast<int32_t>(top), static_cast<int32_t>(bottom - top), d)) canvas.DrawTiles(d);
}

// ---- Positions

TViewPosition THTMLViewer::GetPosition() {
  int32_t pos = vBar_->Position32(), entryY = 0;
  int index = -1;
  doc_->FindPositionEntry(pos, entryY, index);
  return MakeViewPosition(index, entryY, pos);
}

void THTMLViewer::SetPosition(TViewPosition value) {
  int32_t target = 0;
  auto entryY = [&](int index, int32_t& y) {
    // A saved position may come from a longer list than the present one, so an index outside it is
    // refused, not read.
    if (index < 0 || index >= static_cast<int>(doc_->PositionList.size())) return false;
    y = doc_->PositionList[static_cast<std::size_t>(index)]->GetYPosition();
    return true;
  };
  if (ViewPositionTarget(value, entryY, target)) ScrollToY(target);
}

int32_t THTMLViewer::VScrollBarPosition() const { return vBar_->Position32(); }

void THTMLViewer::SetVScrollBarPosition(int32_t value) {
  value = std::max(value, 0);
  value = static_cast<int32_t>(std::min<int64_t>(value, int64_t{maxVertical_} - paintPanel_->Height()));
  if (value != vBar_->Position32()) ScrollToY(value);
}

int32_t THTMLViewer::VScrollBarRange() const { return maxVertical_ - paintPanel_->Height(); }
int32_t THTMLViewer::HScrollBarPosition() const { return hBar_->Position(); }

void THTMLViewer::SetHScrollBarPosition(int32_t value) {
  // The bar's maximum is inclusive, so the full width is one more than Max().
  hBar_->SetPosition(ClampHorizontal(value, hBar_->Max() + 1, paintPanel_->Width()));
  paintPanel_->Invalidate();
}

int32_t THTMLViewer::HScrollBarRange() const { return hBar_->Max() + 1 - paintPanel_->Width(); }

// Clamps the target, then updates the bar and the document before repainting, so that both agree
// on the offset when the paint arrives.
void THTMLViewer::ScrollToY(int32_t y) {
  y = ClampVertical(y, maxVertical_, paintPanel_->Height());
  vBar_->Set32Position(y);
  doc_->SetScrollTop(y);
  paintPanel_->Invalidate();
  Invalidate();
}

// ---- Scrolling

void THTMLViewer::ScrollPanelBy(int32_t oldPos, int32_t newPos) {
  if (!paintPanel_->HandleAllocated()) return;
  // Scrolling down moves the contents up: from 100 to 116 gives -16.
  int32_t dy = oldPos - newPos;
  if (dy == 0) return;
  // A fixed background must not travel with the text, and a move of a full panel height leaves no
  // pixels to reuse, so both repaint everything.
  if (fixedBackground_ || std::abs(dy) >= paintPanel_->Height()) {
    paintPanel_->Invalidate();
  } else {
    ScrollWindowEx(paintPanel_->Handle(), 0, dy, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  }
  UpdateWindow(paintPanel_->Handle());
}

void THTMLViewer::BarScroll(int code) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(vBar_->Handle(), SB_CTL, &si);
  // The old position is read before the bar is updated, since ScrollPanelBy works from the
  // difference.
  int32_t old = vBar_->Position32();
  int32_t pos =
      ScrollCodePosition(code, si.nPos, si.nTrackPos, vBar_->LargeChange32, maxVertical_, paintPanel_->Height());
  vBar_->Set32Position(pos);
  doc_->SetScrollTop(pos);
  if (fixedBackground_) {
    paintPanel_->Invalidate();
    UpdateWindow(paintPanel_->Handle());
  } else {
    ScrollPanelBy(old, pos);
  }
}

void THTMLViewer::MoveVertical(int64_t target) {
  int32_t old = vBar_->Position32();
  int32_t pos = ClampVertical(target, maxVertical_, paintPanel_->Height());
  vBar_->Set32Position(pos);
  doc_->SetScrollTop(pos);
  // Only a step of exactly kVSmallChange shifts the existing pixels and paints at once. Longer
  // jumps, and steps cut short at an end, wait for the next paint.
  if (fixedBackground_ || std::abs(pos - old) != kVSmallChange) {
    paintPanel_->Invalidate();
  } else {
    ScrollPanelBy(old, pos);
  }
}

void THTMLViewer::KeyDown(WORD& key, comp::TShiftState shift) {
  comp::TWinControl::KeyDown(key, shift);
  // The base class may set the key to zero when a handler has used it up, and then it must not
  // scroll as well.
  if (key == 0) return;
  TViewerSystem& sys = ViewerSystem();
  if (sys.KeyDown(VK_SHIFT) || sys.KeyDown(VK_CONTROL) || sys.KeyDown(VK_MENU)) return;
  if (middleScroll_) {
    // While middle-button scrolling is on, a key pressed without a modifier only ends it; the key
    // itself does not scroll.
    middleScroll_ = false;
    SetCursorShape(cursor_);
    return;
  }
  TKeyScroll k;
  if (!KeyScrollTarget(key, vBar_->Position32(), hBar_->Position(), vBar_->LargeChange32, maxVertical_, k)) return;
  if (k.Vertical) {
    MoveVertical(k.Target);
  } else {
    hBar_->SetPosition(ClampHorizontal(k.Target, hBar_->Max() + 1, paintPanel_->Width()));
    paintPanel_->Invalidate();
  }
}

// The base class has the first say. With the wheel option off, false is returned so that the
// message counts as unhandled.
bool THTMLViewer::DoMouseWheel(comp::TShiftState shift, int wheelDelta, POINT screen) {
  if (comp::TWinControl::DoMouseWheel(shift, wheelDelta, screen)) return true;
  if (options_ & htNoWheelMouse) return false;
  SetVScrollBarPosition(Sat(int64_t{vBar_->Position32()} + WheelStep(ViewerSystem().WheelLines(), wheelDelta)));
  return true;
}

HCURSOR THTMLViewer::CursorHandle(comp::TCursor c) {
  // The engine's own cursors come first. The system hand and the vertical arrows stand in where it
  // has none, and the rest are left to the screen's list.
  if (HCURSOR own = EngineCursor(c)) return own;
  if (c == crHandCursor) return LoadCursorW(nullptr, IDC_HAND);
  if (c >= UpDownCursor && c <= DownOnlyCursor) return LoadCursorW(nullptr, IDC_SIZENS);
  return comp::Screen().CursorHandle(c);
}

void THTMLViewer::SetCursorShape(comp::TCursor c) {
  // Remembered even when it cannot be shown now, since WM_SETCURSOR reads it on the next move. The
  // shape is set at once only if the pointer is over the panel and no application-wide cursor is
  // in force.
  panelCursor_ = c;
  if (paintPanel_->HandleAllocated() && comp::Screen().Cursor() == comp::crDefault) {
    POINT p = ViewerSystem().CursorPos();
    if (ViewerSystem().WindowAt(p) == paintPanel_->Handle()) ::SetCursor(CursorHandle(c));
  }
}

// The loop of a selection dragged past the panel's edge and of
// middle-button scrolling. It pumps the queue, so the viewer may be asked
// to clear, load or go meanwhile: those wait until it ends.
void THTMLViewer::RunScrollLoop() {
  std::weak_ptr<bool> alive = alive_;
  // The viewer may be destroyed while messages are pumped. The test uses only the local weak
  // pointer, so it works without touching the object.
  auto gone = [&] { return alive.expired() || !*alive.lock(); };
  ++pumping_;
  bool wasProcessing = processing_;
  processing_ = true;
  auto mouseY = [&] {
    POINT p = ViewerSystem().CursorPos();
    ::ScreenToClient(paintPanel_->Handle(), &p);
    return static_cast<int32_t>(p.y);
  };
  auto mouseX = [&] {
    POINT p = ViewerSystem().CursorPos();
    ::ScreenToClient(paintPanel_->Handle(), &p);
    return static_cast<int32_t>(p.x);
  };
  // Starting 100 ms in the past makes the first pass scroll without a delay.
  uint32_t last = ViewerSystem().TickCount() - 100;
  while (true) {
    int32_t y = mouseY();
    bool dragging = scrollLoopPosted_ && leftButtonDown_ && (y <= 0 || y > Height());
    bool middle = middleScroll_ && std::abs(y - middleY_) > 20;
    if (!dragging && !middle) break;
    uint32_t now = ViewerSystem().TickCount();
    // At most one step is made every 100 ms. The unsigned difference stays right when the tick
    // counter wraps: from 0xFFFFFFF0 to 0x60 is 0x70, or 112 ms.
    if (now - last >= 100) {
      last = now;
      int32_t step = 0;
      if (dragging) {
        step = SelectionDragStep(y, Height());
      } else {
        step = MiddleButtonStep(y - middleY_);
        if (step) SetCursorShape(step < 0 ? UpOnlyCursor : DownOnlyCursor);
      }
      int32_t pos = ClampVertical(int64_t{vBar_->Position32()} + step, maxVertical_, paintPanel_->Height());
      doc_->SetScrollTop(pos);
      vBar_->Set32Position(pos);
      // Comes after the scroll, because the position under the pointer is worked out from the new
      // offset.
      if (dragging) PositionCaretAt(mouseX(), y);
      paintPanel_->Invalidate();
      UpdateWindow(paintPanel_->Handle());
    }
    for (int i = 0; i < 4; ++i) {
      comp::Application().ProcessMessages();
      // Checked after each pump, before any member is used again. If the viewer is gone, even
      // restoring the flags would write to freed memory.
      if (gone()) return;
    }
    // Gives up the processor when the pass took less than one tick, so that waiting for the next
    // step does not spin.
    if (ViewerSystem().TickCount() == now) Sleep(1);
  }
  // Lets a later mouse move post the loop again. The cursor returns to the neutral shape if
  // middle-button scrolling is still on with the pointer back inside its band.
  scrollLoopPosted_ = false;
  if (middleScroll_) SetCursorShape(UpDownCursor);
  processing_ = wasProcessing;
  --pumping_;
  // Comes last, after the flags are restored, so that the requests put off during the loop no
  // longer find it running.
  RunDeferred();
}

}  // namespace htmlengine
