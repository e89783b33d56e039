// The viewer painter: the document's markup shown by the suite's HTML
// viewer. The viewer lives hidden at the bottom of the control's outer
// window, so the document window stays the innermost first child (hosts
// follow the first child down and subclass it) and keeps the focus, the
// scroll bar and every input; the document window's paint has the viewer's
// document drawn at the window's scroll position.
//
// Zoom is a mapping mode: the viewer lays the page out at the window's size
// divided by the zoom and every length, the page's own pixels and points
// included, is scaled on the way to the device. Form controls are drawn as
// the pictures a printout gets (the viewer's own windows stay hidden), and
// the page's background picture is tiled here, since the viewer only paints
// it on its own panel.
#include <algorithm>
#include <unordered_map>

#include "base/win_handles.h"
#include "htmlengine/background_tiles.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/form_controls.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/section_base.h"
#include "htmlengine/select_controls.h"
#include "htmlengine/viewer_scroll.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "htmlengine/win32/html_viewer.h"
#include "platform/webctl/css.h"
#include "platform/webctl/painter.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"
#include "platform/webctl/viewer_markup.h"

namespace webctl::standin {
namespace {

using htmlengine::THTMLViewer;
using htmlengine::TPictureStream;
using htmlengine::TRect;

constexpr int kMargin = 8;

// The engine's screen canvas takes clip rectangles as device units; under
// the zoom's mapping mode they must be scaled as a printer's are.
class ZoomedCanvas : public htmlengine::TGdiCanvas {
 public:
  using TGdiCanvas::TGdiCanvas;
  void PushClipRect(const TRect& r, bool) override { TGdiCanvas::PushClipRect(r, true); }
};

// Names stay as the page wrote them: the painter resolves them against the
// document's address and reads them by the control's rules (the viewer
// would take them for files beside the program, having no file of its own).
class StandinViewer : public THTMLViewer {
 public:
  StandinViewer() : THTMLViewer(nullptr) {}
  std::string ExpandName(const std::string& name) override { return name; }
};

class ViewerPainter : public Painter {
 public:
  ~ViewerPainter() override { viewer_.reset(); }

