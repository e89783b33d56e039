// The viewer painter: the document's markup shown by the suite's HTML
// viewer. The viewer lives hidden at the bottom of the control's outer
// window, so the document window stays the innermost first child (hosts
// follow the first child down and subclass it) and keeps the focus, the
// scroll bar and every input; the document window's paint asks the viewer
// to draw at the window's scroll position.
#include <algorithm>

#include "base/win_handles.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/win32/html_viewer.h"
#include "platform/webctl/painter.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"
#include "platform/webctl/viewer_markup.h"

namespace webctl::standin {
namespace {

using htmlengine::THTMLViewer;
using htmlengine::TPictureStream;

constexpr int kMargin = 8;

class ViewerPainter : public Painter {
 public:
  ~ViewerPainter() override { viewer_.reset(); }

  void Attach(HWND documentWindow) override {
    HWND view = GetParent(documentWindow);
    HWND outer = view ? GetParent(view) : nullptr;
    if (!outer) return;
    viewer_ = std::make_unique<THTMLViewer>(nullptr);
    viewer_->SetVisible(false);
    viewer_->SetParentWindow(outer);
    viewer_->SetBorderStyle(htmlengine::THTMLBorderStyle::htNone);
    viewer_->SetScrollBars(htmlengine::TScrollStyle::ssNone);
    viewer_->SetDefBackground(comp::clWindow);
    viewer_->DefFontColor = comp::clWindowText;
    viewer_->MarginWidth = viewer_->MarginHeight = kMargin;
    // Links are followed by the stand-in's click, never by the viewer.
    viewer_->OnHotSpotClick = [](THTMLViewer*, const std::string&, bool& handled) { handled = true; };
    viewer_->OnImageRequest = [this](THTMLViewer*, const std::string& src) { return Picture(src); };
    RECT client{};
    GetClientRect(documentWindow, &client);
    Resized(client);
    SetWindowPos(viewer_->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  void Resized(const RECT& client) override {
    if (viewer_) viewer_->SetBounds(0, 0, client.right - client.left, client.bottom - client.top);
  }

  void Update(const PaintInput& in) override {
    if (!viewer_) return;
    readPicture_ = in.images ? in.readPicture : nullptr;
    base_ = in.document ? in.document->BaseUrl() : Text();
    static const double kSizes[5] = {0.75, 0.875, 1.0, 1.25, 1.5};
    viewer_->DefFontSize = 12 * kSizes[std::clamp(in.textSize, 0, 4)] * std::clamp(in.zoomPercent, 10, 1000) / 100.0;
    viewer_->SetViewImages(in.images);
    markup_ = in.document ? MarkupForViewer(*in.document) : ViewerMarkup{};
    viewer_->LoadFromString(markup_.bytes);
  }

  void Paint(HDC dc, const RECT& client, int scrollY, const PaintInput&) override {
    const int width = client.right - client.left, height = client.bottom - client.top;
    if (width <= 0 || height <= 0) return;
    // Off screen first, as the viewer's own panel does: no flicker.
    MemoryDC mem(dc);
    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, width, height));
    if (!mem || !bitmap) return;
    SelectedObject selected(mem, bitmap);
    const COLORREF background = viewer_
                                    ? htmlengine::HTMLUn2::ResolveColor(viewer_->Document().BackgroundColor) & 0xFFFFFF
                                    : GetSysColor(COLOR_WINDOW);
    GdiObject<HBRUSH> brush(CreateSolidBrush(background));
    const RECT all{0, 0, width, height};
    FillRect(mem, &all, brush);
    if (viewer_) {
      Scroll(scrollY);
      viewer_->PaintDocument(mem, all);
    }
    BitBlt(dc, client.left, client.top, width, height, mem, 0, 0, SRCCOPY);
  }

  int ContentHeight(HDC, int, const PaintInput&) override { return viewer_ ? viewer_->MaxVertical() : 0; }

  ElementPtr ElementAt(HDC, const RECT&, POINT point, int scrollY, const PaintInput& in) override {
    if (!viewer_ || !in.document) return nullptr;
    Scroll(scrollY);
    // The viewer tells the document position at a point through its caret:
    // two probes tell "no position" from position 0.
    const int32_t caret = viewer_->CaretPos();
    auto probe = [&](int32_t mark) {
      viewer_->SetCaretPos(mark);
      std::u16string word;
      int32_t after = 0, before = 0;
      viewer_->WordAtPoint(point.x, point.y, word, after, before);
      return viewer_->CaretPos();
    };
    int32_t pos = probe(0);
    if (pos == 0 && probe(1) == 1) pos = -1;
    viewer_->SetCaretPos(caret);
    const DomNode* hit = pos >= 0 ? ElementAtSource(markup_, viewer_->DocToSourcePosition(pos)) : nullptr;
    if (hit && hit->Is(u"BR")) hit = hit->parent_;
    if (hit && (hit->Is(u"HTML") || hit->Is(u"HEAD"))) hit = nullptr;
    if (!hit) {
      DomPtr body = in.document->BodyNode();
      return body ? body->AsElement() : nullptr;
    }
    return const_cast<DomNode*>(hit)->AsElement();
  }

 private:
  void Scroll(int scrollY) {
    if (viewer_->VScrollBarPosition() != scrollY) viewer_->SetVScrollBarPosition(scrollY);
  }

  TPictureStream Picture(const std::string& src) {
    TPictureStream stream;
    if (!readPicture_) return stream;
    const std::optional<std::string> bytes = readPicture_(ResolveUrl(base_, FromUtf8(src)));
    if (!bytes) return stream;
    stream.Kind = TPictureStream::Bytes;
    stream.Data.assign(bytes->begin(), bytes->end());
    return stream;
  }

  std::unique_ptr<THTMLViewer> viewer_;
  ViewerMarkup markup_;
  Text base_;
  std::function<std::optional<std::string>(const std::u16string&)> readPicture_;
};

}  // namespace

std::unique_ptr<Painter> MakeViewerPainter() { return std::make_unique<ViewerPainter>(); }

}  // namespace webctl::standin
