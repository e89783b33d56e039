#include "htmlengine/image_obj.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "htmlengine/border_drawing.h"
#include "htmlengine/html_text.h"
#include "htmlengine/int_math.h"
#include "htmlengine/picture_platform.h"
#include "htmlengine/style_props.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

constexpr int32_t kMaxSpace = 40;

// |v| at most 40; clamped first, so the most negative integer cannot overflow.
int32_t Space(int32_t v) { return std::abs(std::clamp(v, -kMaxSpace, kMaxSpace)); }

// WIDTH and HEIGHT: pixels, or a percentage 0–100 when the text has "%".
void ReadSize(const TAttribute& a, int32_t& spec, bool& percent) {
  if (a.Name.find('%') != std::string::npos) {
    std::string t = Trim(a.Name);
    int32_t v = 0;
    std::size_t i = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9' && v <= 1000) v = v * 10 + (t[i++] - '0');
    if (i > 0 && v <= 100) {
      spec = v;
      percent = true;
    }
  } else if (a.Value >= 0) {
    spec = a.Value;
    percent = false;
  }
}

bool IsPercentText(const TStyleValue& v) { return v.IsText() && Trim(v.AsText()).find('%') != std::string::npos; }

}  // namespace

// ---- TFloatingObj

bool TFloatingObj::TakePlacementAttribute(const TAttribute& a, bool& hspace) {
  switch (a.Which) {
    case AltSy:
      FAlt = a.Name;
      while (!FAlt.empty() && (FAlt.back() == '\r' || FAlt.back() == '\n')) FAlt.pop_back();
      FAltW = HTMLUn2::MultibyteToWide(a.CodePage, FAlt);
      return true;
    case AlignSy: {
      std::string s = UpperCase(a.Name);
      if (s == "TOP") ObjAlign = ATop;
      else if (s == "MIDDLE" || s == "ABSMIDDLE") ObjAlign = AMiddle;
      else if (s == "LEFT") ObjAlign = ALeft;
      else if (s == "RIGHT") ObjAlign = ARight;
      return true;
    }
    case HSpaceSy:
      HSpaceL = HSpaceR = Space(a.Value);
      hspace = true;
      return true;
    case VSpaceSy: VSpaceT = VSpaceB = Space(a.Value); return true;
    default: return false;
  }
}

bool TFloatingObj::ProportionalSize(int64_t roomW, int64_t roomH, int64_t w0, int64_t h0, int32_t& w,
                                    int32_t& h) const {
  if (PercentWidth) {
    w = Scale(roomW, SpecWidth, 100);
    if (PercentHeight) h = Scale(roomH, SpecHeight, 100);
    else if (SpecHeight >= 0) h = SpecHeight;
    else h = Scale(w, h0, w0);
    return false;
  }
  if (PercentHeight) {
    h = Scale(roomH, SpecHeight, 100);
    w = SpecWidth >= 0 ? SpecWidth : Scale(h, w0, h0);
    return false;
  }
  if (SpecWidth >= 0 && SpecHeight >= 0) {
    w = SpecWidth;
    h = SpecHeight;
  } else if (SpecHeight >= 0) {
    h = SpecHeight;
    w = Scale(SpecHeight, w0, h0);
  } else if (SpecWidth >= 0) {
    w = SpecWidth;
    h = Scale(SpecWidth, h0, w0);
  } else {
    w = Sat(w0);
    h = Sat(h0);
  }
  return true;
}

void TFloatingObj::FinishSpaces(bool hspace) {
  if (!hspace) HSpaceL = HSpaceR = Floating() ? 3 : 0;
  VSpaceB = VSpaceT;
}

void TFloatingObj::CopyFloating(const TFloatingObj& s) {
  Pos = s.Pos;
  ObjHeight = s.ObjHeight;
  ObjWidth = s.ObjWidth;
  ObjAlign = s.ObjAlign;
  Indent = s.Indent;
  HSpaceL = s.HSpaceL;
  HSpaceR = s.HSpaceR;
  VSpaceT = s.VSpaceT;
  VSpaceB = s.VSpaceB;
  SpecWidth = s.SpecWidth;
  SpecHeight = s.SpecHeight;
  PercentWidth = s.PercentWidth;
  PercentHeight = s.PercentHeight;
  ImageTitle = s.ImageTitle;
  FAlt = s.FAlt;
  FAltW = s.FAltW;
  ImageKnown = s.ImageKnown;
  NoBorder = s.NoBorder;
  BorderSize = s.BorderSize;
}

