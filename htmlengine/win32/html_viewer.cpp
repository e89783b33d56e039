// The viewer's life, properties, loading and layout.
#include "htmlengine/win32/viewer_internal.h"

#include <algorithm>
#include <stdexcept>

#include "base/ascii_case.h"
#include "base/scope_exit.h"
#include "base/win_handles.h"
#include "htmlengine/colors.h"
#include "htmlengine/viewer_names.h"
#include "htmlengine/win32/focus_control.h"
#include "htmlengine/win32/gdi_canvas.h"
#include "htmlengine/win32/gdi_fonts.h"
#include "htmlengine/win32/win_pictures.h"
#include "htmlengine/win32/win_platform.h"
#include "platform/components/application.h"

namespace htmlengine {
namespace {

// The static's initialiser runs once per process, so the first viewer constructed installs the
// platform, fonts and pictures and later ones do nothing here. The constructor calls this before
// it makes panels or a document, which keeps the engine from being used ahead of its Win32 parts.
void EnsureEngine() {
  static bool done = [] {
    InstallWin32Platform();
    InstallWin32Fonts();
    InstallWin32Pictures();
    return true;
  }();
  (void)done;
}

// The document's timers over the component layer's.
class ViewerTimer : public IEngineTimer {
 public:
  // The timer has no owning component, so the destructor here must delete it. It is switched off
  // before the tick is attached and stays off until SetEnabled(true).
  explicit ViewerTimer(std::function<void()> tick) : timer_(new comp::TTimer(nullptr)) {
    timer_->SetEnabled(false);
    timer_->OnTimer = [tick = std::move(tick)](comp::TObject*) { tick(); };
  }
  ~ViewerTimer() override { delete timer_; }
  // Zero and negative intervals become 1 ms. Without the floor, -1 would turn into a huge unsigned
  // interval.
  void SetInterval(int32_t ms) override { timer_->SetInterval(static_cast<UINT>(std::max(ms, 1))); }
  void SetEnabled(bool on) override { timer_->SetEnabled(on); }

 private:
  comp::TTimer* timer_;
};

// Asks for the size first, then fills the buffer. The first call counts the terminating null and
// the second does not: for C:\a.htm they give 9 and 8, so the final resize drops the null. If the
// first call fails, the path comes back unchanged.
std::string FullPathOf(const std::string& path) {
  std::wstring w = Widen(path);
  DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring out(n, L'\0');
  n = GetFullPathNameW(w.c_str(), n, out.data(), nullptr);
  out.resize(n);
  return Narrow(out);
}

// The border panel is a plain frame below the panel and the bars.
class TBorderPanel : public comp::TPanel {
 public:
  using comp::TPanel::TPanel;

