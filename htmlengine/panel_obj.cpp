/*
 * Gives an embedded panel its window, its size in the layout and its printed picture. The
 * constructor reads the attributes, lets the create handler fill the window, then takes the
 * window's size as intrinsic and enters the panel in the document's list. ComputeSize fits that
 * size to the room and resizes the window. Copies create no window of their own and print through
 * the source's window and the handler saved from it.
 */
#include "htmlengine/panel_obj.h"

#include <algorithm>

#include "htmlengine/border_drawing.h"
#include "htmlengine/int_math.h"
#include "htmlengine/picture_limits.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

constexpr uint32_t kWindowColor = kSystemColorBit | 5;
// Pixel sizes from the document stay inside what a window can have.
constexpr int32_t kMaxPanelSide = 32000;

int32_t Pixels(int32_t v) { return std::clamp(v, 0, kMaxPanelSide); }

// "50%" and the like: the number before the sign, clamped to 1 ... 100.
int32_t Percent(const std::string& text) {
  // Reading ends at the first character that is no digit: "12.5%" gives 12, "250%" gives 100 and a
  // bare "%" gives 1. The limit on v keeps long digit strings from overflowing.
  std::string t = Trim(text);
  int64_t v = 0;
  for (std::size_t i = 0; i < t.size() && t[i] >= '0' && t[i] <= '9' && v <= 1000; ++i) v = v * 10 + (t[i] - '0');
  return static_cast<int32_t>(std::clamp<int64_t>(v, 1, 100));
}

// Puts the window back to its size when printing leaves, also by an exception.
class RestoreSize {
 public:
  // Only the size is remembered; the position is read again when the object goes.
  explicit RestoreSize(IPanelWindow& w) : w_(w), width_(w.Width()), height_(w.Height()) {}
  ~RestoreSize() { w_.SetBounds(w_.Left(), w_.Top(), width_, height_); }

 private:
  IPanelWindow& w_;
  int32_t width_, height_;
};

}  // namespace

TPanelObj::TPanelObj(TPanelDocument* document, bool suppressCreateEvent, const TAttributeList& attributes,
                     int32_t position)
    : document_(document) {
  Pos = position;
  ObjAlign = ABottom;
  IControlFactory* factory = document ? document->ControlFactory() : nullptr;
  // Without a document or factory there is no window, yet the attributes are still read so that
  // the layout can reserve the space.
  if (factory) window_ = factory->CreatePanel();
  std::string name;
  bool hspace = false;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    if (TakePlacementAttribute(a, hspace)) continue;
    switch (a.Which) {
      case NameSy:
        name = a.Name;
        if (window_) window_->SetName(name);  // a name the window refuses is ignored
        break;
      case SrcSy: Source = a.Name; break;
      case TypeSy: Type = a.Name; break;
      case WidthSy: ReadSize(a, false, SpecWidth, PercentWidth); break;
      case HeightSy: ReadSize(a, true, SpecHeight, PercentHeight); break;
      default: break;
    }
  }
  FinishSpaces(hspace);
  // A panel without a window is never listed and raises no create event; the destructor makes the
  // same test.
  if (!window_) return;
  window_->SetText(u"");
  if (!suppressCreateEvent && document_->PanelEvents().OnPanelCreate)
    document_->PanelEvents().OnPanelCreate(name, *window_, Source, Type);
  // Read after the create handler, so a size set there counts as the intrinsic one, as does a
  // pixel size already applied by ReadSize.
  IntrinsicWidth = window_->Width();
  IntrinsicHeight = window_->Height();
  document_->PanelList().push_back(this);
}

void TPanelObj::ReadSize(const TAttribute& a, bool height, int32_t& spec, bool& percent) {
  if (a.Name.find('%') != std::string::npos) {
    spec = Percent(a.Name);
    percent = true;
    return;
  }
  // A height is at least 1 pixel, while a width may be 0.
  spec = Pixels(height ? std::max(1, a.Value) : a.Value);
  percent = false;
  if (window_)
    window_->SetBounds(window_->Left(), window_->Top(), height ? window_->Width() : spec,
                       height ? spec : window_->Height());
}