void TFloatingObj::ProcessProperties(const TProperties& p) {
  auto alignAndFloat = [&] {
    int align = 0;
    if (p.GetVertAlign(align) && align >= ATop && align <= ABottom) ObjAlign = static_cast<uint8_t>(align);
    if (p.GetFloat(align) && (align == ALeft || align == ARight)) {
      ObjAlign = static_cast<uint8_t>(align);
      if (HSpaceR == 0) HSpaceL = HSpaceR = 3;
    }
  };
  alignAndFloat();
  if (ImageTitle.empty()) ImageTitle = p.PropTitle;

  TBoxArray box = p.GetBoxArray();
  TMarginArray m{};
  StyleUn::ConvertObjectMargins(box, 200, 200, p.EmSize, p.ExSize, m);
  auto at = [&](int index) { return m[static_cast<std::size_t>(index - kBoxFirst)]; };
  if (at(MarginLeft) != IntNull) HSpaceL = at(MarginLeft);
  if (at(MarginRight) != IntNull) HSpaceR = at(MarginRight);
  if (at(MarginTop) != IntNull) VSpaceT = at(MarginTop);
  if (at(MarginBottom) != IntNull) VSpaceB = at(MarginBottom);
  if (p.BorderStyleNotBlank() != 0) {
    auto add = [&](int32_t& space, int index) {
      if (at(index) != IntNull && at(index) != Auto) space = Sat(int64_t{space} + at(index));
    };
    add(HSpaceL, BorderLeftWidth);
    add(HSpaceR, BorderRightWidth);
    add(VSpaceT, BorderTopWidth);
    add(VSpaceB, BorderBottomWidth);
  }
  auto size = [&](int index, int32_t& spec, bool& percent) {
    int32_t v = at(index);
    if (v == IntNull) return;
    if (v == Auto) {
      spec = -1;
      percent = false;
    } else if (IsPercentText(box[static_cast<std::size_t>(index - kBoxFirst)])) {
      spec = Scale(v, 100, 200);
      percent = true;
    } else {
      spec = std::max(v, 0);
      percent = false;
    }
  };
  size(Width, SpecWidth, PercentWidth);
  size(Height, SpecHeight, PercentHeight);

  alignAndFloat();
  if (p.HasBorderStyleValue()) {
    NoBorder = true;
    BorderSize = 0;
  }
}

// ---- TImageObj

TImageObj::TImageObj(TImageDocument* document, const TAttributeList& attributes, int32_t position)
    : document_(document) {
  Pos = position;
  bool hspace = false;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    if (TakePlacementAttribute(a, hspace)) {
      if (a.Which == AltSy && ImageTitle.empty()) ImageTitle = FAlt;
      continue;
    }
    switch (a.Which) {
      case NameSy:
      case IDSy:
        if (document_ && document_->IDNameList() && !a.Name.empty()) document_->IDNameList()->AddObject(a.Name, this);
        break;
      case SrcSy: Source = Trim(a.Name); break;
      case BorderSy:
        NoBorder = a.Value == 0;
        BorderSize = std::clamp(a.Value, 0, 10);
        break;
      case WidthSy: ReadSize(a, SpecWidth, PercentWidth); break;
      case HeightSy: ReadSize(a, SpecHeight, PercentHeight); break;
      case TranspSy: Transparent = LLCorner; break;
      case IsMapSy: IsMap = true; break;
      case UseMapSy: {
        UseMap = true;
        MapName = Trim(UpperCase(a.Name));
        if (MapName.size() > 1 && MapName[0] == '#') MapName.erase(0, 1);
        break;
      }
      case ActiveSy: HoverImage = true; break;
      case TitleSy: ImageTitle = a.Name; break;
      default: break;
    }
  }
  FinishSpaces(hspace);
}

TImageObj::TImageObj(TImageDocument* document, const std::string& url) : document_(document) {
  Source = Trim(url);
  NoBorder = true;
}

TImageObj::TImageObj(TImageDocument* document, const TImageObj& s) : document_(document) {
  CopyFloating(s);
  ImageHeight = s.ImageHeight;
  ImageWidth = s.ImageWidth;
  ClientHeight = s.ClientHeight;
  ClientWidth = s.ClientWidth;
  Source = s.Source;
  Image = s.Image;  // shared with the source
  Mask = s.Mask;
  Transparent = s.Transparent;
  IsMap = s.IsMap;
  isCopy_ = true;
}

