// The viewer control: a windowed control of the component layer that owns
// one document, loads HTML, text or a picture into it, lays it out for its
// width and paints it on a child paint panel through an off-screen bitmap,
// with its own pair of scroll bars. It tracks the link under the mouse,
// the selection and the caret, finds text, copies the selection as plain
// text and "HTML Format", prints and previews pages, and keeps a history.
// Everything the document wants of the outside world goes to the owner
// through the events; the viewer itself fetches nothing.
//
// Window structure: "THTMLViewer" holds the border panel, the paint panel
// ("TPaintPanel") and both bars ("T32ScrollBar" vertical) as its direct
// children, so that other modules find them by class.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/background_tiles.h"
#include "htmlengine/html_builder.h"
#include "htmlengine/section_list.h"
#include "htmlengine/viewer_history.h"
#include "htmlengine/viewer_scroll.h"
#include "htmlengine/win32/engine_stock.h"
#include "platform/components/custom_control.h"
#include "platform/components/ext_controls.h"
#include "platform/components/panels.h"
#include "platform/components/scroll_bar.h"

// The find dialog's header names a macro after the document's text search.
#undef FindText

namespace htmlengine {

class THTMLViewer;
class GdiTextCanvas;
class TGdiCanvas;
class PanelControlFactory;

// The viewer's options.
enum : uint32_t {
  htOverLinksActive = 1u << 0,
  htNoLinkUnderline = 1u << 1,
  htPrintTableBackground = 1u << 2,
  htPrintBackground = 1u << 3,
  htPrintMonochromeBlack = 1u << 4,
  htShowDummyCaret = 1u << 5,
  htShowVScroll = 1u << 6,
  htNoWheelMouse = 1u << 7,
  htNoLinkHilite = 1u << 8,
};
using ThtmlViewerOptions = uint32_t;

// Messages the viewer posts to itself: fire the form submission, run the
// scroll loop, act on the current link. The vertical bar takes the
// reflected scroll notification, which other modules also send it.
constexpr UINT kFormSubmitMessage = WM_USER + 100, kScrollLoopMessage = WM_USER + 102,
               kLinkActionMessage = WM_USER + 103;
constexpr UINT kBarScrollMessage = 0xBC00 + WM_VSCROLL;  // 48405

// What the viewer asks of the system, replaceable by tests.
struct TViewerSystem {
  std::function<uint32_t()> TickCount;
  std::function<POINT()> CursorPos;  // screen coordinates
  std::function<int()> WheelLines;
  // A key held (posted keys do not change the thread's key state).
  std::function<bool(int virtualKey)> KeyDown;
  std::function<HWND(POINT)> WindowAt;
};
TViewerSystem& ViewerSystem();

// A printer the viewer prints on: the system printer, or a metafile
// printer for previews and tests. Sizes in the printer's pixels.
class IViewerPrinter {
 public:
  virtual ~IViewerPrinter() = default;
  virtual TPrinterGeometry Geometry() = 0;
  virtual void SetTitle(const std::wstring& title) = 0;
  virtual void BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void Abort() = 0;
  virtual bool Printing() = 0;
  virtual HDC Canvas() = 0;
};
// The system's default printer; null when there is none.
std::unique_ptr<IViewerPrinter> SystemViewerPrinter();

class TPaintPanel : public comp::TCustomControl {
 public:
  explicit TPaintPanel(THTMLViewer* viewer);
  const wchar_t* ClassName() const override { return L"TPaintPanel"; }
  void WndProc(comp::TMessage& m) override;

 protected:
  void CreateParams(comp::TCreateParams& params) override;

 private:
  void PaintOffScreen();
  THTMLViewer* viewer_;
  bool painting_ = false;
};

// The vertical bar, with 32-bit position, minimum, maximum and page of
// its own.
class T32ScrollBar : public comp::TScrollBar {
 public:
  explicit T32ScrollBar(THTMLViewer* viewer);
  const wchar_t* ClassName() const override { return L"T32ScrollBar"; }
  void WndProc(comp::TMessage& m) override;
  // Writes the window's scroll info only when a value changed.
  void SetParams(int32_t position, int32_t page, int32_t max, int32_t min);
  void Set32Position(int32_t position);
  int32_t Position32() const { return position_; }
  int32_t Max32() const { return max_; }
  int32_t Page32() const { return page_; }
  int32_t LargeChange32 = 1;

