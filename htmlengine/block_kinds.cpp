/*
 * Lays out, paints and copies the content that a plain block does not cover: the page body, list
 * items with markers, horizontal rules, forced page breaks and preformatted text. Layout must come
 * before Draw, because it stores document positions, widths and offsets in the section, and Draw
 * turns them into window positions by subtracting the document's scroll top. The list item and the
 * preformatted text wrap their base class's Layout and set up shared state around it, while the
 * body does its whole layout itself. Sums are formed in 64 bits and narrowed through Sat. While
 * printing, sections also talk to each other through the document's print pass.
 */
#include "htmlengine/block_kinds.h"

#include <algorithm>
#include <stdexcept>

#include "htmlengine/attributes.h"
#include "htmlengine/border_drawing.h"
#include "htmlengine/cells.h"
#include "htmlengine/float_indents.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/sel_text.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// Indexes for SysColor; kWindow is also compared, joined with kSystemColorBit, against a document
// background given as a system colour.
constexpr int kBtnShadow = 16, kBtnHighlight = 20, kWindow = 5;
constexpr uint32_t kSilver = 0xC0C0C0;
// Markers are painted when their baseline comes this near the clip.
constexpr int32_t kMarkerMargin = 50;
// Body content reaches down to here for the cell's questions.
constexpr int32_t kBodyContentBottom = 999000;
// Preformatted lines are laid out this wide, so that they do not wrap;
// their minimum width is kept below kPreMinCap.
constexpr int32_t kPreLayoutWidth = 32000, kPreMinCap = 6000;

// Changes ASCII capitals only, so the result does not depend on the locale and other bytes pass
// through.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// True while the image still shows the stock waiting picture; DrawMarker then paints the ordinary
// marker instead.
bool IsWaiting(const TImageObj& image) { return image.Image == GraphicsPlatform().stock->WaitPicture(); }

}  // namespace

// ---- TBodyBlock

TBodyBlock::TBodyBlock(TLayoutDocument* document, const TAttributeList* attributes, TCellBasic* ownerCell,
                       TProperties& properties)
    : TBlock(document, attributes, ownerCell, properties, TBlockKind::Body) {
  // The base constructor has already taken these from the properties; the body overrides them, so
  // it stays in normal flow at z-order 0 whatever the style says.
  Positioning = posStatic;
  ZOrder = 0;
  // The background picture and colour go to the document, not to this box. An empty picture
  // address or kNoColor leaves the document's own setting alone.
  BkPos = properties.GetBackgroundPos(0, 0);
  std::string url;
  if (document && properties.GetBackgroundImage(url) && !url.empty()) document->SetBackgroundPicture(url, BkPos);
  if (uint32_t c = properties.GetBackgroundColor(); document && c != kNoColor) document->SetBackground(c);
  HasBorderStyle = false;
}

// The copying constructor is private, which rules out make_unique. If the target is not a
// TLayoutDocument the cast gives null, and SetDocument still records the target itself.
std::unique_ptr<TSectionBase> TBodyBlock::CreateCopy(TSectionDocument* document) const {
  auto copy = std::unique_ptr<TBodyBlock>(new TBodyBlock(dynamic_cast<TLayoutDocument*>(document), *this));
  copy->SetDocument(document);
  return copy;
}

