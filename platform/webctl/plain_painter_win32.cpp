// The plain painter: the body's text in lines, wrapped at blanks to the
// window's width, in the body's font, colours and the control's zoom.
#include <algorithm>
#include <cwchar>
#include <vector>

#include "base/win_handles.h"
#include "platform/webctl/css.h"
#include "platform/webctl/painter.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Blank border in pixels. Lay, Paint and ElementAt have to use the same value, or hits would land
// beside the painted text.
constexpr int kMargin = 8;
constexpr std::size_t kMeasured = 1024;

// A stretch of the text model shown on one row. It includes the blank it was cut at but not a
// newline, and y counts from the top of the content, before scrolling.
struct Line {
  int32_t start;  // in the text model
  int32_t length;
  int y;
};

struct Layout {
  std::vector<Line> lines;
  int lineHeight = 16;
  int height = 0;
};

// Value of a hexadecimal digit in either letter case, or -1 for other characters: 'C' becomes 'c'
// and gives 12.
int Hex(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower16(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The body's font: its first family (generic names to the installed
// faces), its size in points, scaled by the text size and the zoom.
HFONT MakeFont(HDC dc, const PaintInput& in) {
  std::u16string family = u"Times New Roman";
  double points = 12;
  if (DomNode* body = in.document ? in.document->BodyNode().get() : nullptr) {
    std::u16string f = body->CurrentStyle(StyleProp::FontFamily);
    const std::size_t comma = f.find(u',');
    f = std::u16string(Trim(std::u16string_view(f).substr(0, comma)));
    // Drops the opening quote and the last character: a quoted Arial of 7 characters gives the 5
    // from index 1. A lone quote leaves nothing, so the default family stays.
    if (!f.empty() && (f.front() == '"' || f.front() == '\'')) f = f.substr(1, f.size() >= 2 ? f.size() - 2 : 0);
    if (EqualNoCase(f, u"sans-serif")) f = u"Arial";
    if (EqualNoCase(f, u"serif")) f = u"Times New Roman";
    if (EqualNoCase(f, u"monospace")) f = u"Courier New";
    // The name must leave room for its terminator in lfFaceName; the zero-filled LOGFONTW supplies
    // that terminator after the copy below.
    if (!f.empty() && f.size() < LF_FACESIZE) family = f;
    const std::u16string size = body->CurrentStyle(StyleProp::FontSize);
    // wcstod stops at the unit, so "12pt" reads as 12. A size that ends in neither pt nor px keeps
    // the default of 12 points.
    const double value = std::wcstod(std::wstring(size.begin(), size.end()).c_str(), nullptr);
    if (value > 0 && EndsNoCase(size, u"pt")) points = value;
    if (value > 0 && EndsNoCase(size, u"px")) points = value * 0.75;
  }
  static const double kSizes[5] = {0.75, 0.875, 1.0, 1.25, 1.5};
  // The clamps keep the table index in range and the zoom positive. For example, 12 points at text
  // size 3 and 200 percent give 12 * 1.25 * 2 = 30.
  points *= kSizes[std::clamp(in.textSize, 0, 4)] * std::clamp(in.zoomPercent, 10, 1000) / 100.0;
  LOGFONTW lf{};
  // A negative height asks GDI for the character height rather than the cell height: 12 points at
  // 96 dots per inch give -16. The minimum of 1 matters because a height of 0 would mean GDI's
  // default size.
  lf.lfHeight = -std::max(1, static_cast<int>(points * GetDeviceCaps(dc, LOGPIXELSY) / 72 + 0.5));
  lf.lfCharSet = DEFAULT_CHARSET;
  std::copy(family.begin(), family.end(), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

// Layers the sources: the inline background colour wins over the bgcolor attribute, which wins
// over the system's window colour. A value that cannot be read falls back to the layer beneath it.
COLORREF Background(const PaintInput& in) {
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  DomNode* body = in.document ? in.document->BodyNode().get() : nullptr;
  if (!body) return window;
  const std::u16string* attr = body->Attr(u"bgcolor");
  COLORREF colour = attr ? ColourOf(*attr, window) : window;
  return ColourOf(body->Style(StyleProp::BackgroundColor), colour);
}

COLORREF Foreground(const PaintInput& in) {
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  DomNode* body = in.document ? in.document->BodyNode().get() : nullptr;
  const std::u16string* attr = body ? body->Attr(u"text") : nullptr;
  return attr ? ColourOf(*attr, text) : text;
}

// Breaks the text into lines with content coordinates. The caller must have selected the font into
// dc already, because both the line height and the widths come from it.
Layout Lay(HDC dc, int width, const TextModel& model) {
  Layout layout;
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  layout.lineHeight = std::max<int>(1, tm.tmHeight + tm.tmExternalLeading);
  const int room = std::max(1, width - 2 * kMargin);
  const std::u16string& text = model.text;
  int y = kMargin;
  std::size_t para = 0;
  // The comparison includes the end of the text, so an empty text still gets one line, and so does
  // the empty paragraph after a final newline.
  while (para <= text.size()) {
    std::size_t end = text.find(u'\n', para);
    if (end == std::u16string::npos) end = text.size();
    std::size_t pos = para;
    do {
      // As many characters as fit, cut back to the last blank; a line is
      // measured in a window of bounded length, so long paragraphs stay linear.
      const int left = static_cast<int>(std::min<std::size_t>(end - pos, kMeasured));
      int fit = left;
      SIZE size{};
      if (left > 0)
        GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(text.data() + pos), left, room, &fit, nullptr,
                              &size);
      // A line needs a cut when not all of it fits, or when a whole window fits but the paragraph
      // goes on; otherwise the break would fall inside a word at the window's edge.
      if (fit < left || (left == static_cast<int>(kMeasured) && pos + left < end && fit == left)) {
        int cut = fit;
        while (cut > 0 && text[pos + cut] != ' ') --cut;
        // With "hello world" and a fit of 8, the search goes back to the blank at 5 and the line
        // takes 6 characters. Without a blank the word itself is split, and at least one character
        // is taken so that the loop moves on.
        fit = cut > 0 ? cut + 1 : std::max(fit, 1);
      }
      layout.lines.push_back({static_cast<int32_t>(pos), fit, y});
      y += layout.lineHeight;
      pos += fit;
    } while (pos < end);
    if (end == text.size()) break;
    para = end + 1;
  }
  layout.height = y + kMargin;
  return layout;
}

class PlainPainter : public Painter {
 public:
  void Paint(HDC dc, const RECT& client, int scrollY, const PaintInput& in) override {
    // The background is filled even without a document, since the window does not erase itself.
    GdiObject<HBRUSH> brush(CreateSolidBrush(Background(in)));
    FillRect(dc, &client, brush);
    if (!in.document) return;
    GdiObject<HFONT> font(MakeFont(dc, in));
    const HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, Foreground(in));
    const TextModel& model = in.document->Model();
    const Layout layout = Lay(dc, client.right - client.left, model);
    for (const Line& line : layout.lines) {
      const int y = line.y - scrollY;
      // Lines wholly above or below the client area are skipped; partly visible ones are still
      // drawn.
      if (y + layout.lineHeight < client.top || y > client.bottom) continue;
      // Tabs between table cells show as blanks.
      std::wstring run(model.text.begin() + line.start, model.text.begin() + line.start + line.length);
      std::replace(run.begin(), run.end(), L'\t', L' ');
      while (!run.empty() && run.back() == L' ') run.pop_back();
      ExtTextOutW(dc, kMargin, y, 0, nullptr, run.c_str(), static_cast<UINT>(run.size()), nullptr);
    }
    // The old font goes back before the new one leaves its scope, because a GDI object must not be
    // deleted while it is selected.
    SelectObject(dc, old);
  }

  // Nothing is kept from Paint: the text is laid out again, so the width passed must be the client
  // width for the scroll range to match what is painted.
  int ContentHeight(HDC dc, int width, const PaintInput& in) override {
    if (!in.document) return 0;
    GdiObject<HFONT> font(MakeFont(dc, in));
    const HGDIOBJ old = SelectObject(dc, font);
    const int height = Lay(dc, width, in.document->Model()).height;
    SelectObject(dc, old);
    return height;
  }

  // Goes from the point to a line, from there to a character, and through the model's span to a
  // node, whose nearest element is the answer. A point that hits no text gives the body.
  ElementPtr ElementAt(HDC dc, const RECT& client, POINT point, int scrollY, const PaintInput& in) override {
    if (!in.document) return nullptr;
    DomPtr body = in.document->BodyNode();
    GdiObject<HFONT> font(MakeFont(dc, in));
    const HGDIOBJ old = SelectObject(dc, font);
    const TextModel& model = in.document->Model();
    const Layout layout = Lay(dc, client.right - client.left, model);
    const DomNode* hit = nullptr;
    for (const Line& line : layout.lines) {
      const int top = line.y - scrollY;
      if (point.y < top || point.y >= top + layout.lineHeight || line.length == 0) continue;
      // The character under the point, from the widths of the line's prefixes.
      std::vector<int> ends(line.length);
      int fit = 0;
      SIZE size{};
      GetTextExtentExPointW(dc, reinterpret_cast<const wchar_t*>(model.text.data() + line.start), line.length, INT_MAX,
                            &fit, ends.data(), &size);
      const int x = point.x - kMargin;
      if (x < 0 || x >= size.cx) break;
      // ends holds the right edge of each prefix. With edges 7, 14, 21 and x = 7 the first larger
      // edge is 14, so the second character is hit.
      const int at = static_cast<int>(std::upper_bound(ends.begin(), ends.end(), x) - ends.begin());
      hit = model.spans[line.start + std::min(at, line.length - 1)].node;
      break;
    }
    SelectObject(dc, old);
    while (hit && !hit->IsElement()) hit = hit->parent_;
    // A BR is not reported itself; its parent stands for it.
    if (hit && hit->Is(u"BR")) hit = hit->parent_;
    if (!hit) return body ? body->AsElement() : nullptr;
    return const_cast<DomNode*>(hit)->AsElement();
  }
};

}  // namespace

// Reads #rgb, #rrggbb, rgb(r,g,b) and the sixteen names below, after trimming. Anything else
// returns the fallback, which lets callers chain their defaults.
COLORREF ColourOf(std::u16string_view textIn, COLORREF fallback) {
  std::u16string_view text = Trim(textIn);
  if (text.empty()) return fallback;
  if (text[0] == '#') {
    text.remove_prefix(1);
    int v[6];
    if (text.size() != 3 && text.size() != 6) return fallback;
    for (std::size_t i = 0; i < text.size(); ++i)
      if ((v[i] = Hex(text[i])) < 0) return fallback;
    // A short digit stands for itself doubled, which is a factor of 17: "#f80" gives 255, 136, 0.
    if (text.size() == 3) return RGB(v[0] * 17, v[1] * 17, v[2] * 17);
    return RGB(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
  }
  if (StartsNoCase(text, u"rgb(") && text.back() == ')') {
    int part[3] = {0, 0, 0}, n = 0;
    bool digit = false;
    for (char16_t c : text.substr(4)) {
      if (c >= '0' && c <= '9') {
        // Limiting after each digit keeps a long number from overflowing: "300" goes 3, 30, 255.
        part[n] = std::min(255, part[n] * 10 + (c - '0'));
        digit = true;
      } else if (c == ',' && digit) {
        // Checked before the next digit is stored, so n never indexes past the three parts.
        if (++n > 2) return fallback;
        digit = false;
      }
    }
    // Two commas with a digit after the last are required, so "rgb(1,2,)" gives the fallback.
    if (n != 2 || !digit) return fallback;
    return RGB(part[0], part[1], part[2]);
  }
  struct Named {
    const char16_t* name;
    COLORREF colour;
  };
  // clang-format off
  static const Named kNamed[] = {
      {u"black", RGB(0, 0, 0)},       {u"silver", RGB(192, 192, 192)}, {u"gray", RGB(128, 128, 128)},
      {u"white", RGB(255, 255, 255)}, {u"maroon", RGB(128, 0, 0)},     {u"red", RGB(255, 0, 0)},
      {u"purple", RGB(128, 0, 128)},  {u"fuchsia", RGB(255, 0, 255)},  {u"green", RGB(0, 128, 0)},
      {u"lime", RGB(0, 255, 0)},      {u"olive", RGB(128, 128, 0)},    {u"yellow", RGB(255, 255, 0)},
      {u"navy", RGB(0, 0, 128)},      {u"blue", RGB(0, 0, 255)},       {u"teal", RGB(0, 128, 128)},
      {u"aqua", RGB(0, 255, 255)},
  };
  // clang-format on
  for (const Named& n : kNamed)
    if (EqualNoCase(text, n.name)) return n.colour;
  return fallback;
}

std::unique_ptr<Painter> MakePlainPainter() { return std::make_unique<PlainPainter>(); }

}  // namespace webctl::standin
