// Measuring a text section and breaking it into lines.
#include <algorithm>

#include "htmlengine/html_text.h"
#include "htmlengine/inline_list.h"
#include "htmlengine/int_math.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/section.h"

namespace htmlengine {
namespace {

bool IsBlank(char16_t c) { return c == u' '; }
// Takes in the CJK ideographs but also both surrogate halves, which is why Layout has to check for
// split pairs after choosing a break.
bool IsWide(char16_t c) { return c > 0x2FFF; }
bool IsMark(char16_t c) { return c == kControlMark || c == kImageMark; }

int32_t Spaces(const TFloatingObj& o) { return Sat(int64_t{o.HSpaceL} + o.HSpaceR); }
// A control without a window takes no width at all, not even its spaces.
int32_t ControlWidth(TFormControlObj& c) {
  IControlWindow* w = c.GetControl();
  return w ? Sat(int64_t{w->Width()} + c.HSpaceL + c.HSpaceR) : 0;
}

}  // namespace

// What line breaking carries from line to line.
struct TSection::TFitState {
  IndentManager* IMgr = nullptr;
  // X stays the X of layout, from which line indents are counted; Y moves down to the top of the
  // next line.
  int32_t X = 0, Y = 0;
  int32_t MaxWidth = 0;
  int32_t FloatHeight = 0;       // floats placed at the start of the line being fitted
  std::vector<int> FloatsAfter;  // object indices met after content: placed below the line
  int32_t NextBreak = -1;        // the next line-break mark at or after the last start
  bool Fitted = true;            // the last fitting took everything it was offered
};

// ---- Measuring

int32_t TSection::MeasureText(ITextCanvas& canvas, int32_t start, int32_t count) const {
  if (count <= 0) return 0;
  int index;
  // The whole stretch is measured in the font of its first character, so a caller must not pass
  // one that crosses into another run.
  TFontObj* run = Fonts.GetFontAt(start, index);
  if (!run) return 0;
  run->TheFont.ApplyToCanvas(canvas);
  return HTMLUn2::TextWidth(canvas, Buff.data() + start, count);
}

// Measured in the font of the character at pos, which stays selected in the canvas afterwards.
int32_t TSection::HyphenWidth(ITextCanvas& canvas, int32_t pos) const {
  int index;
  TFontObj* run = Fonts.GetFontAt(pos, index);
  if (!run) return 0;
  run->TheFont.ApplyToCanvas(canvas);
  return canvas.Extent(u"-", 1);
}

int32_t TSection::FindTextWidth(TSectionCanvas& canvas, int32_t start, int32_t count, bool removeSpaces,
                                bool withIndent) const {
  // Blanks and a break mark at the end of a line take no part in its width, or centred and
  // right-aligned text would sit too far left.
  if (removeSpaces)
    while (count > 0 && (IsBlank(Buff[start + count - 1]) || Buff[start + count - 1] == kBreakMark)) --count;
  int64_t w = 0;
  int32_t end = start + count;
  for (int32_t i = start; i < end;) {
    char16_t c = Buff[i];
    if (IsMark(c) || c == kBreakMark) {
      w += MarkWidth(i++);
      continue;
    }
    TFontObj* run;
    int32_t j = TextPieceEnd(i, end, run);
    w += MeasureText(canvas.Measure, i, j - i);
    i = j;
  }
  // Only a stretch from offset 0 carries the first-line indent. A percentage is a share of the
  // whole width, so 80 pixels of text with 20 percent give 80 * 100 / 80 = 100; the limit of 90
  // keeps the divisor above zero.
  if (start == 0 && withIndent) {
    if (FLPercent != 0) w = w * 100 / (100 - FLPercent);
    else w += FirstLineIndent;
  }
  return Sat(w);
}

// The cached pair serves only sections without pictures or panels, whose sizes are worked out
// again on each call. A minimum of 0 counts as not measured yet.
void TSection::GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
  if (MinMaxMin >= 1 && Images.Count() == 0) {
    minWidth = MinMaxMin;
    maxWidth = MinMaxMax;
    return;
  }
  minWidth = maxWidth = 0;
  if (Len == 0) return;
  int64_t floats = 0;
  int32_t mn = 0;
  for (int i = 0; i < Images.Count(); ++i) {
    TFloatingObj& o = *Images.Items(i);
    TImageRun run = RunAt(o.Pos);
    o.ComputeSize(canvas.Paint, &run, 0, 0);
    // A percentage width depends on the very width being asked for, so it adds nothing here.
    if (o.PercentWidth) continue;
    if (!o.Floating()) {
      mn = std::max(mn, o.ObjWidth);
    } else {
      floats += int64_t{o.ObjWidth} + Spaces(o);
      // Measuring has a side effect on the break flags: a line may now break at a floating object.
      if (o.Pos >= 0 && o.Pos < Len) Brk[static_cast<std::size_t>(o.Pos)] = brYes;
    }
  }
  for (int i = 0; i < FormControls.Count(); ++i) {
    TFormControlObj& f = *FormControls.Items(i);
    if (!f.PercentWidth) mn = std::max(mn, ControlWidth(f));
  }

