// What the laid-out lines of a text section answer: links and titles
// under the mouse, the caret's place, text searches, the selected text
// and the mapping between document and source positions.
#include <algorithm>

#include "htmlengine/html_text.h"
#include "htmlengine/int_math.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/section.h"

namespace htmlengine {
namespace {

bool IsMark(char16_t c) { return c == kControlMark || c == kImageMark; }

std::u16string Lower(const std::u16string& text) {
  std::u16string r = HTMLUn2::WideLowerCase(text);
  return r.size() == text.size() ? r : text;
}

}  // namespace

const LineRec* TSection::LineOf(int32_t offset, int& index) const {
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const LineRec& l = Lines[i];
    if (l.Ln > 0 && offset >= l.Start && offset < l.Start + l.Ln) {
      index = static_cast<int>(i);
      return &l;
    }
  }
  index = -1;
  return nullptr;
}

void TSection::CopySelectedText() {
  SelTextCount* visitor = doc_ ? doc_->TextVisitor() : nullptr;
  if (!visitor || Len == 0) return;
  int64_t s = int64_t{doc_->SelectionStart()} - StartPos, e = int64_t{doc_->SelectionEnd()} - StartPos;
  if (s >= e) return;
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const LineRec& l = Lines[i];
    if (l.Ln == 0 || l.Start + l.Ln <= s || l.Start >= e) continue;
    int64_t a = std::max<int64_t>(0, s - l.Start), b = std::min<int64_t>(l.Ln, e - l.Start);
    // The section's trailing blank is not part of the text.
    if (i + 1 == Lines.size() && b == l.Ln && b > a && Buff[static_cast<std::size_t>(Len - 1)] == u' ') --b;
    if (b > a) visitor->AddText(Buff.data() + l.Start + a, static_cast<int>(b - a));
  }
  if (e > Len) visitor->AddTextCR(nullptr, 0);
}

uint32_t TSection::GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                            TFormControlObj*& control, std::string& title) {
  TImageObj* image = nullptr;
  TMapItem* map = nullptr;
  bool inMap = false, isMap = false;
  int32_t pos = 0, xWithin = 0, yWithin = 0;
  if (Images.PtInImage(x, y, image, map, inMap, isMap, pos, xWithin, yWithin)) {
    uint32_t result = 0;
    const std::string& t = !image->ImageTitle.empty() ? image->ImageTitle : image->FAlt;
    if (!t.empty()) {
      title = t;
      result |= guTitle;
    }
    if (doc_) doc_->SetHoverImage(image);
    if (image->MyFormControl) {
      if (auto* button = dynamic_cast<TImageFormControlObj*>(image->MyFormControl)) {
        button->XTmp = xWithin;
        button->YTmp = yWithin;
        control = button;
        result |= guControl;
      }
      return result;
    }
    if (inMap && map) {
      std::string mapTitle;
      if (map->GetURL(xWithin, yWithin, link, mapTitle) && link) result |= guUrl;
      if (!mapTitle.empty()) {
        title = mapTitle;
        result |= guTitle;
      }
      return result;
    }
    int index;
    TFontObj* run = Fonts.GetFontAt(pos, index);
    if (run && !run->GetURL().empty()) {
      link = std::make_unique<TUrlTarget>();
      link->Copy(run->UrlTarget());
      if (isMap) link->URL += "?" + std::to_string(xWithin) + "," + std::to_string(yWithin);
      if (doc_) doc_->SetHoverLink(run);
      result |= guUrl;
    }
    return result;
  }

  for (const LineRec& l : Lines) {
    if (!(l.DrawY < y && int64_t{y} <= int64_t{l.DrawY} + l.LineHt)) continue;
    if (x < l.DrawXX || l.Ln == 0) return 0;
    std::vector<int32_t> adv;
    LineAdvances(&canvas.Measure, l, adv);
    int64_t xx = l.DrawXX;
    for (int32_t k = 0; k < l.Ln; ++k) {
      int64_t next = xx + adv[static_cast<std::size_t>(k)];
      if (x >= xx && x < next) {
        int32_t at = l.Start + k;
        if (IsMark(Buff[at])) return 0;
        int index;
        TFontObj* run = Fonts.GetFontAt(at, index);
        if (!run) return 0;
        uint32_t result = 0;
        if (!run->GetURL().empty()) {
          link = std::make_unique<TUrlTarget>();
          link->Copy(run->UrlTarget());
          if (doc_) doc_->SetHoverLink(run);
          result |= guUrl;
        }
        if (!run->Title().empty()) {
          title = run->Title();
          result |= guTitle;
        }
        return result;
      }
      xx = next;
    }
    return 0;
  }
  return 0;
}

bool TSection::FindObjectAt(int32_t x, int32_t y, TIDObject*& object, int32_t& xWithin, int32_t& yWithin) {
  TImageObj* image = nullptr;
  if (Images.PtInObject(x, y, yWithin, xWithin, image)) {
    object = image;
    return true;
  }
  for (int i = 0; i < Images.Count(); ++i) {
    auto* panel = dynamic_cast<TPanelObj*>(Images.Items(i));
    if (!panel || !panel->Drawn) continue;
    if (x >= panel->DrawXX && x < int64_t{panel->DrawXX} + panel->ObjWidth && y >= panel->DrawYY &&
        y < int64_t{panel->DrawYY} + panel->ObjHeight) {
      object = panel;
      xWithin = x - panel->DrawXX;
      yWithin = y - panel->DrawYY;
      return true;
    }
  }
  return false;
}

