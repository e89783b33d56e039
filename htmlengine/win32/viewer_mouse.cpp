// The mouse on the paint panel: the link under it, clicks on links and
// pictures, selecting by dragging and by double click; and the text
// operations on the selection: find, selected text, copy.
#include "htmlengine/win32/viewer_internal.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>

#include "base/ascii_case.h"
#include "base/win_handles.h"
#include "htmlengine/clip_html.h"
#include "htmlengine/html_text.h"
#include "htmlengine/int_math.h"
#include "htmlengine/win32/win_platform.h"

namespace htmlengine {
namespace {

// Digits, ASCII letters and every code unit from 192 up count as part of a word. Apostrophes,
// hyphens and underscores do not, so a double click on the first part of "don't" selects "don".
bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c >= 192;
}

// Lower case one unit for one unit, so that found positions stay document positions.
std::u16string LowerUnits(const std::u16string& text) {
  // If lowering changes the number of units, the text is used as it stands, because an offset into
  // a longer or shorter string would no longer match the document.
  std::u16string lower = HTMLUn2::WideLowerCase(text);
  return lower.size() == text.size() ? lower : text;
}

// Goes through UTF-16 in two conversions, each called once to measure and once to fill. Empty
// input and input the first conversion refuses come back unchanged.
std::string ToUtf8(int codePage, const std::string& s) {
  if (s.empty()) return s;
  int n = MultiByteToWideChar(static_cast<UINT>(codePage), 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  if (n <= 0) return s;
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(static_cast<UINT>(codePage), 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  int m = WideCharToMultiByte(CP_UTF8, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(std::max(m, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), n, out.data(), m, nullptr, nullptr);
  return out;
}

}  // namespace

// Turns a point on the panel into a document position. The scroll offset is added in 64 bits
// before narrowing, so a very long document cannot overflow the sum. Callers take a negative
// result as no position, and insideText tells whether the point was really on text or merely
// resolved to a position.
int32_t THTMLViewer::DocPositionAt(int32_t x, int32_t y, bool& insideText) {
  int32_t atX = 0, atY = 0, caretHeight = 0;
  insideText = false;
  return doc_->FindCursorAt(Measuring(), x, Sat(int64_t{y} + doc_->YOffset), atX, atY, caretHeight, insideText);
}

// ---- Mouse

void THTMLViewer::PanelMouseDown(comp::TMouseButton button, comp::TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
  if (CanFocus() && !Focused()) SetFocus();
  // Cleared on every press, so that PanelDoubleClick can tell whether the click just before it
  // followed a link.
  linkActionDone_ = false;
  // While middle-button scrolling is on, a press of any button only ends it and does not start a
  // selection or a click.
  if (middleScroll_) {
    middleScroll_ = false;
    scrollLoopPosted_ = false;
    SetCursorShape(cursor_);
    return;
  }
  if (button == comp::TMouseButton::mbMiddle) {
    if (options_ & htNoWheelMouse) return;
    middleScroll_ = true;
    middleY_ = y;
    SetCursorShape(UpDownCursor);
    return;
  }
  if (button != comp::TMouseButton::mbLeft) return;
  leftButtonDown_ = true;
  // With the mouse captured, moves outside the panel still arrive here. PanelMouseMove needs them
  // to notice a drag past the top or bottom edge.
  SetCapture(paintPanel_->Handle());
  selecting_ = true;
  if (options_ & htNoLinkHilite) {
    std::unique_ptr<TUrlTarget> link;
    TFormControlObj* control = nullptr;
    std::string title;
    // With this option a press on a link does not start a selection: PositionCaretAt returns at
    // once while selecting_ is false, so the drag leaves the text unmarked.
    if (doc_->GetURLAt(Measuring(), x, Sat(int64_t{y} + doc_->YOffset), link, control, title) & guUrl)
      selecting_ = false;
  }
  bool inside = false;
  anchor_ = DocPositionAt(x, y, inside);
  if (anchor_ >= 0) {
    // A repaint is needed only when an old selection has to disappear or a shift click makes a new
    // one.
    if (doc_->SelB < doc_->SelE || (shift & comp::ssShift)) paintPanel_->Invalidate();
    if (shift & comp::ssShift) {
      // A shift click selects between the old caret and the new point, in either direction. With
      // the caret at 40 and a click at 25, SelB becomes 25 and SelE 40, and caretPos_ stays at 40.
      doc_->SelB = std::min(anchor_, caretPos_);
      doc_->SelE = std::max(anchor_, caretPos_);
    } else {
      doc_->SelB = doc_->SelE = anchor_;
      caretPos_ = anchor_;
    }
  }
  doc_->AnimateActiveImage(true);
}

void THTMLViewer::PanelMouseMove(comp::TShiftState shift, int32_t x, int32_t y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
  if (middleScroll_) {
    // The pointer must leave a band of 20 pixels around the press before scrolling starts. The
    // flag keeps further moves from posting the message again while one is waiting or the loop is
    // running.
    if (!scrollLoopPosted_ && std::abs(y - middleY_) > 20) {
      scrollLoopPosted_ = true;
      PostMessageW(Handle(), kScrollLoopMessage, 0, 0);
    }
    return;
  }
  comp::TCursor cursor = comp::crArrow;
  titleAttr_.clear();
  std::unique_ptr<TUrlTarget> link;
  TFormControlObj* control = nullptr;
  const int32_t docY = Sat(int64_t{y} + doc_->YOffset);
  uint32_t found = doc_->GetURLAt(Measuring(), x, docY, link, control, titleAttr_);
  std::string url, target;
  if ((found & guUrl) && link) {
    cursor = crHandCursor;
    url = link->URL;
    target = link->Target;
    linkAttributes_ = link->Attr;
    // GetTextBetween also sets linkStart_, so the link's text and its place on the panel are
    // refreshed together.
    linkText_ = GetTextBetween(link->GetStart(), link->GetLast());
  } else if ((found & guControl) && control) {
    cursor = crHandCursor;
  }
  TIDObject* object = nullptr;
  int32_t xIn = 0, yIn = 0;
  bool overPicture = (OnImageClick || OnImageOver) && doc_->FindObjectAt(x, docY, object, xIn, yIn) &&
                     dynamic_cast<TImageObj*>(object);
  if (overPicture) {
    // Over a picture the pointer is the arrow unless the picture is also a link or sits on a
    // control, when the hand wins.
    if (cursor != crHandCursor) cursor = comp::crArrow;
    if (OnImageOver) OnImageOver(this, static_cast<TImageObj*>(object), shift, xIn, yIn);
  } else if (url.empty()) {
    bool inside = false;
    // A position can be found for a point beside the text too, so the text cursor also requires
    // the point to be inside it.
    if (DocPositionAt(x, y, inside) >= 0 && inside) cursor = cursor_;
  }
  SetCursorShape(cursor);
  // The timer runs while something is hovered, since no move arrives once the pointer has left the
  // panel. CheckLinkTimer then drops the hover and stops the timer.
  linkTimer_->SetEnabled(cursor == crHandCursor || doc_->ImageHovered);
  // Owners hear of the hot spot only when the link or its target changes. Leaving a link reports
  // an empty name once.
  if (url != url_ || target != target_) {
    url_ = url;
    target_ = target;
    if (OnHotSpotCovered) OnHotSpotCovered(this, url_);
  }
  if (leftButtonDown_) {
    // Past the top or bottom edge the posted message takes over, so scrolling goes on even when
    // the mouse is held still.
    if (!scrollLoopPosted_ && (y <= 0 || y >= Height())) {
      scrollLoopPosted_ = true;
      PostMessageW(Handle(), kScrollLoopMessage, 0, 0);
    }
    if (!noSelect_) PositionCaretAt(x, y);
  }
}

void THTMLViewer::PositionCaretAt(int32_t x, int32_t y) {
  if (!selecting_ || anchor_ < 0) return;
  // A point above or below the panel counts as one on its edge, so the selection grows with what
  // is scrolled into view.
  y = std::clamp(y, 0, Height());
  bool inside = false;
  int32_t pos = DocPositionAt(x, y, inside);
  if (pos >= 0 && !noSelect_) {
    // The anchor stays put and the ends are ordered afresh on each move, so dragging back across
    // it works. With the anchor at 30, position 50 gives 30 to 50 and position 10 gives 10 to 30.
    doc_->SelB = std::min(anchor_, pos);
    doc_->SelE = std::max(anchor_, pos);
    paintPanel_->Invalidate();
  }
  if (pos >= 0) caretPos_ = pos;
}

void THTMLViewer::PanelMouseUp(comp::TMouseButton button, comp::TShiftState shift, int32_t x, int32_t y) {
  if (middleScroll_) {
    // A middle click released on the row where it was pressed leaves scrolling on until another
    // press or a key. A release on a different row ends it, as does another button.
    if (button != comp::TMouseButton::mbMiddle || y != middleY_) {
      middleScroll_ = false;
      SetCursorShape(cursor_);
    }
    return;
  }
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
  const int32_t docY = Sat(int64_t{y} + doc_->YOffset);
  TImageObj* image = nullptr;
  int32_t xIn = 0, yIn = 0;
  if (OnImageClick || OnRightClick) {
    TIDObject* object = nullptr;
    if (doc_->FindObjectAt(x, docY, object, xIn, yIn)) image = dynamic_cast<TImageObj*>(object);
    if (image && OnImageClick) OnImageClick(this, image, button, shift, xIn, yIn);
  }
  if (button == comp::TMouseButton::mbRight && OnRightClick) {
    TRightClickParameters p;
    if (image) {
      p.Image = image;
      p.ImageX = xIn;
      p.ImageY = yIn;
    }
    std::unique_ptr<TUrlTarget> link;
    TFormControlObj* control = nullptr;
    std::string title;
    if ((doc_->GetURLAt(Measuring(), x, docY, link, control, title) & guUrl) && link) {
      p.URL = link->URL;
      p.Target = link->Target;
    }
    std::u16string word;
    int32_t after = 0, before = 0;
    // Besides finding the word, WordAtPoint moves the caret to the point, so a right click changes
    // where the next search starts.
    if (WordAtPoint(x, y, word, after, before)) p.ClickWord = word;
    bool timer = linkTimer_->Enabled();
    // The link timer is held off while the handler runs, as a handler that shows a menu moves the
    // pointer off the panel and the hover would be cleared under it. Its earlier state is put back
    // afterwards.
    linkTimer_->SetEnabled(false);
    OnRightClick(this, p);
    linkTimer_->SetEnabled(timer);
    return;
  }
  if (button != comp::TMouseButton::mbLeft) return;
  if (GetCapture() == paintPanel_->Handle()) ReleaseCapture();
  bool wasDown = leftButtonDown_;
  leftButtonDown_ = false;
  if (shift & comp::ssShift) return;
  scrollLoopPosted_ = false;
  // The last caret update has to come before selecting_ is cleared, or PositionCaretAt would
  // ignore the release point.
  PositionCaretAt(x, y);
  selecting_ = false;
  doc_->AnimateActiveImage(false);
  // A drag that selected text is not a click, and neither is a release whose press was not seen
  // here. Both stop before links and controls are looked up.
  if (!wasDown || doc_->SelB < doc_->SelE) return;
  std::unique_ptr<TUrlTarget> link;
  TFormControlObj* control = nullptr;
  std::string title;
  uint32_t found = doc_->GetURLAt(Measuring(), x, docY, link, control, title);
  if ((found & guControl) && control) {
    control->FormControlClick();
  } else if ((found & guUrl) && link) {
    url_ = link->URL;
    target_ = link->Target;
    linkAttributes_ = link->Attr;
    linkText_ = GetTextBetween(link->GetStart(), link->GetLast());
    // Set before the link is acted on, so that the second click of a double click does not select
    // a word in whatever is shown by then.
    linkActionDone_ = true;
    ActOnLink();
  }
}

void THTMLViewer::PanelDoubleClick(comp::TShiftState shift, int32_t x, int32_t y) {
  doc_->AnimateActiveImage(true);
  if (processing_ || linkActionDone_) return;
  std::u16string word;
  int32_t after = 0, before = 0;
  if (!noSelect_ && WordAtPoint(x, y, word, after, before)) {
    // WordAtPoint gives the positions just outside the word on the left and one past its end on
    // the right, hence the added one for the start alone.
    doc_->SelB = before + 1;
    doc_->SelE = after;
    caretPos_ = before + 1;
    paintPanel_->Invalidate();
  }
  if (OnMouseDouble) OnMouseDouble(this, comp::TMouseButton::mbLeft, shift, x, y);
}

// Reads outwards from the character at the point, first to the right and then to the left, until a
// character that is no word character or belongs to another section. In "the cat" at positions 0
// to 6, a point on 5 gives after 7, before 3 and the word "cat". The caret moves even when false
// is returned, provided a position was found.
bool THTMLViewer::WordAtPoint(int32_t x, int32_t y, std::u16string& word, int32_t& after, int32_t& before) {
  word.clear();
  bool inside = false;
  int32_t pos = DocPositionAt(x, y, inside);
  if (pos >= 0) caretPos_ = pos;
  char16_t ch = 0;
  TIDObject* section = nullptr;
  if (pos < 0 || !inside || !doc_->GetCharAt(pos, ch, section) || !IsWordChar(ch)) return false;
  auto wordAt = [&](int32_t p) {
    char16_t c = 0;
    TIDObject* s = nullptr;
    return doc_->GetCharAt(p, c, s) && s == section && IsWordChar(c) ? c : char16_t{0};
  };
  after = pos;
  for (char16_t c; (c = wordAt(after)) != 0; ++after) word += c;
  before = pos - 1;
  std::u16string head;
  // Characters are gathered from right to left here, so they are reversed before being joined to
  // the right half. The bound on before ends the walk at the start of the document.
  for (char16_t c; before >= 0 && (c = wordAt(before)) != 0; --before) head += c;
  std::reverse(head.begin(), head.end());
  word = head + word;
  return true;
}

// ---- Links

bool THTMLViewer::LinkClickHandled() {
  bool handled = false;
  if (OnHotSpotClick) OnHotSpotClick(this, url_, handled);
  return handled;
}

// Follows url_, which the caller must have set. The owner's handler comes first and may take the
// link over. A link starting with '#' scrolls within the document. The rest need FileNavigation
// and are opened by extension: HTML as a document, the listed picture types as a picture, and
// other extensions not at all.
void THTMLViewer::ActOnLink() {
  if (LinkClickHandled()) return;
  // The position is taken before anything scrolls, because the history entry must lead back to
  // where the reader was.
  TViewPosition p = GetPosition();
  if (!url_.empty() && url_[0] == '#') {
    if (ScrollToAnchor(url_)) {
      RecordHistory(currentFile_, title_, fileType_, nullptr, p);
      AddVisited(currentFile_ + url_);
    }
    return;
  }
  // Received mail names files and shares: the viewer follows links to
  // files only where its owner asked for it.
  if (!FileNavigation) return;
  std::string name = url_, anchorPart;
  if (std::size_t hash = name.find('#'); hash != std::string::npos) {
    // The anchor keeps its '#'. From "a.htm#top" come the name "a.htm" and the anchor "#top",
    // which can simply be joined again for loading.
    anchorPart = name.substr(hash);
    name.erase(hash);
  }
  name = ExpandName(name);
  if (name.empty() || name.find("://") != std::string::npos) return;
  // Without a dot find_last_of gives npos, and the min turns that into the end of the name, so the
  // extension is empty and nothing is opened.
  std::string ext = upper_copy(name.substr(std::min(name.size(), name.find_last_of('.'))));
  if (ext == ".HTM" || ext == ".HTML") {
    if (!ascii_equal_nocase(name, currentFile_)) {
      LoadFromFile(name + anchorPart);
      AddVisited(name + anchorPart);
    } else if (ScrollToAnchor(anchorPart)) {
      RecordHistory(currentFile_, title_, 0, nullptr, p);
      AddVisited(name + anchorPart);
    }
  } else if (ext == ".BMP" || ext == ".GIF" || ext == ".JPG" || ext == ".JPEG" || ext == ".PNG") {
    LoadPictureFile(name);
  }
}

// Accepts the name with or without '#', and looks it up in upper case, so the case of the link
// does not matter. An empty or unknown name returns false and leaves the view where it is.
bool THTMLViewer::ScrollToAnchor(const std::string& name) {
  std::string n = name;
  if (!n.empty() && n[0] == '#') n.erase(0, 1);
  if (n.empty()) return false;
  TIDObject* found = doc_->IDNames.Find(upper_copy(n));
  if (!found) return false;
  ScrollToY(found->GetYPosition());
  hBar_->SetPosition(0);
  AddVisited(currentFile_ + "#" + n);
  return true;
}

std::string THTMLViewer::FullLinkName(const std::string& href) {
  if (!href.empty() && href[0] == '#') return currentFile_ + href;
  return ExpandName(href);
}

// Keeps the list with the newest name first and without repeats. A known name just moves to the
// front; a new one also marks the document's matching links. The oldest names fall off the end
// once the maximum is passed, and a maximum of zero or less turns the list off.
void THTMLViewer::AddVisited(const std::string& name) {
  if (visitedMaxCount_ <= 0) return;
  if (!visited_.empty() && visited_.front() == name) return;
  auto it = std::find(visited_.begin(), visited_.end(), name);
  if (it != visited_.end()) {
    visited_.erase(it);
  } else {
    for (TFontObj* link : doc_->Links)
      if (ascii_equal_nocase(FullLinkName(link->GetURL()), name)) link->SetVisited(true);
  }
  visited_.insert(visited_.begin(), name);
  if (static_cast<int>(visited_.size()) > visitedMaxCount_) visited_.resize(static_cast<std::size_t>(visitedMaxCount_));
}

// Marks the links of the current document that are already in the visited list, comparing full
// names without regard to case.
void THTMLViewer::MarkVisited() {
  if (visited_.empty()) return;
  for (TFontObj* link : doc_->Links) {
    std::string full = FullLinkName(link->GetURL());
    for (const std::string& v : visited_)
      if (ascii_equal_nocase(full, v)) {
        link->SetVisited(true);
        break;
      }
  }
}

void THTMLViewer::CheckLinkTimer() {
  HWND under = ViewerSystem().WindowAt(ViewerSystem().CursorPos());
  if (paintPanel_->HandleAllocated() && under == paintPanel_->Handle()) return;
  doc_->ClearHover();
  linkTimer_->SetEnabled(false);
  if (!url_.empty()) {
    url_.clear();
    target_.clear();
    if (OnHotSpotCovered) OnHotSpotCovered(this, "");
  }
}

// ---- Selection

void THTMLViewer::SetSelStart(int32_t value) {
  caretPos_ = value;
  doc_->SelB = doc_->SelE = value;
  paintPanel_->Invalidate();
}

int32_t THTMLViewer::SelStart() const { return doc_->SelB; }

// The sign tells which end the caret is on: positive when it is at the start, negative otherwise.
// With the caret at 10, SetSelLength(-3) selects 7 to 10 and this returns -3 again.
int32_t THTMLViewer::SelLength() const {
  return doc_->SelB == caretPos_ ? doc_->SelE - doc_->SelB : doc_->SelB - doc_->SelE;
}

void THTMLViewer::SetSelLength(int32_t value) {
  if (value < 0) {
    doc_->SelB = caretPos_ + value;
    doc_->SelE = caretPos_;
  } else {
    doc_->SelB = caretPos_;
    doc_->SelE = caretPos_ + value;
  }
  paintPanel_->Invalidate();
}

void THTMLViewer::SetCaretPos(int32_t value) {
  if (value >= 0) caretPos_ = value;
}

std::u16string THTMLViewer::SelText() {
  // Sized by what the selection yields (section ends add CR LF), never by
  // the signed selection length.
  int32_t length = doc_->GetSelLength();
  if (length <= 0) return std::u16string();
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  doc_->GetSelTextBuf(text.data(), length + 1);
  // The buffer has one unit more than the text for the terminator. Cutting at the first zero
  // removes it, together with whatever was not filled.
  text.resize(std::char_traits<char16_t>::length(text.c_str()));
  return text;
}

void THTMLViewer::SelectAll() {
  if (doc_->Count() == 0 || noSelect_) return;
  doc_->SelB = 0;
  doc_->SelE = doc_->Len;
  paintPanel_->Invalidate();
}

bool THTMLViewer::Find(const std::u16string& text, bool matchCase, bool backwards) {
  if (text.empty()) return false;
  std::u16string s = matchCase ? text : LowerUnits(text);
  int32_t found = backwards ? doc_->FindTextBackward(caretPos_, s, matchCase) : doc_->FindText(caretPos_, s, matchCase);
  if (found < 0) return false;
  doc_->SelB = found;
  doc_->SelE = Sat(int64_t{found} + static_cast<int64_t>(s.size()));
  // The caret goes to the far side of the match in the direction of the search, so repeating the
  // call moves on from there.
  caretPos_ = backwards ? doc_->SelB : doc_->SelE;
  int32_t x = 0, y = 0;
  if (!doc_->CursorToXY(&Measuring(), found, x, y)) return true;
  int32_t pos = vBar_->Position32(), h = paintPanel_->Height();
  // Scrolls only if the match is above the view or within 20 pixels of its bottom. With the view
  // at 1000 and a height of 400, a match at 1390 exceeds 1380 and the view moves to 1190, putting
  // it mid-panel.
  if (y < pos || int64_t{y} > int64_t{pos} + h - 20) ScrollToY(y - h / 2);
  int32_t hpos = hBar_->Position(), w = paintPanel_->Width();
  if (x < hpos || int64_t{x} > int64_t{hpos} + w - 50) SetHScrollBarPosition(x - w / 2);
  paintPanel_->Invalidate();
  return true;
}

// Borrows the document's selection to read the text between two source positions, then puts the
// old one back. caretPos_ is untouched and nothing is repainted, so the reader sees no change. It
// also leaves the text's starting point, relative to the view, in linkStart_.
std::u16string THTMLViewer::GetTextBetween(int32_t sourceStart, int32_t sourceEnd) {
  if (sourceStart < 0 || sourceEnd < 0 || sourceStart >= sourceEnd) return std::u16string();
  int32_t oldB = doc_->SelB, oldE = doc_->SelE;
  doc_->SelB = doc_->FindDocPos(sourceStart, false);
  doc_->SelE = doc_->FindDocPos(sourceEnd, true) + 1;
  std::u16string text = SelText();
  int32_t x = 0, y = 0;
  if (doc_->CursorToXY(&Measuring(), doc_->SelB, x, y)) linkStart_ = POINT{x, y - doc_->YOffset};
  doc_->SelB = oldB;
  doc_->SelE = oldE;
  return text;
}

int32_t THTMLViewer::DocToSourcePosition(int32_t docPos) { return doc_->DocPosToSourcePos(docPos); }
int32_t THTMLViewer::FindDocPos(int32_t sourcePos, bool takePreceding) {
  return doc_->FindDocPos(sourcePos, takePreceding);
}
bool THTMLViewer::DocPosToXY(int32_t docPos, int32_t& x, int32_t& y) {
  return doc_->CursorToXY(&Measuring(), docPos, x, y);
}
bool THTMLViewer::GetCharAtPos(int32_t docPos, char16_t& ch) {
  TIDObject* object = nullptr;
  return doc_->GetCharAt(docPos, ch, object);
}

void THTMLViewer::CopyToClipboard() {
  int32_t length = doc_->GetSelLength();
  if (length <= 0) return;
  {
    TClipboardOwner owner(Handle());
    doc_->CopyToClipboard(length + 1);
  }
  TClipHtmlInput in;
  in.Source = source_;
  in.StartSource = doc_->DocPosToSourcePos(doc_->SelB);
  in.EndSource = doc_->DocPosToSourcePos(doc_->SelE);
  if (in.EndSource < 0 && doc_->SelE > 0) {
    // The end just past a section: the character before it has a place.
    int32_t last = doc_->DocPosToSourcePos(doc_->SelE - 1);
    if (last >= 0) in.EndSource = last + 1;
  }
  in.CurrentFile = currentFile_;
  in.DefFontName = DefFontName;
  in.DefFontSize = static_cast<int32_t>(DefFontSize);
  // The code page is captured by value. Source that is already UTF-8 needs no conversion, so the
  // callback stays unset.
  if (codePage_ != CP_UTF8) in.ToUtf8 = [cp = codePage_](const std::string& s) { return ToUtf8(cp, s); };
  std::string payload = BuildClipHtml(in);
  if (payload.empty()) return;
  UINT format = RegisterClipboardFormatW(L"HTML Format");
  GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, payload.size() + 1));
  if (!block) return;
  {
    GlobalLockScope lock(block.get());
    if (!lock.get()) return;
    std::memcpy(lock.get(), payload.c_str(), payload.size() + 1);
  }
  ClipboardScope clipboard(Handle());
  // Once SetClipboardData succeeds the system owns the memory, so the block gives up its handle.
  // On failure it is still ours and is freed on leaving.
  if (clipboard.opened() && SetClipboardData(format, block.get())) block.release();
}

}  // namespace htmlengine
