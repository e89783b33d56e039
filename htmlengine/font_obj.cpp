/*
 * Keeps the font runs of a section: where each starts, its measured font and, for links, the
 * target, state fonts and hidden tab stop. Rarely needed data sits in a block that is allocated on
 * demand and released when nothing in it is used. Runs of one link find each other as neighbours
 * in the document's link list, which is walked from a run to share hover and active state. The
 * font list looks runs up by start position and merges those whose starts coincide after positions
 * shift.
 */
#include "htmlengine/font_obj.h"

#include <algorithm>

namespace htmlengine {
namespace {

// Where the run stands in the link list, looked for near the last place
// it was found: runs are added at the end and removals shift them by
// little, so the walks of a link's runs stay linear.
int FindNear(const std::vector<TFontObj*>& list, const TFontObj* run, int& hint) {
  int n = static_cast<int>(list.size());
  // A hint outside the list, such as the -1 of a run without extras, starts the search at the end.
  if (hint < 0 || hint >= n) hint = n - 1;
  if (n == 0) return -1;
  // Searches outwards on both sides: hint 3 tries 3, 2, 4, 1, 5 and so on, and a hit becomes the
  // next hint.
  for (int d = 0; d < n; ++d) {
    int a = hint - d, b = hint + d;
    if (a < 0 && b >= n) break;
    if (a >= 0 && list[static_cast<std::size_t>(a)] == run) return hint = a;
    if (b < n && list[static_cast<std::size_t>(b)] == run) return hint = b;
  }
  return -1;
}

}  // namespace

TFontObj::TFontObj(TSection* section, TFontObjDocument* document, int32_t start, const TMyFont& font)
    : Section(section), Pos(start), TheFont(font), document_(document) {
  FontChanged();
}

TFontObj::~TFontObj() = default;

std::unique_ptr<TFontObj> TFontObj::CreateCopy(TSection* section, TFontObjDocument* document, const TFontObj& source) {
  TMyFont font = source.TheFont;
  // The source may be wearing its hover or visited font; the copy starts from the normal one, as
  // those state flags are not taken over.
  if (source.FIArray()) font.SetFromInfo(source.FIArray()->Ar[LFNormal]);
  auto run = std::make_unique<TFontObj>(section, document, source.Pos, font);
  run->SScript = source.SScript;
  run->SetUrlTarget(source.UrlTarget());
  return run;
}

const TUrlTarget& TFontObj::UrlTarget() const {
  // A shared empty target lets the getter return a reference without allocating extras.
  static const TUrlTarget none;
  return extras_ ? extras_->Link : none;
}

const std::string& TFontObj::Title() const {
  static const std::string none;
  return extras_ ? extras_->Title : none;
}

TFontObj::TExtras& TFontObj::Extras() {
  if (!extras_) extras_ = std::make_unique<TExtras>();
  return *extras_;
}

void TFontObj::DropEmptyExtras() {
  // Hint is left out of the test: it only speeds up a search, so losing it does no harm.
  if (extras_ && extras_->Link.IsClear() && extras_->Title.empty() && !extras_->LinkFonts && !extras_->Control)
    extras_.reset();
}

void TFontObj::SetUrlTarget(const TUrlTarget& target) {
  if (target.IsClear() && !extras_) return;
  Extras().Link.Copy(target);
  DropEmptyExtras();
}

void TFontObj::SetTitle(const std::string& title) {
  if (title.empty() && !extras_) return;
  Extras().Title = title;
  DropEmptyExtras();
}

void TFontObj::FontChanged() {
  const TFontMetrics& m = TheFont.Measure();
  // Replaces the charset asked for with the one the font mapper chose.
  TheFont.Charset = m.CharSet;
  tmHeight = m.Height;
  tmExternalLeading = m.ExternalLeading;
  FontHeight = tmHeight + tmExternalLeading;
  Descent = m.Descent;
  // Only italics overhang, by a tenth of the cell height: 23 pixels give 2.
  Overhang = (TheFont.Style & fsItalic) ? tmHeight / 10 : 0;
}

void TFontObj::ReplaceFont(const TMyFont& font) {
  TheFont = font;
  FontChanged();
}

void TFontObj::EnsureLinkFonts() {
  if (!FIArray()) Extras().LinkFonts = std::make_unique<TFontInfoArray>();
}

void TFontObj::DropLinkFonts() {
  if (!extras_) return;
  extras_->LinkFonts.reset();
  DropEmptyExtras();
}

void TFontObj::ApplyFontInfo(const ThtFontInfo& info) {
  TheFont.SetFromInfo(info);
  FontChanged();
}

void TFontObj::SetLinkState() {
  // Link fonts must exist here; SetVisited and SetHover check that first, and return early on an
  // unchanged flag to save measuring again.
  LinkFontSlot slot = Visited ? (Hover ? LFVisitedHover : LFVisited) : (Hover ? LFHover : LFNormal);
  ApplyFontInfo(FIArray()->Ar[slot]);
}

void TFontObj::SetVisited(bool visited) {
  if (!FIArray() || visited == Visited) return;
  Visited = visited;
  SetLinkState();
}

void TFontObj::SetHover(bool hover) {
  if (!FIArray() || hover == Hover) return;
  Hover = hover;
  SetLinkState();
}

int TFontObj::IndexIn(const std::vector<TFontObj*>& list) const {
  int none = -1;
  return FindNear(list, this, extras_ ? extras_->Hint : none);
}

int TFontObj::IndexInLinks() const { return document_ ? IndexIn(document_->LinkList()) : -1; }

void TFontObj::SetAllHovers(std::vector<TFontObj*>& list, bool hover) {
  SetHover(hover);
  // A run that is not in the list changes only itself. Otherwise both walks stop at the first run
  // of a different link, so the runs of a link must stand together.
  int i = IndexIn(list);
  if (i < 0) return;
  for (std::size_t j = static_cast<std::size_t>(i) + 1; j < list.size() && list[j]->SameLink(*this); ++j)
    list[j]->SetHover(hover);
  for (int j = i - 1; j >= 0 && list[static_cast<std::size_t>(j)]->SameLink(*this); --j)
    list[static_cast<std::size_t>(j)]->SetHover(hover);
}

void TFontObj::SetLinkY(int32_t y) {
  if (GetURL().empty() || !document_) return;
  const std::vector<TFontObj*>& list = document_->LinkList();
  if (FocusControl()) {
    YValue = y;
    return;
  }
  // Without a tab stop of its own, the run passes y to the nearest earlier run of the link that
  // has one.
  for (int j = IndexInLinks() - 1; j >= 0 && list[static_cast<std::size_t>(j)]->SameLink(*this); --j)
    if (list[static_cast<std::size_t>(j)]->FocusControl()) {
      list[static_cast<std::size_t>(j)]->YValue = y;
      return;
    }
}

void TFontObj::CreateFocusControl(int32_t tabIndex) {
  if (FocusControl() || !document_ || document_->LinksWithoutTabStops()) return;
  IControlFactory* factory = document_->ControlFactory();
  if (!factory) return;
  const std::vector<TFontObj*>& list = document_->LinkList();
  // A run not yet listed is treated as if it stood at the end: with 5 runs listed, the search back
  // starts at index 4.
  int i = IndexInLinks();
  // A link gets one control however many runs it has.
  for (int j = (i >= 0 ? i : static_cast<int>(list.size())) - 1;
       j >= 0 && list[static_cast<std::size_t>(j)]->SameLink(*this); --j)
    if (list[static_cast<std::size_t>(j)]->FocusControl()) return;
  std::unique_ptr<IFocusControl> control = factory->CreateFocusControl();
  if (!control) return;
  Extras().Control = std::move(control);
  // The control must already be stored, because the events are set through FocusControl().
  BindEvents();
  if (tabIndex > 0) document_->TabOrderList().Add(tabIndex, FocusControl());
}

void TFontObj::DropFocusControl() {
  IFocusControl* control = FocusControl();
  if (!control) return;
  // The entry leaves the tab-order list while the control still exists; the reset below destroys
  // it.
  if (document_) document_->TabOrderList().Remove(control);
  extras_->Control.reset();
}

void TFontObj::SetActiveFrom(bool active) {
  Active = active;
  int i = IndexInLinks();
  if (i < 0) return;
  const std::vector<TFontObj*>& list = document_->LinkList();
  // Marks later runs of the link only; earlier ones keep their flag.
  for (std::size_t j = static_cast<std::size_t>(i) + 1; j < list.size() && list[j]->SameLink(*this); ++j)
    list[j]->Active = active;
}

void TFontObj::BindEvents() {
  TFocusEvents e;
  // The handlers capture this run, so a control that moves to another run must be bound again, as
  // MergeEqualStarts does. They also need document_ to be set.
  e.OnEnter = [this] {
    SetActiveFrom(true);
    document_->ScrollToObject(*this);
  };
  e.OnExit = [this] {
    SetActiveFrom(false);
    document_->RepaintPanel();
  };
  e.OnKeyDown = [this](uint16_t& key, uint32_t shift) {
    if (key == 13) document_->FollowLink(*this);
    else document_->ViewerKeyDown(key, shift);
  };
  FocusControl()->SetEvents(std::move(e));
}

void TFontList::CreateCopy(TSection* section, TFontObjDocument* document, const TFontList& source) {
  runs_.clear();
  for (const auto& r : source.runs_) runs_.push_back(TFontObj::CreateCopy(section, document, *r));
}

TUrlTarget* TFontList::Link(int i) const {
  TFontObj& run = *runs_[static_cast<std::size_t>(i)];
  return run.GetURL().empty() ? nullptr : &run.extras_->Link;
}

TFontObj* TFontList::GetFontAt(int32_t position, int& index) const {
  index = -1;
  if (runs_.empty()) return nullptr;
  // The binary search needs runs in ascending order of Pos. With starts 0, 5 and 9, positions 5
  // and 7 both give index 1.
  auto it = std::upper_bound(runs_.begin(), runs_.end(), position,
                             [](int32_t p, const std::unique_ptr<TFontObj>& r) { return p < r->Pos; });
  // Before the first start (which is 0) the first run applies.
  index = it == runs_.begin() ? 0 : static_cast<int>(it - runs_.begin()) - 1;
  return runs_[static_cast<std::size_t>(index)].get();
}

TMyFont* TFontList::GetFontAndOverhangAt(int32_t position, int32_t& overhang) const {
  int index;
  TFontObj* run = GetFontAt(position, index);
  overhang = run ? run->Overhang : 0;
  return run ? &run->TheFont : nullptr;
}

int32_t TFontList::GetFontCountAt(int32_t position, int32_t sectionLength) const {
  int index;
  if (!GetFontAt(position, index)) return sectionLength - position;
  // With starts 0 and 5 and a section length of 12, position 3 gives 2 and position 7 gives 5.
  if (index + 1 < Count()) return runs_[static_cast<std::size_t>(index) + 1]->Pos - position;
  return sectionLength - position;
}

void TFontList::Decrement(int32_t position, TFontObjDocument* document) {
  // A run starting exactly at position stays. Starts 0, 3, 4 with position 3 become 0, 3, 3, and
  // the merge then removes the first of the equal pair.
  for (auto& r : runs_)
    if (r->Pos > position) --r->Pos;
  MergeEqualStarts(document);
}

void TFontList::Remap(const std::vector<int32_t>& newIndex, TFontObjDocument* document) {
  if (newIndex.empty()) return;
  for (auto& r : runs_) {
    // Starts below 0 use the first entry and starts past the end use the last, so the look-up
    // stays inside newIndex.
    std::size_t p = r->Pos < 0 ? 0 : static_cast<std::size_t>(r->Pos);
    r->Pos = newIndex[std::min(p, newIndex.size() - 1)];
  }
  MergeEqualStarts(document);
}

void TFontList::MergeEqualStarts(TFontObjDocument* document) {
  // One pass: the survivors are moved down over the runs that go.
  std::size_t out = 0;
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    // Of runs with equal starts the last survives, since the earlier ones cover no characters.
    // Only neighbours are compared.
    if (i + 1 < runs_.size() && runs_[i]->Pos == runs_[i + 1]->Pos) {
      TFontObj& pred = *runs_[i];
      TFontObj& rest = *runs_[i + 1];
      if (document) {
        std::vector<TFontObj*>& links = document->LinkList();
        // The link list holds plain pointers, so the run is taken out before it is destroyed.
        int k = pred.IndexIn(links);
        if (k >= 0) links.erase(links.begin() + k);
      }
      if (pred.FocusControl()) {
        if (rest.SameLink(pred) && !rest.FocusControl()) {
          // The remaining run of the link takes over its tab stop.
          rest.Extras().Control = std::move(pred.extras_->Control);
          rest.YValue = pred.YValue;
          rest.BindEvents();
        } else if (document) {
          document->TabOrderList().Remove(pred.FocusControl());
        }
      }
      // This also destroys a control that was not handed over, which is why its tab-order entry is
      // removed first.
      runs_[i].reset();
      continue;
    }
    if (out != i) runs_[out] = std::move(runs_[i]);
    ++out;
  }
  // The slots from out on were reset or moved from, so only null pointers are cut off.
  runs_.resize(out);
}

}  // namespace htmlengine
