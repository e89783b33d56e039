// Text sections of random inline runs (text, blanks, breaks, soft
// hyphens, NOBR, wide runs, CJK and surrogates, floating and standing
// pictures, controls, links) finished, laid out at random widths with the
// fake fonts, measured, painted and queried: the lines cover the text
// exactly once and every answer stays in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "htmlengine/recording_canvas.h"
#include "htmlengine/tests/text_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

const char16_t kPieces[] = u"aaaaaabbbc  -?~^|{}<>[]\u4e00\u00e9";

std::u16string Markup(const uint8_t* data, size_t size) {
  std::u16string m;
  for (size_t i = 0; i < size; ++i) {
    uint8_t v = data[i];
    switch (v % 32) {
      case 24: m += u"#L" + std::u16string(1, u'1' + v / 32) + u"0x20#"; break;
      case 25: m += u"#R30x" + std::u16string(1, u'1' + v / 32) + u"5#"; break;
      case 26: m += u"#I" + std::u16string(1, u'1' + v / 32) + u"5x40#"; break;
      case 27: m += u"#M20x20#"; break;
      case 28: m += u"@" + std::u16string(1, u'1' + v / 32) + u"0@"; break;
      case 29: m += u"\U0001F600"; break;
      default: m += kPieces[v % 24]; break;
    }
  }
  return m;
}

void Check(TextFixture& f, TSection& s, int32_t width) {
  f.Layout(width);
  int32_t at = 0;
  for (const LineRec& l : s.Lines) {
    Require(l.Start == at && l.Ln >= 0 && l.Start + l.Ln <= s.Len);
    at += l.Ln;
  }
  Require(at == s.Len);
  Require(s.SectionHeight >= 0 && s.DrawHeight >= s.SectionHeight);
  f.Draw(3, {0, 0, 3000, 3000});
  for (int32_t p = 0; p <= s.Len; ++p) {
    int32_t x = 0, y = 0;
    if (s.CursorToXY(&f.canvas, p, x, y)) Require(y >= s.ContentTop && y <= s.ContentBottom);
  }
  for (int32_t y = -5; y < s.SectionHeight + 5; y += 3)
    for (int32_t x = -20; x < 400; x += 7) {
      int32_t atX, atY, h;
      bool inside;
      int32_t p = s.FindCursorAt(f.canvas, x, y, atX, atY, h, inside);
      Require(p == -1 || (p >= s.StartPos && p <= s.StartPos + s.Len));
      std::unique_ptr<TUrlTarget> link;
      TFormControlObj* control = nullptr;
      std::string title;
      s.GetURLAt(f.canvas, x, y, link, control, title);
    }
}

}  // namespace

// Input: two bytes of width, one of options, then the content.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3 || size > 4096) return 0;
  auto width = static_cast<int16_t>(data[0] | data[1] << 8);
  uint8_t options = data[2];
  std::string style;
  if (options & 1) style += "word-wrap:break-word;";
  const char* aligns[] = {"left", "center", "right", "justify"};
  style += std::string("text-align:") + aligns[(options >> 1) & 3] + ";";
  if (options & 8) style += "text-indent:" + std::to_string((options >> 4) * 10) + "%;";
  if (options & 0x80) style += "line-height:" + std::to_string(options & 0x3F) + "px;";
  TextFixture f;
  auto p = f.FontProperties(0, style);
  auto made = f.Make(Markup(data + 3, size - 3), p.get());
  made->Finish(size);
  if (made->Len == 0) return 0;  // a cell drops it
  TSection& s = f.Add(std::move(made));
  Require(s.Brk.size() == (s.Len > 0 ? s.Buff.size() + 1 : 0));
  int32_t mn = 0, mx = 0;
  s.GetMinMaxWidth(f.canvas, mn, mx);
  Require(mn >= 0 && mx >= 0);
  Check(f, s, width);
  Check(f, s, width / 3 + 1);
  Check(f, s, mx);
  // The whole text copied and counted.
  f.doc.selStart = 0;
  f.doc.selEnd = s.Len + 1;
  SelTextCount count(nullptr, 0);
  f.doc.visitor = &count;
  s.CopySelectedText();
  Require(count.Terminate() <= s.Len + 2);
  f.doc.visitor = nullptr;
  for (int32_t i = -1; i <= s.Len + 1; ++i) {
    s.DocPosToSourcePos(i);
    s.SourcePosToDocPos(i, true);
    s.SourcePosToDocPos(i, false);
  }
  s.FindText(0, u"ab", false);
  s.FindTextBackward(s.Len, u"b a", false);
  return 0;
}