// Works from the full width of the indents, not from the given X or the available width, and adds
// the body's edges as indents while the cell is laid out.
int32_t TBodyBlock::Layout(TSectionCanvas& canvas, int32_t, int32_t y, int32_t, int32_t, int32_t availableWidth,
                           int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                           int32_t& charPos) {
  StartPos = charPos;
  DrawY = y;
  int autoCount = 0;
  // The pixel values are worked out from MargArrayO at each layout, so the zeroes written below
  // change MargArray alone.
  StyleUn::ConvertMargins(MargArrayO, availableWidth, availableHeight, EmSize, ExSize, MargArray, autoCount);
  // Auto is a marker value, not a length; left in place it would enter the sums below.
  for (int p : {MarginLeft, MarginRight, Width, Height})
    if (Box(p) == Auto) Box(p) = 0;
  int64_t ml = Box(MarginLeft), mr = Box(MarginRight), mt = Box(MarginTop), mb = Box(MarginBottom);
  int64_t left = ml + Box(PaddingLeft) + Box(BorderLeftWidth);
  int64_t right = mr + Box(PaddingRight) + Box(BorderRightWidth);
  // With indents 800 wide, side margins of 10, padding of 5 and no border, left and right are 15
  // and the content gets 770. Edges wider than the window give 0, not a negative width.
  NewWidth = Sat(std::max<int64_t>(0, int64_t{indents.Width} - left - right));
  ContentLeftOffset = Sat(left);
  int32_t contentX = ContentLeft = Sat(left);
  DrawTop = Sat(y + mt);
  // The cell shares the caller's indents, so floats inside the body are recorded where the caller
  // can see them.
  MyCell->IMgr = &indents;
  // The indents carry this block as their current owner during the content's layout; the previous
  // owner must be put back before returning.
  const void* savedOwner = indents.CurrentID;
  indents.CurrentID = this;
  // Both edges are given relative to LfEdge. The returned handles are needed to take these two
  // entries out again after the content is laid out.
  int l = indents.AddLeft(Sat(int64_t{contentX} - indents.LfEdge), y);
  int r = indents.AddRight(Sat(int64_t{contentX} + NewWidth - indents.LfEdge), y);
  ContentTop = Sat(y + mt + Box(PaddingTop) + Box(BorderTopWidth));
  int32_t contentScroll = 0;
  MyCell->Layout(canvas, contentX, ContentTop, 0, 0, NewWidth, Sat(int64_t{availableHeight} - mt - mb), blockHeight,
                 contentScroll, charPos);
  Len = charPos - StartPos;
  indents.DeleteRight(r);
  indents.DeleteLeft(l);
  indents.CurrentID = savedOwner;
  // The box never ends above its own content top, even if the cell reports a smaller bottom.
  int64_t boxBottom = std::max(ContentTop, MyCell->ContentBottom);
  BoxBottom = Sat(boxBottom);
  int64_t pb = Box(PaddingBottom), bb = Box(BorderBottomWidth);
  ContentBottom = Sat(boxBottom + pb + bb + mb);
  DrawBottom = Sat(std::max<int64_t>(boxBottom, MyCell->DrawBottom) + pb + bb);
  // Must follow the reading of the cell's real bottom above; set earlier, the large value would
  // become the height of the body. It lets positions in the blank space under the last line still
  // fall inside the cell.
  MyCell->DrawTop = 0;
  MyCell->ContentBottom = kBodyContentBottom;
  SectionHeight = Sat(int64_t{DrawBottom} + mb - y);
  // Covers whatever the indents report as reaching below the text: with y 0, a section height of
  // 300 and an image bottom of 450, the draw height is 450.
  DrawHeight = std::max<int32_t>(Sat(int64_t{indents.ImageBottom()} - y), SectionHeight);
  // At least the window's width. Content 1000 wide with side margins of 10 gives 1020 in a window
  // of 800.
  scrollWidth = Sat(std::max<int64_t>(indents.Width, std::max<int64_t>(contentScroll, NewWidth) + ml + mr));
  // Built at the first layout and kept afterwards, so later layouts reuse the same painting order.
  if (DrawList.empty()) BuildDrawList();
  return SectionHeight;
}

// Paints no box of its own; it records the border box and draws the content in DrawList order. The
// result is the document Y of the bottom edge.
int32_t TBodyBlock::Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t, int32_t, int32_t) {
  int32_t xRef = indents.LfEdge;
  int32_t x = Sat(int64_t{xRef} + Box(MarginLeft) + Box(BorderLeftWidth) + Box(PaddingLeft));
  TLayoutDocument* doc = Doc();
  int32_t st = doc ? doc->ScrollTop() : 0;
  // Spans the full width of the indents, margins included, in window coordinates.
  DrawnBorderBox = {xRef, Sat(int64_t{DrawY} - st), Sat(int64_t{xRef} + indents.Width),
                    Sat(int64_t{DrawY} + SectionHeight - st)};
  const void* savedOwner = indents.CurrentID;
  indents.CurrentID = this;
  // A destructor restores the owner, so it is put back even if drawing a section throws.
  struct TRestore {
    IndentManager& im;
    const void* owner;
    ~TRestore() { im.CurrentID = owner; }
  } restore{indents, savedOwner};
  for (TSectionBase* s : DrawList) s->Draw(canvas, clip, indents, x, xRef, 0);
  return Sat(int64_t{DrawY} + SectionHeight);
}

