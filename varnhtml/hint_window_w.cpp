#include "varnhtml/hint_window_w.h"

#include <memory>

#include "platform/components/application.h"
#include "varnhtml/hint_text.h"

THintWindowW::THintWindowW(comp::TComponent* owner) : THintWindow(owner) { Font().SetName(L"Tahoma"); }

std::wstring HintTextOfBytes(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size());
  for (char c : bytes) text.push_back(static_cast<unsigned char>(c));
  return text;
}

void InstallWideHintWindow() {
  comp::Application().SetHintWindowClass([] { return std::make_unique<THintWindowW>(nullptr); });
}

void THintWindowW::TextChanged() {
  const std::wstring text = Text();
  std::string bytes;
  bytes.reserve(text.size());
  bool eight_bit = true;
  for (wchar_t c : text) {
    if (c > 0xFF) eight_bit = false;
    bytes.push_back(static_cast<char>(c));
  }
  wide_text_ = eight_bit ? DecodeHintUtf8(bytes) : std::u16string();
  if (wide_text_.empty()) return;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, Font().Handle());
  SIZE size{0, 0};
  GetTextExtentPoint32W(screen, reinterpret_cast<const wchar_t*>(wide_text_.data()), WideLength(), &size);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  kept_width_ = size.cx + 6;
  kept_height_ = size.cy + 6;
}

void THintWindowW::WndProc(comp::TMessage& m) {
  if (m.Msg == comp::CM_TEXTCHANGED) {
    TextChanged();
    if (WideLength() > 0) return;
  } else if (m.Msg == WM_WINDOWPOSCHANGING && WideLength() > 0) {
    auto* pos = reinterpret_cast<WINDOWPOS*>(m.LParam);
    pos->cx = kept_width_;
    pos->cy = kept_height_;
  }
  THintWindow::WndProc(m);
}

void THintWindowW::Paint() {
  if (WideLength() == 0) {
    THintWindow::Paint();
    return;
  }
  comp::TCanvas& canvas = Canvas();
  if (!canvas.Font().SameAs(Font())) canvas.Font().Assign(Font());
  HDC dc = canvas.Handle();
  SetBkMode(dc, TRANSPARENT);
  const RECT client = ClientRect();
  TextOutW(dc, client.left + 2, client.top + 1, reinterpret_cast<const wchar_t*>(wide_text_.data()), WideLength());
}

void THintWindowW::ActivateHint(const RECT& rect, const std::wstring& hint) {
  SetText(hint);
  if (WideLength() == 0) {
    THintWindow::ActivateHint(rect, hint);
    return;
  }
  const HintOrigin at = PlaceHint(rect.left, rect.top, kept_width_, kept_height_, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN));
  SetBounds(at.left, at.top, kept_width_, kept_height_);
  SetWindowPos(Handle(), HWND_TOPMOST, at.left, at.top, kept_width_, kept_height_, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  TControl::SetVisible(true);
  HDC dc = GetWindowDC(Handle());
  RECT frame{0, 0, kept_width_, kept_height_};
  FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
  ReleaseDC(Handle(), dc);
}
