// The document: the top cell of the laid-out page and the owner of all
// the page keeps as a whole (IDs, forms and their controls, links,
// panels, the style sheet, the picture cache it shares, the background,
// the selection, the bordered inline elements, the scroll positions),
// with the settings the viewer hands down. The viewer lays it out, paints
// clip rectangles of it, asks what is under the mouse and takes the
// selected text; printing paints a copy of it page by page.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/cells.h"
#include "htmlengine/draw_list.h"
#include "htmlengine/image_map.h"
#include "htmlengine/inline_list.h"
#include "htmlengine/layout_document.h"
#include "htmlengine/picture_cache.h"
#include "htmlengine/sel_text.h"
#include "htmlengine/style_list.h"

namespace htmlengine {

// A window timer of the viewer's thread.
class IEngineTimer {
 public:
  virtual ~IEngineTimer() = default;
  virtual void SetInterval(int32_t milliseconds) = 0;
  virtual void SetEnabled(bool enabled) = 0;
};

// What the document asks of its viewer (the viewer implements it).
class TDocumentViewer {
 public:
  virtual ~TDocumentViewer() = default;
  // The file a name of the document stands for, by the viewer's rules;
  // empty when it refuses the name (UNC, device and remote names).
  virtual std::string ExpandName(const std::string& name) = 0;
  // The viewer and all its parents are visible.
  virtual bool Showing() = 0;
  virtual void RepaintPanel() = 0;
  // Null: the viewer makes no windowed controls.
  virtual IControlFactory* ControlFactory() = 0;
  virtual std::unique_ptr<IEngineTimer> CreateTimer(std::function<void()> onTick) = 0;
  virtual void KeyDown(uint16_t& key, uint32_t shift) {}
  virtual void ShowProgress(int32_t percent) {}
  virtual void ScrollToObject(TFontObj& run) {}
  virtual void FollowLink(TFontObj& run) {}
  virtual void ControlEnter(TFormControlObj& control) {}
  virtual void ControlMouseMove(TFormControlObj& control, uint32_t shift, int32_t x, int32_t y) {}
  virtual void BackgroundChanged() {}
  // The left mouse button is down (hovered pictures show pressed).
  virtual bool LeftButtonDown() { return false; }
  // Milliseconds from any origin, for animations.
  virtual int64_t TickCount();
};

// Reading the files document content names: the one road, so that a
// spy sees every file the engine opens for a document.
class IContentFiles {
 public:
  virtual ~IContentFiles() = default;
  // False when the file is not there or cannot be read.
  virtual bool Read(const std::string& path, std::vector<uint8_t>& data) = 0;
};
IContentFiles& ContentFiles();
// Null restores the platform's own.
void SetContentFiles(IContentFiles* files);

// What a picture stream handler answers.
struct TPictureStream {
  enum TKind { NotAvailable, Wait, Bytes } Kind = NotAvailable;
  std::vector<uint8_t> Data;
};

// The viewer's picture handlers, copied into the document.
struct TPictureHandlers {
  // A ready bitmap and its transparent colour (-1 none).
  std::function<void(const std::string& name, std::unique_ptr<TPicture>& bitmap, int32_t& color)> BitmapRequest;
  std::function<TPictureStream(const std::string& name)> ImageRequest;
  // Name expansion for the background picture beside a request handler.
  std::function<std::string(const std::string& name)> ExpandName;
  bool OwnerSupplies() const { return BitmapRequest != nullptr || ImageRequest != nullptr; }
};

class TSectionList : public TLayoutDocument, public TCell {
 public:
  TSectionList(TDocumentViewer* viewer, std::shared_ptr<TStringBitmapList> cache);
  ~TSectionList() override;
  // A copy of a laid-out document for printing; it shares the cache and
  // the inline list.
  static std::unique_ptr<TSectionList> CreateCopy(TSectionList& source);

  void Clear();
  void ClearControlLists();
  void SetFonts(const std::string& name, const std::string& preName, int32_t marginWidth, int32_t marginHeight,
                int charset, bool linkUnderline, bool linksActive, uint32_t background, uint32_t activeLink,
                uint32_t visitedLink, uint32_t link, uint32_t fontColor, double fontSize);
  void SetBackground(uint32_t color) override;
  void SetBackgroundPicture(const std::string& name, const PositionRecArray& position) override;
  void GetBackgroundBitmap();
  TPictureAnswer GetPicture(const std::string& name, uint8_t& transparency) override;

