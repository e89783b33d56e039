// Painting the lines of a text section: text runs with the selection and
// the caret, pictures, panels and form controls in the text, and the boxes
// of bordered inline elements; the page-break decision per printed line.
#include <algorithm>

#include "htmlengine/border_drawing.h"
#include "htmlengine/block.h"
#include "htmlengine/draw_list.h"
#include "htmlengine/inline_list.h"
#include "htmlengine/int_math.h"
#include "htmlengine/panel_obj.h"
#include "htmlengine/section.h"
#include "htmlengine/style_props.h"

namespace htmlengine {
namespace {

// Widens the vertical visibility tests on both sides. With clip.Bottom at 600, a line at 630 is
// still drawn (630 - 40 < 600), while one at 640 is skipped.
constexpr int32_t kClipMargin = 40;
constexpr uint32_t kPaletteRelative = 0x02000000;
constexpr uint32_t kPrintGrey = kPaletteRelative | 0xA0A0A0;

bool IsMark(char16_t c) { return c == kControlMark || c == kImageMark; }

// The colour as the device takes it: system colours resolved first, so
// that inverting and the grey test see the real colour.
uint32_t Device(uint32_t c) { return HTMLUn2::ResolveColor(c); }
// Flips the low 24 bits after resolving: black 0x000000 becomes white 0xFFFFFF.
uint32_t Inverse(uint32_t c) { return Device(c) ^ 0xFFFFFFu; }

}  // namespace

// Fills adv with one width per character of the line, indexed from line.Start. MakeBorders and
// DrawRuns both place things by these numbers, so boxes and text agree. With a null canvas, text
// gets no width beyond its justification.
void TSection::LineAdvances(ITextCanvas* canvas, const LineRec& line, std::vector<int32_t>& adv) const {
  adv.assign(static_cast<std::size_t>(std::max(line.Ln, 0)), 0);
  int32_t start = line.Start, end = line.Start + line.Ln;
  int32_t blank = 0;
  for (int32_t i = start; i < end;) {
    char16_t c = Buff[i];
    if (IsMark(c) || c == kBreakMark) {
      // Marks stand for objects or breaks, not glyphs, so their width never comes from the font.
      adv[static_cast<std::size_t>(i - start)] = MarkWidth(i);
      ++i;
      continue;
    }
    TFontObj* run;
    int32_t j = TextPieceEnd(i, end, run);
    if (canvas && run) {
      run->TheFont.ApplyToCanvas(*canvas);
      // One buffer for all sections: painting and measuring run on the
      // one thread that shows documents.
      static std::vector<int32_t> extents;
      extents.resize(static_cast<std::size_t>(j - i));
      canvas->PartialExtents(Buff.data() + i, j - i, extents.data());
      // The extents are cumulative from the start of the piece; each advance is the difference to
      // the one before. Extents 7, 12, 20 give advances 7, 5, 8.
      int32_t before = 0;
      for (int32_t k = i; k < j; ++k) {
        int32_t ext = extents[static_cast<std::size_t>(k - i)];
        adv[static_cast<std::size_t>(k - start)] = ext - before;
        before = ext;
      }
    }
    // The blank counter runs on across font changes, so each justifiable character gets the share
    // belonging to its place in the whole line, not in its piece.
    for (int32_t k = i; k < j; ++k)
      if (IsJustifiable(Buff[k])) adv[static_cast<std::size_t>(k - start)] += line.Justify.ForBlank(blank++);
    i = j;
  }
}

// Returns the section's bottom from DrawY and SectionHeight, whether or not anything was painted,
// so callers can go on from it in every case.
int32_t TSection::Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t, int32_t) {
  int32_t result = Sat(int64_t{DrawY} + SectionHeight);
  if (Len == 0 || !doc_) return result;
  int64_t top = doc_->ScrollTop();
  // Sums are made in 64 bits because document positions near the 32-bit limit would overflow once
  // heights and margins are added.
  if (int64_t{DrawY} + DrawHeight - top + kClipMargin < clip.Top || int64_t{DrawY} - top - kClipMargin >= clip.Bottom)
    return result;
  bool printing = doc_->Printing();
  bool absolute = OwnerBlock && OwnerBlock->Positioning == posAbsolute;
  // y is in document coordinates throughout; the scroll offset is subtracted only where something
  // is compared with the clip or painted.
  int32_t y = DrawY;
  for (LineRec& line : Lines) {
    int64_t h = line.Height();
    if (!printing) {
      if (y + h - top + kClipMargin < clip.Top || y - top - kClipMargin >= clip.Bottom) {
        // A skipped line must still move y on, or all the following lines would land too high. For
        // drawn lines DrawLine does this through its reference.
        y = Sat(y + h);
        continue;
      }
      DrawLine(canvas, line, x, y, indents);
      continue;
    }
    TPrintPass& pass = doc_->PrintPass();
    // Uses LineImgHt rather than the line height, so the picture extent of the line decides
    // whether it fits on the page.
    int64_t bottom = int64_t{y} + line.LineImgHt;
    if (bottom > pass.PageBottom) {
      // These lines are printed although they cross the page bottom: one taller than the clip, one
      // on a page already shortened, and one in an absolutely positioned block. Any other line
      // lowers PageBottom to its own top. With PageBottom 1000, a line at 980 with height 40 ends
      // at 1020, so PageBottom becomes 980 and the line is not drawn.
      if (line.LineImgHt > clip.Height() || pass.PageShortened || absolute) {
        DrawLine(canvas, line, x, y, indents);
        continue;
      }
      // The line goes to the next page.
      if (y < pass.PageBottom) pass.PageBottom = y;
    } else if (bottom - 1 > top + clip.Top) {
      // Reached only by lines that end below the page's top. With the top at 980, a line ending at
      // 980 is passed over (979 > 980 is false), so it is not printed twice.
      DrawLine(canvas, line, x, y, indents);
      continue;
    }
    y = Sat(y + h);
  }
  return result;
}