uint32_t TBodyBlock::GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                              TFormControlObj*& control, std::string& title) {
  uint32_t result = 0;
  // The body's title goes in first, so that the cell, asked afterwards, can replace it with a more
  // specific one. The result flags of both are combined.
  if (!Title.empty()) {
    title = Title;
    result = guTitle;
  }
  return result | MyCell->GetURLAt(canvas, x, y, link, control, title);
}

// ---- TBlockLI

TBlockLI::TBlockLI(TLayoutDocument* document, const TAttributeList* attributes, int nestingLevel, int32_t itemNumber,
                   char typeLetter, bool plain, const std::string& listTag, TCellBasic* ownerCell,
                   TProperties& properties)
    : TBlock(document, attributes, ownerCell, properties, TBlockKind::ListItem), ListNumb(itemNumber) {
  // The list's tag picks a default marker here; a list-style-type from the properties replaces it
  // further down.
  if (listTag == "OL") {
    ListType = lkOrdered;
    switch (typeLetter) {
      case 'A': ListStyleType = lbUpperAlpha; break;
      case 'I': ListStyleType = lbUpperRoman; break;
      case 'a': ListStyleType = lbLowerAlpha; break;
      case 'i': ListStyleType = lbLowerRoman; break;
      default: ListStyleType = lbDecimal; break;
    }
  } else if (listTag == "UL" || listTag == "DIR" || listTag == "MENU") {
    ListType = lkUnordered;
    // Level 1 gives a disc, 2 a circle, 3 a square and 4 a disc again. Adding 3 before the second
    // remainder keeps a negative level inside the table: -1 becomes 2.
    static const uint8_t kByLevel[3] = {lbSquare, lbDisc, lbCircle};
    ListStyleType = plain ? lbNone : kByLevel[((nestingLevel % 3) + 3) % 3];
  } else if (listTag == "DL") {
    // The marker style keeps its default here; DrawMarker checks the list kind and paints no disc,
    // number or letter for it.
    ListType = lkDefinition;
  } else {
    // An item outside a known list has no list to indent it, so it needs room of its own for the
    // marker.
    ListType = lkAlone;
    ListStyleType = lbDisc;
    const TStyleValue& ml = MargArrayO[static_cast<std::size_t>(MarginLeft - kBoxFirst)];
    // Unset means empty, the null integer, 0, or a text that comes to 0 pixels. Any other left
    // margin is kept; otherwise 16 is used, the distance by which circles and pictures reach left
    // of the content.
    bool unset = ml.IsEmpty() || (ml.IsInt() && (ml.AsInt() == IntNull || ml.AsInt() == 0)) ||
                 (ml.IsText() && StyleUn::LengthToPixels(ml.AsText(), false, 0, EmSize, ExSize, 0) == 0);
    if (unset) MargArrayO.Set(static_cast<std::size_t>(MarginLeft - kBoxFirst), TStyleValue::Int(16));
  }
  // lbBlank means that the properties name no style. lbNone is a real choice and does override the
  // default.
  if (int type = properties.GetListStyleType(); type != lbBlank) ListStyleType = static_cast<uint8_t>(type);
  ListFont = properties.GetFont();
  std::string image = properties.GetListStyleImage();
  if (!image.empty()) Image = std::make_unique<TImageObj>(document, image);
}

// Font and image are owned, so each copy gets its own. FirstLineHt is not carried over, because
// Layout sets it afresh.
TBlockLI::TBlockLI(TLayoutDocument* document, const TBlockLI& s)
    : TBlock(document, s), ListType(s.ListType), ListNumb(s.ListNumb), ListStyleType(s.ListStyleType) {
  if (s.ListFont) ListFont = std::make_unique<TMyFont>(*s.ListFont);
  if (s.Image) {
    // CreateCopy returns a base pointer; the cast relies on an image copying itself as an image.
    auto copy = s.Image->CreateCopy(document);
    Image.reset(static_cast<TImageObj*>(copy.release()));
  }
}