  // The widest stretch between line breaks.
  int64_t mx = 0;
  for (int32_t a = 0; a < Len;) {
    int32_t b = a;
    while (b < Len && Buff[b] != kBreakMark) ++b;
    mx = std::max<int64_t>(mx, FindTextWidth(canvas, a, b - a, b >= Len));
    a = b + 1;
  }
  // The maximum assumes all floats stand side by side next to the widest stretch.
  mx += floats;

  if (BreakWord) {
    // With break-word a line may end after any character, so the widest single one sets the
    // minimum.
    for (int32_t i = 0; i < Len; ++i)
      if (!IsMark(Buff[i]) && Buff[i] != kBreakMark) mn = std::max(mn, MeasureText(canvas.Measure, i, 1));
  } else {
    int32_t i = 0;
    while (i < Len && IsBlank(Buff[i])) ++i;
    // Walks word by word, where a word is what no break may divide; the widest one sets the
    // minimum. A wide character that may break is a word by itself.
    while (i < Len) {
      int32_t j = i;  // the last character of the word
      if (!(IsWide(Buff[i]) && Brk[i] == brYes)) {
        while (j + 1 < Len && Brk[j] != brAfter && Brk[j] != brSoftHyphen) {
          char16_t next = Buff[j + 1];
          bool stop =
              IsMark(next) || next == kBreakMark || IsBlank(next) || next == u'-' || next == u'?' || IsWide(next);
          // A stopping character ends the word only if its own flag allows it; otherwise it is
          // glued on and the search goes on.
          if (stop && Brk[j + 1] == brYes) break;
          ++j;
        }
        // A hyphen or question mark stays with the word before it: in "ab-cd", with the hyphen
        // flagged 'y', the words measured are "ab-" and "cd".
        if (j + 1 < Len && (Buff[j + 1] == u'-' || Buff[j + 1] == u'?') && Brk[j] != brAfter && Brk[j] != brSoftHyphen)
          ++j;
      }
      int64_t w = FindTextWidth(canvas, i, j - i + 1, false);
      // A line ending here shows a hyphen, which needs room as well.
      if (Brk[j] == brSoftHyphen) w += HyphenWidth(canvas.Measure, j);
      mn = std::max<int64_t>(mn, Sat(w));
      i = j + 1;
      while (i < Len && (IsMark(Buff[i]) || Buff[i] == kBreakMark || IsBlank(Buff[i]))) ++i;
    }
  }
  mn = std::max<int64_t>(mn, Sat(floats));
  MinMaxMin = minWidth = mn;
  MinMaxMax = maxWidth = Sat(mx);
}

// ---- Fitting a line