 protected:
  void CreateParams(comp::TCreateParams& params) override;
  void CreateWindowHandle(const comp::TCreateParams& params) override;

 private:
  void WriteInfo();
  THTMLViewer* viewer_;
  int32_t position_ = 0, min_ = 0, max_ = 0, page_ = 0;
};

struct TRightClickParameters {
  std::string URL, Target;
  TImageObj* Image = nullptr;
  int32_t ImageX = 0, ImageY = 0;
  std::u16string ClickWord;
};

class THTMLViewer : public comp::TWinControl, public TDocumentViewer {
 public:
  explicit THTMLViewer(comp::TComponent* owner);
  ~THTMLViewer() override;
  const wchar_t* ClassName() const override { return L"THTMLViewer"; }

  // ---- Loading
  void LoadFromFile(const std::string& name);
  void LoadTextFile(const std::string& name);
  void LoadPictureFile(const std::string& name);
  // reference: the name the text stands for; may carry "#anchor".
  void LoadFromString(const std::string& text, const std::string& reference = "");
  void Reload();
  virtual void Clear();
  // A name of the document as a file (or a remote name unchanged); empty
  // when refused (shares, devices, names relative to a remote base).
  std::string ExpandName(const std::string& name) override;

  // ---- What is shown
  TSectionList& Document() { return *doc_; }
  const std::string& PageTitle() const { return title_; }
  const std::string& CurrentFile() const { return currentFile_; }
  const std::string& SourceText() const { return source_; }
  const std::string& Base() const { return base_; }
  void SetBase(const std::string& base);
  const std::string& BaseTarget() const { return baseTarget_; }
  int32_t MaxVertical() const { return maxVertical_; }
  int32_t ScrollWidth() const { return scrollWidth_; }
  TPaintPanel& PaintPanel() { return *paintPanel_; }
  T32ScrollBar& VScrollBar() { return *vBar_; }
  comp::TScrollBar& HScrollBar() { return *hBar_; }

  // ---- Positions
  TViewPosition GetPosition();
  void SetPosition(TViewPosition value);
  int32_t VScrollBarPosition() const;
  void SetVScrollBarPosition(int32_t value);
  int32_t VScrollBarRange() const;
  int32_t HScrollBarPosition() const;
  void SetHScrollBarPosition(int32_t value);
  int32_t HScrollBarRange() const;
  void ScrollToY(int32_t y);
  bool ScrollToAnchor(const std::string& name);

  // ---- Selection, find and copy
  void SetSelStart(int32_t value);
  int32_t SelStart() const;
  // Signed: negative when the caret is at the selection's start end.
  int32_t SelLength() const;
  void SetSelLength(int32_t value);
  std::u16string SelText();
  int32_t CaretPos() const { return caretPos_; }
  void SetCaretPos(int32_t value);
  void SelectAll();
  void CopyToClipboard();
  bool Find(const std::u16string& text, bool matchCase, bool backwards = false);
  bool WordAtPoint(int32_t x, int32_t y, std::u16string& word, int32_t& after, int32_t& before);
  std::u16string GetTextBetween(int32_t sourceStart, int32_t sourceEnd);
  int32_t DocToSourcePosition(int32_t docPos);
  int32_t FindDocPos(int32_t sourcePos, bool takePreceding);
  bool DocPosToXY(int32_t docPos, int32_t& x, int32_t& y);
  // The character at a document position; false beyond the text.
  bool GetCharAtPos(int32_t docPos, char16_t& ch);
  const std::string& CurrentURL() const { return url_; }
  const std::string& CurrentTarget() const { return target_; }
  const std::string& TitleAttr() const { return titleAttr_; }

  // ---- Printing and history
  // The printer used by Print; null: the system printer for each print.
  void SetPrinter(IViewerPrinter* printer) { printer_ = printer; }
  void Print(int32_t fromPage, int32_t toPage);
  int32_t RenderPreview(IViewerPrinter& metafilePrinter, bool textOff);
  const THistory& History() const { return history_; }
  int HistoryIndex() const { return history_.Index(); }
  // Shows the page of that history entry, where it was left.
  void SetHistoryIndex(int index);
  void EmptyHistory();