// Defined here, where TImageObj is complete; the header only declares it, and the unique_ptr needs
// the full type to delete it.
TBlockLI::~TBlockLI() = default;

std::unique_ptr<TSectionBase> TBlockLI::CreateCopy(TSectionDocument* document) const {
  auto copy = std::unique_ptr<TBlockLI>(new TBlockLI(dynamic_cast<TLayoutDocument*>(document), *this));
  copy->SetDocument(document);
  return copy;
}

int32_t TBlockLI::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef,
                         int32_t availableWidth, int32_t availableHeight, int32_t blockHeight, IndentManager& indents,
                         int32_t& scrollWidth, int32_t& charPos) {
  // The image's size is needed before painting. If it turned out to be the error picture it is
  // dropped for good, and the item falls back to its marker style.
  if (Image) {
    Image->ComputeSize(canvas.Paint, nullptr, 100, 0);
    if (Image->Image == GraphicsPlatform().stock->ErrorPicture()) Image.reset();
  }
  TLayoutDocument* doc = Doc();
  // The document holds the address of this field while the content is laid out, so that the first
  // line's baseline can be stored in it. The guard below clears the address on every way out, and
  // no pointer into this item stays behind.
  FirstLineHt = 0;
  if (doc) doc->SetFirstLineHeightTarget(&FirstLineHt);
  struct TClear {
    TLayoutDocument* doc;
    ~TClear() {
      if (doc) doc->SetFirstLineHeightTarget(nullptr);
    }
  } clear{doc};
  return TBlock::Layout(canvas, x, y, xRef, yRef, availableWidth, availableHeight, blockHeight, indents, scrollWidth,
                        charPos);
}

// Letters stop at z and Roman numerals at xx: 3 gives "c.", 30 gives "z." and 25 gives "xx.".
// Numbers under 1 have no letter or numeral and give an empty text, while decimals accept them.
std::u16string ListMarkerText(uint8_t style, int32_t n) {
  static const char* const kRoman[20] = {"i",  "ii",  "iii",  "iv",  "v",  "vi",  "vii",  "viii",  "ix",  "x",
                                         "xi", "xii", "xiii", "xiv", "xv", "xvi", "xvii", "xviii", "xix", "xx"};
  std::string text;
  switch (style) {
    case lbDecimal: text = std::to_string(n); break;
    case lbLowerAlpha:
    case lbUpperAlpha:
      if (n < 1) return u"";
      text = std::string(1, static_cast<char>((style == lbLowerAlpha ? 'a' : 'A') + std::min(n - 1, 25)));
      break;
    case lbLowerRoman:
    case lbUpperRoman:
      if (n < 1) return u"";
      text = kRoman[std::min(n, 20) - 1];
      if (style == lbUpperRoman)
        for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
      break;
    default: return u"";
  }
  text += '.';
  // The dot counts towards the limit, so 1234567 loses it and 12345678 is cut to "1234567".
  if (text.size() > 7) text.resize(7);
  return std::u16string(text.begin(), text.end());
}