int32_t TSection::FindCountThatFits(TSectionCanvas& canvas, TFitState& fit, int32_t start) {
  // Returns how many characters from start go on a line at fit.Y, before Layout moves the end to a
  // proper break. 0 means nothing fits here; Layout then tries further down or forces one
  // character. Floats met before any content are placed at once and narrow the line, later ones
  // are only noted in FloatsAfter.
  IndentManager& im = *fit.IMgr;
  int32_t y = fit.Y;
  fit.FloatHeight = 0;
  fit.FloatsAfter.clear();
  fit.Fitted = true;

  // 1. A forced break ends the line.
  if (fit.NextBreak < start) {
    // Searched again only once start has passed the last mark found, so text without breaks is
    // scanned once; Len stands for no further break.
    std::size_t at = Buff.find(kBreakMark, static_cast<std::size_t>(start));
    fit.NextBreak = at == std::u16string::npos ? Len : static_cast<int32_t>(at);
  }
  bool forced = fit.NextBreak < Len;
  if (forced && fit.NextBreak == start) return 1;
  int32_t count = fit.NextBreak - start;

  // 2. The free width.
  auto freeWidth = [&] {
    int64_t w = int64_t{im.RightSide(y)} - im.LeftIndent(y);
    // A negative indent widens the first line.
    if (start == 0) w -= FirstLineIndent;
    return w;
  };
  int64_t room = freeWidth();

  // 3. A section of text only that fits even in its widest characters.
  if (start == 0 && Images.Count() == 0 && FormControls.Count() == 0 && room >= int64_t{count} * maxCharWidth_)
    return forced ? count + 1 : count;

  // 4. Run by run.
  int64_t used = 0;
  bool content = false, floatsOnLine = false;
  int32_t end = start + count, i = start;
  bool stopped = false;
  while (i < end && !stopped) {
    char16_t c = Buff[i];
    if (c == kImageMark || c == kControlMark) {
      int objIndex = c == kImageMark ? ObjectIndexAt(i) : -1;
      TFloatingObj* o = objIndex >= 0 ? Images.Items(objIndex) : nullptr;
      if (o && o->Floating()) {
        if (content) {
          // Content already stands on this line, so the float must not narrow it; CompleteLine
          // places it below.
          fit.FloatsAfter.push_back(objIndex);
        } else if (!floats_[static_cast<std::size_t>(objIndex)].Placed) {
          int64_t w = int64_t{o->ObjWidth} + Spaces(*o);
          // A float too wide for the room ends the line if others were placed before it. Otherwise
          // 0 sends the line down to where more is free, and if no such place exists the float is
          // put here all the same, alone.
          bool fits = w <= room - used;
          if (!fits) {
            if (floatsOnLine) break;
            if (im.GetNextWiderY(y) > y) return 0;
          }
          im.AddFloatObject(y, *o);
          // The line may be fitted again further down; this mark keeps the float from being added
          // twice.
          floats_[static_cast<std::size_t>(objIndex)] = {y, true};
          fit.FloatHeight = std::max(fit.FloatHeight, Sat(int64_t{o->ObjHeight} + o->VSpaceT + o->VSpaceB));
          if (!fits) return i - start + 1;  // alone on its line
          floatsOnLine = true;
          // The float just added has moved one of the sides in.
          room = freeWidth();
        }
        ++i;
        continue;
      }
      int64_t w = MarkWidth(i);
      if (used + w > room) {
        stopped = true;
        break;
      }
      used += w;
      content = true;
      ++i;
      continue;
    }
    // A text run: to the next font change or mark.
    int index;
    TFontObj* run = Fonts.GetFontAt(i, index);
    // The next run may begin beyond this line, hence the smaller of the two ends.
    int32_t runEnd = index + 1 < Fonts.Count() ? std::min(end, Fonts[index + 1].Pos) : end;
    run->TheFont.ApplyToCanvas(canvas.Measure);
    // Offered a piece at a time, so that a long run costs what fits of it
    // (the marks are looked for in the piece only).
    int32_t ave = std::max(1, run->TheFont.tmAveCharWidth);
    bool markNext = false;
    while (i < runEnd && !markNext) {
      int64_t left = room - used;
      if (left <= 0) {
        stopped = true;
        break;
      }
      // Offers about twice what should fit: with 100 pixels left and an average width of 10, 2 *
      // 100 / 10 + 16 = 36 characters.
      int32_t limit = static_cast<int32_t>(std::min<int64_t>(runEnd, i + 2 * left / ave + 16));
      int32_t j = i;
      while (j < limit && !IsMark(Buff[j])) ++j;
      // A mark inside the piece ends the inner loop, so that the outer one handles it as an
      // object.
      markNext = j < limit;
      int32_t piece = j - i;
      if (piece == 0) break;
      int n = 0, w = 0;
      HTMLUn2::FitText(canvas.Measure, Buff.data() + i, piece, static_cast<int>(std::min<int64_t>(left, INT32_MAX)), n,
                       w);
      used += w;
      i += n;
      if (n > 0) content = true;
      if (n < piece) {
        stopped = true;
        break;
      }
    }
  }
  // If the hyphen has no room, the count below drops the soft hyphen's position and Layout looks
  // further back for a break.
  int32_t result = i - start;
  if (i < end) {
    fit.Fitted = false;
    // A line that would end at a soft hyphen must have room for the "-".
    if (result > 0 && Brk[static_cast<std::size_t>(i - 1)] == brSoftHyphen &&
        used + HyphenWidth(canvas.Measure, i - 1) > room)
      --result;
  } else if (forced) {
    ++result;  // 5. the break itself
  }
  return result;
}