 protected:
  void CreateParams(comp::TCreateParams& p) override {
    comp::TPanel::CreateParams(p);
    // The frame fills the client area under its sibling windows, so it has to leave their areas
    // out when it paints.
    p.Style |= WS_CLIPSIBLINGS;
  }
};

}  // namespace

// ---- Seams

TViewerSystem& ViewerSystem() {
  // One table of system calls shared by all viewers, returned by non-const reference so that an
  // entry can be replaced.
  static TViewerSystem system{
      [] { return static_cast<uint32_t>(GetTickCount()); },
      [] {
        POINT p{};
        GetCursorPos(&p);
        return p;
      },
      [] {
        // The value 3 stands if the system call fails and leaves the variable untouched.
        UINT lines = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
        return static_cast<int>(lines);
      },
      [](int vk) { return (GetKeyState(vk) & 0x8000) != 0; },
      [](POINT p) { return WindowFromPoint(p); },
  };
  return system;
}

// Converts from the ANSI code page. The explicit length keeps embedded nulls and adds no
// terminator to the result. Empty input returns early because the API treats a zero length as an
// error.
std::wstring Widen(const std::string& s) {
  if (s.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// The reverse of Widen for text the ANSI code page can hold; other characters come out as that
// code page's substitutes.
std::string Narrow(const std::wstring& w) {
  if (w.empty()) return std::string();
  int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

// ---- Scopes

THTMLViewer::TMeasure::TMeasure() : dc(screen), measure(dc), paint(dc), pair{measure, paint} { measure.KeepAdvances(); }

// ---- Life

THTMLViewer::THTMLViewer(comp::TComponent* owner) : comp::TWinControl(owner) {
  EnsureEngine();
  SetBounds(0, 0, 150, 150);
  SetTabStop(false);
  borderPanel_ = new TBorderPanel(this);
  borderPanel_->SetParent(this);
  borderPanel_->SetAlign(comp::TAlign::alClient);
  borderPanel_->SetBevelOuter(comp::TBevelCut::bvNone);
  borderPanel_->SetBevelInner(comp::TBevelCut::bvNone);
  borderPanel_->SetShowCaption(false);

  paintPanel_ = new TPaintPanel(this);
  paintPanel_->SetParent(this);
  paintPanel_->SetParentFont(false);
  paintPanel_->SetBounds(1, 1, 148, 148);

  vBar_ = new T32ScrollBar(this);
  vBar_->SetParent(this);
  vBar_->SetVisible(false);
  vBar_->SetTabStop(false);
  vBar_->SetSmallChange(kVSmallChange);
  // The width the new vertical bar comes with is kept as the thickness of both bars. It has to be
  // read here, before UpdateScrollBars gives the bar other bounds.
  barWidth_ = vBar_->Width();

  hBar_ = new comp::TScrollBar(this);
  hBar_->SetParent(this);
  hBar_->SetVisible(false);
  hBar_->SetTabStop(false);
  hBar_->SetSmallChange(kHSmallChange);
  hBar_->SetBounds(0, 0, 100, barWidth_);
  // The position arrives by reference, so the clamp changes where the bar itself ends up as well
  // as what is painted.
  hBar_->OnScroll = [this](comp::TObject*, comp::TScrollCode, int& pos) {
    pos = ClampHorizontal(pos, hBar_->Max(), paintPanel_->Width());
    paintPanel_->Invalidate();
  };

  factory_ = std::make_unique<PanelControlFactory>(paintPanel_);
  doc_ = std::make_unique<TSectionList>(this, nullptr);
  doc_->ShowImagesOn = true;
  linkTimer_ = new comp::TTimer(this);
  linkTimer_->SetEnabled(false);
  linkTimer_->SetInterval(200);
  linkTimer_->OnTimer = [this](comp::TObject*) { CheckLinkTimer(); };
  measure_ = std::make_unique<TMeasure>();
  // This and the next call write into doc_, so the document must already exist.
  SetHtOptions(options_);
  ResetDocumentDefaults();
  paintPanel_->SetColor(defBackground_);
  // Until this point Resized returns at once, so size messages sent during construction cannot
  // start a layout on half-made members.
  constructing_ = false;
}

// Clearing the shared flag tells a RunDeferred loop still on the stack that this viewer is gone.
// The link timer stops before the document goes, so no tick can reach a document that is already
// freed.
THTMLViewer::~THTMLViewer() {
  *alive_ = false;
  linkTimer_->SetEnabled(false);
  // The controls of the page live on the paint panel: the document lets
  // go of them before the panel goes with this control.
  doc_.reset();
  factory_.reset();
}

void THTMLViewer::CreateParams(comp::TCreateParams& p) {
  comp::TWinControl::CreateParams(p);
  // The viewer's own painting leaves out the child windows that cover it, which avoids flicker.
  p.Style |= WS_CLIPCHILDREN;
}

// Stacking order belongs to the window, not to the component, so it is set here and again whenever
// the window is created anew.
void THTMLViewer::CreateWindowHandle(const comp::TCreateParams& p) {
  comp::TWinControl::CreateWindowHandle(p);
  // The frame stays below the panel and the bars.
  SetWindowPos(borderPanel_->Handle(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The flag changes before the event fires, so a handler that calls back into the viewer meets the
// new state.
void THTMLViewer::SetProcessing(bool on) {
  processing_ = on;
  if (OnProcessing) OnProcessing(this, on);
}

// True means the action was queued and the caller must return without doing the work. False means
// pumping_ is zero and the caller carries on itself. Actions run later, so they must capture their
// arguments by value.
bool THTMLViewer::Defer(std::function<void()> action) {
  if (pumping_ == 0) return false;
  deferred_.push_back(std::move(action));
  return true;
}

void THTMLViewer::RunDeferred() {
  if (pumping_ > 0) return;
  std::vector<std::function<void()>> actions;
  // The queue is moved to a local first: an action may defer another one, which would otherwise
  // change the vector during the loop. Such additions wait for the next run.
  actions.swap(deferred_);
  // An action may destroy this viewer. The weak pointer is local, so it can be tested afterwards
  // without touching a member, and the loop stops if the flag is gone or false.
  std::weak_ptr<bool> alive = alive_;
  for (auto& a : actions) {
    if (alive.expired() || !*alive.lock()) return;
    a();
  }
}

TSectionCanvas& THTMLViewer::Measuring() { return measure_->pair; }

// ---- Properties

void THTMLViewer::SetBase(const std::string& base) { base_ = baseEx_ = base; }

void THTMLViewer::SetViewImages(bool on) {
  if (on == viewImages_) return;
  viewImages_ = on;
  doc_->ShowImagesOn = on;
  // During processing, or with an empty document, only the two flags change.
  if (processing_ || doc_->Count() == 0) return;
  comp::TWaitCursor wait;
  TScopedProcessing scope(*this);
  doc_->GetBackgroundBitmap();
  // Showing or hiding pictures changes heights, so the position is taken before the layout and
  // restored after it.
  TViewPosition p = GetPosition();
  LayoutForCurrentWidth();
  SetPosition(p);
  paintPanel_->Invalidate();
}

void THTMLViewer::SetDefBackground(comp::TColor c) {
  if (processing_) return;
  defBackground_ = c;
  doc_->SetBackground(static_cast<uint32_t>(c));
  paintPanel_->SetColor(c);
  paintPanel_->Invalidate();
}

void THTMLViewer::SetBorderStyle(THTMLBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  UpdateScrollBars();
  Invalidate();
}

void THTMLViewer::SetHistoryMaxCount(int count) {
  if (count < 0) return;
  // Lowering the limit empties the whole history instead of trimming it: going from 10 to 5 keeps
  // nothing. The event fires only if Clear returns true.
  if (count < historyMaxCount_ && history_.Clear() && OnHistoryChange) OnHistoryChange(this);
  historyMaxCount_ = count;
}

void THTMLViewer::SetDefPreFontName(const std::string& name) {
  if (ascii_equal_nocase(name, doc_->PreFontName)) return;
  preFontName_ = name;
  doc_->PreFontName = name.substr(0, 32);
}

void THTMLViewer::SetDefHotSpotColor(comp::TColor c) {
  hotSpotColor_ = c;
  doc_->HotSpotColor = static_cast<uint32_t>(c);
}

void THTMLViewer::SetDefVisitedLinkColor(comp::TColor c) {
  visitedColor_ = c;
  doc_->LinkVisitedColor = static_cast<uint32_t>(c);
}

void THTMLViewer::SetDefOverLinkColor(comp::TColor c) {
  overColor_ = c;
  doc_->LinkActiveColor = static_cast<uint32_t>(c);
}

// A negative count is taken as 0, which forgets every visited address and unmarks the links on the
// page. A smaller positive count cuts entries from the end of the list: with five entries and a
// count of 3, the last two go.
void THTMLViewer::SetVisitedMaxCount(int count) {
  count = std::max(count, 0);
  visitedMaxCount_ = count;
  if (count == 0) {
    visited_.clear();
    for (TFontObj* link : doc_->Links) link->SetVisited(false);
    paintPanel_->Invalidate();
  } else if (static_cast<int>(visited_.size()) > count) {
    visited_.resize(static_cast<std::size_t>(count));
  }
}

void THTMLViewer::SetImageCacheCount(int count) {
  imageCacheCount_ = std::clamp(count, 0, 20);
  // Before the first load there is no cache_ yet; PrepareLoad then applies the stored count.
  if (cache_) cache_->PurgeUnused(imageCacheCount_);
}

void THTMLViewer::SetNoSelect(bool on) {
  noSelect_ = on;
  if (on) {
    // Equal ends of -1 leave no selected range.
    doc_->SelB = doc_->SelE = -1;
    paintPanel_->Invalidate();
  }
}

void THTMLViewer::SetScrollBars(TScrollStyle style) {
  if (style == scrollBars_) return;
  scrollBars_ = style;
  // Without a window only the style is stored, and the next layout picks it up through BarInput.
  // With one, a full layout is needed because a bar that comes or goes changes the width left for
  // text.
  if (!HandleAllocated()) return;
  {
    TScopedProcessing scope(*this);
    LayoutForCurrentWidth();
  }
  paintPanel_->Invalidate();
}

void THTMLViewer::SetServerRoot(const std::string& root) {
  std::string r = root;
  while (!r.empty() && static_cast<unsigned char>(r.front()) <= ' ') r.erase(0, 1);
  while (!r.empty() && static_cast<unsigned char>(r.back()) <= ' ') r.pop_back();
  if (!r.empty() && r.back() == '\\') r.pop_back();
  serverRoot_ = r;
}

void THTMLViewer::SetPrintScale(double scale) { printScale_ = std::clamp(scale, 0.25, 4.0); }

void THTMLViewer::SetHtOptions(ThtmlViewerOptions options) {
  options_ = options;
  doc_->LinksActive = (options & htOverLinksActive) != 0;
  // Printing the page background implies printing table backgrounds, so either option turns this
  // on.
  doc_->PrintTableBackgroundOn = (options & (htPrintTableBackground | htPrintBackground)) != 0;
  doc_->PrintBackgroundOn = (options & htPrintBackground) != 0;
  doc_->PrintMonoBlack = (options & htPrintMonochromeBlack) != 0;
  doc_->DummyCaret = (options & htShowDummyCaret) != 0;
  if (HandleAllocated()) paintPanel_->Invalidate();
}

void THTMLViewer::SetViewerCursor(comp::TCursor c) { cursor_ = c == 2 ? comp::crIBeam : c; }

// Hands the viewer's stored fonts, colours and margins to the document. It runs after each
// doc_->Clear in this code, so that the next page starts from the viewer's settings.
void THTMLViewer::ResetDocumentDefaults() {
  doc_->SetFonts(DefFontName, preFontName_, MarginWidth, MarginHeight, CharSet, (options_ & htNoLinkUnderline) == 0,
                 (options_ & htOverLinksActive) != 0, static_cast<uint32_t>(defBackground_),
                 static_cast<uint32_t>(overColor_), static_cast<uint32_t>(visitedColor_),
                 static_cast<uint32_t>(hotSpotColor_), static_cast<uint32_t>(DefFontColor), DefFontSize);
}

// ---- Names

std::string THTMLViewer::ExpandName(const std::string& name) {
  return ExpandDocumentName(name, TNameContext{serverRoot_, base_, currentFile_, FullPathOf});
}

// ---- Loading

void THTMLViewer::PrepareLoad(int32_t progressStart) {
  // HandleMeta may set this again during the parse; without the reset, a refresh asked for by the
  // previous page would be reported for this one.
  refreshDelay_ = 0;
  doc_->ProgressStartValue = progressStart;
  if (OnProgress) OnProgress(this, 0, 0);
  if (!cache_) {
    cache_ = doc_->BitmapList;
    cache_->MaxCache = imageCacheCount_;
  }
  doc_->Clear();
  cache_->AgeEntries();
  ResetDocumentDefaults();
  // A handler is filled in only when the owner has the matching event, so an empty one tells the
  // document there is nobody to ask. An event first assigned after this point takes effect with
  // the next load.
  doc_->PictureHandlers.BitmapRequest = nullptr;
  doc_->PictureHandlers.ImageRequest = nullptr;
  if (OnBitmapRequest)
    doc_->PictureHandlers.BitmapRequest = [this](const std::string& n, std::unique_ptr<TPicture>& b, int32_t& c) {
      OnBitmapRequest(this, n, b, c);
    };
  if (OnImageRequest)
    doc_->PictureHandlers.ImageRequest = [this](const std::string& n) { return OnImageRequest(this, n); };
  doc_->PictureHandlers.ExpandName = [this](const std::string& n) { return ExpandName(n); };
  TFormEvents& forms = doc_->FormHandlers;
  forms = TFormEvents{};
  // A submission is handed on from the message loop, after the click.
  if (OnFormSubmit)
    forms.OnFormSubmit = [this](const std::string& action, const std::string& target, const std::string& encType,
                                const std::string& method, const std::vector<std::string>& results) {
      // The arguments are references that may end with this call, so they are copied for WndProc
      // to read when the message arrives.
      pendingSubmit_ = {action, target, encType, method, results};
      PostMessageW(Handle(), kFormSubmitMessage, 0, 0);
    };
  // The parameter is a reference to the viewer's own event member, so the inner capture stays
  // valid after this lambda returns. The member is read at each call, so replacing a handler later
  // works. An event that is empty now yields an empty handler.
  auto forward = [this](const std::function<void(THTMLViewer*, TFormControlObj&, const std::string&)>& event) {
    return event ? TFormEvents::TObjectEvent(
                       [this, &event](TFormControlObj& c, const std::string& script) { event(this, c, script); })
                 : TFormEvents::TObjectEvent();
  };
  forms.OnObjectClick = forward(OnObjectClick);
  forms.OnObjectFocus = forward(OnObjectFocus);
  forms.OnObjectBlur = forward(OnObjectBlur);
  forms.OnObjectChange = forward(OnObjectChange);
  if (OnFileBrowse) forms.OnFileBrowse = [this](TFormControlObj& c, std::string& name) { OnFileBrowse(this, c, name); };
  TPanelEvents& panels = doc_->PanelHandlers;
  panels = TPanelEvents{};
  if (OnPanelCreate)
    panels.OnPanelCreate = [this](const std::string& n, IPanelWindow& w, const std::string& src,
                                  const std::string& type) { OnPanelCreate(this, n, w, src, type); };
  if (OnPanelDestroy) panels.OnPanelDestroy = [this](IPanelWindow& w) { OnPanelDestroy(this, w); };
  if (OnPanelPrint) panels.OnPanelPrint = [this](IPanelWindow& w, TPictureBitmap& b) { OnPanelPrint(this, w, b); };
  caretPos_ = 0;
  anchor_ = -1;
}

// What the builder asks of the viewer.
class TViewerParseHost : public THtmlParseHost {
 public:
  explicit TViewerParseHost(THTMLViewer& viewer) : v_(viewer) {}
  int32_t MarginWidth() override { return v_.MarginWidth; }
  int32_t MarginHeight() override { return v_.MarginHeight; }
  void SetCodePage(int32_t codePage) override { v_.SetCodePage(codePage); }
  void OnProgress(int stage, int percent) override {
    if (v_.OnProgress) v_.OnProgress(&v_, stage, percent);
  }
  // ObjectTag calls the event without testing it, so the builder has to ask here first. HasScript
  // and Script work the same way.
  bool HasObjectTag() override { return v_.OnObjectTag != nullptr; }
  bool ObjectTag(TPanelObj& panel, const TAttributeList& attributes, const std::vector<std::string>& params) override {
    // An event handler that leaves the flag alone declines the object.
    bool want = false;
    v_.OnObjectTag(&v_, panel, attributes, params, want);
    return want;
  }
  bool HasScript() override { return v_.OnScript != nullptr; }
  void Script(const std::string& name, const std::string& language, const std::string& text) override {
    v_.OnScript(&v_, name, language, text);
  }
  // With the owner's handler, a sheet it does not supply is not there; without
  // one, only local files the name expansion allows are read.
  bool StyleSheet(const std::string& href, std::string& text, std::string& base) override {
    if (v_.OnhtStreamRequest) {
      TPictureStream s = v_.OnhtStreamRequest(&v_, href);
      if (s.Kind != TPictureStream::Bytes) return false;
      text.assign(s.Data.begin(), s.Data.end());
      return true;
    }
    std::string path = v_.ExpandName(href);
    if (path.empty() || path.find("://") != std::string::npos) return false;
    std::vector<uint8_t> data;
    if (!ContentFiles().Read(path, data)) return false;
    text.assign(data.begin(), data.end());
    // The folder keeps its backslash: C:\site\css\main.css gives C:\site\css\. With no backslash,
    // npos + 1 wraps to 0 and the base is empty.
    base = path.substr(0, path.find_last_of('\\') + 1);
    return true;
  }

 private:
  THTMLViewer& v_;
};

void THTMLViewer::ParseSource(uint8_t kind, const std::string& fileName) {
  TParseResult head;
  // Runs AfterParse also when the parser or an event throws, so title, base and layout match
  // whatever the document then holds. Head is captured by reference and declared first, so the
  // guard sees the parser's result, or an empty one after a throw.
  ScopeExit after([&] { AfterParse(head); });
  if (OnParseBegin) OnParseBegin(this, source_);
  TViewerParseHost host(*this);
  if (kind == 0) {
    if (OnSoundRequest) OnSoundRequest(this, "", 0, true);
    TParseEvents events;
    if (OnInclude)
      events.Include = [this](const std::string& c, const std::vector<std::string>& p) {
        return OnInclude(this, c, p);
      };
    if (OnSoundRequest)
      events.Sound = [this](const std::string& src, int32_t loop, bool t) { OnSoundRequest(this, src, loop, t); };
    // Set even when the owner has no OnMeta, because HandleMeta also picks out the refresh.
    events.Meta = [this](const std::string& h, const std::string& n, const std::string& c) { HandleMeta(h, n, c); };
    if (OnLink)
      events.Link = [this](const std::string& rel, const std::string& rev, const std::string& href) {
        OnLink(this, rel, rev, href);
      };
    head = ReadHTML::ParseHtmlDocument(source_, *doc_, &host, events);
  } else if (kind == 1) {
    head = ReadHTML::ParseTextDocument(source_, *doc_, &host);
  } else {
    // A picture file is shown as a page with a single image tag. Windows file names cannot contain
    // a double quote, so the path cannot end the attribute early.
    head = ReadHTML::ParseHtmlDocument("<img src=\"" + fileName + "\">", *doc_, &host);
  }
}

void THTMLViewer::AfterParse(const TParseResult& head) {
  title_ = head.Title;
  // Without a base in the page, the one given to SetBase applies. This must come before the
  // background is fetched and the layout runs, since picture names are expanded against base_.
  base_ = head.Base.empty() ? baseEx_ : head.Base;
  baseTarget_ = head.BaseTarget;
  if (OnParseEnd) OnParseEnd(this);
  doc_->GetBackgroundBitmap();
  LayoutForCurrentWidth();
}

void THTMLViewer::LoadFile(const std::string& name, uint8_t kind) {
  std::string file = name, anchorName;
  // The first # splits the name: page.htm#top loads page.htm and then looks for the anchor top.
  if (std::size_t hash = file.find('#'); hash != std::string::npos) {
    anchorName = file.substr(hash + 1);
    file.erase(hash);
  }
  comp::TWaitCursor wait;
  TScopedProcessing scope(*this);
  refreshDelay_ = 0;
  std::string full = FullPathOf(file);
  DWORD attributes = GetFileAttributesW(Widen(full).c_str());
  // Tested before PrepareLoad, so a missing file or a folder leaves the current page in place.
  // Progress is still reported as complete before the throw.
  if (file.empty() || attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (OnProgress) OnProgress(this, 2, 100);
    throw std::runtime_error("Can't locate file: " + name);
  }
  PrepareLoad(75);
  // Painting stays suspended until ShowLoaded lowers the count again, so each raise must be
  // followed by a guard that calls it.
  ++paintSuspended_;
  std::string oldFile = currentFile_;
  currentFile_ = full;
  fileType_ = kind;
  source_.clear();
  {
    // Covers both reading and parsing. ParseSource finishes AfterParse before this guard runs, so
    // the layout exists by the time the anchor is looked up.
    ScopeExit finish([&] { ShowLoaded(anchorName, oldFile); });
    if (kind != 2) {
      KernelHandle f(CreateFileW(Widen(full).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!f) throw std::runtime_error("Can't read file: " + name);
      LARGE_INTEGER size{};
      GetFileSizeEx(f.get(), &size);
      source_.resize(static_cast<std::size_t>(size.QuadPart));
      DWORD got = 0;
      // A failed read gives an empty page and a short one keeps just the bytes that arrived,
      // through the resize below.
      if (!source_.empty() && !ReadFile(f.get(), source_.data(), static_cast<DWORD>(source_.size()), &got, nullptr))
        got = 0;
      source_.resize(got);
    }
    ParseSource(kind, full);
  }
  if (OnProgress) OnProgress(this, 2, 100);
}

// After a parse, also a failed one: visited links marked, the view at the
// anchor, at the top for another (or an unnamed) document, else where it was.
void THTMLViewer::ShowLoaded(const std::string& anchorName, const std::string& oldFile) {
  MarkVisited();
  // An anchor that is not found counts as none: a different file then goes to the top, while the
  // same file keeps its position.
  if ((anchorName.empty() || !ScrollToAnchor(anchorName)) && (currentFile_.empty() || currentFile_ != oldFile)) {
    ScrollToY(0);
    hBar_->SetPosition(0);
  }
  --paintSuspended_;
  paintPanel_->Invalidate();
}

void THTMLViewer::LoadKind(const std::string& name, uint8_t kind) {
  // Defer is tried before processing_ is tested, so a load requested while messages are being
  // pumped is queued. One that arrives during other processing is dropped.
  if (name.empty() || Defer([this, name, kind] { LoadKind(name, kind); }) || processing_) return;
  std::string oldFile = currentFile_, oldTitle = title_;
  // Position, title and form data are taken before LoadFile, which clears the document they
  // describe.
  TViewPosition oldPos = GetPosition();
  uint8_t oldKind = fileType_;
  std::unique_ptr<TFormData> formData(doc_->GetFormData().release());
  LoadFile(name, kind);
  // Loading the same file as the same kind, for instance to reach another anchor, adds no history
  // entry. If LoadFile throws, nothing is recorded either.
  if (oldFile != currentFile_ || oldKind != fileType_)
    RecordHistory(oldFile, oldTitle, oldKind, std::move(formData), oldPos);
  // Reported last, after LoadFile's processing scope has ended, so the handler may start another
  // load.
  if (refreshDelay_ > 0 && OnMetaRefresh) OnMetaRefresh(this, refreshDelay_, refreshUrl_);
}

void THTMLViewer::LoadFromFile(const std::string& name) { LoadKind(name, 0); }
void THTMLViewer::LoadTextFile(const std::string& name) { LoadKind(name, 1); }
void THTMLViewer::LoadPictureFile(const std::string& name) { LoadKind(name, 2); }

void THTMLViewer::LoadFromString(const std::string& text, const std::string& reference) {
  if (Defer([this, text, reference] { LoadFromString(text, reference); }) || processing_) return;
  std::string ref = reference, anchorName;
  if (std::size_t hash = ref.find('#'); hash != std::string::npos) {
    anchorName = ref.substr(hash + 1);
    ref.erase(hash);
  }
  {
    TScopedProcessing scope(*this);
    PrepareLoad(75);
    ++paintSuspended_;
    std::string oldFile = currentFile_;
    // The reference only names the text, so that relative names have a file to resolve against;
    // nothing is read from it. Without one, currentFile_ is empty and ShowLoaded goes to the top
    // unless an anchor is found.
    currentFile_ = ref.empty() ? std::string() : FullPathOf(ref);
    fileType_ = 0;
    source_ = text;
    // Progress is completed inside the guard, so the owner gets the final report even when the
    // parse throws.
    ScopeExit finish([&] {
      ShowLoaded(anchorName, oldFile);
      if (OnProgress) OnProgress(this, 2, 100);
    });
    ParseSource(0, currentFile_);
  }
  if (refreshDelay_ > 0 && OnMetaRefresh) OnMetaRefresh(this, refreshDelay_, refreshUrl_);
}

void THTMLViewer::Reload() {
  if (currentFile_.empty() || processing_) return;
  TViewPosition p = GetPosition();
  // Goes straight to LoadFile, past the history handling in LoadKind. Text loaded without a
  // reference has no file name and cannot be reloaded.
  LoadFile(currentFile_, fileType_);
  SetPosition(p);
}

void THTMLViewer::Clear() {
  if (processing_) {
    // Queued if messages are being pumped, otherwise the request is ignored.
    Defer([this] { Clear(); });
    return;
  }
  linkTimer_->SetEnabled(false);
  doc_->Clear();
  if (cache_) cache_->Clear();
  ResetDocumentDefaults();
  base_.clear();
  baseEx_.clear();
  baseTarget_.clear();
  title_.clear();
  source_.clear();
  maxVertical_ = 0;
  scrollWidth_ = 0;
  doc_->SetScrollTop(0);
  // A page one larger than the panel over an empty range leaves nothing to scroll.
  vBar_->SetParams(0, paintPanel_->Height() + 1, 0, 0);
  vBar_->SetVisible(false);
  hBar_->SetVisible(false);
  caretPos_ = 0;
  anchor_ = -1;
  if (OnSoundRequest) OnSoundRequest(this, "", 0, true);
  paintPanel_->Invalidate();
}

void THTMLViewer::HandleMeta(const std::string& httpEq, const std::string& name, const std::string& content) {
  if (OnMeta) OnMeta(this, httpEq, name, content);
  if (!OnMetaRefresh || !ascii_equal_nocase(httpEq, "refresh")) return;
  int32_t delay = 0;
  std::string url;
  if (ParseMetaRefresh(content, delay, url)) {
    // Only stored here; LoadKind and LoadFromString raise the event once loading is over. If a
    // page has several valid refreshes, the last one wins.
    refreshDelay_ = delay;
    refreshUrl_ = url;
  }
}

// ---- Layout

TScrollBarInput THTMLViewer::BarInput() const {
  // Layout and bar placement both work from this snapshot, so they agree on sizes, style and
  // border. The height and scroll width are those last stored, which is why LayoutForCurrentWidth
  // saves new ones before it calls UpdateScrollBars.
  TScrollBarInput in;
  in.Width = Width();
  in.Height = Height();
  in.BarWidth = barWidth_;
  in.MaxVertical = maxVertical_;
  in.ScrollWidth = scrollWidth_;
  in.ShowVScroll = (options_ & htShowVScroll) != 0;
  in.Style = scrollBars_;
  in.Border = borderStyle_;
  return in;
}

void THTMLViewer::LayoutForCurrentWidth() {
  // UpdateScrollBars does nothing without a window, so one is made first.
  HandleNeeded();
  ++paintSuspended_;
  // The count is restored even if the layout throws. It nests with the one a load already holds,
  // so painting resumes only when both are released.
  ScopeExit resume([&] { --paintSuspended_; });
  const int32_t B = borderStyle_ == THTMLBorderStyle::htNone ? 0 : 2;
  // The callback lays the document out at the width it is handed, with 0 as the floor for a
  // control narrower than its bars. The flag turns true at 10000 bytes of source.
  TLayoutResult r = LayoutForWidth(BarInput(), source_.size() > 9999, [&](int32_t width) {
    int32_t sw = 0, pos = 0;
    int32_t h = doc_->Layout(Measuring(), 0, std::max(width, 0), ClientHeight() - B, 0, sw, pos);
    return TLayoutResult{h, sw};
  });
  maxVertical_ = r.Height;
  scrollWidth_ = std::min(r.ScrollWidth, kMaxScrollWidth);
  UpdateScrollBars();
}

void THTMLViewer::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  scrollWidth_ = std::min(scrollWidth_, kMaxScrollWidth);
  TScrollBarLayout l = LayScrollBars(BarInput());
  if (borderStyle_ == THTMLBorderStyle::htNone) {
    borderPanel_->SetVisible(false);
  } else {
    bool framed =
        borderStyle_ == THTMLBorderStyle::htSingle || (borderStyle_ == THTMLBorderStyle::htFocused && Focused());
    borderPanel_->SetBevelOuter(framed ? comp::TBevelCut::bvLowered : comp::TBevelCut::bvNone);
    // Repainted, as hiding and showing it would, without the two window
    // round trips of every update.
    borderPanel_->SetVisible(true);
    borderPanel_->Invalidate();
  }
  paintPanel_->SetBounds(l.Panel.Left, l.Panel.Top, l.Panel.Width(), l.Panel.Height());

  hBar_->SetLargeChange(l.HLargeChange);
  // A control smaller than its bars can give negative sizes, which are cut to 0.
  hBar_->SetBounds(l.HBar.Left, l.HBar.Top, std::max(l.HBar.Width(), 0), std::max(l.HBar.Height(), 0));
  // The last position is one below the content width: an HMax of 800 gives a range of 0 to 799,
  // and an HMax of 0 gives 0 to 0.
  hBar_->SetParams(ClampHorizontal(hBar_->Position(), l.HMax, l.Panel.Width()), 0, std::max(l.HMax - 1, 0), l.HPage);
  hBar_->SetVisible(l.HBarVisible);

  vBar_->SetBounds(l.VBar.Left, l.VBar.Top, std::max(l.VBar.Width(), 0), std::max(l.VBar.Height(), 0));
  vBar_->LargeChange32 = l.VLargeChange;
  vBar_->SetParams(vBar_->Position32(), l.VPage, l.VMax, 0);
  vBar_->SetVisible(l.VBarVisible);
}

void THTMLViewer::Resized() {
  if (constructing_ || !HandleAllocated()) return;
  // A size change in the middle of a load only moves the panel and bars; a second layout must not
  // start inside the first.
  if (processing_) {
    UpdateScrollBars();
    return;
  }
  {
    TScopedProcessing scope(*this);
    doc_->ProgressStartValue = 0;
    if (OnProgress) OnProgress(this, 0, 0);
    TViewPosition p = GetPosition();
    LayoutForCurrentWidth();
    SetPosition(p);
  }
  // A page shorter than the panel goes to the top. Otherwise the current position is passed
  // through ScrollToY again, since the new layout may have changed the range.
  if (maxVertical_ < paintPanel_->Height()) ScrollToY(0);
  else ScrollToY(vBar_->Position32());
  // Adds back the one that UpdateScrollBars took off, so the clamp sees the full content width.
  hBar_->SetPosition(ClampHorizontal(hBar_->Position(), hBar_->Max() + 1, paintPanel_->Width()));
}

// ---- The document's side

bool THTMLViewer::Showing() {
  if (!HandleAllocated()) return false;
  return IsWindowVisible(Handle()) != FALSE;
}

void THTMLViewer::RepaintPanel() {
  if (paintPanel_->HandleAllocated()) paintPanel_->Invalidate();
}

IControlFactory* THTMLViewer::ControlFactory() { return factory_.get(); }

std::unique_ptr<IEngineTimer> THTMLViewer::CreateTimer(std::function<void()> onTick) {
  return std::make_unique<ViewerTimer>(std::move(onTick));
}

void THTMLViewer::ScrollToObject(TFontObj& run) {
  if (linkActionDone_) return;
  int32_t y = run.YValue;
  // With the view at 1000 and a panel 400 high, a run at 1380 lies past 1370 and scrolls to 1180,
  // which puts it mid-panel. A run above the view goes to the top edge. The 64-bit sum cannot
  // overflow on very long pages.
  int32_t pos = vBar_->Position32(), h = paintPanel_->Height();
  if (y < pos) ScrollToY(y);
  else if (int64_t{y} > int64_t{pos} + h - 30) ScrollToY(y - h / 2);
  paintPanel_->Invalidate();
}

void THTMLViewer::FollowLink(TFontObj& run) {
  url_ = run.GetURL();
  target_ = run.UrlTarget().Target;
  // Posted so that the link is acted on after the caller has returned: following it may replace
  // the document that owns this run. The address and target are therefore stored first.
  PostMessageW(Handle(), kLinkActionMessage, 0, 0);
}

void THTMLViewer::ControlEnter(TFormControlObj& control) {
  int32_t y = control.YValue;
  int32_t pos = vBar_->Position32(), h = paintPanel_->Height();
  // A control already in view causes no scrolling. With the view at 1000 and a height of 400,
  // positions 1000 to 1380 stay put, while 900 scrolls to 700.
  if (y >= pos && int64_t{y} <= int64_t{pos} + h - 20) return;
  ScrollToY(y - h / 2);
  paintPanel_->Invalidate();
}

void THTMLViewer::ControlMouseMove(TFormControlObj& control, uint32_t shift, int32_t x, int32_t y) {
  titleAttr_ = control.Title;
  // The control's own title wins. Otherwise the point, given relative to the control, is moved
  // into page coordinates and the title is looked up there; the link and control found are not
  // used.
  if (titleAttr_.empty()) {
    std::unique_ptr<TUrlTarget> link;
    TFormControlObj* under = nullptr;
    IControlWindow* w = control.GetControl();
    int32_t left = w ? w->Left() : 0;
    doc_->GetURLAt(Measuring(), left + x, control.YValue + y, link, under, titleAttr_);
  }
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void THTMLViewer::BackgroundChanged() {
  paintPanel_->SetColor(static_cast<comp::TColor>(doc_->BackgroundColor | ScreenFacts().paletteFlag));
}

int64_t THTMLViewer::TickCount() { return ViewerSystem().TickCount(); }

// ---- Messages

void THTMLViewer::WndProc(comp::TMessage& m) {
  switch (m.Msg) {
    case WM_SIZE:
      // The base class goes first so that Resized reads the new size.
      comp::TWinControl::WndProc(m);
      Resized();
      return;
    // Asks a dialog to pass the arrow keys to the viewer instead of moving the focus with them.
    case WM_GETDLGCODE: m.Result = DLGC_WANTARROWS; return;
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED:
      if (ScreenFacts().usePalette) Invalidate();
      break;
    case kFormSubmitMessage:
      // Tested again because the owner may have removed the handler since the message was posted.
      if (OnFormSubmit)
        OnFormSubmit(this, pendingSubmit_.Action, pendingSubmit_.Target, pendingSubmit_.EncType, pendingSubmit_.Method,
                     pendingSubmit_.Results);
      m.Result = 0;
      return;
    case kScrollLoopMessage: RunScrollLoop(); return;
    case kLinkActionMessage: ActOnLink(); return;
    default: break;
  }
  comp::TWinControl::WndProc(m);
}

void THTMLViewer::DoEnter() {
  comp::TWinControl::DoEnter();
  // With the htFocused border the frame depends on the focus, so it is worked out again here and
  // in DoExit.
  UpdateScrollBars();
}

void THTMLViewer::DoExit() {
  comp::TWinControl::DoExit();
  UpdateScrollBars();
}

}  // namespace htmlengine