// Here x is the left edge of the content and y the baseline in window coordinates; everything is
// painted to the left of x.
void TBlockLI::DrawMarker(TSectionCanvas& canvas, int32_t x, int32_t y) {
  IEngineCanvas& paint = canvas.Paint;
  TLayoutDocument* doc = Doc();
  // Tested before the list kind, so a definition item with a loaded picture still shows it. The
  // picture stands on the baseline.
  if (Image && Image->Image && !IsWaiting(*Image) && doc && doc->ShowImages()) {
    Image->DrawImage(paint, Sat(int64_t{x} - 16), Sat(int64_t{y} - Image->ImageHeight), Image->Image, Image->Mask);
    return;
  }
  if (ListType == lkDefinition || !ListFont) return;
  uint32_t color = HTMLUn2::ResolveColor(ListFont->Color);
  switch (ListStyleType) {
    // The circle is an outline with no fill; the disc and square below are filled and slightly
    // smaller.
    case lbCircle: paint.Ellipse({x - 16, y - 7, x - 9, y}, kNoColor, color); return;
    case lbDisc: paint.Ellipse({x - 15, y - 6, x - 10, y - 1}, color, color); return;
    case lbSquare: paint.Rectangle({x - 15, y - 6, x - 10, y - 1}, color, color); return;
    default: break;
  }
  // lbNone ends here, because it has no text.
  std::u16string text = ListMarkerText(ListStyleType, ListNumb);
  if (text.empty()) return;
  // The font must be on the measuring canvas before the width is taken.
  ListFont->ApplyToCanvas(canvas.Measure);
  int32_t width = canvas.Measure.Extent(text.data(), static_cast<int>(text.size()));
  TTextRunDrawing run;
  // Right-aligned, ending 10 pixels before the content: with x 40 and a text 14 wide it starts at
  // 16, so dots line up under each other.
  run.X = Sat(int64_t{x} - 10 - width);
  run.BaselineY = y;
  run.Text = text.data();
  run.Count = static_cast<int>(text.size());
  run.Color = color;
  paint.TextRun(ListFont->Realised(), run);
}

int32_t TBlockLI::Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager& indents, int32_t x, int32_t xRef,
                       int32_t yRef) {
  // The block goes first; its background would otherwise cover the marker.
  int32_t result = TBlock::Draw(canvas, clip, indents, x, xRef, yRef);
  TLayoutDocument* doc = Doc();
  if (DisplayNone || Visibility == visHidden || !doc) return result;
  // FirstLineHt is a document position and has to be scrolled into the window before it is
  // compared with the clip.
  int64_t y = int64_t{FirstLineHt} - doc->ScrollTop();
  if (y < int64_t{clip.Top} - kMarkerMargin || y > int64_t{clip.Bottom} + kMarkerMargin) return result;
  DrawMarker(canvas, Sat(int64_t{x} + ContentLeftOffset), Sat(y));
  return result;
}

// ---- THorzLine

THorzLine::THorzLine(TLayoutDocument* document, TProperties& properties, const TAttributeList* attributes)
    : TSectionBase(document), doc_(document) {
  // Attributes are written into the properties as if they were styles, because the surrounding
  // block is built from those afterwards.
  if (attributes)
    for (int i = 0; i < attributes->Count(); ++i) {
      const TAttribute& a = (*attributes)[i];
      switch (a.Which) {
        case AlignSy: {
          std::string v = Lower(a.Name.substr(0, 10));
          // Any value other than left or right counts as centre.
          Align = v == "left" ? 1 : v == "right" ? 3 : 2;
          break;
        }
        case WidthSy:
          if (a.Value > 0) {
            // Percentages are capped: 150% is stored as "100%", while a plain 150 becomes "150px".
            bool percent = a.Name.find('%') != std::string::npos;
            properties.Props[htmlengine::Width] = TStyleValue::Text(
                percent ? std::to_string(std::min(a.Value, 100)) + "%" : std::to_string(a.Value) + "px");
            properties.Originals[htmlengine::Width] = true;
          }
          break;
        case SizeSy:
          // A size outside 1 to 20 is ignored and the thickness stays at its default of 2.
          if (a.Value >= 1 && a.Value <= 20) VSize = a.Value;
          break;
        case ColorSy: {
          uint32_t c;
          if (StyleUn::ParseColor(a.Name, false, c)) {
            properties.Props[htmlengine::Color] = TStyleValue::Color(c);
            properties.Originals[htmlengine::Color] = true;
          }
          break;
        }
        case NoShadeSy: NoShade = true; break;
        default: break;
      }
    }
  // Written even when no SIZE was given, so the block always receives the rule's thickness as its
  // height.
  properties.Props[Height] = TStyleValue::Text(std::to_string(VSize) + "px");
  properties.Originals[Height] = true;
  // Read after the loop so that a COLOR attribute is already included. kNoColor makes Draw use the
  // shaded edges.
  Color = properties.GetForegroundColor();
  // A text-align marked as the element's own wins over the ALIGN attribute read above.
  if (properties.Originals[TextAlign]) {
    const TStyleValue& t = properties.Props[TextAlign];
    if (t.IsTextEqual("left")) Align = 1;
    else if (t.IsTextEqual("right")) Align = 3;
    else if (t.IsTextEqual("center")) Align = 2;
  }
}