// window_ stays null here, so destroying a copy neither touches the panel list nor raises the
// destroy event. The shown state and print handler are those at the time of copying.
TPanelObj::TPanelObj(TPanelDocument* document, const TPanelObj& source) : document_(document) {
  CopyFloating(source);
  DrawYY = source.DrawYY;
  DrawXX = source.DrawXX;
  IntrinsicWidth = source.IntrinsicWidth;
  IntrinsicHeight = source.IntrinsicHeight;
  Source = source.Source;
  Type = source.Type;
  isCopy_ = true;
  sourceWindow_ = source.Window();
  sourceShown_ = source.Shown();
  if (source.document_) sourcePrint_ = source.document_->PanelEvents().OnPanelPrint;
}

TPanelObj::~TPanelObj() {
  if (!window_) return;
  auto& list = document_->PanelList();
  // Taken off the list first, so the destroy handler no longer finds this panel there, while its
  // window still exists.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (document_->PanelEvents().OnPanelDestroy) document_->PanelEvents().OnPanelDestroy(*window_);
}

std::unique_ptr<TFloatingObj> TPanelObj::CreateCopy(TImageDocument* document) const {
  // The cast goes sideways from one document interface to another and gives null if the object
  // does not implement both.
  return std::unique_ptr<TFloatingObj>(new TPanelObj(dynamic_cast<TPanelDocument*>(document), *this));
}

void TPanelObj::ComputeSize(IEngineCanvas& canvas, const TImageRun* run, int32_t availableWidth,
                            int32_t availableHeight) {
  // A percentage depends on the room, so such panels are sized again on each call; others keep
  // their first final size.
  if (ImageKnown && !PercentWidth && !PercentHeight) return;
  int32_t w = 0, h = 0;
  if (ProportionalSize(availableWidth, availableHeight, IntrinsicWidth, IntrinsicHeight, w, h)) ImageKnown = true;
  ObjWidth = std::clamp(w, 0, kMaxPanelSide);
  ObjHeight = std::clamp(h, 0, kMaxPanelSide);
  // A side of 0 leaves the window at its previous size.
  if (!isCopy_ && window_ && ObjWidth > 0 && ObjHeight > 0)
    window_->SetBounds(window_->Left(), window_->Top(), ObjWidth, ObjHeight);
}

void TPanelObj::Print(IEngineCanvas& canvas, int32_t x, int32_t y) {
  if (!Shown()) return;
  IPanelWindow* source = Window();
  auto& handler = isCopy_ ? sourcePrint_ : document_->PanelEvents().OnPanelPrint;
  // Added in 64 bits and saturated, so a position near the 32-bit limit cannot wrap to a negative
  // edge.
  int32_t x2 = Sat(int64_t{x} + ObjWidth), y2 = Sat(int64_t{y} + ObjHeight);
  // A size no bitmap may have is printed as the frame.
  if (handler && source && DefaultPictureLimits().Allows(ObjWidth, ObjHeight)) {
    // Starts opaque white, so whatever the handler leaves unpainted prints as white.
    TPictureBitmap bitmap(ObjWidth, ObjHeight, 0xFFFFFFFFu);
    {
      // The window takes the layout size only while the handler runs; the inner block ends before
      // the bitmap is drawn, which puts the old size back.
      RestoreSize restore(*source);
      source->SetBounds(source->Left(), source->Top(), ObjWidth, ObjHeight);
      handler(*source, bitmap);
    }
    TPictureDrawing how;
    how.Dest = {x, y, x2, y2};
    how.Printing = true;
    canvas.DrawPicture(bitmap, nullptr, how);
    return;
  }
  // Without a handler, a window or an allowed size, the panel prints as a filled box with a frame
  // and its alternative text, set in by 5 on each side.
  canvas.FillRect({x, y, x2, y2}, HTMLUn2::ResolveColor(kWindowColor));
  canvas.FrameRect({x, y, x2, y2}, 1, 0);
  HTMLUn2::WrapTextW(canvas, Sat(int64_t{x} + 5), Sat(int64_t{y} + 5), Sat(int64_t{x2} - 5), Sat(int64_t{y2} - 5),
                     FAltW, 0);
}

}  // namespace htmlengine