  // ---- Properties
  bool ViewImages() const { return viewImages_; }
  void SetViewImages(bool on);
  comp::TColor DefBackground() const { return defBackground_; }
  void SetDefBackground(comp::TColor c);
  THTMLBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(THTMLBorderStyle style);
  int HistoryMaxCount() const { return historyMaxCount_; }
  void SetHistoryMaxCount(int count);
  std::string DefFontName = "Times New Roman";
  const std::string& DefPreFontName() const { return preFontName_; }
  void SetDefPreFontName(const std::string& name);
  double DefFontSize = 12;
  comp::TColor DefFontColor = comp::clBtnText;
  comp::TColor DefHotSpotColor() const { return hotSpotColor_; }
  void SetDefHotSpotColor(comp::TColor c);
  comp::TColor DefVisitedLinkColor() const { return visitedColor_; }
  void SetDefVisitedLinkColor(comp::TColor c);
  comp::TColor DefOverLinkColor() const { return overColor_; }
  void SetDefOverLinkColor(comp::TColor c);
  int VisitedMaxCount() const { return visitedMaxCount_; }
  void SetVisitedMaxCount(int count);
  int ImageCacheCount() const { return imageCacheCount_; }
  void SetImageCacheCount(int count);
  bool NoSelect() const { return noSelect_; }
  void SetNoSelect(bool on);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle style);
  int CharSet = DEFAULT_CHARSET;
  int32_t MarginHeight = 5, MarginWidth = 10;
  const std::string& ServerRoot() const { return serverRoot_; }
  void SetServerRoot(const std::string& root);
  double PrintMarginLeft = 2.0, PrintMarginRight = 2.0, PrintMarginTop = 2.0, PrintMarginBottom = 2.0;
  double PrintScale() const { return printScale_; }
  void SetPrintScale(double scale);
  ThtmlViewerOptions htOptions() const { return options_; }
  void SetHtOptions(ThtmlViewerOptions options);
  comp::TCursor ViewerCursor() const { return cursor_; }
  void SetViewerCursor(comp::TCursor c);
  // Links to files (other than "#" anchors) are followed by the viewer
  // itself only when this is set; received mail names shares and files.
  bool FileNavigation = false;
  // The document's code page, as the parser found it.
  int CodePage() const { return codePage_; }
  void SetCodePage(int codePage) { codePage_ = codePage; }
  // True while loading, laying out, printing or running the scroll loop.
  bool Processing() const { return processing_; }
  const std::vector<std::string>& VisitedLinks() const { return visited_; }
  int32_t RefreshDelay() const { return refreshDelay_; }
  const std::string& RefreshURL() const { return refreshUrl_; }

  // ---- Events
  std::function<void(THTMLViewer* sender, const std::string& src)> OnHotSpotCovered;
  std::function<void(THTMLViewer* sender, const std::string& src, bool& handled)> OnHotSpotClick;
  std::function<void(THTMLViewer* sender, const std::string& src, std::unique_ptr<TPicture>& bitmap, int32_t& color)>
      OnBitmapRequest;
  std::function<TPictureStream(THTMLViewer* sender, const std::string& src)> OnImageRequest;
  // Style sheets and other streams; unset: nothing is read.
  std::function<TPictureStream(THTMLViewer* sender, const std::string& src)> OnhtStreamRequest;
  std::function<void(THTMLViewer* sender, const std::string& name, const std::string& language,
                     const std::string& script)>
      OnScript;
  std::function<void(THTMLViewer* sender, const std::string& action, const std::string& target,
                     const std::string& encType, const std::string& method, const std::vector<std::string>& results)>
      OnFormSubmit;
  // The page's form controls (forwarded to the document at each load).
  std::function<void(THTMLViewer*sender, TFormControlObj&control, const std::string&script)> OnObjectClick,
      OnObjectFocus, OnObjectBlur, OnObjectChange;
  std::function<void(THTMLViewer* sender, TFormControlObj& control, std::string& fileName)> OnFileBrowse;
  // Object panels (forwarded to the document at each load).
  std::function<void(THTMLViewer* sender, const std::string& name, IPanelWindow& panel, const std::string& src,
                     const std::string& type)>
      OnPanelCreate;
  std::function<void(THTMLViewer* sender, IPanelWindow& panel)> OnPanelDestroy;
  std::function<void(THTMLViewer* sender, IPanelWindow& panel, TPictureBitmap& bitmap)> OnPanelPrint;
  std::function<void(THTMLViewer* sender)> OnHistoryChange;
  std::function<void(THTMLViewer* sender, int stage, int percentDone)> OnProgress;
  std::function<void(THTMLViewer* sender, bool processingOn)> OnProcessing;
  std::function<void(THTMLViewer*sender, HDC canvas, int32_t numPage, int32_t w, int32_t h, bool&stop)> OnPrintHeader,
      OnPrintFooter;
  std::function<void(THTMLViewer*sender, THTMLViewer*hfViewer, int32_t numPage, bool lastPage, int32_t&xl, int32_t&xr,
                     bool&stop)>
      OnPrintHTMLHeader, OnPrintHTMLFooter;
  std::function<void(THTMLViewer* sender, const std::string& src, int32_t loop, bool terminate)> OnSoundRequest;
  std::function<void(THTMLViewer* sender, const std::string& httpEq, const std::string& name,
                     const std::string& content)>
      OnMeta;
  std::function<void(THTMLViewer* sender, const std::string& rel, const std::string& rev, const std::string& href)>
      OnLink;
  std::function<void(THTMLViewer* sender, int32_t delay, const std::string& url)> OnMetaRefresh;
  std::function<void(THTMLViewer* sender, TImageObj* image, comp::TMouseButton button, comp::TShiftState shift,
                     int32_t x, int32_t y)>
      OnImageClick;
  std::function<void(THTMLViewer* sender, TImageObj* image, comp::TShiftState shift, int32_t x, int32_t y)> OnImageOver;
  std::function<void(THTMLViewer* sender, const TRightClickParameters& parameters)> OnRightClick;
  comp::TMouseEvent OnMouseDouble;
  std::function<void(THTMLViewer* sender, std::string& source)> OnParseBegin;
  std::function<void(THTMLViewer* sender)> OnParseEnd;
  // An OBJECT element: set wantPanel to show the panel instead of the
  // element's fallback content.
  std::function<void(THTMLViewer* sender, TPanelObj& panel, const TAttributeList& attributes,
                     const std::vector<std::string>& params, bool& wantPanel)>
      OnObjectTag;
  std::function<std::string(THTMLViewer* sender, const std::string& command, const std::vector<std::string>& params)>
      OnInclude;