THorzLine::THorzLine(TLayoutDocument* document, const THorzLine& s)
    : TSectionBase(document, s),
      VSize(s.VSize),
      Color(s.Color),
      Align(s.Align),
      NoShade(s.NoShade),
      Width(s.Width),
      XOffset(s.XOffset),
      doc_(document) {}

std::unique_ptr<TSectionBase> THorzLine::CreateCopy(TSectionDocument* document) const {
  auto copy = std::unique_ptr<THorzLine>(new THorzLine(dynamic_cast<TLayoutDocument*>(document), *this));
  copy->SetDocument(document);
  return copy;
}

void THorzLine::CopySelectedText() {
  // A rule has no text, but it adds an empty line to the copied selection.
  if (SelTextCount* visitor = doc_ ? doc_->TextVisitor() : nullptr) visitor->AddTextCR(nullptr, 0);
}

int32_t THorzLine::Layout(TSectionCanvas&, int32_t x, int32_t y, int32_t, int32_t, int32_t availableWidth, int32_t,
                          int32_t, IndentManager& indents, int32_t& scrollWidth, int32_t& charPos) {
  StartPos = charPos;
  // A rule takes up no character positions, so charPos is left as it came.
  Len = 0;
  DrawY = ContentTop = DrawTop = y;
  // The rule shrinks to fit between floats. With x 10, 500 available, a left indent of 60 and a
  // right side of 400, XOffset is 50 and the width is the smaller of 450 and 340.
  int32_t left = std::max(x, indents.LeftIndent(y));
  XOffset = Sat(int64_t{left} - x);
  Width = Sat(std::max<int64_t>(
      0, std::min<int64_t>(int64_t{x} + availableWidth - left, int64_t{indents.RightSide(y)} - left)));
  scrollWidth = Width;
  SectionHeight = DrawHeight = VSize;
  ContentBottom = DrawBottom = Sat(int64_t{y} + VSize);
  return VSize;
}

int32_t THorzLine::Draw(TSectionCanvas& canvas, const TRect& clip, IndentManager&, int32_t x, int32_t, int32_t) {
  int32_t result = Sat(int64_t{DrawY} + SectionHeight);
  if (!doc_) return result;
  int64_t y = int64_t{DrawY} - doc_->ScrollTop();
  bool printing = doc_->Printing();
  if (y + VSize < clip.Top || y >= clip.Bottom) return result;
  // A rule starting at or below the page bottom belongs to a later page.
  if (printing && DrawY >= doc_->PrintPass().PageBottom) return result;
  IEngineCanvas& paint = canvas.Paint;
  int32_t left = Sat(int64_t{x} + XOffset), top = Sat(y);
  int32_t right = Sat(int64_t{left} + Width), bottom = Sat(y + VSize);
  if (Color != kNoColor) {
    paint.FillRect({left, top, right, bottom}, HTMLUn2::ResolveColor(Color));
  } else if (right > left && bottom > top) {
    ISystemColors& sys = *GraphicsPlatform().colors;
    bool mono = printing && paint.Monochrome();
    uint32_t background = doc_->Background();
    // The background is either a plain colour or a system colour index, and whiteness is tested in
    // both forms.
    bool white = (background & kSystemColorBit) == 0
                     ? (background & 0xFFFFFF) == 0xFFFFFF
                     : background == (kSystemColorBit | kWindow) && (sys.SysColor(kWindow) & 0xFFFFFF) == 0xFFFFFF;
    // Without shading, or on a monochrome printer, both edges are black. On paper or a white page
    // the light edge is silver, since a highlight colour could vanish there.
    uint32_t light = NoShade || mono ? 0 : printing || white ? kSilver : sys.SysColor(kBtnHighlight) & 0xFFFFFF;
    uint32_t dark = NoShade || mono ? 0 : sys.SysColor(kBtnShadow) & 0xFFFFFF;
    light = HTMLUn2::ResolveColor(light);
    dark = HTMLUn2::ResolveColor(dark);
    // Right and bottom edges in the light pen, then left and top in the dark.
    paint.Line({right - 1, top}, {right - 1, bottom}, light);
    paint.Line({left, bottom - 1}, {right, bottom - 1}, light);
    paint.Line({left, top}, {left, bottom - 1}, dark);
    paint.Line({left, top}, {right - 1, top}, dark);
  }
  // Tells the print pass that this page now has something on it.
  if (printing) doc_->PrintPass().FirstPageItem = false;
  return result;
}