TImageObj::~TImageObj() {
  if (!document_ || isCopy_) return;
  if (Image && Image->Type() == TPictureType::Gif)
    document_->RemoveAnimated(const_cast<TGifImage*>(static_cast<const TGifImage*>(Image)));
  if (tookFromCache_) document_->ReleasePicture(requested_);
}

std::unique_ptr<TFloatingObj> TImageObj::CreateCopy(TImageDocument* document) const {
  return std::unique_ptr<TFloatingObj>(new TImageObj(document, *this));
}

bool TImageObj::IsPlaceholder() const {
  IStockPictures& stock = *GraphicsPlatform().stock;
  return Image == stock.WaitPicture() || Image == stock.ErrorPicture();
}

void TImageObj::UseStock(const TPicture* picture, const TPictureMask* mask) {
  Image = picture;
  Mask = mask;
}

void TImageObj::TakePicture(const TImageDocument::TPictureAnswer& answer) {
  IStockPictures& stock = *GraphicsPlatform().stock;
  if (answer.Picture && answer.Picture->Type() == TPictureType::Gif) {
    auto* gif = static_cast<TGifImage*>(answer.Picture);
    CacheImage = gif;
    tookFromCache_ = answer.FromCache;
    TGifImage* shown = gif;
    if (answer.FromCache) {
      // Every image animates by itself.
      ownGif_ = gif->Copy();
      shown = ownGif_.get();
    }
    Image = shown;
    if (HoverImage) shown->SetAnimate(false);
    else if (document_) document_->AddAnimated(shown);
  } else if (answer.Picture) {
    Image = CacheImage = answer.Picture;
    Mask = answer.Mask;
    tookFromCache_ = answer.FromCache;
  } else if (answer.Pending) {
    Pending = true;
    UseStock(stock.WaitPicture(), nullptr);
    if (document_) document_->AddMissing(Source, this);
  } else {
    UseStock(stock.ErrorPicture(), stock.ErrorMask());
    Transparent = LLCorner;
  }
  // A picture of no size cannot be scaled: it stands as a failed one.
  if (Image && !IsPlaceholder() && (Image->Width() <= 0 || Image->Height() <= 0)) {
    UseStock(stock.ErrorPicture(), stock.ErrorMask());
    Transparent = LLCorner;
  }
}

void TImageObj::ComputeSize(IEngineCanvas& canvas, const TImageRun* run, int32_t availableWidth,
                            int32_t availableHeight) {
  IStockPictures& stock = *GraphicsPlatform().stock;
  bool show = document_ && document_->ShowImages();
  if (show && !Image) {
    TImageDocument::TPictureAnswer answer;
    if (!Source.empty()) {
      std::string source = document_->ExpandSourceName(Source);
      requested_ = source;
      if (!document_->IsMissing(UpperCase(source))) answer = document_->GetPicture(source, Transparent);
      else answer.Pending = true;
    }
    TakePicture(answer);
  }
  // With pictures off nothing is asked for; the waiting picture is measured.
  const TPicture* measured = show ? Image : stock.WaitPicture();
  int64_t w0 = measured ? measured->Width() : 0, h0 = measured ? measured->Height() : 0;
  bool placeholder = !show || IsPlaceholder();

  // A linked picture keeps a border unless BORDER 0 was given; known before
  // the percentages so every layout sizes alike.
  if (run && run->InLink && !NoBorder) BorderSize = std::max(BorderSize, 1);
  int64_t border2 = 2 * int64_t{BorderSize};
  int64_t roomW = std::max<int64_t>(0, int64_t{availableWidth} - border2);
  int64_t roomH = std::max<int64_t>(0, int64_t{availableHeight} - border2);

  if (!ImageKnown || PercentWidth || PercentHeight) {
    // A placeholder is sized again when its picture arrives, unless both
    // sides were given.
    if (ProportionalSize(roomW, roomH, w0, h0, ImageWidth, ImageHeight))
      ImageKnown = (SpecWidth >= 0 && SpecHeight >= 0) || !placeholder;
  }

  if (placeholder) {
    if (SpecWidth >= 0 || SpecHeight >= 0) {
      ClientWidth = ImageWidth;
      ClientHeight = ImageHeight;
    } else if (!FAltW.empty()) {
      TSize text = canvas.MeasureWrapText(FAltW + u"\r\n", Sat(std::max<int64_t>(1, roomW - 26)));
      ClientWidth = Sat(int64_t{text.CX} + 26);
      ClientHeight = std::max(24, text.CY);
    } else {
      ClientWidth = std::max(24, ImageWidth);
      ClientHeight = std::max(24, ImageHeight);
    }
    ObjWidth = ClientWidth;
    ObjHeight = ClientHeight;
  } else {
    ObjWidth = ImageWidth;
    ObjHeight = ImageHeight;
  }
  if (BorderSize > 0) {
    ObjWidth = Sat(ObjWidth + border2);
    ObjHeight = Sat(ObjHeight + border2);
  }
}

