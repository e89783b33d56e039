// The document: its lists and settings, layout and painting of the whole
// page, hover tracking, the selected text and position questions.
#include "htmlengine/section_list.h"

#include <algorithm>

#include "htmlengine/engine_platform.h"
#include "htmlengine/form_controls.h"
#include "htmlengine/gif_image.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// Runs a whole laid-out page as one top cell: the viewer sets it up, calls Layout, then Draw, and
// asks it about the mouse, the selection and positions. Cells do the work on their own content,
// while the document keeps what they share, such as hover pointers, the selection visitor,
// deferred drawing and the animation timer. SetScrollTop clears the drawn marks of controls and
// panels, and the next Draw uses those marks to park or hide what stayed off the page. A print
// copy shares the picture cache and inline list with its source, so code that changes shared or
// on-screen state checks Copy first.
constexpr std::size_t kPreFontNameMax = 32;
constexpr int32_t kFirstInterval = 50, kNextInterval = 40;
// Past the end the caret stands this far right of the last character.
constexpr int32_t kPastEndOffset = 15;

// Selects the engine palette for a scope on screens that use one.
class TPaletteScope {
 public:
  explicit TPaletteScope(IEngineCanvas& canvas) : canvas_(ScreenFacts().usePalette ? &canvas : nullptr) {
    // The pointer stays null when the screen uses no palette, so the destructor undoes only what
    // was switched on here.
    if (canvas_) canvas_->UseEnginePalette(true);
  }
  ~TPaletteScope() {
    if (canvas_) canvas_->UseEnginePalette(false);
  }

 private:
  IEngineCanvas* canvas_;
};

}  // namespace

// Without a cache passed in, the document makes one of its own; with one, several documents can
// hold the same pictures.
TSectionList::TSectionList(TDocumentViewer* viewer, std::shared_ptr<TStringBitmapList> cache)
    : TCell(this),
      Styles(std::make_unique<TStyleList>()),
      BitmapList(cache ? std::move(cache) : std::make_shared<TStringBitmapList>()),
      InlineBorders(std::make_shared<TInlineList>(this)),
      viewer_(viewer) {}

// The unnamed bool only tells this constructor apart from an ordinary copy constructor. Styles
// stays null in a copy, which is why other methods test it before use.
TSectionList::TSectionList(TSectionList& s, bool)
    : TCell(this), BitmapList(s.BitmapList), InlineBorders(s.InlineBorders), viewer_(s.viewer_) {
  // The settings first: copying the sections reads them.
  ShowImagesOn = s.ShowImagesOn;
  PrintingOn = s.PrintingOn;
  YOffset = s.YOffset;
  SelB = s.SelB;
  SelE = s.SelE;
  PreFontName = s.PreFontName;
  HotSpotColor = s.HotSpotColor;
  LinkVisitedColor = s.LinkVisitedColor;
  LinkActiveColor = s.LinkActiveColor;
  PrintTableBackgroundOn = s.PrintTableBackgroundOn;
  PrintBackgroundOn = s.PrintBackgroundOn;
  PrintMonoBlack = s.PrintMonoBlack;
  PictureHandlers = s.PictureHandlers;
  PanelHandlers = s.PanelHandlers;
  BackgroundColor = s.BackgroundColor;
  NoTabLinks = true;
  // Must be set before the sections are copied: from here on IDNameList and ControlFactory answer
  // null, so the copied sections get neither from this document.
  Copy = true;
  // Paired with ReleaseCopy in the destructor.
  BitmapList->AddCopy();
  OwnerTag = s.OwnerTag;
  for (const auto& section : s.Sections()) AddSection(section->CreateCopy(this), 0);
}

std::unique_ptr<TSectionList> TSectionList::CreateCopy(TSectionList& source) {
  // The constructor is private, so std::make_unique could not reach it.
  return std::unique_ptr<TSectionList>(new TSectionList(source, true));
}

TSectionList::~TSectionList() {
  // Clear hands back this document's uses of cached pictures before the copy itself is signed off.
  Clear();
  if (Copy) BitmapList->ReleaseCopy();
}