// ---- THRBlock

std::unique_ptr<THRBlock> THRBlock::Create(TLayoutDocument* document, const TAttributeList* attributes,
                                           TCellBasic* ownerCell, TProperties& properties) {
  // The rule must be made first: its constructor puts width, height and colour into the properties
  // that the block's constructor then reads.
  auto line = std::make_unique<THorzLine>(document, properties, attributes);
  auto block = std::unique_ptr<THRBlock>(new THRBlock(document, attributes, ownerCell, properties));
  block->Align = line->Align;
  // A borrowed pointer, taken before ownership moves to the cell; it is valid as long as the cell
  // keeps the rule.
  block->Line = line.get();
  block->MyCell->AddSection(std::move(line), 0);
  return block;
}

THRBlock::THRBlock(TLayoutDocument* document, const THRBlock& s) : TBlock(document, s), Align(s.Align) {
  // Line has to point at the rule in this block's own cell, not at the one in the source, so it is
  // looked up again.
  for (const auto& section : MyCell->Sections())
    if (auto* line = dynamic_cast<THorzLine*>(section.get())) {
      Line = line;
      break;
    }
}

std::unique_ptr<TSectionBase> THRBlock::CreateCopy(TSectionDocument* document) const {
  auto copy = std::unique_ptr<THRBlock>(new THRBlock(dynamic_cast<TLayoutDocument*>(document), *this));
  copy->SetDocument(document);
  return copy;
}

int32_t THRBlock::FindContentWidth(TSectionCanvas&, int32_t w, int, int32_t) {
  // An absolute block is placed by its offsets, so no alignment shift is added.
  if (Positioning == posAbsolute) Align = 1;
  // References into MargArray: the alignment shift is stored as extra left margin, which is how it
  // reaches the caller.
  int32_t& ml = Box(MarginLeft);
  int32_t& mr = Box(MarginRight);
  if (ml == Auto) ml = 0;
  if (mr == Auto) mr = 0;
  int64_t room =
      int64_t{w} - ml - mr - Box(PaddingLeft) - Box(PaddingRight) - Box(BorderLeftWidth) - Box(BorderRightWidth);
  int32_t value = Box(htmlengine::Width);
  // A set width is limited to the room; without one the rule fills the room, but never less than
  // 15. With a room of 500 and a width of 300, 200 is left over: centring adds 100 to the left
  // margin, right alignment 200.
  int64_t width = value > 0 && value != Auto ? std::min<int64_t>(value, room) : std::max<int64_t>(15, room);
  int64_t left = room - width;
  if (left > 0) {
    if (Align == 2) ml = Sat(ml + left / 2);
    else if (Align == 3) ml = Sat(ml + left);
  }
  TLayoutDocument* doc = Doc();
  // Passes the computed height on as the rule's thickness. In a document copy the rule keeps the
  // thickness it was copied with.
  if (Line && !(doc && doc->IsCopy()) && Box(Height) > 0) Line->VSize = Box(Height);
  return Sat(std::max<int64_t>(0, width));
}

// ---- TPage

std::unique_ptr<TSectionBase> TPage::CreateCopy(TSectionDocument* document) const {
  auto copy = std::make_unique<TPage>(dynamic_cast<TLayoutDocument*>(document));
  copy->SetDocument(document);
  return copy;
}