  // ---- The document's side (TDocumentViewer)
  bool Showing() override;
  void RepaintPanel() override;
  IControlFactory* ControlFactory() override;
  std::unique_ptr<IEngineTimer> CreateTimer(std::function<void()> onTick) override;
  void ScrollToObject(TFontObj& run) override;
  void FollowLink(TFontObj& run) override;
  void ControlEnter(TFormControlObj& control) override;
  void ControlMouseMove(TFormControlObj& control, uint32_t shift, int32_t x, int32_t y) override;
  void BackgroundChanged() override;
  bool LeftButtonDown() override { return leftButtonDown_; }
  int64_t TickCount() override;

  // The parser's side: meta tags go through the viewer (refresh).
  void HandleMeta(const std::string& httpEq, const std::string& name, const std::string& content);

  void WndProc(comp::TMessage& m) override;

  // The panel's handlers.
  virtual void PaintDocument(HDC dc, const RECT& clip);
  virtual void PanelMouseDown(comp::TMouseButton button, comp::TShiftState shift, int32_t x, int32_t y);
  virtual void PanelMouseMove(comp::TShiftState shift, int32_t x, int32_t y);
  virtual void PanelMouseUp(comp::TMouseButton button, comp::TShiftState shift, int32_t x, int32_t y);
  void PanelDoubleClick(comp::TShiftState shift, int32_t x, int32_t y);
  // The bar's scroll message.
  void BarScroll(int code);

 protected:
  virtual void PositionCaretAt(int32_t x, int32_t y);
  virtual void LoadFile(const std::string& name, uint8_t kind);
  // Both the control's and the document's key handler (one signature).
  void KeyDown(WORD& key, comp::TShiftState shift) override;
  bool DoMouseWheel(comp::TShiftState shift, int wheelDelta, POINT screen) override;
  void DoEnter() override;
  void DoExit() override;
  void CreateParams(comp::TCreateParams& params) override;
  void CreateWindowHandle(const comp::TCreateParams& params) override;

 private:
  friend class TPaintPanel;
  friend class T32ScrollBar;
  friend class TViewerParseHost;
  struct TScopedProcessing;
  struct TPumpScope;

