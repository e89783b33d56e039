/*
 * Lays out one block box: it reads the style into margins, float, clear, position and z order,
 * settles the content width, and places a cell that holds the sections inside. Vertical margins
 * are collapsed at construction, while widths and positions are worked out on each Layout. Layout
 * narrows the shared indents around the content, lets the cell lay itself out, then derives the
 * heights from the cell's bottom. Floating and absolute blocks report no height to the flow. The
 * queries at the end answer for hidden blocks themselves and otherwise go through the cell or the
 * draw list, which Layout must have built first.
 */
#include "htmlengine/block.h"

#include <algorithm>

#include "htmlengine/attributes.h"
#include "htmlengine/cells.h"
#include "htmlengine/float_indents.h"
#include "htmlengine/image_obj.h"
#include "htmlengine/int_math.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/sel_text.h"

namespace htmlengine {
namespace {

constexpr int32_t kMarginBase = 400;  // what vertical margins are converted against

bool IsAuto(int32_t v) { return v == Auto; }
// For sums, in which an auto margin or width takes no room.
int32_t OrZero(int32_t v) { return v == Auto ? 0 : v; }

}  // namespace

TBlock::TBlock(TSectionDocument* document, TCellBasic* ownerCell)
    : TSectionBase(document), MyCell(std::make_unique<TBlockCell>(document)), OwnerCell(ownerCell) {
  MyCell->OwnerBlock = this;
}

TBlock::TBlock(TLayoutDocument* document, const TAttributeList* attributes, TCellBasic* ownerCell,
               TProperties& properties, TBlockKind kind)
    : TSectionBase(document),
      Kind(kind),
      MyCell(std::make_unique<TBlockCell>(document)),
      OwnerCell(ownerCell),
      doc_(document) {
  // The tag is set on the cell early because blocks made inside it read it as OwnerTag when they
  // collapse their margins.
  MyCell->OwnerTag = properties.PropTag;
  MyCell->OwnerBlock = this;
  MargArrayO = properties.GetBoxArray();
  int clear = 0;
  if (properties.GetClear(clear)) ClearAttr = static_cast<uint8_t>(clear);
  int side = 0;
  if (properties.GetFloat(side)) FloatLR = static_cast<uint8_t>(side);
  for (int p = BorderTopStyle; p <= BorderLeftStyle; ++p) {
    const TStyleValue& v = MargArrayO[static_cast<std::size_t>(p - kBoxFirst)];
    if (v.IsInt() && v.AsInt() != 0) HasBorderStyle = true;
  }
  EmSize = properties.EmSize;
  ExSize = properties.ExSize;
  DisplayNone = properties.DisplayNone();
  Title = properties.PropTitle;
  std::string url;
  if (kind != TBlockKind::Body && kind != TBlockKind::TableAndCaption && properties.GetBackgroundImage(url) &&
      !url.empty()) {
    BGImage = std::make_unique<TImageObj>(document, url);
    BkPos = properties.GetBackgroundPos(EmSize, ExSize);
  }
  Positioning = static_cast<uint8_t>(properties.GetPosition());
  // Absolute position wins over float, so the later tests of FloatLR never treat an absolute block
  // as a float.
  if (Positioning == posAbsolute) FloatLR = 0;
  Visibility = static_cast<uint8_t>(properties.GetVisibility());
  properties.GetPageBreaks(PageBreakBefore, PageBreakAfter, AvoidBreakInside);
  if (Positioning != posStatic) {
    // Scaling by 10 leaves room between style levels: a float or absolute block without a z-index
    // gets 1, which sorts above ordinary sections at 0 and below a z-index of 1, stored as 10.
    ZOrder = Sat(int64_t{properties.GetZIndex()} * 10);
    if (Positioning == posAbsolute) {
      if (ZOrder == 0) ZOrder = 1;
      ownIndents_ = std::make_unique<IndentManager>();
    }
  }
  if ((FloatLR == ALeft || FloatLR == ARight) && ZOrder == 0) ZOrder = 1;
  // Stored as tag, dot, class, so a test for the prefix "p." cannot match "pre.". It must be set
  // before CollapseMargins, which looks for "ul." and "ol." in it.
  TagClass = properties.PropTag + "." + properties.PropClass;
  if (kind != TBlockKind::Table && kind != TBlockKind::TableAndCaption) {
    CollapseMargins();
  } else {
    // Tables collapse theirs once their own attributes are in.
    bool topAuto = false;
    StyleUn::ConvertBlockMargins(MargArrayO, kMarginBase, EmSize, ExSize, Box(MarginTop), Box(MarginBottom), topAuto,
                                 BottomAuto);
  }
  if (attributes && document && document->IDNameList()) {
    const std::string& id = attributes->GetID();
    // The list gets a plain pointer to this block, not ownership.
    if (!id.empty()) document->IDNameList()->AddObject(id, this);
  }
  OverflowHidden = properties.IsOverflowHidden();
  const TStyleValue& align = properties.Props[TextAlign];
  Justification = align.IsTextEqual("right") ? 3 : align.IsTextEqual("center") ? 2 : 1;
}

// Copies the style and the cell's contents but no layout results: the draw list and positions are
// left for the copy's own Layout. The document may be null here, when CreateCopy was given one of
// another kind.
TBlock::TBlock(TLayoutDocument* document, const TBlock& s)
    : TSectionBase(document, s),
      Kind(s.Kind),
      MyCell(std::make_unique<TBlockCell>(document, *s.MyCell)),
      OwnerCell(s.OwnerCell),
      MargArray(s.MargArray),
      MargArrayO(s.MargArrayO),
      EmSize(s.EmSize),
      ExSize(s.ExSize),
      HasBorderStyle(s.HasBorderStyle),
      FloatLR(s.FloatLR),
      ClearAttr(s.ClearAttr),
      BkPos(s.BkPos),
      Positioning(s.Positioning),
      Visibility(s.Visibility),
      BottomAuto(s.BottomAuto),
      PageBreakBefore(s.PageBreakBefore),
      PageBreakAfter(s.PageBreakAfter),
      AvoidBreakInside(s.AvoidBreakInside),
      DisplayNone(s.DisplayNone),
      OverflowHidden(s.OverflowHidden),
      HideOverflow(s.HideOverflow),
      Justification(s.Justification),
      TagClass(s.TagClass),
      Title(s.Title),
      doc_(document) {
  MyCell->OwnerBlock = this;
  MyCell->OwnerTag = s.MyCell->OwnerTag;
  // The background is carried over just when the target document asks for printed backgrounds;
  // otherwise the copy has none.
  if (s.BGImage && document && document->PrintTableBackground()) {
    auto copy = s.BGImage->CreateCopy(document);
    BGImage.reset(static_cast<TImageObj*>(copy.release()));
  }
  if (Positioning == posAbsolute) ownIndents_ = std::make_unique<IndentManager>();
}

TBlock::~TBlock() = default;

std::unique_ptr<TSectionBase> TBlock::CreateCopy(TSectionDocument* document) const {
  auto* target = dynamic_cast<TLayoutDocument*>(document);
  auto copy = std::unique_ptr<TBlock>(new TBlock(target, *this));
  // The cast gave null, so the copy was built without a document and gets the plain one now. Its
  // doc_ remains null, which is why Layout and CopySelectedText test that pointer.
  if (!target) copy->SetDocument(document);
  return copy;
}

// Vertical margins collapse once, when the block is made: the sections
// before it are there, the width is not known yet.
void TBlock::CollapseMargins() {
  int32_t top = 0, bottom = 0;
  bool topAuto = false;
  StyleUn::ConvertBlockMargins(MargArrayO, kMarginBase, EmSize, ExSize, top, bottom, topAuto, BottomAuto);
  Box(MarginTop) = top;
  Box(MarginBottom) = bottom;
  // An absolute block is outside the flow: its margins meet no neighbour, and the margin of the
  // section before it must stay untouched.
  if (Positioning == posAbsolute) {
    if (topAuto) Box(MarginTop) = 0;
    return;
  }
  if (FloatLR == ALeft || FloatLR == ARight) return;
  TSectionBase* previous = nullptr;
  if (OwnerCell)
    for (auto it = OwnerCell->Sections().rbegin(); it != OwnerCell->Sections().rend(); ++it) {
      auto* block = dynamic_cast<TBlock*>(it->get());
      // Absolute blocks take no room between their neighbours, so the search looks past them for
      // the section that really comes before.
      if (block && block->Positioning == posAbsolute) continue;
      previous = it->get();
      break;
    }
  std::string tag = OwnerCell ? OwnerCell->OwnerTag : std::string();
  auto* before = dynamic_cast<TBlock*>(previous);
  if (!previous) {
    if (topAuto) {
      Box(MarginTop) = 0;
    } else if (tag == "default" || tag == "body") {
      TBlock* owner = OwnerCell ? OwnerCell->OwnerBlock : nullptr;
      int32_t ownerTop = owner ? owner->Box(MarginTop) : 0;
      // The body's own top margin already separates the first block from the top: with 8 on the
      // owner and 20 here, 12 remains, and with 5 here nothing remains.
      Box(MarginTop) = std::max<int32_t>(0, Sat(int64_t{Box(MarginTop)} - ownerTop));
    }
  } else if (before && (before->Kind == TBlockKind::Table || before->Kind == TBlockKind::TableAndCaption) &&
             (before->FloatLR == ALeft || before->FloatLR == ARight)) {
    if (topAuto) Box(MarginTop) = 0;
  } else if (before) {
    int32_t b = before->Box(MarginBottom), t = Box(MarginTop);
    // The joint gap is kept wholly in this block's top margin, so the earlier block gives its
    // share up. Bottom 10 and top 16 leave 16, -5 and -8 leave -8, and 16 and -6 leave 10.
    before->Box(MarginBottom) = 0;
    if (t >= 0 && b >= 0) Box(MarginTop) = std::max(t, b);
    else if (t < 0 && b < 0) Box(MarginTop) = std::min(t, b);
    else Box(MarginTop) = Sat(int64_t{t} + b);
  } else if (tag == "li" && topAuto && (TagClass.starts_with("ul.") || TagClass.starts_with("ol."))) {
    // A list directly after text in a list item follows it without a gap, unless the style set a
    // top margin.
    Box(MarginTop) = 0;
  }
}

// Gives a container, such as a table cell, the narrowest and widest this block can be with its
// margins, borders and padding. Hidden and absolute blocks report 0, as they must not widen it.
void TBlock::GetMinMaxWidth(TSectionCanvas& canvas, int32_t& minWidth, int32_t& maxWidth) {
  minWidth = maxWidth = 0;
  if (DisplayNone || Positioning == posAbsolute) return;
  int autoCount = 0;
  StyleUn::ConvertMargins(MargArrayO, 0, kMarginBase, EmSize, ExSize, MargArray, autoCount);
  int32_t width = Box(Width);
  bool hide = OverflowHidden && !IsAuto(width) && width > 20;
  int32_t cmin = 0, cmax = 0;
  // Hidden overflow lets the fixed width stand even if the content is wider, so the content is not
  // measured at all.
  if (hide) cmin = cmax = width;
  else MyCell->GetMinMaxWidth(canvas, cmin, cmax);
  int64_t w = OrZero(width);
  int64_t sides = int64_t{OrZero(Box(MarginLeft))} + Box(BorderLeftWidth) + Box(PaddingLeft) +
                  OrZero(Box(MarginRight)) + Box(BorderRightWidth) + Box(PaddingRight);
  int64_t mn = sides + std::max<int64_t>(cmin, w);
  minWidth = Sat(mn);
  // A fixed width leaves no range. With sides of 20 and content of 80 ... 300, no width gives 100
  // and 320, while a width of 100 gives 120 for both.
  maxWidth = w <= 0 ? Sat(sides + cmax) : minWidth;
}

// Settles the content width and writes the final left and right margins back into MargArray, so
// Layout must call it before reading them. The cases follow how many of the width and the two side
// margins are auto. LeftP must be set already, as an absolute block's room is reduced by it.
int32_t TBlock::FindContentWidth(TSectionCanvas& canvas, int32_t w, int autoCount, int32_t) {
  int32_t cmin = 0, cmax = 0;
  MyCell->GetMinMaxWidth(canvas, cmin, cmax);
  int32_t& ml = Box(MarginLeft);
  int32_t& mr = Box(MarginRight);
  int32_t width = Box(Width);
  // Kept as a member because Layout needs the same decision later, when it chooses between the
  // fixed height and the content's.
  HideOverflow = OverflowHidden && !IsAuto(width) && width > 20;
  int64_t spacing = int64_t{Box(PaddingLeft)} + Box(PaddingRight) + Box(BorderLeftWidth) + Box(BorderRightWidth);
  bool floating = FloatLR == ALeft || FloatLR == ARight;
  auto fromAvailable = [&]() -> int32_t {
    int64_t room = int64_t{w} - spacing - OrZero(ml) - OrZero(mr);
    if (Positioning == posAbsolute) return Sat(std::max<int64_t>(cmin, room - LeftP));
    // A float shrinks to its content: with 460 of room, content that would take 200 unbroken gets
    // 200, while an ordinary block would fill all 460.
    if (floating) return Sat(std::min<int64_t>(cmax, room));
    return Sat(std::max<int64_t>(cmin, room));
  };
  auto atLeastContent = [&](int32_t v) { return HideOverflow ? v : std::max(v, cmin); };
  switch (autoCount) {
    case 0:
      width = atLeastContent(width);
      // Inherited alignment moves a fixed-width block only while both margins are exactly 0. With
      // w 500, width 300 and spacing 20 the room is 180: centred gives 90 on each side, right
      // gives 180 on the left.
      if ((Justification == 2 || Justification == 3) && Positioning == posStatic && !floating && ml == 0 && mr == 0) {
        int32_t room = Sat(std::max<int64_t>(0, int64_t{w} - width - spacing));
        if (Justification == 2) ml = mr = room / 2;
        else ml = room;
      }
      break;
    case 1:
      if (IsAuto(width)) {
        width = fromAvailable();
      } else {
        width = atLeastContent(width);
        // The one auto margin takes what is left over: 500 - 20 - 10 - 300 = 170. It stops at 0
        // when the block is wider than its container.
        if (IsAuto(ml)) ml = Sat(std::max<int64_t>(0, int64_t{w} - spacing - mr - width));
        else if (!floating) mr = Sat(std::max<int64_t>(0, int64_t{w} - spacing - ml - width));
        else mr = 0;
      }
      break;
    case 2:
      if (IsAuto(width)) {
        if (IsAuto(ml)) ml = 0;
        if (IsAuto(mr)) mr = 0;
        width = fromAvailable();
      } else {
        width = atLeastContent(width);
        // Two auto margins centre the block, each taking half of the free room and never less than
        // 0.
        ml = mr = Sat(std::max<int64_t>(0, int64_t{w} - width - spacing) / 2);
      }
      break;
    default:
      ml = mr = 0;
      width = fromAvailable();
      break;
  }
  // Whatever stays auto (a margin of a floating block) takes no room.
  if (IsAuto(ml)) ml = 0;
  if (IsAuto(mr)) mr = 0;
  return width;
}

// How far the block must move down to pass the floats it clears: 1 is left, 2 is right, any other
// nonzero value takes the lower of both. A left clear position of 120 with y at 80 gives 39, and
// floats already passed give 0.
int32_t TBlock::FindClearOffset(const IndentManager& indents, int32_t y) const {
  if (ClearAttr == 0) return 0;
  int32_t l = 0, r = 0;
  indents.GetClearY(l, r);
  int64_t cl = std::max<int64_t>(0, int64_t{l} - y - 1), cr = std::max<int64_t>(0, int64_t{r} - y - 1);
  if (ClearAttr == 1) return Sat(cl);
  if (ClearAttr == 2) return Sat(cr);
  return Sat(std::max(cl, cr));
}

// The list borrows its pointers from the cell, which owns the sections. Layout calls this just
// while the list is empty, so sections added or removed afterwards need it built again.
void TBlock::BuildDrawList() {
  DrawList.clear();
  for (const auto& s : MyCell->Sections()) {
    s->OwnerBlock = this;
    DrawList.push_back(s.get());
  }
  // Negative z first, then 0 in document order, then positive; equal z
  // keeps document order.
  std::stable_sort(DrawList.begin(), DrawList.end(),
                   [](const TSectionBase* a, const TSectionBase* b) { return a->ZOrder < b->ZOrder; });
}

int32_t TBlock::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef, int32_t w,
                       int32_t availableHeight, int32_t blockHeight, IndentManager& indents, int32_t& scrollWidth,
                       int32_t& charPos) {
  // charPos runs through the whole document. The cell advances it, and the difference after its
  // layout becomes Len.
  StartPos = charPos;
  if (DisplayNone) {
    SectionHeight = DrawHeight = ContentBottom = DrawBottom = 0;
    // Painting and scrolling read the drawing Y even of a hidden block.
    DrawY = y;
    Len = 0;
    scrollWidth = 0;
    return 0;
  }
  // An absolute block replaces x below, but its scroll width is still measured from the x the
  // caller gave.
  int32_t xGiven = x;
  DrawY = y;
  ClearOffset = FindClearOffset(indents, y);
  scrollWidth = w;

  int autoCount = 0;
  StyleUn::ConvertMargins(MargArrayO, w, availableHeight, EmSize, ExSize, MargArray, autoCount);
  TopP = Box(TopPos);
  LeftP = Box(LeftPos);
  if (Positioning == posRelative) {
    if (IsAuto(TopP)) TopP = 0;
    if (IsAuto(LeftP)) LeftP = 0;
  } else if (Positioning == posAbsolute) {
    if (IsAuto(TopP)) TopP = 0;
    if (IsAuto(LeftP)) {
      // The right position counts when left is auto and the width and margins are all known: w
      // 500, right 20, width 100 and 10 of sides put the left at 370.
      if (IsAuto(Box(RightPos)) || autoCount > 0) LeftP = 0;
      else
        LeftP = Sat(int64_t{w} - Box(RightPos) - Box(Width) - OrZero(Box(MarginLeft)) - OrZero(Box(MarginRight)) -
                    Box(PaddingLeft) - Box(PaddingRight) - Box(BorderLeftWidth) - Box(BorderRightWidth));
    }
    x = LeftP;
    y = Sat(int64_t{yRef} + TopP);
    DrawY = y;
  }

  NewWidth = FindContentWidth(canvas, w, autoCount, availableHeight);

  // An absolute block works with indents of its own, so floats around it do not narrow its lines
  // and floats inside it do not push the text outside.
  IndentManager* im = &indents;
  if (Positioning == posAbsolute) {
    OuterIMgr = &indents;
    if (!ownIndents_) ownIndents_ = std::make_unique<IndentManager>();
    im = ownIndents_.get();
    im->Reset();
    im->Init(0, NewWidth);
    im->Width = NewWidth;
  }
  MyCell->IMgr = im;
  // The indents name the block being laid out. Nested blocks change this in turn, so each puts
  // back the value it found.
  const void* savedOwner = im->CurrentID;
  im->CurrentID = this;

  int64_t mt = Box(MarginTop), pt = Box(PaddingTop), bt = Box(BorderTopWidth);
  // A negative top margin pulls the drawing up with it: y 100 and margin -10 give 90, while a
  // positive margin leaves 100.
  DrawTop = Sat(int64_t{y} + ClearOffset + (mt <= 0 ? mt : 0));
  int64_t yc = int64_t{y} + ClearOffset;
  int64_t ml = Box(MarginLeft), mr = Box(MarginRight);
  int64_t leftSide = ml + Box(PaddingLeft) + Box(BorderLeftWidth);
  int64_t rightSide = mr + Box(PaddingRight) + Box(BorderRightWidth);
  int64_t offset;
  // A left float starts after those already there: with x 0, an indent of 150 and 10 of left side,
  // the offset is 160. A right float is measured back from the right side in the same way.
  if (FloatLR == ALeft) offset = std::max<int64_t>(x, im->LeftIndent(Sat(yc))) + leftSide - x;
  else if (FloatLR == ARight)
    offset = std::min<int64_t>(int64_t{x} + w, im->RightSide(Sat(yc))) - rightSide - NewWidth - x;
  else offset = leftSide;
  ContentLeftOffset = Sat(offset);
  ContentTop = Sat(yc + mt + pt + bt);
  int32_t contentX = Sat(int64_t{x} + offset);
  ContentLeft = contentX;
  // Lines inside the cell must stay within the content edges. The returned indexes are kept so
  // that just these two entries are removed after the cell is done.
  int left = im->AddLeft(Sat(int64_t{contentX} - im->LfEdge), ContentTop);
  int right = im->AddRight(Sat(int64_t{contentX} + NewWidth - im->LfEdge), ContentTop);

  int32_t height = Box(Height);
  // Percentage heights inside use the first of these above 0: the block's own height, the
  // available height, then that of the enclosing block.
  int32_t percentHeight = height > 0 ? height : availableHeight > 0 ? availableHeight : blockHeight;
  int32_t contentY = ContentTop, refX = xRef, refY = yRef;
  if (Positioning == posRelative) {
    // A relative block moves its content but not its place in the flow, so ContentTop stays
    // unshifted.
    contentY = refY = Sat(int64_t{ContentTop} + TopP);
  } else if (Positioning == posAbsolute) {
    refX = Sat(int64_t{xRef} + LeftP + ml + Box(BorderLeftWidth));
    refY = Sat(int64_t{yRef} + TopP + mt + bt);
  }
  int32_t contentScroll = 0;
  MyCell->Layout(canvas, contentX, contentY, refX, refY, NewWidth, height, percentHeight, contentScroll, charPos);
  Len = charPos - StartPos;

  if (Positioning != posStatic)
    scrollWidth = Sat(int64_t{contentScroll} + leftSide + Box(PaddingRight) + Box(BorderRightWidth) + LeftP - xGiven);
  else scrollWidth = Sat(int64_t{contentScroll} + rightSide + offset);

  // Takes the relative shift out again: content top 100, shift 30 and a cell bottom of 180 give
  // 150, as if the block had not moved.
  int64_t box = std::max<int64_t>(ContentTop, int64_t{MyCell->ContentBottom} - (Positioning == posRelative ? TopP : 0));
  // With hidden overflow the given height is final; otherwise it is a minimum. For a height of 50,
  // content of 80 makes the box 50 in the first case and 80 in the second.
  if (HideOverflow && height > 3) box = int64_t{ContentTop} + height;
  else if (box - ContentTop < height) box = int64_t{ContentTop} + height;
  // The block's own floats end with it, so it must reach below the lowest of them.
  if (Positioning == posAbsolute) box = std::max<int64_t>(box, im->ImageBottom());
  BoxBottom = Sat(box);
  int64_t pb = Box(PaddingBottom), bb = Box(BorderBottomWidth);
  ContentBottom = Sat(box + pb + bb + Box(MarginBottom));
  // Unlike ContentBottom this leaves out the bottom margin, but it includes whatever the cell
  // draws below the box.
  DrawBottom = Sat(std::max<int64_t>(box, MyCell->DrawBottom) + pb + bb);
  int32_t result = Sat(int64_t{ContentBottom} - y);

  if (BGImage && doc_ && doc_->ShowImages()) {
    BGImage->ComputeSize(canvas.Paint, nullptr, 100, 0);
    if (BGImage->Image == GraphicsPlatform().stock->ErrorPicture()) {
      // A background that cannot be shown is dropped for good, so later layouts do not try it
      // again.
      BGImage.reset();
    } else {
      BGImage->ImageKnown = true;
      BackgroundPending = true;
    }
  }

  SectionHeight = result;
  im->DeleteRight(right);
  im->DeleteLeft(left);
  // Restored before the float is registered below, so that the float is added while the indents
  // name the surrounding owner and not this block.
  im->CurrentID = savedOwner;

  if (FloatLR == ALeft || FloatLR == ARight || Positioning == posAbsolute) {
    DrawHeight = Positioning == posAbsolute ? 0 : SectionHeight;
    int32_t floatHeight = Sat(int64_t{DrawBottom} - y);
    // The two sides expect different numbers: a left float passes its right edge as a position, a
    // right float passes its whole width. With content at 10, width 100 and 10 on each side both
    // come to 120.
    if (FloatLR == ALeft) indents.AddBlockFloat(y, Sat(int64_t{contentX} + NewWidth + rightSide), ALeft, floatHeight);
    else if (FloatLR == ARight) indents.AddBlockFloat(y, Sat(leftSide + NewWidth + rightSide), ARight, floatHeight);
    // The next section starts at the same y as if this block were not there; its room is known to
    // the flow through the indents alone.
    SectionHeight = 0;
    result = 0;
  } else {
    // Floats may hang below the block's own end, and the drawing height must reach them or they
    // would be missed when painting.
    DrawHeight = std::max<int32_t>(Sat(int64_t{indents.ImageBottom()} - y), SectionHeight);
  }
  if (DrawList.empty()) BuildDrawList();
  return result;
}