  // Lays out the whole page at width; returns its height.
  int32_t Layout(TSectionCanvas& canvas, int32_t y, int32_t width, int32_t availableHeight, int32_t blockHeight,
                 int32_t& scrollWidth, int32_t& charPos) override;
  int32_t Draw(TSectionCanvas& canvas, const TRect& clip, int32_t clipWidth, int32_t x, int32_t y, int32_t xRef,
               int32_t yRef) override;
  uint32_t GetURLAt(TSectionCanvas& canvas, int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link,
                    TFormControlObj*& control, std::string& title) override;
  void AnimateActiveImage(bool pressed);
  void ClearHover();
  void SetScrollTop(int32_t y);
  int32_t GetSelLength();
  void CopyToClipboard(int32_t lengthHint);
  int32_t GetSelTextBuf(char16_t* buffer, int32_t size);
  TSectionBase* FindPositionEntry(int32_t y, int32_t& entryY, int& index) const;
  // Every form's submission data in form order; null without forms.
  std::unique_ptr<std::vector<std::vector<std::string>>> GetFormData();
  int32_t FindDocPos(int32_t sourcePos, bool takePreceding);
  bool CursorToXY(TSectionCanvas* canvas, int32_t docPos, int32_t& x, int32_t& y);
  // The animation tick: pictures drawn last advance.
  void AnimationTick();

  // TSectionDocument
  int32_t SelectionStart() override { return SelB; }
  int32_t SelectionEnd() override { return SelE; }
  int32_t ScrollTop() override { return YOffset; }
  void AddToPositionList(TSectionBase& section) override;
  // TFontObjDocument
  std::vector<TFontObj*>& LinkList() override { return Links; }
  TTabOrderList& TabOrderList() override { return TabOrder; }
  IControlFactory* ControlFactory() override;
  bool LinksWithoutTabStops() override { return NoTabLinks; }
  void ScrollToObject(TFontObj& run) override;
  void RepaintPanel() override;
  void FollowLink(TFontObj& run) override;
  void ViewerKeyDown(uint16_t& key, uint32_t shift) override;
  // TImageDocument
  bool ShowImages() override { return ShowImagesOn; }
  bool IsCopy() override { return Copy; }
  bool Printing() override { return PrintingOn; }
  bool PrintBackground() override { return PrintBackgroundOn; }
  double ScaleX() override { return ScaleXValue; }
  double ScaleY() override { return ScaleYValue; }
  int32_t YOff() override { return YOffset; }
  uint32_t Background() override { return BackgroundColor; }
  std::string ExpandSourceName(const std::string& source) override { return source; }
  bool IsMissing(const std::string& upperSource) override;
  void AddMissing(const std::string& source, TImageObj* image) override;
  void ReleasePicture(const std::string& source) override;
  void AddAnimated(TGifImage* gif) override;
  void RemoveAnimated(TGifImage* gif) override;
  TIDNameList* IDNameList() override { return Copy ? nullptr : &IDNames; }
  TMapItem* FindMap(const std::string& upperName) override;
  void InvalidatePaintPanel() override { RepaintPanel(); }
  // TFormDocument
  std::vector<std::unique_ptr<ThtmlForm>>& Forms() override { return HtmlFormList; }
  std::vector<TFormControlObj*>& FormControlList() override { return FormControls; }
  ThtmlForm*& CurrentForm() override { return CurrentFormPtr; }
  TFormEvents& FormEvents() override { return FormHandlers; }
  void ControlEnter(TFormControlObj& control) override;
  void ControlMouseMove(TFormControlObj& control, uint32_t shift, int32_t x, int32_t y) override;
  bool PrintMonochromeBlack() override { return PrintMonoBlack; }
  // TPanelDocument
  std::vector<TPanelObj*>& PanelList() override { return Panels; }
  TPanelEvents& PanelEvents() override { return PanelHandlers; }
  // TChPosDocument
  int32_t FindDocPos(int32_t sourcePos) override { return FindDocPos(sourcePos, false); }
  bool GetCaretY(int32_t docPos, int32_t& y) override;
  // TLayoutDocument
  int32_t NextSectionNumber() override { return ++SectionCountValue; }
  int32_t SectionCount() override { return SectionCountValue; }
  int32_t LayoutCount() override { return CycleNumber; }
  int32_t ProgressStart() override { return ProgressStartValue; }
  void ShowProgress(int32_t percent) override;
  int32_t* FirstLineHeightTarget() override { return FirstLineHtPtr; }
  void SetFirstLineHeightTarget(int32_t* target) override { FirstLineHtPtr = target; }
  TInlineList& InlineList() override { return *InlineBorders; }
  void MarkInlineBorder(int32_t sourcePos, const TProperties& properties, bool start) override;
  TDrawList& DrawList() override { return Deferred; }
  bool PrintTableBackground() override { return PrintTableBackgroundOn; }
  bool NoOutput() override { return NoOutputOn; }
  bool ShowDummyCaret() override { return DummyCaret; }
  int32_t DocumentLength() override { return Len; }
  TPrintPass& PrintPass() override { return Pass; }
  const TLinkDrawnEvent& OnLinkDrawn() override { return LinkDrawn; }
  int32_t LinkPage() override { return LinkPageValue; }
  void SetHoverLink(TFontObj* run) override { LinkHovered = run; }
  void SetHoverImage(TImageObj* image) override { ImageHovered = image; }
  SelTextCount* TextVisitor() override { return Visitor; }