void TSectionList::Clear() {
  // A copy shares InlineBorders with its source, so emptying it here would strip the source page
  // too.
  if (!Copy) {
    IDNames.Clear();
    PositionList.clear();
    InlineBorders->Clear();
  }
  // The background holds a cache use of its own, separate from those in cachedNames_, so it is
  // returned separately and only if it was taken.
  if (bgFromCache_ && !bgKey_.empty()) BitmapList->ReleaseUsage(bgKey_);
  bgFromCache_ = false;
  bgKey_.clear();
  BackgroundBitmap = nullptr;
  BackgroundMask = nullptr;
  BackgroundAnimation = nullptr;
  BitmapName.clear();
  BitmapLoaded = false;
  AnimatedImages.clear();
  // The timer's callback holds this document's pointer. Dropping the timer makes the next Layout
  // create a new one, which starts again at the first interval because timerTicked_ is reset as
  // well.
  timer_.reset();
  timerTicked_ = false;
  SelB = SelE = 0;
  MapList.clear();
  MissingImages.clear();
  Links.clear();
  Panels.clear();
  LinkHovered = nullptr;
  ImageHovered = nullptr;
  if (!Copy && Styles) Styles->Clear();
  TabOrder.Clear();
  Deferred.Clear();
  // The lists emptied above hold plain pointers, so they go before the sections do and nothing can
  // reach a destroyed object through them.
  sections_.clear();
  HtmlFormList.clear();
  FormControls.clear();
  CurrentFormPtr = nullptr;
  // Each name stands for one use, released once the sections are gone.
  for (const std::string& key : cachedNames_) BitmapList->ReleaseUsage(key);
  cachedNames_.clear();
  // Pictures the owner supplies are asked for again by every document:
  // the same bare name in another message is another picture.
  if (!Copy && PictureHandlers.OwnerSupplies()) BitmapList->EmptyForLoad();
}

void TSectionList::ClearControlLists() {
  // These lists own nothing; emptying them destroys no control or panel.
  Panels.clear();
  FormControls.clear();
}

void TSectionList::SetFonts(const std::string& name, const std::string& preName, int32_t marginWidth,
                            int32_t marginHeight, int charset, bool linkUnderline, bool linksActive,
                            uint32_t background, uint32_t activeLink, uint32_t visitedLink, uint32_t link,
                            uint32_t fontColor, double fontSize) {
  if (Styles)
    Styles->Initialize(name, preName, marginWidth, marginHeight, charset, linkUnderline, activeLink, visitedLink, link,
                       fontColor, fontSize);
  // Only this stored copy is cut: a 40-character name keeps its first 32 here, while the style
  // list above receives it whole.
  PreFontName = preName.substr(0, kPreFontNameMax);
  HotSpotColor = link;
  LinkVisitedColor = visitedLink;
  LinkActiveColor = activeLink;
  LinksActive = linksActive;
  SetBackground(background);
}

void TSectionList::SetBackground(uint32_t color) {
  BackgroundColor = color;
  if (viewer_) viewer_->BackgroundChanged();
}

void TSectionList::SetBackgroundPicture(const std::string& name, const PositionRecArray& position) {
  if (bgFromCache_ && !bgKey_.empty()) BitmapList->ReleaseUsage(bgKey_);
  bgFromCache_ = false;
  bgKey_.clear();
  BackgroundBitmap = nullptr;
  BackgroundMask = nullptr;
  // Takes the old animation off the tick list before the pointer is dropped, so AnimationTick no
  // longer advances it.
  if (BackgroundAnimation) RemoveAnimated(BackgroundAnimation);
  BackgroundAnimation = nullptr;
  BitmapName = name;
  BackgroundPos = position;
  // Only the name and position are recorded here; the cleared flag marks the new picture as not
  // yet loaded.
  BitmapLoaded = false;
}

// ---- Layout and painting

