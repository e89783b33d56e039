// Pictures in running text and their base with embedded panels: size,
// alignment, the space around them and their border; sizing against the
// available width, placeholders, painting and hover frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/engine_canvas.h"
#include "htmlengine/gif_image.h"
#include "htmlengine/id_names.h"
#include "htmlengine/image_map.h"
#include "htmlengine/picture.h"

namespace htmlengine {

class TImageObj;
class TProperties;

// What a picture asks for from its document (the document implements it).
class TImageDocument {
 public:
  struct TPictureAnswer {
    TPicture* Picture = nullptr;  // the cache's or a GIF to copy
    TPictureMask* Mask = nullptr;
    bool FromCache = false;
    bool Pending = false;  // will be delivered later
  };
  virtual ~TImageDocument() = default;
  virtual bool ShowImages() = 0;
  virtual bool IsCopy() = 0;  // a copy made for printing
  virtual bool Printing() = 0;
  virtual bool PrintBackground() = 0;
  virtual double ScaleX() = 0;
  virtual double ScaleY() = 0;
  virtual int32_t YOff() = 0;  // scroll offset: document Y − window Y
  virtual uint32_t Background() = 0;
  // The source name as the viewer's rules expand it (handlers included).
  virtual std::string ExpandSourceName(const std::string& source) = 0;
  virtual bool IsMissing(const std::string& upperSource) = 0;
  virtual void AddMissing(const std::string& source, TImageObj* image) = 0;
  virtual TPictureAnswer GetPicture(const std::string& source, uint8_t& transparency) = 0;
  virtual void ReleasePicture(const std::string& source) = 0;
  virtual void AddAnimated(TGifImage* gif) = 0;
  virtual void RemoveAnimated(TGifImage* gif) = 0;
  virtual TIDNameList* IDNameList() = 0;
  virtual TMapItem* FindMap(const std::string& upperName) = 0;
  virtual void InvalidatePaintPanel() = 0;
};

// What a picture needs of the font run it stands in.
struct TImageRun {
  bool InLink = false;      // the run carries a link
  bool LinkActive = false;  // that link is the active one
  uint32_t Color = 0;       // text colour
  int32_t Descent = 0, TextHeight = 0;
};

// The image input a picture belongs to.
class TImageFormControl {
 public:
  virtual ~TImageFormControl() = default;
  virtual bool Focused() = 0;
};

enum TAlignment : uint8_t { ATop = 1, AMiddle = 2, ABaseline = 3, ABottom = 4, ALeft = 5, ARight = 6 };

class TFloatingObj : public TIDObject {
 public:
  int32_t GetYPosition() override { return DrawYY; }
  virtual void ComputeSize(IEngineCanvas& canvas, const TImageRun* run, int32_t availableWidth,
                           int32_t availableHeight) = 0;
  virtual std::unique_ptr<TFloatingObj> CreateCopy(TImageDocument* document) const = 0;
  void ProcessProperties(const TProperties& properties);
  bool Floating() const { return ObjAlign == ALeft || ObjAlign == ARight; }

  int32_t Pos = 0;                      // index of the object character
  int32_t ObjHeight = 0, ObjWidth = 0;  // with the border
  uint8_t ObjAlign = ABottom;
  int32_t Indent = 0;  // X of a floating object, set by the indent manager
  int32_t HSpaceL = 0, HSpaceR = 0, VSpaceT = 0, VSpaceB = 0;
  int32_t SpecWidth = -1, SpecHeight = -1;  // pixels or percent; −1 not given
  bool PercentWidth = false, PercentHeight = false;
  std::string ImageTitle;
  std::string FAlt;
  std::u16string FAltW;
  bool ImageKnown = false;  // sized for good
  int32_t DrawYY = 0, DrawXX = 0;
  bool NoBorder = false;
  int32_t BorderSize = 0;