// Borders and their backgrounds go first, since the text is painted over them. On return y is the
// top of the next line.
void TSection::DrawLine(TSectionCanvas& canvas, LineRec& line, int32_t x, int32_t& y, IndentManager& indents) {
  int32_t textBottom = Sat(int64_t{y} + line.SpaceBefore + line.LineHt);
  // The boxes are measured once and kept in the line; later draws only shift them, so they stay
  // valid only while the layout does.
  if (line.FirstDraw) {
    MakeBorders(canvas, line, x, textBottom);
    line.FirstDraw = false;
  }
  DrawBorders(canvas, line, x);
  // Compares addresses, so the line passed in must be the element of Lines itself, not a copy.
  bool lastLine = &line == &Lines.back();
  DrawRuns(canvas, line, x, textBottom, indents, lastLine);
  y = Sat(int64_t{textBottom} + line.SpaceAfter);
  if (doc_->Printing()) doc_->PrintPass().FirstPageItem = false;
}

// The parts of the bordered inline elements on the line, their boxes
// from the characters' places.
void TSection::MakeBorders(TSectionCanvas& canvas, LineRec& line, int32_t x, int32_t textBottom) {
  TInlineList& list = doc_->InlineList();
  // The inline list counts characters from the start of the document, while Buff and the line
  // count from the section, hence StartPos in both directions.
  int64_t lineStart = int64_t{StartPos} + line.Start, lineEnd = lineStart + line.Ln;
  std::vector<int32_t> adv;
  bool measured = false;
  int32_t xx = Sat(int64_t{x} + line.LineIndent);
  for (int i = 0; i < list.Count(); ++i) {
    int64_t s = list.StartPos(i), e = list.EndPos(i);
    if (s >= lineEnd || e <= lineStart) continue;
    // Measuring waits for the first element that touches the line, so lines without bordered
    // elements cost none.
    if (!measured) {
      LineAdvances(&canvas.Measure, line, adv);
      measured = true;
    }
    if (!line.BorderList) line.BorderList = std::make_unique<std::vector<BorderRec>>();
    BorderRec b;
    b.OpenStart = s < lineStart;
    b.OpenEnd = e > lineEnd;
    b.BStart = static_cast<int32_t>(std::max(s, lineStart) - StartPos);
    b.BEnd = static_cast<int32_t>(std::min(e, lineEnd) - StartPos);
    b.MargArray = list.Items(i).MargArray;
    int64_t left = xx, right = xx;
    // One pass gives both edges. With advances 5, 5, 6, 6 and an element over the last two, left
    // moves by 10 and right by 22.
    for (int32_t k = line.Start; k < b.BEnd; ++k) {
      int32_t a = adv[static_cast<std::size_t>(k - line.Start)];
      if (k < b.BStart) left += a;
      right += a;
    }
    // Starts as an inverted, empty range, so the first object or font run sets both limits. If
    // nothing sets them, the box collapses onto the baseline further down.
    int64_t boxTop = INT32_MAX, boxBottom = INT32_MIN;
    for (int32_t k = b.BStart; k < b.BEnd; ++k) {
      if (Buff[k] == kImageMark) {
        // Floating objects are placed outside the line and must not stretch the box.
        if (TFloatingObj* o = ObjectAt(k); o && !o->Floating()) {
          int64_t base = int64_t{textBottom} - line.Descent;
          boxTop = std::min(boxTop, base - o->ObjHeight - o->VSpaceB);
          boxBottom = std::max(boxBottom, base);
        }
        continue;
      }
      int index;
      TFontObj* run = Fonts.GetFontAt(k, index);
      if (!run) continue;
      boxTop = std::min<int64_t>(boxTop, int64_t{textBottom} - run->FontHeight - line.Descent + 1);
      boxBottom = std::max<int64_t>(boxBottom, int64_t{textBottom} - line.Descent);
    }
    if (boxTop > boxBottom) boxTop = boxBottom = int64_t{textBottom} - line.Descent;
    b.BRect = {Sat(left), Sat(boxTop), Sat(right), Sat(boxBottom)};
    line.BorderList->push_back(b);
  }
  // The place the boxes were measured at; DrawBorders takes the difference to the current one.
  line.FirstX = xx;
}