// ---- Queries

uint32_t TBlock::GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                          TFormControlObj*& control, std::string& title) {
  if (DisplayNone) return 0;
  uint32_t result = 0;
  // y is a document position, while the drawn box is compared in window coordinates, so the scroll
  // offset comes off first.
  int64_t py = int64_t{y} - (Document ? Document->ScrollTop() : 0);
  const TRect& r = DrawnBorderBox;
  if (!Title.empty() && x >= r.Left && x < r.Right && py >= r.Top && py < r.Bottom) {
    title = Title;
    result |= guTitle;
  }
  // The cell is asked last, so a title found deeper inside can replace this block's.
  return result | MyCell->GetURLAt(canvas, x, y, link, control, title);
}

bool TBlock::FindObjectAt(int32_t x, int32_t y, TIDObject*& object, int32_t& xWithin, int32_t& yWithin) {
  if (DisplayNone) return false;
  // Runs against the drawing order, so where sections overlap the one painted on top answers
  // first.
  for (auto it = DrawList.rbegin(); it != DrawList.rend(); ++it)
    if ((*it)->Covers(y) && (*it)->FindObjectAt(x, y, object, xWithin, yWithin)) return true;
  return false;
}

int32_t TBlock::FindCursorAt(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t& atX, int32_t& atY,
                             int32_t& caretHeight, bool& insideText) {
  if (DisplayNone) return -1;
  for (auto it = DrawList.rbegin(); it != DrawList.rend(); ++it) {
    if (!(*it)->Covers(y)) continue;
    int32_t pos = (*it)->FindCursorAt(canvas, x, y, atX, atY, caretHeight, insideText);
    // A position of 0 is valid; a negative result means this section has no text there and the
    // next one below is tried.
    if (pos >= 0) return pos;
  }
  return -1;
}