  // Settings the viewer hands down.
  bool ShowImagesOn = true;
  bool PrintingOn = false;
  int32_t YOffset = 0;
  bool YOffsetChange = false;
  int32_t SelB = 0, SelE = 0;
  std::string PreFontName;
  uint32_t HotSpotColor = 0, LinkVisitedColor = 0, LinkActiveColor = 0;
  bool PrintTableBackgroundOn = false, PrintBackgroundOn = false, PrintMonoBlack = false;
  TPictureHandlers PictureHandlers;
  TFormEvents FormHandlers;
  TPanelEvents PanelHandlers;
  TLinkDrawnEvent LinkDrawn;
  int32_t LinkPageValue = 0;
  uint32_t BackgroundColor = 0xFFFFFF;
  bool LinksActive = false;
  bool DummyCaret = false;
  bool NoTabLinks = false;
  bool NoOutputOn = false;
  double ScaleXValue = 1.0, ScaleYValue = 1.0;

  // Background.
  const TPicture* BackgroundBitmap = nullptr;
  const TPictureMask* BackgroundMask = nullptr;
  TGifImage* BackgroundAnimation = nullptr;
  PositionRecArray BackgroundPos{};
  std::string BitmapName;
  bool BitmapLoaded = false;

  // Lists of the page.
  std::vector<std::unique_ptr<ThtmlForm>> HtmlFormList;
  std::vector<TGifImage*> AnimatedImages;
  std::vector<std::unique_ptr<TMapItem>> MapList;
  std::vector<TFormControlObj*> FormControls;
  std::vector<TPanelObj*> Panels;
  std::vector<std::pair<std::string, TImageObj*>> MissingImages;
  std::vector<TFontObj*> Links;
  TFontObj* LinkHovered = nullptr;
  TImageObj* ImageHovered = nullptr;
  std::unique_ptr<TStyleList> Styles;
  TIDNameList IDNames{this};
  std::vector<TSectionBase*> PositionList;
  std::shared_ptr<TStringBitmapList> BitmapList;
  std::shared_ptr<TInlineList> InlineBorders;
  TTabOrderList TabOrder;
  ThtmlForm* CurrentFormPtr = nullptr;
  TDrawList Deferred;
  TPrintPass Pass;
  SelTextCount* Visitor = nullptr;
  int32_t* FirstLineHtPtr = nullptr;
  int32_t SectionCountValue = 0;
  int32_t CycleNumber = 0;
  int32_t ProgressStartValue = 0;
  bool Copy = false;

 private:
  TSectionList(TSectionList& source, bool);
  // Every top-level section that holds selected text feeds the visitor.
  int32_t CollectSelection(SelTextCount& visitor);
  void PlaceControls();
  void HideUndrawnPanels();
  // A picture from its data: GIF frames or the other formats.
  TPicture* LoadPicture(const std::string& key, std::vector<uint8_t> data, uint8_t& transparency, TPictureMask*& mask);
  TPicture* AddToCache(const std::string& key, std::unique_ptr<TPicture> picture, std::unique_ptr<TPictureMask> mask,
                       uint8_t transparency, TPictureMask*& maskOut);

  TDocumentViewer* viewer_;
  std::unique_ptr<IEngineTimer> timer_;
  bool timerTicked_ = false;
  std::vector<std::string> cachedNames_;  // entries this document added (one use each)
  std::string bgKey_;                     // the background's cache entry
  bool bgFromCache_ = false;              // ... taken with a use of its own
};

}  // namespace htmlengine
