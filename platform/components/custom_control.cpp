#include "platform/components/custom_control.h"

#include "base/scope_exit.h"
#include "base/win_handles.h"

namespace comp {

void TControlCanvas::CreateHandle() {
  if (!control_.HandleAllocated()) return;
  window_dc_ = GetDC(control_.Handle());
  SetHandle(window_dc_);
}

void TControlCanvas::FreeHandle() {
  if (!window_dc_) return;
  SetHandle(nullptr);
  ReleaseDC(control_.Handle(), window_dc_);
  window_dc_ = nullptr;
}

TCustomControl::TCustomControl(TComponent* owner) : TWinControl(owner), canvas_(*this) { click_on_mouse_up_ = true; }

TCustomControl::~TCustomControl() { canvas_.FreeHandle(); }

void TCustomControl::Paint() {
  if (OnPaint) OnPaint(this);
}

void TCustomControl::PaintWindow(HDC dc) {
  canvas_.FreeHandle();
  if (!canvas_.Font().SameAs(Font())) canvas_.Font().Assign(Font());
  canvas_.Brush().SetColor(TControl::Color());
  canvas_.SetHandle(dc);
  ScopeExit release([&] { canvas_.SetHandle(nullptr); });
  Paint();
  for (int i = 0; i < ControlCount(); ++i) {
    auto* g = dynamic_cast<TGraphicControl*>(Controls(i));
    if (!g || !g->Visible()) continue;
    int saved = SaveDC(dc);
    IntersectClipRect(dc, g->Left(), g->Top(), g->Left() + g->Width(), g->Top() + g->Height());
    POINT old;
    OffsetViewportOrgEx(dc, g->Left(), g->Top(), &old);
    g->PaintTo(canvas_);
    RestoreDC(dc, saved);
    canvas_.SetHandle(nullptr);  // the restored context has other objects selected
    canvas_.SetHandle(dc);
  }
}

void TCustomControl::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(Handle(), &ps);
      struct EndPaintGuard {
        HWND w;
        PAINTSTRUCT* ps;
        ~EndPaintGuard() { EndPaint(w, ps); }
      } end{Handle(), &ps};
      if (DoubleBuffered()) {
        // Paint into a bitmap of the update area and copy it in one step.
        RECT r = ps.rcPaint;
        int w = r.right - r.left, h = r.bottom - r.top;
        if (w <= 0 || h <= 0) return;
        MemoryDC mem(dc);
        GdiObject<HBITMAP> bmp(CreateCompatibleBitmap(dc, w, h));
        SelectedObject selected(mem, bmp);
        SetWindowOrgEx(mem, r.left, r.top, nullptr);
        RECT client;
        GetClientRect(Handle(), &client);
        FillRect(mem, &client, ColorBrush());
        PaintWindow(mem);
        BitBlt(dc, r.left, r.top, w, h, mem, r.left, r.top, SRCCOPY);
      } else {
        PaintWindow(dc);
      }
      m.Result = 0;
      return;
    }
    case WM_PRINTCLIENT: PaintWindow(reinterpret_cast<HDC>(m.WParam)); return;
    default: break;
  }
  TWinControl::WndProc(m);
}

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) { click_on_mouse_up_ = true; }

void TGraphicControl::PaintTo(TCanvas& canvas) { Paint(canvas); }

void TGraphicControl::Paint(TCanvas&) {
  if (OnPaint) OnPaint(this);
}

}  // namespace comp