int32_t TBlock::FindText(int32_t start, const std::u16string& text, bool matchCase) {
  return DisplayNone ? -1 : MyCell->FindText(start, text, matchCase);
}

int32_t TBlock::FindTextBackward(int32_t start, const std::u16string& text, bool matchCase) {
  return DisplayNone ? -1 : MyCell->FindTextBackward(start, text, matchCase);
}

int32_t TBlock::DocPosToSourcePos(int32_t docPos) { return DisplayNone ? -1 : MyCell->DocPosToSourcePos(docPos); }

int32_t TBlock::SourcePosToDocPos(int32_t sourcePos, bool takePreceding) {
  return DisplayNone ? -1 : MyCell->SourcePosToDocPos(sourcePos, takePreceding);
}

bool TBlock::CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y) {
  return !DisplayNone && MyCell->CursorToXY(canvas, docPos, x, y);
}

bool TBlock::GetCharAt(int32_t docPos, char16_t& ch, TIDObject*& object) {
  return !DisplayNone && MyCell->GetCharAt(docPos, ch, object);
}

void TBlock::AddToPositionList() { MyCell->AddToPositionList(); }

void TBlock::CopySelectedText() {
  if (DisplayNone) return;
  MyCell->CopySelectedText();
  SelTextCount* visitor = doc_ ? doc_->TextVisitor() : nullptr;
  // A paragraph adds its line end just when the selection goes on past it: one at 100 with length
  // 20 adds none for a selection ending at 120, but does for 121.
  if (visitor && TagClass.starts_with("p.") &&
      int64_t{MyCell->StartPos} + MyCell->Len < (Document ? Document->SelectionEnd() : 0))
    visitor->AddTextCR(nullptr, 0);
}

}  // namespace htmlengine