int32_t TSectionList::Layout(TSectionCanvas& canvas, int32_t y, int32_t width, int32_t availableHeight,
                             int32_t blockHeight, int32_t& scrollWidth, int32_t& charPos) {
  // Sections read this number through LayoutCount, so it has to change before the cells are laid
  // out.
  ++CycleNumber;
  Tables = {};
  // Ticks stay off during layout; the timer is enabled again below only if there is something to
  // animate.
  if (timer_) timer_->SetEnabled(false);
  for (const auto& form : HtmlFormList) form->SetSizes(canvas.Measure);
  canvas.Paint.ResetJustification();
  InlineBorders->SetNeedsRecalc();
  if (TabOrder.Count() > 0) TabOrder.AssignTabOrders();
  int32_t height = TCell::Layout(canvas, y, width, availableHeight, blockHeight, scrollWidth, charPos);
  for (TGifImage* gif : AnimatedImages) {
    // Switching off and on again restarts each animation on screen, while in a copy it is left
    // off.
    gif->SetAnimate(false);
    if (!Copy) gif->SetAnimate(true);
  }
  // Made at the first layout after construction or Clear. The viewer may return no timer, hence
  // the null checks on each use.
  if (!Copy && !timer_ && viewer_) {
    timer_ = viewer_->CreateTimer([this] { AnimationTick(); });
    if (timer_) timer_->SetInterval(kFirstInterval);
  }
  if (timer_) timer_->SetEnabled(!AnimatedImages.empty());
  PlaceControls();
  // Filled once and kept until Clear. Later layouts need no refill, because FindPositionEntry asks
  // each section for its current top.
  if (!Copy && PositionList.empty()) TCellBasic::AddToPositionList();
  return height;
}

void TSectionList::PlaceControls() {
  if (Copy || !viewer_ || !viewer_->Showing()) return;
  for (TFormControlObj* control : FormControls)
    if (IControlWindow* w = control->GetControl(); w && !control->ShowIt) {
      // A control not marked as shown remains a visible window but is moved far to the left,
      // keeping its top and size.
      w->SetVisible(true);
      w->SetBounds(-4000, w->Top(), w->Width(), w->Height());
    }
}

void TSectionList::HideUndrawnPanels() {
  if (Copy) return;
  // Drawn was cleared by SetScrollTop, so a panel still unmarked after painting is not on the
  // visible part of the page.
  for (TPanelObj* panel : Panels)
    if (IPanelWindow* w = panel->Window(); w && !panel->Drawn) w->SetVisible(false);
}

int32_t TSectionList::Draw(TSectionCanvas& canvas, const TRect& clip, int32_t clipWidth, int32_t x, int32_t y,
                           int32_t xRef, int32_t yRef) {
  // The bottom edge in page coordinates: scrolled to 1000 with a clip bottom of 600 gives 1600.
  // The sum is made in 64 bits so it cannot overflow.
  Pass.PageBottom = Sat(int64_t{YOffset} + clip.Bottom);
  Pass.PageShortened = false;
  Pass.FirstPageItem = true;
  Pass.SkipDraw = false;
  Tables.NestLevel = 0;
  if (timer_) timer_->SetEnabled(false);
  int32_t result;
  {
    TPaletteScope palette(canvas.Paint);
    // Entries left from an earlier paint would be drawn again. The new ones are painted after all
    // cells, so they end up on top, and still within the palette scope.
    Deferred.Clear();
    result = TCell::Draw(canvas, clip, clipWidth, x, y, xRef, yRef);
    Deferred.PaintDeferred();
  }
  // Runs only for the first paint after SetScrollTop, and after drawing, since drawing decides
  // which controls and panels count as shown.
  if (YOffsetChange) {
    PlaceControls();
    HideUndrawnPanels();
    YOffsetChange = false;
  }
  if (timer_) timer_->SetEnabled(!AnimatedImages.empty());
  return result;
}

void TSectionList::AnimationTick() {
  if (Copy) return;
  int64_t now = viewer_ ? viewer_->TickCount() : 0;
  bool changed = false;
  // CheckTime stands on the left of || on purpose: with the operands swapped, the first changed
  // picture would keep the later ones from being advanced.
  for (TGifImage* gif : AnimatedImages) changed = gif->CheckTime(now) || changed;
  if (changed) RepaintPanel();
  // The first tick moves the timer from 50 to 40 milliseconds; the flag keeps this from being
  // repeated.
  if (!timerTicked_ && timer_) {
    timer_->SetInterval(kNextInterval);
    timerTicked_ = true;
  }
}

// ---- Hover