void TSection::DrawBorders(TSectionCanvas& canvas, LineRec& line, int32_t x) {
  if (!line.BorderList) return;
  // The stored boxes are in document coordinates: dx follows a section drawn at another x, dy
  // takes the scrolling off.
  int64_t dx = int64_t{x} + line.LineIndent - line.FirstX, dy = -int64_t{doc_->ScrollTop()};
  bool printing = doc_->Printing();
  for (const BorderRec& b : *line.BorderList) {
    const TMarginArray& m = b.MargArray;
    // MargArray begins at kBoxFirst, so property numbers have to be shifted before indexing.
    auto at = [&](int p) { return m[static_cast<std::size_t>(p - kBoxFirst)]; };
    TRect inner{Sat(b.BRect.Left + dx), Sat(b.BRect.Top + dy), Sat(b.BRect.Right + dx), Sat(b.BRect.Bottom + dy)};
    TSideStyles styles{static_cast<uint8_t>(at(BorderLeftStyle)), static_cast<uint8_t>(at(BorderTopStyle)),
                       static_cast<uint8_t>(at(BorderRightStyle)), static_cast<uint8_t>(at(BorderBottomStyle))};
    int32_t wl = at(BorderLeftWidth), wr = at(BorderRightWidth);
    // An open side loses both style and width, so the outer rectangle ends flush with the inner
    // one there.
    if (b.OpenStart) {
      styles[0] = bssNone;
      wl = 0;
    }
    if (b.OpenEnd) {
      styles[2] = bssNone;
      wr = 0;
    }
    TRect outer{Sat(int64_t{inner.Left} - wl), Sat(int64_t{inner.Top} - at(BorderTopWidth)),
                Sat(int64_t{inner.Right} + wr), Sat(int64_t{inner.Bottom} + at(BorderBottomWidth))};
    auto background = static_cast<uint32_t>(at(BackgroundColor));
    if (background != kNoColor) canvas.Paint.FillRect(inner, Device(background));
    TSideColors colors{static_cast<uint32_t>(at(BorderLeftColor)), static_cast<uint32_t>(at(BorderTopColor)),
                       static_cast<uint32_t>(at(BorderRightColor)), static_cast<uint32_t>(at(BorderBottomColor))};
    HTMLUn2::DrawBorder(canvas.Paint, outer, inner, colors, styles, background, printing);
  }
}