 protected:
  void CopyFloating(const TFloatingObj& source);
  // ALT (without trailing line ends), ALIGN, HSPACE and VSPACE (at most
  // 40), which pictures and panels share; false for other attributes.
  // hspace: whether HSPACE came.
  bool TakePlacementAttribute(const TAttribute& a, bool& hspace);
  // Without HSPACE, 3 pixels beside a float and none otherwise; the bottom
  // space follows the top.
  void FinishSpaces(bool hspace);
  // The size by the percentages of the room, the sides given and the
  // shape w0 x h0; true when no percentage decided it.
  bool ProportionalSize(int64_t roomW, int64_t roomH, int64_t w0, int64_t h0, int32_t& w, int32_t& h) const;
};

class TImageObj : public TFloatingObj {
 public:
  TImageObj(TImageDocument* document, const TAttributeList& attributes, int32_t position);
  // A picture without attributes: a background or a list marker.
  TImageObj(TImageDocument* document, const std::string& url);
  ~TImageObj() override;

  void ComputeSize(IEngineCanvas& canvas, const TImageRun* run, int32_t availableWidth,
                   int32_t availableHeight) override;
  std::unique_ptr<TFloatingObj> CreateCopy(TImageDocument* document) const override;
  // Y values in document coordinates.
  void Draw(IEngineCanvas& canvas, int32_t x, const TImageRun* run, int32_t baselineY, int32_t lineTopY);
  void DrawImage(IEngineCanvas& canvas, int32_t x, int32_t y, const TPicture* picture, const TPictureMask* mask);
  // 0 none, 1 hovered, 2 pressed.
  void SetHover(uint8_t state);
  // The pixels to paint a background with; null for the error picture.
  const TPictureBitmap* GetBitmap();
  bool IsPlaceholder() const;
  TImageDocument* Document() const { return document_; }

  uint8_t HoverState = 0;
  bool HoverImage = false;  // ACTIVE
  int32_t ClientHeight = 0, ClientWidth = 0;
  bool InPositionedBlock = false;
  int32_t ImageHeight = 0, ImageWidth = 0;
  std::string Source;
  const TPicture* Image = nullptr;
  const TPicture* CacheImage = nullptr;
  const TPictureMask* Mask = nullptr;
  uint8_t Transparent = NotTransp;
  bool IsMap = false, UseMap = false;
  std::string MapName;
  TImageFormControl* MyFormControl = nullptr;
  void* MyCell = nullptr;
  bool Pending = false;

 private:
  TImageObj(TImageDocument* document, const TImageObj& source);
  void TakePicture(const TImageDocument::TPictureAnswer& answer);
  void UseStock(const TPicture* picture, const TPictureMask* mask);

  TImageDocument* document_;
  std::string requested_;              // the name the picture was asked by
  std::unique_ptr<TGifImage> ownGif_;  // this picture's own animation
  std::unique_ptr<TPictureBitmap> bitmapCopy_;
  bool tookFromCache_ = false;
  bool isCopy_ = false;
};

// The pictures and panels of one section, in text order; owns them.
class TImageObjList {
 public:
  TImageObjList() = default;
  TImageObjList(TImageDocument* document, const TImageObjList& source);
  void Add(std::unique_ptr<TFloatingObj> object) { items_.push_back(std::move(object)); }
  int Count() const { return static_cast<int>(items_.size()); }
  TFloatingObj* Items(int i) const { return items_[static_cast<std::size_t>(i)].get(); }

  TFloatingObj* FindImage(int32_t position) const;
  int32_t GetHeightAt(int32_t position, uint8_t& align, TFloatingObj*& object) const;
  int32_t GetWidthAt(int32_t position, uint8_t& align, TFloatingObj*& object, int32_t& hspaceR, int32_t& hspaceL) const;
  int32_t GetImageCountAt(int32_t position) const;
  void Decrement(int32_t position);
  // Characters were dropped at once: an object at p moves to newIndex[p].
  void Remap(const std::vector<int32_t>& newIndex);
  bool PtInImage(int32_t x, int32_t y, TImageObj*& object, TMapItem*& map, bool& inMap, bool& isMap, int32_t& position,
                 int32_t& xWithin, int32_t& yWithin) const;
  bool PtInObject(int32_t x, int32_t y, int32_t& yWithin, int32_t& xWithin, TImageObj*& object) const;

 private:
  std::vector<std::unique_ptr<TFloatingObj>> items_;
};

}  // namespace htmlengine