// Adds a line of no characters, starting at the same offset as the line that follows it. Recording
// the gap as a line keeps the sum of the line heights equal to SectionHeight.
void TSection::InsertEmptyLine(TFitState& fit, int32_t start, int32_t height) {
  LineRec line;
  line.Start = start;
  line.SpaceBefore = height;
  line.LineImgHt = height;
  Lines.push_back(std::move(line));
  SectionHeight = Sat(int64_t{SectionHeight} + height);
  fit.Y = Sat(int64_t{fit.Y} + height);
}

// ---- Breaking into lines

int32_t TSection::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t, int32_t, int32_t availableWidth,
                         int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                         int32_t& charPos) {
  // Each pass of the main loop fits a number of characters, moves the end to a permitted break and
  // has CompleteLine record the line, or else inserts an empty line and tries again lower down.
  // Floats are entered in the caller's indents, so they also narrow what is laid out beside them
  // later.
  StartPos = charPos;
  ContentTop = DrawTop = DrawY = y;
  SectionHeight = 0;
  Lines.clear();
  TFitState fit;
  fit.IMgr = &indents;
  fit.X = x;
  fit.Y = y;
  int clearLeft = 0, clearRight = 0;
  indents.GetClearY(clearLeft, clearRight);
  int64_t clearTo = ClearAttr == 1   ? clearLeft
                    : ClearAttr == 2 ? clearRight
                    : ClearAttr == 3 ? std::max(clearLeft, clearRight)
                                     : 0;
  // With y at 100 and a clear position of 141 the text moves down 40; a position above y gives 0.
  int32_t clearSpace = ClearAttr ? Sat(std::max<int64_t>(0, clearTo - y - 1)) : 0;

  if (Len == 0) {
    SectionHeight = DrawHeight = clearSpace;
    ContentBottom = DrawBottom = Sat(int64_t{y} + SectionHeight);
    scrollWidth = 0;
    return SectionHeight;
  }

  // Must precede the fitting, which takes the indent off the first line. It is worked out anew for
  // each layout: 10 percent of 500 gives 50.
  if (FLPercent != 0) FirstLineIndent = Sat(int64_t{availableWidth} * FLPercent / 100);
  TextWidth = Sat(int64_t{indents.RightSide(y)} - x);
  int32_t aWidth =
      static_cast<int32_t>(std::min<int64_t>(int64_t{indents.RightSide(y)} - indents.LeftIndent(y), availableWidth));
  // Grows with each object, control or unbreakable word that is wider, and is handed back as
  // scrollWidth.
  fit.MaxWidth = aWidth;
  maxCharWidth_ = 0;
  // An upper bound for each character, which lets FindCountThatFits accept a short text without
  // measuring it.
  for (int i = 0; i < Fonts.Count(); ++i) maxCharWidth_ = std::max(maxCharWidth_, Fonts[i].TheFont.tmMaxCharWidth);

  int32_t heightFor = availableHeight != 0 ? availableHeight : blockHeight;
  // Placement starts afresh with each layout, one entry for each object index.
  floats_.assign(static_cast<std::size_t>(Images.Count()), TFloatPlace{y, false});
  for (int i = 0; i < Images.Count(); ++i) {
    TFloatingObj& o = *Images.Items(i);
    TImageRun run = RunAt(o.Pos);
    o.ComputeSize(canvas.Paint, &run, aWidth, heightFor);
    fit.MaxWidth = std::max(fit.MaxWidth, o.ObjWidth);
  }
  for (int i = 0; i < FormControls.Count(); ++i) {
    TFormControlObj& f = *FormControls.Items(i);
    IControlWindow* w = f.GetControl();
    if (!w) continue;
    if (f.PercentWidth) {
      int64_t share = int64_t{aWidth} * f.FWidth / 100;
      // In a width of 400 with 5 pixels of space on each side, 50 percent gives 200 and 100
      // percent gives 390; the result is at least 10.
      int64_t width = std::max<int64_t>(10, std::min<int64_t>(share, int64_t{aWidth} - f.HSpaceL - f.HSpaceR));
      w->SetBounds(w->Left(), w->Top(), Sat(width), w->Height());
    }
    fit.MaxWidth = std::max(fit.MaxWidth, w->Width());
  }

  bool pre = IsPreformatted() && !BreakWord;
  int32_t pStart = 0;
  if (clearSpace > 0) InsertEmptyLine(fit, 0, clearSpace);
  while (pStart < Len) {
    int32_t n;
    if (pre) {
      n = Len - pStart;
      // Preformatted text goes whole on one line, so it first moves down until no wider place lies
      // below.
      if (fit.IMgr->GetNextWiderY(fit.Y) > fit.Y) {
        InsertEmptyLine(fit, pStart, fit.IMgr->GetNextWiderY(fit.Y) - fit.Y);
        continue;
      }
    } else {
      n = FindCountThatFits(canvas, fit, pStart);
      if (n == 0) {
        int32_t next = fit.IMgr->GetNextWiderY(fit.Y);
        if (next > fit.Y) {
          InsertEmptyLine(fit, pStart, next - fit.Y);
          continue;
        }
      }
      // Nothing fits and no wider place lies below: one character is taken anyway, or the loop
      // would not advance.
      n = std::max(n, 1);
    }
    bool last = pStart + n >= Len;
    if (!last) {
      int32_t lastFit = pStart + n - 1;
      char16_t c = Buff[lastFit];
      // Blanks after the break stay on this line, so the next one does not begin with them.
      auto takeBlanks = [&] {
        while (pStart + n < Len && IsBlank(Buff[pStart + n])) ++n;
      };
      // Tells whether a line may end after k. The flags decide first; only then does the kind of
      // character, or a wide one following, count.
      auto breakable = [&](int32_t k) {
        if (Brk[k] == brAfter || Brk[k] == brSoftHyphen) return true;
        if (Brk[k] == brNo) return false;
        char16_t ch = Buff[k];
        return IsBlank(ch) || ch == kImageMark || ch == u'-' || ch == u'?' || IsWide(ch) ||
               (k + 1 < Len && IsWide(Buff[k + 1]));
      };
      if (c == kBreakMark || ((IsBlank(c) || IsWide(c) || IsMark(c)) && Brk[lastFit] != brNo)) {
        takeBlanks();  // e
      } else if (IsBlank(Buff[lastFit + 1]) && Brk[lastFit + 1] != brNo) {
        takeBlanks();  // f
      } else if (IsMark(Buff[lastFit + 1]) && Brk[lastFit] != brNo) {
        // g: ends before the object
      } else {
        // Goes back to the last permitted break: if five characters of "aa bbb cc" fit, the end
        // moves from inside "bbb" to the blank at offset 2, and the line takes three.
        int32_t k = lastFit;  // h
        while (k >= pStart && !breakable(k)) --k;
        if (k >= pStart) {
          n = k - pStart + 1;
          takeBlanks();
        } else if (!BreakWord) {
          // i: a word longer than the line goes whole.
          k = lastFit;
          // Nothing before the end allows a break, so the end moves forward to the first
          // opportunity after the word.
          while (k + 1 < Len) {
            char16_t ch = Buff[k], next = Buff[k + 1];
            bool opportunity = ch == u'-' || ch == u'?' || Brk[k] == brAfter || Brk[k] == brSoftHyphen ||
                               IsBlank(next) || IsMark(next) || next == kBreakMark || IsWide(next);
            if (opportunity && Brk[k + 1] != brNo) break;
            ++k;
          }
          n = k - pStart + 1;
          takeBlanks();
          // A line break right after the word belongs to this line; left over, it would make an
          // empty line of its own.
          if (pStart + n < Len && Buff[pStart + n] == kBreakMark) ++n;
          int32_t next = fit.IMgr->GetNextWiderY(fit.Y);
          // The long word first looks for more room beside or below the floats; the count just
          // found is dropped and fitted again there.
          if (next > fit.Y) {
            InsertEmptyLine(fit, pStart, next - fit.Y);
            continue;
          }
          fit.MaxWidth = std::max(fit.MaxWidth, FindTextWidth(canvas, pStart, n, true));
        }
        // j: with break-word the line ends after what fits.
      }
      // Never between the halves of a surrogate pair.
      if (IsSurrogatePair(pStart + n - 1)) n += n > 1 ? -1 : 1;
      // The count has changed since the first test, and CompleteLine does not stretch the last
      // line.
      last = pStart + n >= Len;
    }
    CompleteLine(canvas, fit, pStart, n, last);
    pStart += n;
  }

  charPos = Sat(int64_t{charPos} + Len);
  if (int32_t* target = doc_ ? doc_->FirstLineHeightTarget() : nullptr; target && *target == 0) {
    // The first baseline, below lines a clear inserted; a section without
    // text (a float alone) leaves it to the next one.
    int64_t top = y;
    for (const LineRec& line : Lines) {
      // Lines of objects alone have no text height and are passed over. For a line at 10 with 2 of
      // space before, height 16 and descent 4, the baseline is 10 + 16 + 2 - 4 = 24.
      if (line.Ln > 0 && line.LineHt > 0) {
        *target = Sat(top + line.LineHt + line.SpaceBefore - line.Descent);
        break;
      }
      top += line.Height();
    }
  }
  // Floats may reach below the last line; only the drawn extent includes them, not the section
  // height.
  DrawHeight = std::max<int32_t>(SectionHeight, Sat(int64_t{indents.ImageBottom()} - y));
  ContentBottom = Sat(int64_t{y} + SectionHeight);
  DrawBottom = Sat(int64_t{y} + DrawHeight);
  scrollWidth = fit.MaxWidth;

  if (doc_ && !doc_->IsCopy() && SectionNumber > 0 && SectionNumber % 50 == 0 && doc_->LayoutCount() != ThisCycle &&
      doc_->SectionCount() > 0) {
    int64_t start = doc_->ProgressStart();
    // The sections share what is left above the starting value: from 20, section 50 of 200 reports
    // 20 + 50 * 80 / 200 = 40.
    doc_->ShowProgress(Sat(start + int64_t{SectionNumber} * (100 - start) / doc_->SectionCount()));
    ThisCycle = doc_->LayoutCount();
  }
  return SectionHeight;
}