// Walks the line character by character with xx as the pen position. Each branch paints one
// object, control or text run, then moves xx by the same advances that were measured, and i past
// what it handled.
void TSection::DrawRuns(TSectionCanvas& canvas, LineRec& line, int32_t x, int32_t textBottom, IndentManager& indents,
                        bool lastLine) {
  IEngineCanvas& paint = canvas.Paint;
  int64_t top = doc_->ScrollTop();
  bool copy = doc_->IsCopy(), printing = doc_->Printing();
  int64_t xx = int64_t{x} + line.LineIndent;
  // Kept in document coordinates; top-aligned objects and controls below are placed from DrawY.
  line.DrawXX = Sat(xx);
  line.DrawY = Sat(int64_t{textBottom} - line.LineHt);
  std::vector<int32_t> adv;
  LineAdvances(&canvas.Measure, line, adv);
  auto advance = [&](int32_t k) { return adv[static_cast<std::size_t>(k - line.Start)]; };
  // For a copy both ends are -1, which matches no character and splits no run, so copies show no
  // selection.
  int64_t selStart = copy ? -1 : int64_t{doc_->SelectionStart()} - StartPos;
  int64_t selEnd = copy ? -1 : int64_t{doc_->SelectionEnd()} - StartPos;
  auto selected = [&](int32_t k) { return selStart <= k && k < selEnd; };
  int64_t baseLine = int64_t{textBottom} - line.Descent;
  // Already in canvas coordinates, scroll removed, unlike textBottom and baseLine.
  TRect lineBox{Sat(xx), Sat(int64_t{textBottom} - line.LineHt - line.SpaceBefore - top), Sat(xx + line.AvailWid),
                Sat(int64_t{textBottom} + line.SpaceAfter - top)};
  int32_t end = line.Start + line.Ln;
  bool caret = doc_->ShowDummyCaret() && !copy;

  for (int32_t i = line.Start; i < end;) {
    char16_t c = Buff[i];
    if (c == kImageMark) {
      TFloatingObj* o = ObjectAt(i);
      auto* image = dynamic_cast<TImageObj*>(o);
      auto* panel = dynamic_cast<TPanelObj*>(o);
      TImageRun run = RunAt(i);
      if (o && o->Floating()) {
        int oi = ObjectIndexAt(i);
        // A float uses the Y recorded for it in floats_; the line's own top serves when there is
        // no entry.
        int32_t fy =
            static_cast<std::size_t>(oi) < floats_.size() ? floats_[static_cast<std::size_t>(oi)].Y : line.DrawY;
        int32_t fx = Sat(int64_t{indents.LfEdge} + o->Indent);
        if (image) {
          // Only queued here, with everything needed to paint it later from the draw list.
          doc_->DrawList().AddDeferredPicture(*image, paint, fx, fy, Sat(baseLine), run);
        } else if (panel) {
          panel->Drawn = true;
          panel->DrawXX = fx;
          panel->DrawYY = Sat(int64_t{fy} + o->VSpaceT);
          // A copy must not move or show the live window while it paints a floating panel.
          if (IPanelWindow* w = panel->Window(); w && !copy) {
            w->SetBounds(fx, Sat(int64_t{fy} + o->VSpaceT - top), o->ObjWidth, o->ObjHeight);
            w->SetVisible(true);
          }
        }
      } else if (o) {
        int32_t ox = Sat(xx + o->HSpaceL);
        if (image) {
          image->Draw(paint, ox, &run, Sat(baseLine), line.DrawY);
        } else if (panel) {
          panel->Drawn = true;
          int64_t py;
          if (o->ObjAlign == ATop) py = int64_t{line.DrawY} + o->VSpaceT;
          else if (o->ObjAlign == AMiddle) py = int64_t{textBottom} - run.TextHeight / 2 - o->ObjHeight / 2;
          else py = int64_t{textBottom} - o->ObjHeight - line.Descent - o->VSpaceB;
          panel->DrawXX = ox;
          panel->DrawYY = Sat(py);
          // A printed copy paints the panel onto the canvas; otherwise its window is moved into
          // place and shown.
          if (printing && copy) {
            panel->Print(paint, ox, Sat(py - top));
          } else if (IPanelWindow* w = panel->Window()) {
            w->SetBounds(ox, Sat(py - top), o->ObjWidth, o->ObjHeight);
            w->SetVisible(true);
          }
        }
      }
      // Applies to floats and missing objects too: the pen follows the measured advance, whatever
      // was painted.
      xx += advance(i);
      ++i;
      continue;
    }
    if (c == kControlMark) {
      if (TFormControlObj* f = ControlAt(i)) {
        f->ShowIt = true;
        IControlWindow* w = f->GetControl();
        // A control without a window counts as having no height.
        int64_t h = w ? w->Height() : 0;
        int64_t cy;
        switch (f->FormAlign) {
          case ATop: cy = int64_t{line.DrawY} + f->VSpaceT; break;
          // With textBottom 100, LineHt 30 and a control height of 20, the top is 75, so the
          // control has 5 free above and below it in the line.
          case AMiddle: cy = int64_t{textBottom} - (int64_t{line.LineHt} + h) / 2; break;
          case ABaseline: cy = int64_t{textBottom} - h - f->VSpaceB - line.Descent; break;
          case ABottom: cy = int64_t{textBottom} - h - f->VSpaceB; break;
          default: cy = textBottom; break;
        }
        // From here cy is in canvas coordinates, as window bounds and painting need it.
        cy -= top;
        auto* radio = dynamic_cast<TRadioButtonFormControlObj*>(f);
        bool check = dynamic_cast<TCheckBoxFormControlObj*>(f) != nullptr;
        if (radio) cy += 2;
        else if (check) cy += 1;
        int32_t cx = Sat(xx + f->HSpaceL);
        if (printing && copy) {
          f->Draw(paint, cx, Sat(cy));
        } else if (w) {
          w->SetBounds(cx, Sat(cy), w->Width(), w->Height());
          w->SetVisible(true);
          if (radio) {
            TCellBasic* cell = radio->MyCell;
            // The button's window gets the colour of its cell, or the document's when the cell has
            // none, so that it blends with what lies behind it.
            uint32_t bg = cell && cell->BackgroundColor != kNoColor ? cell->BackgroundColor : doc_->Background();
            w->SetColor(Device(bg));
          }
          if ((radio || check) && w->Focused()) {
            int32_t l = 3, t = radio ? 2 : 3, r = 16;
            if (radio && ScreenFacts().pixelsPerInch > 100) l = 2, t = 2, r = 18;
            paint.FocusRect({cx - l, Sat(cy) - t, cx + r, Sat(cy) + r});
          }
        }
      }
      xx += advance(i);
      ++i;
      continue;
    }

    // A text run: to the next font change, mark or selection boundary.
    int index;
    TFontObj* run = Fonts.GetFontAt(i, index);
    // Fonts is ordered by position, so the next entry's Pos ends this run; the last font reaches
    // to the end of the line.
    int32_t runEnd = index + 1 < Fonts.Count() ? std::min(end, Fonts[index + 1].Pos) : end;
    bool sel = selected(i);
    // Starting one past i guarantees progress even when a boundary falls on i itself.
    int32_t j = i + 1;
    // The selection's ends split runs, an empty selection's too (the caret).
    while (j < runEnd && !IsMark(Buff[j]) && j != selStart && j != selEnd) ++j;
    TMyFont& font = run->TheFont;
    int32_t drawn = j - i;
    // One trailing space or break at the line's end is not drawn, but it still counts in width, so
    // the pen and the link box include it.
    if (j == end && (Buff[j - 1] == kBreakMark || Buff[j - 1] == u' ')) --drawn;
    int64_t width = 0;
    for (int32_t k = i; k < j; ++k) width += advance(k);

    uint32_t color = Device(font.Color);
    uint32_t background = kNoColor;
    // Selected text swaps colours: black text without a background becomes white on black. Text
    // with its own background colour takes that colour instead of the inverse.
    if (sel) {
      background = color;
      color = font.bgColor != kNoColor ? Device(font.bgColor) : Inverse(font.Color);
    } else if (font.bgColor != kNoColor) {
      background = Device(font.bgColor);
    }
    if (printing) {
      // On monochrome printers every colour but white turns black when the option is set.
      if (paint.Monochrome() && doc_->PrintMonochromeBlack() && (color & 0xFFFFFF) != 0xFFFFFF) color = 0;
      // When table backgrounds are not printed, very light text would vanish on bare paper.
      // Colours whose two lowest bytes are both 0xE0 or more become grey; white that passed the
      // test above is caught here.
      if (!doc_->PrintTableBackground() && (color & 0xE0) == 0xE0 && (color & 0xE000) == 0xE000) color = kPrintGrey;
    }
    // Y grows downwards, so a negative shift raises the text: tmHeight 18 raises it by 6, and
    // Descent 4 lowers it by 3.
    int64_t shift = run->SScript == 9 ? -(run->tmHeight / 3) : run->SScript == 8 ? run->Descent / 2 + 1 : 0;
    int64_t baseY = baseLine + shift - top;

    // Without output only the glyphs are left out; the pen still advances.
    if (!doc_->NoOutput() && drawn > 0) {
      // A copy cut to the drawn characters, because the hyphen may add an entry. dx and text must
      // keep equal lengths, and both must live until TextRun returns, since the drawing record
      // only points into them.
      std::vector<int32_t> dx(adv.begin() + (i - line.Start), adv.begin() + (i - line.Start) + drawn);
      std::u16string text(Buff, static_cast<std::size_t>(i), static_cast<std::size_t>(drawn));
      bool win95 = ScreenFacts().win95;
      bool hyphen = !win95 && line.Shy && j == end;
      if (hyphen) {
        // The measuring canvas still holds the last font LineAdvances applied, so this run's font
        // has to be set before the hyphen is measured.
        font.ApplyToCanvas(canvas.Measure);
        text += u'-';
        dx.push_back(canvas.Measure.Extent(u"-", 1));
      }
      TTextRunDrawing d;
      d.X = Sat(xx);
      d.BaselineY = Sat(baseY);
      d.Text = text.data();
      d.Count = static_cast<int>(text.size());
      d.Dx = dx.data();
      d.Color = color;
      d.Background = background;
      // Preformatted text may run wider than the line and is cut at the line's box.
      if (IsPreformatted()) {
        d.Clipped = true;
        d.Clip = lineBox;
      } else if (win95) {
        d.Clipped = true;
        d.Clip = {std::max(lineBox.Left, Sat(xx)), lineBox.Top, std::min(lineBox.Right, Sat(xx + width)),
                  lineBox.Bottom};
      }
      paint.TextRun(font.Realised(), d);
    }
    int32_t ascent = run->tmHeight - run->Descent;
    // Works because runs are split at the selection start, so the caret always falls on the start
    // of a run. A non-empty selection makes sel true there and shows no caret.
    if (caret && !sel && doc_->SelectionStart() == int64_t{StartPos} + i)
      paint.Rectangle({Sat(xx), Sat(baseY - ascent), Sat(xx + 1), Sat(baseY + run->Descent)}, 0xFFFFFF, color);
    if (!run->GetURL().empty()) {
      TRect box{Sat(xx), Sat(baseY - ascent), Sat(xx + width), Sat(baseY + run->Descent)};
      if (run->Active) paint.FocusRect(box);
      // A printed copy reports each run of a link separately, so a link over several runs or lines
      // gives several boxes.
      if (printing && copy && doc_->OnLinkDrawn())
        doc_->OnLinkDrawn()(doc_->LinkPage(), run->UrlTarget().URL, run->UrlTarget().Target, box);
    }
    xx += width;
    i = j;
  }
  // The caret after the last character of the document.
  if (caret && lastLine && int64_t{doc_->SelectionStart()} == int64_t{StartPos} + Len &&
      doc_->SelectionStart() == doc_->DocumentLength()) {
    int index;
    // The last character's font sizes this caret, since no run starts at Len. Draw has already
    // returned for an empty section, so Len - 1 is a valid place.
    if (TFontObj* run = Fonts.GetFontAt(Len - 1, index)) {
      int64_t baseY = baseLine - top;
      paint.Rectangle({Sat(xx), Sat(baseY - (run->tmHeight - run->Descent)), Sat(xx + 1), Sat(baseY + run->Descent)},
                      0xFFFFFF, Device(run->TheFont.Color));
    }
  }
  paint.ResetJustification();
}

}  // namespace htmlengine