uint32_t TSectionList::GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                                TFormControlObj*& control, std::string& title) {
  TFontObj* oldLink = LinkHovered;
  TImageObj* oldImage = ImageHovered;
  // Cleared first, because the cells report a hit through SetHoverLink and SetHoverImage during
  // the search below; no report means nothing is hovered.
  LinkHovered = nullptr;
  ImageHovered = nullptr;
  uint32_t result = TCellBasic::GetURLAt(canvas, x, y, link, control, title);
  // All runs of a link change together, the old link before the new one. The repaint is skipped
  // while the mouse stays on the same run.
  if (LinksActive && LinkHovered != oldLink) {
    if (oldLink) oldLink->SetAllHovers(Links, false);
    if (LinkHovered) LinkHovered->SetAllHovers(Links, true);
    RepaintPanel();
  }
  if (oldImage && oldImage != ImageHovered) oldImage->SetHover(0);
  // Hover states are 0 for none, 1 for hovered and 2 for pressed.
  if (ImageHovered) ImageHovered->SetHover(viewer_ && viewer_->LeftButtonDown() ? 2 : 1);
  return result;
}

void TSectionList::AnimateActiveImage(bool pressed) {
  if (!ImageHovered) return;
  ImageHovered->SetHover(pressed ? 2 : 1);
  RepaintPanel();
}

void TSectionList::ClearHover() {
  if (!LinkHovered && !ImageHovered) return;
  RepaintPanel();
  if (LinkHovered) LinkHovered->SetAllHovers(Links, false);
  if (ImageHovered) ImageHovered->SetHover(0);
  LinkHovered = nullptr;
  ImageHovered = nullptr;
}

void TSectionList::SetScrollTop(int32_t y) {
  YOffset = y;
  // Tells the next Draw to place controls and hide panels, judging by the marks cleared below.
  YOffsetChange = true;
  for (const auto& form : HtmlFormList)
    for (const auto& control : form->ControlList) control->ShowIt = false;
  for (TPanelObj* panel : Panels) panel->Drawn = false;
}

// ---- Selection

int32_t TSectionList::CollectSelection(SelTextCount& visitor) {
  // Resets Visitor on every way out, exceptions included, because it points at an object on the
  // caller's stack.
  struct TVisitorScope {
    SelTextCount*& slot;
    ~TVisitorScope() { slot = nullptr; }
  } scope{Visitor};
  Visitor = &visitor;
  for (const auto& s : sections_) {
    // SelE is exclusive and sections come in document order. With a selection of 5 to 12, a
    // section covering 0 to 4 is skipped, those starting at 5 and 10 are copied, and one starting
    // at 20 ends the loop.
    if (s->StartPos >= SelE) break;
    if (int64_t{s->StartPos} + s->Len > SelB) s->CopySelectedText();
  }
  return visitor.Terminate();
}

int32_t TSectionList::GetSelLength() {
  if (SelB >= SelE) return 0;
  // With no buffer to fill, the visitor only counts, using the same walk as the copying methods.
  SelTextCount count(nullptr, 0);
  return CollectSelection(count);
}

void TSectionList::CopyToClipboard(int32_t lengthHint) {
  if (SelB >= SelE) return;
  ClipBuffer buffer(std::max(lengthHint, 0) + 1);
  CollectSelection(buffer);
}

int32_t TSectionList::GetSelTextBuf(char16_t* buffer, int32_t size) {
  // Done before the early return, so a caller with an empty selection still gets a terminated
  // string.
  if (buffer && size >= 1) buffer[0] = 0;
  if (SelB >= SelE || !buffer || size < 1) return 0;
  SelTextBuf copy(buffer, size);
  return CollectSelection(copy);
}

// ---- Positions

void TSectionList::AddToPositionList(TSectionBase& section) {
  if (!Copy) PositionList.push_back(&section);
}

TSectionBase* TSectionList::FindPositionEntry(int32_t y, int32_t& entryY, int& index) const {
  // Sections are listed in document order, so their tops ascend.
  auto it = std::upper_bound(PositionList.begin(), PositionList.end(), y,
                             [](int32_t v, TSectionBase* s) { return v < s->GetYPosition(); });
  // upper_bound finds the first top below y, so the entry wanted is the one before it. With tops
  // 0, 40, 40 and 90, y = 40 gives index 2, the last of the equal ones. If y lies above the first
  // top or the list is empty, the index is -1 and entryY is left untouched.
  if (it == PositionList.begin()) {
    index = -1;
    return nullptr;
  }
  --it;
  index = static_cast<int>(it - PositionList.begin());
  entryY = (*it)->GetYPosition();
  return *it;
}