void TImageObj::Draw(IEngineCanvas& canvas, int32_t x, const TImageRun* run, int32_t baselineY, int32_t lineTopY) {
  TImageRun none;
  const TImageRun& r = run ? *run : none;
  DrawXX = x;
  switch (ObjAlign) {
    case ATop:
    case ALeft:
    case ARight: DrawYY = Sat(int64_t{lineTopY} + VSpaceT); break;
    case AMiddle:
      DrawYY = Sat(int64_t{baselineY} + r.Descent - r.TextHeight / 2 - (int64_t{ObjHeight} + VSpaceB - VSpaceT) / 2);
      break;
    default: DrawYY = Sat(int64_t{baselineY} - ObjHeight - VSpaceB); break;
  }
  int32_t b = BorderSize;
  DrawXX = Sat(int64_t{DrawXX} + b);
  DrawYY = Sat(int64_t{DrawYY} + b);
  int32_t yOff = document_ ? document_->YOff() : 0;
  int32_t y = Sat(int64_t{DrawYY} - yOff);
  // Pictures off: the waiting picture stands in.
  const TPicture* shown = Image ? Image : GraphicsPlatform().stock->WaitPicture();
  bool placeholder = !Image || IsPlaceholder();

  if (!placeholder) {
    DrawImage(canvas, DrawXX, y, shown, Mask);
  } else if (ClientWidth > 23 && ClientHeight > 23) {
    DrawImage(canvas, DrawXX + 4, y + 4, shown, Image ? Mask : nullptr);
  }
  TRect box{DrawXX - b, y - b, Sat(int64_t{DrawXX} - b + ObjWidth), Sat(int64_t{y} - b + ObjHeight)};
  TRect text{DrawXX + 24, y + 4, Sat(int64_t{DrawXX} + ClientWidth), Sat(int64_t{y} + ClientHeight)};
  if (b <= 0) {
    if (placeholder) {
      if (!FAltW.empty()) HTMLUn2::WrapTextW(canvas, text.Left, text.Top, text.Right, text.Bottom, FAltW, r.Color);
      TFrameDocument frame;
      if (document_) {
        frame.Printing = document_->Printing();
        frame.Background = document_->Background();
      }
      frame.MonochromeDevice = canvas.Monochrome();
      HTMLUn2::RaisedRect(frame, canvas, DrawXX, y, DrawXX + ClientWidth - 1, y + ClientHeight - 1, false, 1);
    }
  } else {
    if (placeholder && !FAltW.empty())
      HTMLUn2::WrapTextW(canvas, text.Left, text.Top, text.Right, text.Bottom, FAltW, r.Color);
    canvas.FrameRect(box, b, HTMLUn2::ResolveColor(r.Color));
  }
  if ((MyFormControl && MyFormControl->Focused()) || r.LinkActive) canvas.FocusRect(box);
}

void TImageObj::DrawImage(IEngineCanvas& canvas, int32_t x, int32_t y, const TPicture* picture,
                          const TPictureMask* mask) {
  if (!picture) return;
  TPictureDrawing how;
  how.Printing = document_ && document_->Printing();
  IStockPictures& stock = *GraphicsPlatform().stock;
  if (picture == stock.WaitPicture() || picture == stock.ErrorPicture()) {
    how.Dest = {x, y, x + picture->Width(), y + picture->Height()};
  } else {
    how.Dest = {x, y, Sat(int64_t{x} + ImageWidth), Sat(int64_t{y} + ImageHeight)};
  }
  if (picture->Type() == TPictureType::Gif) {
    mask = static_cast<const TGifImage*>(picture)->Mask();
  } else if (picture->Type() == TPictureType::GpImage && how.Printing && document_) {
    how.ComposeOnWhite = !(document_->PrintBackground() || InPositionedBlock);
    how.ScaleX = document_->ScaleX();
    how.ScaleY = document_->ScaleY();
  }
  canvas.DrawPicture(*picture, mask, how);
}