// Records one line and moves fit.Y below it. The order matters: the sides are read at the line's
// own Y before the floats of FloatsAfter are entered, so those cannot narrow it.
void TSection::CompleteLine(TSectionCanvas& canvas, TFitState& fit, int32_t start, int32_t count, bool lastLine) {
  IndentManager& im = *fit.IMgr;
  int32_t y = fit.Y;
  LineRec line;
  line.Start = start;
  line.Ln = count;
  line.FirstDraw = doc_ && doc_->InlineList().Count() > 0;
  int32_t end = start + count;

  // 1. Text height: the tallest run, unless the line holds marks only.
  bool textLine = count == 1 && Buff[start] == kBreakMark;
  for (int32_t k = start; k < end && !textLine; ++k) {
    char16_t c = Buff[k];
    if (IsMark(c) || c == kBreakMark) continue;
    // A blank at the very end does not make a line of objects into a text line.
    if (k == end - 1 && IsBlank(c)) continue;
    textLine = true;
  }
  int32_t th = 0, descent = 0;
  if (textLine) {
    int first;
    Fonts.GetFontAt(start, first);
    // The first run usually starts before the line, so it counts whatever its position.
    for (int r = first; r < Fonts.Count() && (r == first || Fonts[r].Pos < end); ++r) {
      int32_t d = 0, h = Fonts[r].GetHeight(d);
      th = std::max(th, h);
      descent = std::max(descent, d);
    }
  }
  // 2. line-height.
  int32_t sb = 0, sa = 0;
  if (LineHeight >= 0) {
    // The difference is split around the text and may be negative: 15 for text of 20 gives -2
    // before and -3 after, which draws the lines together.
    int32_t extra = LineHeight - th;
    sb = extra / 2;
    sa = extra - extra / 2;
  }
  // 3. Objects by their vertical alignment.
  for (int oi = FirstObjectFrom(start); oi < Images.Count() && Images.Items(oi)->Pos < end; ++oi) {
    TFloatingObj& o = *Images.Items(oi);
    // Floats take no part in the line's own height.
    if (o.Floating()) continue;
    o.DrawYY = y;
    int32_t h = Sat(int64_t{o.ObjHeight} + o.VSpaceT + o.VSpaceB);
    switch (o.ObjAlign) {
      case ATop: sa = std::max(sa, h - th); break;
      case AMiddle: {
        // Without text the line height is 0, so the font's height stands in as the reference. An
        // object of 51 beside text of 20 gives 15 after and 16 before.
        int32_t t = th;
        if (!textLine) {
          int index;
          TFontObj* run = Fonts.GetFontAt(start, index);
          t = run ? run->FontHeight : 0;
        }
        int32_t d = (h - t) / 2;
        sa = std::max(sa, d);
        sb = std::max(sb, h - t - d);
        break;
      }
      // The object's bottom stands on the baseline: height 40, text 20 and descent 4 need 24
      // before, and 24 + 20 - 4 is 40 again.
      default: sb = std::max(sb, Sat(int64_t{h} + descent - th)); break;
    }
    if (auto* image = dynamic_cast<TImageObj*>(&o))
      if (auto* control = dynamic_cast<TFormControlObj*>(image->MyFormControl)) control->YValue = y;
  }
  // 4. Form controls.
  bool copy = doc_ && doc_->IsCopy();
  for (int ci = FirstControlFrom(start); ci < FormControls.Count() && FormControls.Items(ci)->Pos < end; ++ci) {
    TFormControlObj& f = *FormControls.Items(ci);
    IControlWindow* w = f.GetControl();
    int64_t h = w ? w->Height() : 0, t = f.VSpaceT, b = f.VSpaceB;
    switch (f.FormAlign) {
      case ATop: sa = std::max<int64_t>(sa, t + h + b - th); break;
      case AMiddle: {
        int64_t d = (h - th) / 2;
        sa = Sat(std::max<int64_t>(sa, d + b));
        sb = Sat(std::max<int64_t>(sb, h + t - th - d));
        break;
      }
      case ABaseline: sb = Sat(std::max<int64_t>(sb, t + h + b + descent - th)); break;
      // Unlike the baseline case this leaves out the descent, so the control's lower edge, space
      // included, meets the bottom of the text.
      default: sb = Sat(std::max<int64_t>(sb, t + h + b - th)); break;
    }
    // In a copy neither controls nor link runs are told their Y.
    if (!copy) f.YValue = y;
  }
  // 5. Link runs learn their Y.
  if (!copy) {
    int first;
    Fonts.GetFontAt(start, first);
    for (int r = first; r >= 0 && r < Fonts.Count() && (r == first || Fonts[r].Pos < end); ++r) Fonts[r].SetLinkY(y);
  }
  // 6.
  line.LineHt = th;
  line.Descent = descent;
  line.Shy = Brk[static_cast<std::size_t>(end - 1)] == brSoftHyphen;
  // 7. Horizontal placement.
  int64_t l = im.LeftIndent(y), r = im.RightSide(y);
  if (start == 0) l += FirstLineIndent;
  // Kept relative to the X of layout. With sides at 10 and 210, X at 10 and text 100 wide,
  // centring gives 220 / 2 - 100 / 2 - 10 = 50 and right alignment 100.
  int64_t indent = l - fit.X;
  if (Justify != jaLeft) {
    // The plain width: the first-line indent is in l already.
    int64_t w = FindTextWidth(canvas, start, count, true, false);
    if (line.Shy) w += HyphenWidth(canvas.Measure, end - 1);
    if (Justify == jaCenter) indent = (r + l - w) / 2 - fit.X;
    else if (Justify == jaRight) indent = r - fit.X - w;
    else if (!lastLine) {
      // The width left over, to be shared among the blanks counted below; the line's last
      // character is not one of them.
      line.Justify.Extra = Sat(r - l - w);
      int32_t blanks = 0;
      for (int32_t k = start; k < end - 1; ++k)
        if (IsJustifiable(Buff[k])) ++blanks;
      line.Justify.Count = blanks;
    }
  }
  line.LineIndent = Sat(indent);
  line.AvailWid = Sat(r - l);
  // 8. Heights.
  line.SpaceBefore = sb;
  line.SpaceAfter = sa;
  int32_t height = Sat(int64_t{th} + sa + sb);
  SectionHeight = Sat(int64_t{SectionHeight} + height);
  fit.Y = Sat(int64_t{fit.Y} + height);
  // A float beside the line can be taller than its text; SectionHeight leaves that excess out.
  line.LineImgHt = std::max(height, fit.FloatHeight);
  // 9. Floats met after the start of the line go below it.
  for (int oi : fit.FloatsAfter) {
    TFloatingObj& o = *Images.Items(oi);
    // The break may have moved back before a float noted while fitting; that one is met again with
    // a later line.
    if (o.Pos >= end || floats_[static_cast<std::size_t>(oi)].Placed) continue;
    im.AddFloatObject(fit.Y, o);
    floats_[static_cast<std::size_t>(oi)] = {fit.Y, true};
    line.LineImgHt = std::max<int32_t>(line.LineImgHt, Sat(int64_t{height} + o.ObjHeight + o.VSpaceT + o.VSpaceB));
  }
  fit.FloatsAfter.clear();
  fit.FloatHeight = 0;
  Lines.push_back(std::move(line));
}

}  // namespace htmlengine