int32_t TSectionList::FindDocPos(int32_t sourcePos, bool takePreceding) {
  int32_t p = TCellBasic::SourcePosToDocPos(sourcePos, takePreceding);
  // A source position with no match, reported as negative, becomes the end of the document.
  return p >= 0 ? p : Len;
}

bool TSectionList::CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y) {
  // No character sits at Len, so the last one is looked up and x shifted: with Len 100, position
  // 100 asks for 99, and an x of 240 becomes 255. An empty document takes the plain path below.
  if (Len > 0 && docPos >= Len) {
    bool found = TCellBasic::CursorToXY(canvas, Len - 1, x, y);
    x = Sat(int64_t{x} + kPastEndOffset);
    return found;
  }
  return TCellBasic::CursorToXY(canvas, docPos, x, y);
}

bool TSectionList::GetCaretY(int32_t docPos, int32_t& y) {
  int32_t x = 0;
  return CursorToXY(nullptr, docPos, x, y);
}

std::unique_ptr<std::vector<std::vector<std::string>>> TSectionList::GetFormData() {
  // Null means the page has no forms.
  if (HtmlFormList.empty()) return nullptr;
  auto data = std::make_unique<std::vector<std::vector<std::string>>>();
  for (const auto& form : HtmlFormList) data->push_back(form->GetFormSubmission());
  return data;
}

void TSectionList::MarkInlineBorder(int32_t sourcePos, const TProperties& properties, bool start) {
  InlineBorders->MarkInlineBorder(sourcePos, properties, start);
}

// ---- What the sections ask

IControlFactory* TSectionList::ControlFactory() { return Copy || !viewer_ ? nullptr : viewer_->ControlFactory(); }

void TSectionList::ScrollToObject(TFontObj& run) {
  if (viewer_) viewer_->ScrollToObject(run);
}

void TSectionList::RepaintPanel() {
  // A copy never repaints the viewer's window.
  if (viewer_ && !Copy) viewer_->RepaintPanel();
}

void TSectionList::FollowLink(TFontObj& run) {
  if (viewer_) viewer_->FollowLink(run);
}

void TSectionList::ViewerKeyDown(uint16_t& key, uint32_t shift) {
  if (viewer_) viewer_->KeyDown(key, shift);
}

void TSectionList::ControlEnter(TFormControlObj& control) {
  if (viewer_) viewer_->ControlEnter(control);
}

void TSectionList::ControlMouseMove(TFormControlObj& control, uint32_t shift, int32_t x, int32_t y) {
  if (viewer_) viewer_->ControlMouseMove(control, shift, x, y);
}

void TSectionList::ShowProgress(int32_t percent) {
  if (viewer_ && !Copy) viewer_->ShowProgress(percent);
}

bool TSectionList::IsMissing(const std::string& upperSource) {
  // Compares exactly, so the caller must pass the name trimmed and in upper case, as AddMissing
  // stores it: " a.gif " is kept as "A.GIF".
  return std::any_of(MissingImages.begin(), MissingImages.end(), [&](const auto& m) { return m.first == upperSource; });
}

void TSectionList::AddMissing(const std::string& source, TImageObj* image) {
  // The same source may be listed several times, once for each image waiting for it.
  MissingImages.emplace_back(UpperCase(Trim(source)), image);
}

void TSectionList::ReleasePicture(const std::string& source) { BitmapList->ReleaseUsage(UpperCase(Trim(source))); }

void TSectionList::AddAnimated(TGifImage* gif) {
  // Null and repeated entries are ignored; a picture listed twice would be checked twice per tick.
  if (gif && std::find(AnimatedImages.begin(), AnimatedImages.end(), gif) == AnimatedImages.end())
    AnimatedImages.push_back(gif);
}

void TSectionList::RemoveAnimated(TGifImage* gif) {
  AnimatedImages.erase(std::remove(AnimatedImages.begin(), AnimatedImages.end(), gif), AnimatedImages.end());
}

TMapItem* TSectionList::FindMap(const std::string& upperName) {
  // The first map with the name wins. The list keeps ownership, so the result is valid only until
  // Clear.
  for (const auto& map : MapList)
    if (map->MapName == upperName) return map.get();
  return nullptr;
}

}  // namespace htmlengine