void TImageObj::SetHover(uint8_t state) {
  if (!HoverImage || state == HoverState || !Image || Image->Type() != TPictureType::Gif) return;
  auto* gif = const_cast<TGifImage*>(static_cast<const TGifImage*>(Image));
  int frames = gif->NumFrames();
  if (state != 0) {
    if (frames == 2) {
      gif->SetCurrentFrame(2);
    } else if (frames == 3) {
      gif->SetCurrentFrame(state == 2 ? 3 : 2);
    } else {
      gif->SetAnimate(true);
      if (document_) document_->AddAnimated(gif);
    }
  } else {
    gif->SetAnimate(false);
    if (frames <= 3) gif->SetCurrentFrame(1);
    if (document_) document_->RemoveAnimated(gif);
  }
  HoverState = state;
  if (document_) document_->InvalidatePaintPanel();
}

const TPictureBitmap* TImageObj::GetBitmap() {
  if (!Image || Image == GraphicsPlatform().stock->ErrorPicture()) return nullptr;
  switch (Image->Type()) {
    case TPictureType::Gif: return &static_cast<const TGifImage*>(Image)->Bitmap();
    case TPictureType::Bitmap: return static_cast<const TPictureBitmap*>(Image);
    case TPictureType::GpImage:
      if (!bitmapCopy_) bitmapCopy_ = GraphicsPlatform().codecs->BitmapOf(*Image);
      return bitmapCopy_.get();
  }
  return nullptr;
}

// ---- TImageObjList

TImageObjList::TImageObjList(TImageDocument* document, const TImageObjList& source) {
  for (const auto& o : source.items_) items_.push_back(o->CreateCopy(document));
}

TFloatingObj* TImageObjList::FindImage(int32_t position) const {
  for (const auto& o : items_)
    if (o->Pos == position) return o.get();
  return nullptr;
}

int32_t TImageObjList::GetHeightAt(int32_t position, uint8_t& align, TFloatingObj*& object) const {
  object = FindImage(position);
  if (!object) return -1;
  align = object->ObjAlign;
  return Sat(int64_t{object->ObjHeight} + object->VSpaceT + object->VSpaceB);
}

int32_t TImageObjList::GetWidthAt(int32_t position, uint8_t& align, TFloatingObj*& object, int32_t& hspaceR,
                                  int32_t& hspaceL) const {
  object = FindImage(position);
  if (!object) return -1;
  align = object->ObjAlign;
  hspaceR = object->HSpaceR;
  hspaceL = object->HSpaceL;
  return object->ObjWidth;
}

int32_t TImageObjList::GetImageCountAt(int32_t position) const {
  int64_t best = -1;
  for (const auto& o : items_)
    if (o->Pos >= position && (best < 0 || o->Pos < best)) best = o->Pos;
  return best < 0 ? 99999999 : static_cast<int32_t>(best - position);
}

void TImageObjList::Decrement(int32_t position) {
  for (auto& o : items_)
    if (o->Pos > position) --o->Pos;
}

void TImageObjList::Remap(const std::vector<int32_t>& newIndex) {
  if (newIndex.empty()) return;
  for (auto& o : items_)
    o->Pos = newIndex[std::min(static_cast<std::size_t>(std::max(o->Pos, 0)), newIndex.size() - 1)];
}

bool TImageObjList::PtInImage(int32_t x, int32_t y, TImageObj*& object, TMapItem*& map, bool& inMap, bool& isMap,
                              int32_t& position, int32_t& xWithin, int32_t& yWithin) const {
  inMap = false;
  map = nullptr;
  for (const auto& o : items_) {
    auto* image = dynamic_cast<TImageObj*>(o.get());
    if (!image) continue;
    int64_t b2 = 2 * int64_t{image->BorderSize};
    if (x < image->DrawXX || y < image->DrawYY || x >= image->DrawXX + image->ObjWidth - b2 ||
        y >= image->DrawYY + image->ObjHeight - b2)
      continue;
    object = image;
    isMap = image->IsMap;
    position = image->Pos;
    xWithin = x - image->DrawXX;
    yWithin = y - image->DrawYY;
    if (image->UseMap && image->Document()) {
      map = image->Document()->FindMap(image->MapName);
      inMap = map != nullptr;
    }
    return true;
  }
  return false;
}

bool TImageObjList::PtInObject(int32_t x, int32_t y, int32_t& yWithin, int32_t& xWithin, TImageObj*& object) const {
  TMapItem* map;
  bool inMap, isMap;
  int32_t position;
  return PtInImage(x, y, object, map, inMap, isMap, position, xWithin, yWithin);
}

}  // namespace htmlengine