  void Attach(HWND documentWindow) override {
    HWND view = GetParent(documentWindow);
    HWND outer = view ? GetParent(view) : nullptr;
    if (!outer) return;
    viewer_ = std::make_unique<StandinViewer>();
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
    viewer_->OnhtStreamRequest = [this](THTMLViewer*, const std::string& href) { return Sheet(href); };
    RECT client{};
    GetClientRect(documentWindow, &client);
    Resized(client);
    SetWindowPos(viewer_->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  void Resized(const RECT& client) override {
    client_ = client;
    Fit();
  }

  void Update(const PaintInput& in) override {
    if (!viewer_) return;
    readPicture_ = in.images ? in.readPicture : nullptr;
    base_ = in.document ? in.document->BaseUrl() : Text();
    static const double kSizes[5] = {0.75, 0.875, 1.0, 1.25, 1.5};
    viewer_->DefFontSize = 12 * kSizes[std::clamp(in.textSize, 0, 4)];
    zoom_ = std::clamp(in.zoomPercent, 10, 1000);
    Fit();
    viewer_->SetViewImages(in.images);
    edge_ = in.document ? BodyEdge(*in.document) : 0;
    linkedSheets_.clear();
    if (in.document)
      for (const DomDocument::SheetOwner& s : in.document->SheetOwners())
        if (!s.href.empty()) linkedSheets_.emplace(s.href, s.sheet->CssText());
    markup_ = in.document ? MarkupForViewer(*in.document) : ViewerMarkup{};
    fields_.clear();
    for (const NodeSpan& s : markup_.spans)
      if (s.node->Is(u"INPUT") || s.node->Is(u"SELECT") || s.node->Is(u"TEXTAREA"))
        fields_.push_back(const_cast<DomNode*>(s.node));
    viewer_->LoadFromString(markup_.bytes);
    tiles_.Reset();
    tilesFor_ = nullptr;
  }

  void Paint(HDC dc, const RECT& client, int scrollY, const PaintInput& in) override {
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
    if (viewer_ && !viewer_->Processing()) {
      Scroll(scrollY);
      SetMapMode(mem, MM_ANISOTROPIC);
      SetWindowExtEx(mem, 100, 100, nullptr);
      SetViewportExtEx(mem, zoom_, zoom_, nullptr);
      const TRect view{0, 0, Logical(width), Logical(height)};
      htmlengine::GdiTextCanvas measure(mem);
      ZoomedCanvas paint(mem);
      htmlengine::TSectionCanvas pair{measure, paint};
      PaintBackgroundPicture(paint, view);
      htmlengine::TSectionList& doc = viewer_->Document();
      const auto [from, to] = Selection(in.document);
      doc.SelB = from, doc.SelE = to;
      for (htmlengine::TFormControlObj* control : doc.FormControlList()) control->ShowIt = false;
      doc.Draw(pair, view, htmlengine::kMaxScrollWidth, 0, 0, 0, 0);
      PaintFormControls(paint);
      // The copy to the window is pixel for pixel.
      SetMapMode(mem, MM_TEXT);
    }
    if (edge_) {
      RECT edge = all;
      DrawEdge(mem, &edge, edge_, BF_RECT);
    }
    BitBlt(dc, client.left, client.top, width, height, mem, 0, 0, SRCCOPY);
  }

  int ContentHeight(HDC, int, const PaintInput&) override { return viewer_ ? Device(viewer_->MaxVertical()) : 0; }

  std::optional<int> SelectionTop(const PaintInput& in) override {
    const auto [from, to] = viewer_ ? Selection(in.document) : std::pair<int32_t, int32_t>{0, 0};
    int32_t x = 0, y = 0;
    if (from >= to || !viewer_->DocPosToXY(from, x, y)) return std::nullopt;
    return Device(y);
  }

  ElementPtr ElementAt(HDC, const RECT&, POINT point, int scrollY, const PaintInput& in) override {
    if (!viewer_ || !in.document) return nullptr;
    Scroll(scrollY);
    point = {point.x * 100 / zoom_, point.y * 100 / zoom_};
    if (DomNode* field = FieldAt(point)) return field->AsElement();
    // Over a picture the position is asked at its top left corner, where the
    // picture's own mark is found (further right the caret passes it).
    htmlengine::TIDObject* object = nullptr;
    int32_t xIn = 0, yIn = 0;
    if (viewer_->Document().FindObjectAt(point.x, point.y + viewer_->Document().YOffset, object, xIn, yIn) &&
        dynamic_cast<htmlengine::TImageObj*>(object))
      point = {point.x - xIn + 1, point.y - yIn + 1};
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
  // The body's border in a page without a standards DOCTYPE lies on the
  // window's edge, as the 3D edge of its style; 0 for none.
  static UINT BodyEdge(DomDocument& doc) {
    const DomPtr body = doc.BodyNode();
    if (!body || doc.standards_) return 0;
    const std::u16string style = Lower(ComputedStyle(*body, StyleProp::BorderStyle));
    const std::u16string width = Lower(ComputedStyle(*body, StyleProp::BorderWidth));
    if (width.empty() || width[0] == '0' || width == u"none") return 0;
    const bool thin = width == u"thin" || StartsNoCase(width, u"1px") || width == u"1";
    if (style == u"inset") return thin ? BDR_SUNKENOUTER : EDGE_SUNKEN;
    if (style == u"outset") return thin ? BDR_RAISEDINNER : EDGE_RAISED;
    if (style == u"groove") return EDGE_ETCHED;
    if (style == u"ridge") return EDGE_BUMP;
    return 0;
  }

  // The document's text selection as positions of the viewer's document,
  // from the source of its first and last characters; empty without one.
  std::pair<int32_t, int32_t> Selection(DomDocument* doc) {
    if (!doc || doc->selKind_ != SelectionKind::Text || doc->selStart_ >= doc->selEnd_) return {0, 0};
    const TextModel& model = doc->Model();
    int32_t first = doc->selStart_, last = std::min<int32_t>(doc->selEnd_, model.spans.size()) - 1;
    // Line breaks made by elements have no character of their own.
    while (first <= last && model.spans[first].node->kind_ != NodeKind::Text) ++first;
    while (last >= first && model.spans[last].node->kind_ != NodeKind::Text) --last;
    if (first > last) return {0, 0};
    const TextSpan& a = model.spans[first];
    const TextSpan& b = model.spans[last];
    const int64_t from = SourceOfText(markup_, *a.node, a.begin);
    const int64_t to = SourceOfText(markup_, *b.node, b.end > b.begin ? b.end - 1 : b.begin);
    if (from < 0 || to < 0) return {0, 0};
    const int32_t start = viewer_->FindDocPos(static_cast<int32_t>(from), false);
    const int32_t end = viewer_->FindDocPos(static_cast<int32_t>(to), false);
    if (start < 0 || end < start) return {0, 0};
    return {start, end + 1};
  }

  // Window pixels to the viewer's and back.
  int Logical(int device) const { return (device * 100 + zoom_ - 1) / zoom_; }
  int Device(int logical) const { return static_cast<int>(int64_t{logical} * zoom_ / 100); }

  void Fit() {
    if (!viewer_) return;
    const int w = Logical(client_.right - client_.left), h = Logical(client_.bottom - client_.top);
    if (viewer_->Width() != w || viewer_->Height() != h) viewer_->SetBounds(0, 0, w, h);
  }

  void Scroll(int scrollY) {
    const int top = static_cast<int>(int64_t{scrollY} * 100 / zoom_);
    if (viewer_->VScrollBarPosition() != top) viewer_->SetVScrollBarPosition(top);
  }

  // The page's background picture, fixed to the window or scrolling with
  // the page, over its colour.
  void PaintBackgroundPicture(htmlengine::TGdiCanvas& canvas, const TRect& view) {
    htmlengine::TSectionList& doc = viewer_->Document();
    const htmlengine::TPicture* picture = doc.BackgroundBitmap;
    if (!doc.ShowImagesOn || !picture) return;
    const bool fixed = doc.BackgroundPos[0].fixed;
    const int32_t yOff = fixed ? 0 : doc.YOffset;
    const int32_t boxW = fixed ? view.Right : std::max(viewer_->ScrollWidth(), view.Right);
    const int32_t boxH = fixed ? view.Bottom : std::max(viewer_->MaxVertical(), view.Bottom);
    if (!tiles_.Prepared() || tilesFor_ != picture || tiles_.BoxWidth() != boxW || tiles_.BoxHeight() != boxH) {
      try {
        tiles_.Prepare(*picture, doc.BackgroundMask, boxW, boxH, doc.BackgroundPos);
        tilesFor_ = picture;
      } catch (const std::bad_alloc&) {
        tiles_.Reset();
        return;
      }
    }
    const int32_t top = std::max(yOff, 0), bottom = std::min(view.Bottom + yOff, boxH);
    if (bottom <= top) return;
    htmlengine::TTileDrawing d;
    d.Dest = {0, top - yOff, boxW, bottom - yOff};
    if (tiles_.Band(top, bottom - top, d)) canvas.DrawTiles(d);
  }

  // Each control the page drew, where its (hidden) window was put; a
  // drop-down list keeps its arrow button, which the printed look leaves out.
  void PaintFormControls(htmlengine::TGdiCanvas& canvas) {
    for (htmlengine::TFormControlObj* control : viewer_->Document().FormControlList()) {
      htmlengine::IControlWindow* w = control->GetControl();
      if (!w || !control->ShowIt || control->IsHidden()) continue;
      control->Draw(canvas, w->Left(), w->Top());
      if (!dynamic_cast<htmlengine::TComboFormControlObj*>(control)) continue;
      const int side = std::min(GetSystemMetrics(SM_CXVSCROLL), w->Height() - 4);
      RECT arrow{w->Left() + w->Width() - 2 - side, w->Top() + 2, w->Left() + w->Width() - 2, w->Top() + 2 + side};
      if (side > 0 && arrow.left > w->Left())
        DrawFrameControl(canvas.Handle(), &arrow, DFC_SCROLL, DFCS_SCROLLCOMBOBOX);
    }
  }

  // The field whose control was drawn at a point of the viewer. The page's
  // controls come in the order of their elements, a file input's browse
  // button after its text part; when the counts differ, nothing is trusted.
  DomNode* FieldAt(POINT point) {
    const auto& controls = viewer_->Document().FormControlList();
    std::size_t next = 0, hit = SIZE_MAX;
    for (htmlengine::TFormControlObj* control : controls) {
      const auto* button = dynamic_cast<htmlengine::TButtonFormControlObj*>(control);
      const std::size_t index = button && button->Which == htmlengine::bkBrowse && next > 0 ? next - 1 : next++;
      htmlengine::IControlWindow* w = control->GetControl();
      if (!w || !control->ShowIt || control->IsHidden()) continue;
      if (point.x >= w->Left() && point.x < w->Left() + w->Width() && point.y >= w->Top() &&
          point.y < w->Top() + w->Height())
        hit = index;
    }
    return next == fields_.size() && hit < next ? fields_[hit] : nullptr;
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

  // A linked style sheet is the one the document read for that LINK, by
  // the control's rules for sheets (local files and resources only), and
  // as the host's changes to its rules left it.
  TPictureStream Sheet(const std::string& href) {
    TPictureStream stream;
    const auto it = linkedSheets_.find(ResolveUrl(base_, FromUtf8(href)));
    if (it == linkedSheets_.end()) return stream;
    const std::string bytes = ToUtf8(it->second);
    stream.Kind = TPictureStream::Bytes;
    stream.Data.assign(bytes.begin(), bytes.end());
    return stream;
  }

  std::unique_ptr<THTMLViewer> viewer_;
  ViewerMarkup markup_;
  std::vector<DomNode*> fields_;  // INPUT, SELECT and TEXTAREA elements in order
  Text base_;
  std::unordered_map<Text, Text> linkedSheets_;  // by absolute address
  RECT client_{};
  UINT edge_ = 0;
  int zoom_ = 100;
  htmlengine::TBackgroundTiles tiles_;
  const htmlengine::TPicture* tilesFor_ = nullptr;
  std::function<std::optional<std::string>(const std::u16string&)> readPicture_;
};

}  // namespace

std::unique_ptr<Painter> MakeViewerPainter() { return std::make_unique<ViewerPainter>(); }

}  // namespace webctl::standin