  void SetProcessing(bool on);
  // The document's fonts, margins and colours from the properties.
  void ResetDocumentDefaults();
  void PrepareLoad(int32_t progressStart);
  void ParseSource(uint8_t kind, const std::string& fileName);
  void AfterParse(const TParseResult& head);
  void ShowLoaded(const std::string& anchorName, const std::string& oldFile);
  TScrollBarInput BarInput() const;
  void LayoutForCurrentWidth();
  void UpdateScrollBars();
  void Resized();
  void PaintBackground(TGdiCanvas& canvas, const RECT& clip);
  void ScrollPanelBy(int32_t oldPos, int32_t newPos);
  void MoveVertical(int64_t target);
  void RunScrollLoop();
  void SetCursorShape(comp::TCursor c);
  // The engine's own cursors by number, the screen's for the others.
  static HCURSOR CursorHandle(comp::TCursor c);
  void CheckLinkTimer();
  void ActOnLink();
  bool LinkClickHandled();
  void AddVisited(const std::string& name);
  void MarkVisited();
  std::string FullLinkName(const std::string& href);
  void RecordHistory(const std::string& oldFile, const std::string& oldTitle, uint8_t oldKind,
                     std::unique_ptr<TFormData> formData, TViewPosition oldPos);
  void LoadKind(const std::string& name, uint8_t kind);
  int32_t DocPositionAt(int32_t x, int32_t y, bool& insideText);
  TSectionCanvas& Measuring();
  int32_t PrintPages(IViewerPrinter& printer, int32_t fromPage, int32_t toPage, bool textOff);
  int32_t PrintPagesThenDeferred(IViewerPrinter& printer, int32_t fromPage, int32_t toPage, bool textOff);
  void PrintHtmlBand(THTMLViewer& hf, bool header, HDC dc, const TPrintArea& area, int32_t page, bool lastPage,
                     const TPrinterGeometry& geometry, int32_t unitsPerInch, bool& stop);
  // Loads, clears and destruction asked for while the queue is pumped
  // wait until the pump unwinds.
  bool Defer(std::function<void()> action);
  void RunDeferred();

  std::unique_ptr<TSectionList> doc_;
  std::shared_ptr<TStringBitmapList> cache_;
  comp::TPanel* borderPanel_;
  TPaintPanel* paintPanel_;
  T32ScrollBar* vBar_;
  comp::TScrollBar* hBar_;
  comp::TTimer* linkTimer_;
  std::unique_ptr<PanelControlFactory> factory_;
  struct TMeasure;
  std::unique_ptr<TMeasure> measure_;

  std::string title_, url_, target_, base_, baseEx_, baseTarget_, currentFile_, source_;
  uint8_t fileType_ = 0;
  std::string refreshUrl_;
  int32_t refreshDelay_ = 0;
  std::string preFontName_ = "Courier New";
  bool processing_ = false;
  int pumping_ = 0;
  std::vector<std::function<void()>> deferred_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool constructing_ = true;
  int paintSuspended_ = 0;
  int32_t caretPos_ = 0;
  int32_t scrollWidth_ = 0, maxVertical_ = 0;
  bool selecting_ = false, leftButtonDown_ = false, linkActionDone_ = false;
  bool middleScroll_ = false, scrollLoopPosted_ = false;
  int32_t middleY_ = 0;
  comp::TCursor panelCursor_ = comp::crArrow;
  bool fixedBackground_ = false;
  int32_t anchor_ = -1;
  std::string titleAttr_, linkAttributes_;
  std::u16string linkText_;
  POINT linkStart_{0, 0};
  std::vector<std::string> visited_;
  THistory history_;
  IViewerPrinter* printer_ = nullptr;
  int32_t printPage_ = 0;
  struct TPendingSubmit {
    std::string Action, Target, EncType, Method;
    std::vector<std::string> Results;
  } pendingSubmit_;

  bool viewImages_ = true;
  comp::TColor defBackground_ = comp::clBtnFace;
  THTMLBorderStyle borderStyle_ = THTMLBorderStyle::htFocused;
  int historyMaxCount_ = 0;
  comp::TColor hotSpotColor_ = comp::clBlue, visitedColor_ = comp::clPurple, overColor_ = comp::clBlue;
  int visitedMaxCount_ = 50;
  int imageCacheCount_ = 5;
  bool noSelect_ = false;
  TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
  std::string serverRoot_;
  double printScale_ = 1.0;
  ThtmlViewerOptions options_ = htPrintTableBackground | htPrintMonochromeBlack;
  comp::TCursor cursor_ = comp::crIBeam;
  int32_t barWidth_ = 17;
  int codePage_ = CP_ACP;
  TBackgroundTiles background_;
  const TPicture* backgroundFor_ = nullptr;
};

}  // namespace htmlengine