int32_t TSection::FindCursorAt(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t& atX, int32_t& atY,
                               int32_t& caretHeight, bool& insideText) {
  int64_t top = ContentTop;
  const LineRec* line = nullptr;
  for (const LineRec& l : Lines) {
    if (y >= top && y < top + l.Height()) {
      line = &l;
      break;
    }
    top += l.Height();
  }
  if (!line || line->Ln == 0) return -1;
  const LineRec& l = *line;
  if (x > int64_t{l.DrawXX} + l.AvailWid || x < int64_t{l.DrawXX} - 10) return -1;
  insideText = true;
  caretHeight = l.LineHt;
  atY = Sat(top + l.SpaceBefore);
  if (x < l.DrawXX) {
    insideText = false;
    atX = l.DrawXX;
    return StartPos + l.Start;
  }
  std::vector<int32_t> adv;
  LineAdvances(&canvas.Measure, l, adv);
  int64_t xx = l.DrawXX;
  int32_t k = 0;
  while (k < l.Ln) {
    // A surrogate pair is one character: the caret goes before or after it.
    int32_t units = IsSurrogatePair(l.Start + k) && k + 1 < l.Ln ? 2 : 1;
    int32_t w = adv[static_cast<std::size_t>(k)] + (units == 2 ? adv[static_cast<std::size_t>(k) + 1] : 0);
    if (x < xx + w) {
      if (x - xx > w / 2) {
        xx += w;
        k += units;
      }
      break;
    }
    xx += w;
    k += units;
  }
  if (k >= l.Ln) {
    insideText = false;
    // Before the trailing blank or break, not on the next line.
    if (k > 0 && (Buff[l.Start + l.Ln - 1] == u' ' || Buff[l.Start + l.Ln - 1] == kBreakMark)) {
      k = l.Ln - 1;
      xx -= adv[static_cast<std::size_t>(k)];
    }
  }
  atX = Sat(xx);
  return StartPos + l.Start + k;
}

int32_t TSection::FindText(int32_t start, const std::u16string& text, bool matchCase) {
  if (Len == 0 || text.empty() || start >= int64_t{StartPos} + Len) return -1;
  std::size_t from = static_cast<std::size_t>(std::max<int64_t>(0, int64_t{start} - StartPos));
  std::size_t at = matchCase ? Buff.find(text, from) : Lower(Buff).find(text, from);
  return at == std::u16string::npos ? -1 : Sat(int64_t{StartPos} + static_cast<int64_t>(at));
}

int32_t TSection::FindTextBackward(int32_t start, const std::u16string& text, bool matchCase) {
  int64_t room = int64_t{start} - StartPos;
  if (Len == 0 || text.empty() || room < 0 || static_cast<int64_t>(text.size()) > Len ||
      static_cast<int64_t>(text.size()) > room + 1)
    return -1;
  std::size_t n = start >= int64_t{StartPos} + Len ? Buff.size() : static_cast<std::size_t>(room);
  std::u16string before = Buff.substr(0, n);
  if (!matchCase) before = Lower(before);
  std::size_t at = before.rfind(text);
  return at == std::u16string::npos ? -1 : Sat(int64_t{StartPos} + static_cast<int64_t>(at));
}

int32_t TSection::DocPosToSourcePos(int32_t docPos) {
  int64_t offset = int64_t{docPos} - StartPos;
  if (Len == 0 || SIndex.empty() || offset < 0 || offset >= Len) return -1;
  auto it =
      std::upper_bound(SIndex.begin(), SIndex.end(), offset, [](int64_t o, const IndexObj& e) { return o < e.Pos; });
  const IndexObj& e = *(it - 1);
  return Sat(int64_t{e.Index} + offset - e.Pos);
}

int32_t TSection::SourcePosToDocPos(int32_t sourcePos, bool takePreceding) {
  if (Len == 0 || SIndex.empty()) return -1;
  const IndexObj& first = SIndex.front();
  const IndexObj& last = SIndex.back();
  int64_t lastSource = int64_t{last.Index} + (Len - 1 - last.Pos);
  int64_t s = sourcePos;
  if (takePreceding) {
    if (s < first.Index) return -1;
    if (s > lastSource) return StartPos + Len - 1;
  } else {
    if (s > lastSource) return -1;
    if (s <= first.Index) return StartPos;
  }
  // The entry e with e.source <= S < the next entry's source.
  auto it = std::upper_bound(SIndex.begin(), SIndex.end(), s, [](int64_t v, const IndexObj& e) { return v < e.Index; });
  const IndexObj& e = *(it - 1);
  int64_t p = int64_t{e.Pos} + s - e.Index;
  if (it != SIndex.end() && p >= it->Pos) p = takePreceding ? it->Pos - 1 : it->Pos;
  return Sat(StartPos + p);
}

bool TSection::CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y) {
  int64_t offset = int64_t{docPos} - StartPos;
  if (Len == 0 || offset < 0 || offset > Len) return false;
  int64_t top = ContentTop;
  for (const LineRec& l : Lines) {
    if (l.Ln > 0 && offset >= l.Start && offset < l.Start + l.Ln) {
      int64_t xx = l.DrawXX;
      if (canvas) {
        std::vector<int32_t> adv;
        LineAdvances(&canvas->Measure, l, adv);
        for (int64_t k = 0; k < offset - l.Start; ++k) xx += adv[static_cast<std::size_t>(k)];
      }
      x = Sat(xx);
      y = Sat(top);
      return true;
    }
    top += l.Height();
  }
  return false;
}

bool TSection::GetCharAt(int32_t docPos, char16_t& ch, TIDObject*& object) {
  int64_t offset = int64_t{docPos} - StartPos;
  if (offset < 0 || offset >= Len) return false;
  ch = Buff[static_cast<std::size_t>(offset)];
  object = this;
  return true;
}

}  // namespace htmlengine