// Has an effect only while printing, when it pulls the page bottom up to its own position; content
// from there on then waits for the next page.
int32_t TPage::Draw(TSectionCanvas&, const TRect& clip, IndentManager&, int32_t, int32_t, int32_t) {
  int32_t result = Sat(int64_t{DrawY} + SectionHeight);
  if (!doc_ || !doc_->Printing()) return result;
  TPrintPass& pass = doc_->PrintPass();
  int64_t y = int64_t{DrawY} - doc_->ScrollTop();
  // A break at the very top of a page would give an empty page.
  if (y > int64_t{clip.Top} + 5 && y < clip.Bottom && DrawY < pass.PageBottom) {
    pass.PageBottom = DrawY;
    pass.PageShortened = true;
  }
  return result;
}

// ---- TPreFormated

std::unique_ptr<TSectionBase> TPreFormated::CreateCopy(TSectionDocument* document) const {
  auto* target = dynamic_cast<TLayoutDocument*>(document);
  // Unlike the blocks above, a text section cannot do without a layout document, so a wrong target
  // is refused.
  if (!target) throw std::invalid_argument("a text section is copied only into a document");
  return std::unique_ptr<TSectionBase>(new TPreFormated(target, *this));
}

void TPreFormated::Finish(int32_t trailingSourcePos) {
  // Runs only while the source indices are still held, as the added blank needs one.
  if (!HoldsSourceIndices()) return;
  int32_t oldEnd = Len32();
  // The blank's index follows the last character's: 57 gives 58. For an empty text with trailing
  // position 120, previous is 119 and the blank gets 120.
  int32_t previous = SIndexList.empty() ? trailingSourcePos - 1 : SIndexList.back();
  // Text, break codes and source indices run in parallel, so all three grow by one together.
  Buff += u' ';
  Brk += brNo;
  SIndexList.push_back(previous + 1);
  // A last font entry at the old end would now begin on the blank; moving it from 12 to 13, say,
  // leaves the blank in the font before it.
  if (Fonts.Count() > 1 && Fonts[Fonts.Count() - 1].Pos == oldEnd) Fonts[Fonts.Count() - 1].Pos = oldEnd + 1;
  FinishCommon();
}

void TPreFormated::GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
  // With word breaking allowed the text can wrap, so the ordinary section's widths apply.
  if (BreakWord) {
    TSection::GetMinMaxWidth(canvas, minWidth, maxWidth);
    return;
  }
  // A negative value means not yet measured; the result is kept for later calls.
  if (textWidth_ < 0) {
    int32_t mn = 0, mx = 0;
    TSection::GetMinMaxWidth(canvas, mn, mx);
    textWidth_ = mx;
  }
  maxWidth = textWidth_;
  // A text 9000 wide reports a maximum of 9000 but a minimum of 6000; one 400 wide reports 400 for
  // both.
  minWidth = std::min(kPreMinCap, textWidth_);
}

int32_t TPreFormated::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef,
                             int32_t availableWidth, int32_t availableHeight, int32_t blockHeight,
                             IndentManager& indents, int32_t& scrollWidth, int32_t& charPos) {
  if (BreakWord)
    return TSection::Layout(canvas, x, y, xRef, yRef, availableWidth, availableHeight, blockHeight, indents,
                            scrollWidth, charPos);
  // The indents are shared with the surrounding content, so the widened value must not outlast
  // this call; the guard restores it on exceptions too.
  int32_t saved = indents.Width;
  indents.Width = kPreLayoutWidth;
  struct TRestore {
    IndentManager& im;
    int32_t width;
    ~TRestore() { im.Width = width; }
  } restore{indents, saved};
  int32_t h = TSection::Layout(canvas, x, y, xRef, yRef, availableWidth, availableHeight, blockHeight, indents,
                               scrollWidth, charPos);
  if (h == 0 && Fonts.Count() > 0) {
    // An empty line of the text (its blank alone) is one line of its font.
    SectionHeight = DrawHeight = h = Fonts[0].FontHeight;
    ContentBottom = DrawBottom = Sat(int64_t{y} + h);
  }
  int32_t mn = 0, mx = 0;
  // Reports the widest line as scroll width, so that lines running past the window can be scrolled
  // into view.
  GetMinMaxWidth(canvas, mn, mx);
  scrollWidth = std::max(scrollWidth, mx);
  return h;
}

}  // namespace htmlengine
