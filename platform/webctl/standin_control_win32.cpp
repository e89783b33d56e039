// The stand-in control's windows: an outer window in the host's parent, a
// view inside it and the document window inside that, which paints, takes
// the focus, scrolls, turns mouse and keys into document events and opens
// dropped files. Posted messages carry every completion.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>

#include "base/clipboard_text.h"
#include "base/win_handles.h"
#include "boundary/guard.h"
#include "platform/webctl/com_support_internal.h"
#include "platform/webctl/standin_control.h"
#include "platform/webctl/text_tools.h"
#include "platform/webctl/url_tools.h"

namespace webctl {
namespace {

using standin::DomDocument;
using standin::EventInit;
using standin::PaintInput;
using standin::StandinEngine;

constexpr wchar_t kOuterClass[] = L"WebCtlStandIn";
constexpr wchar_t kViewClass[] = L"WebCtlStandInView";
constexpr wchar_t kDocumentClass[] = L"WebCtlStandInDocument";
// Private messages to the outer window. They are told apart by number alone, so a new one needs a
// value of its own.
constexpr UINT kRunPosted = WM_APP + 0x2A1;
constexpr UINT kUpdateDocument = WM_APP + 0x2A2;
constexpr UINT kShowSelection = WM_APP + 0x2A3;
// One scroll step in pixels, also the smallest page and the strip at the bottom that ShowSelection
// counts as out of view.
constexpr int kLine = 16;

// Finds the module that contains this function, whether program or library, so the window classes
// are registered under the right instance. The reference count is left alone, so there is nothing
// to release.
HINSTANCE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ThisModule), &module);
  return module;
}

// A code page for the character sets the stand-in does not decode itself.
UINT CodePageOf(std::string_view charset) {
  // Names are compared exactly, so the charset must arrive in lower case. The result 0 means that
  // no code page is known.
  struct Entry {
    const char* name;
    UINT page;
  };
  // clang-format off
  static const Entry kPages[] = {
      {"shift_jis", 932}, {"x-sjis", 932}, {"windows-31j", 932}, {"euc-jp", 20932}, {"iso-2022-jp", 50220},
      {"gb2312", 936}, {"gbk", 936}, {"big5", 950}, {"euc-kr", 949}, {"ks_c_5601-1987", 949},
      {"koi8-r", 20866}, {"koi8-u", 21866}, {"utf-7", 65000}, {"us-ascii", 20127},
  };
  // clang-format on
  for (const Entry& e : kPages)
    if (charset == e.name) return e.page;
  unsigned n = 0;
  // The copy into std::string supplies the terminator sscanf needs, which a string_view may lack.
  // "windows-1251" gives 1251.
  if (std::sscanf(std::string(charset).c_str(), "windows-%u", &n) == 1 && n >= 874 && n <= 1258) return n;
  // The parts of ISO 8859 sit in a row of code pages: "iso-8859-2" gives 28592.
  if (std::sscanf(std::string(charset).c_str(), "iso-8859-%u", &n) == 1 && n >= 1 && n <= 15) return 28590 + n;
  if (std::sscanf(std::string(charset).c_str(), "cp%u", &n) == 1 && n > 0 && n < 65536) return n;
  return 0;
}

// Joins the host's control interface to the engine. Host calls go to the engine, the engine calls
// back through EnginePlatform for windows, files and posting, and the window procedures turn
// messages into scrolling, painting and events.
class StandinControl : public Control, public standin::EnginePlatform {
 public:
  StandinControl(HWND parent, const RECT& bounds, ControlHost& host, std::unique_ptr<standin::Painter> painter)
      : host_(host),
        painter_(painter ? std::move(painter) : standin::MakeViewerPainter()),
        base_(new com::BaseAmbient) {
    engine_ = std::make_unique<StandinEngine>(*this, host_);
    RegisterClasses();
    const HINSTANCE module = ThisModule();
    // The this pointer travels as the creation parameter, and Of stores it with the window on
    // WM_NCCREATE. The inner two windows start at size zero.
    outer_ = CreateWindowExW(0, kOuterClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, bounds.left, bounds.top,
                             bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr, module, this);
    view_ = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, outer_, nullptr,
                            module, this);
    document_ = CreateWindowExW(0, kDocumentClass, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, 0, 0, 0, 0,
                                view_, nullptr, module, this);
    // The painter can be attached only once the document window exists. Fit then sizes the view,
    // whose WM_SIZE sizes the document window.
    painter_->Attach(document_);
    Fit();
  }

  ~StandinControl() override {
    // Engine and painter go first, and tasks still queued are dropped unrun. The window procedures
    // test both pointers, so messages sent while the windows are being destroyed no longer reach
    // them.
    engine_.reset();
    posted_.clear();
    // The painter's windows go before the control's, whose child they are.
    painter_.reset();
    // Null when the windows are already gone, for instance because the parent was destroyed first;
    // see WM_DESTROY in OuterProc.
    if (outer_) DestroyWindow(outer_);
    base_->Release();
  }

  // Control
  HWND Window() override { return outer_; }
  bool SetBounds(const RECT& b, bool repaint) override {
    // Only the outer window is moved; the view and the document window follow through WM_SIZE.
    return MoveWindow(outer_, b.left, b.top, b.right - b.left, b.bottom - b.top, repaint);
  }
  bool Navigate2(const Text& url, int32_t flags, const Text& targetFrame) override {
    return engine_->Navigate2(url, flags, targetFrame);
  }
  void Stop() override { engine_->Stop(); }
  bool GoBack() override { return engine_->GoBack(); }
  bool GoForward() override { return engine_->GoForward(); }
  uint32_t QueryStatusWB(int32_t command) override { return engine_->QueryStatusWB(command); }
  std::optional<Variant> ExecWB(int32_t command, int32_t option, const Variant& in) override {
    return engine_->ExecWB(command, option, in);
  }
  void SetRegisterAsDropTarget(bool on) override { dropTarget_ = on; }
  IDispatch* BaseAmbient() override { return base_; }
  Backend Kind() const override { return Backend::StandIn; }

  // BrowserObject: the control is its top browser object.
  int32_t ReadyState() override { return engine_->Top()->ReadyState(); }
  Text LocationUrl() override { return engine_->Top()->LocationUrl(); }
  DocumentPtr GetDocument() override { return engine_->Top()->GetDocument(); }
  bool IsTop() override { return true; }

  StandinEngine& Engine() { return *engine_; }

  // EnginePlatform
  void Post(std::function<void()> task) override {
    // The task runs later, from the message loop and in the order of posting, not inside this
    // call.
    posted_.push_back(std::move(task));
    // Each queued task has one message. If posting fails the task is taken out again, so that a
    // later message does not run it in place of its own.
    if (!PostMessageW(outer_, kRunPosted, 0, 0)) posted_.pop_back();
  }

  std::optional<std::string> ReadResource(const Text& module, const Text& name) override {
    // Only from a module the process has loaded already.
    const HMODULE m = GetModuleHandleW(com::Wide(module).c_str());
    if (!m) return std::nullopt;
    const HRSRC res = FindResourceW(m, com::Wide(name).c_str(), MAKEINTRESOURCEW(23));
    if (!res) return std::nullopt;
    const HGLOBAL data = LoadResource(m, res);
    const void* bytes = data ? LockResource(data) : nullptr;
    if (!bytes) return std::nullopt;
    // Resource memory belongs to its module, so the bytes are copied out and nothing is freed.
    return std::string(static_cast<const char*>(bytes), SizeofResource(m, res));
  }

  std::optional<std::string> ReadLocalFile(const Text& path) override {
    // Sharing for writing lets a file be read while another program has it open for writing.
    KernelHandle file(CreateFileW(com::Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return std::nullopt;
    LARGE_INTEGER size{};
    // The limit is 64 MiB, which also keeps the size within the DWORD that ReadFile takes.
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart > (64 << 20)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() && (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr)))
      return std::nullopt;
    // A file that became shorter since its size was asked gives the bytes really read. An empty
    // file gives an empty string, not nullopt.
    bytes.resize(read);
    return bytes;
  }

  std::optional<int32_t> AskDownloadControl() override { return com::AskDownloadControl(host_.AmbientDispatch()); }

  void SetClipboard(const Text& text) override {
    // CF_UNICODETEXT needs the terminating zero, hence one character more: "abc" takes 8 bytes.
    put_clipboard(outer_, CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(char16_t));
  }

  bool WriteFile(const Text& path, const std::string& bytes) override {
    KernelHandle file(
        CreateFileW(com::Wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    // A short write counts as a failure too. CREATE_ALWAYS has emptied an existing file by then,
    // so its old content is not there to fall back on.
    return file && ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size();
  }

  // Changes come in runs while the host prepares a document: the layout
  // is made again once, from one posted message after the run (or sooner,
  // when the window paints, scrolls or is asked for an element).
  void Changed() override {
    // While a layout is already due, further changes add nothing, so a run of them costs one
    // posted message.
    if (!document_ || layoutDirty_) return;
    layoutDirty_ = true;
    // No erase is asked for, because Paint fills the background itself.
    InvalidateRect(document_, nullptr, FALSE);
    PostMessageW(outer_, kUpdateDocument, 0, 0);
  }

  // A run of selections (a search replacing every match) is shown once,
  // from a posted message, after the layout it may need.
  void SelectionChanged() override {
    if (!document_ || selectionPosted_) return;
    // The flag takes the result of posting: after a failure it stays clear and the next change
    // tries again.
    selectionPosted_ = PostMessageW(outer_, kShowSelection, 0, 0);
  }

  ElementPtr ElementAt(DomDocument& doc, Point p) override {
    // The painter lays out the top document only, so a point in another document finds nothing
    // here.
    if (!document_ || &doc != engine_->Top()->doc_.get()) return nullptr;
    // The hit test depends on the current layout and scroll position, so pending changes are laid
    // out first.
    EnsureLayout();
    WindowDC dc(document_);
    RECT client{};
    GetClientRect(document_, &client);
    return painter_->ElementAt(dc, client, POINT{p.x, p.y}, scrollY_, Input());
  }

  std::optional<std::u16string> Decode(std::string_view bytes, std::string_view charset) override {
    const UINT page = CodePageOf(charset);
    // Page 0 must not go on to MultiByteToWideChar, which takes it as the system's ANSI code page
    // and would decode in the wrong character set.
    if (!page || bytes.empty()) return std::nullopt;
    // The first call counts the characters and the second fills the buffer. The flags stay 0
    // because some of the pages listed, such as 50220 and 65000, accept nothing else.
    const int n = MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) return std::nullopt;
    std::u16string out(n, u'\0');
    MultiByteToWideChar(page, 0, bytes.data(), static_cast<int>(bytes.size()), reinterpret_cast<wchar_t*>(out.data()),
                        n);
    return out;
  }

 private:
  static void RegisterClasses() {
    // The static makes registration happen once per process, however many controls are made. The
    // classes have no background brush, so the system does not erase their windows.
    static const bool done = [] {
      const HINSTANCE module = ThisModule();
      auto add = [&](const wchar_t* name, WNDPROC proc, HBRUSH background) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = proc;
        wc.hInstance = module;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = background;
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
      };
      add(kOuterClass, &OuterProc, nullptr);
      add(kViewClass, &ViewProc, nullptr);
      add(kDocumentClass, &DocumentProc, nullptr);
      return true;
    }();
    (void)done;
  }

  // Finds the control behind a window. The result is null for messages before WM_NCCREATE and, for
  // the outer window, after WM_DESTROY, so callers have to test it.
  static StandinControl* Of(HWND window, UINT message, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      auto* self = static_cast<StandinControl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
      return self;
    }
    return reinterpret_cast<StandinControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }

  static LRESULT CALLBACK OuterProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return boundary::Guard("webctl outer window", LRESULT{0}, [&]() -> LRESULT {
      StandinControl* self = Of(window, message, lParam);
      if (self && message == kRunPosted) {
        // One message runs one task, which leaves the loop free to handle other messages in
        // between. Nothing here uses self after the task.
        self->RunOnePosted();
        return 0;
      }
      if (self && message == kUpdateDocument) {
        // The message may have been posted before painting or scrolling already made the layout;
        // EnsureLayout then returns at once.
        if (self->painter_ && self->engine_) self->EnsureLayout();
        return 0;
      }
      if (self && message == kShowSelection) {
        // Cleared before showing, so that a selection change made meanwhile posts a message of its
        // own.
        self->selectionPosted_ = false;
        if (self->painter_ && self->engine_ && self->document_) self->ShowSelection();
        return 0;
      }
      if (self && message == WM_SIZE && self->view_) {
        MoveWindow(self->view_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
      }
      if (self && message == WM_DESTROY) {
        // A parent gets WM_DESTROY before its children go, so the three handles are cleared
        // together. The destructor then does not destroy the window again, and Changed,
        // SelectionChanged and ElementAt return early on the null document_.
        self->outer_ = self->view_ = self->document_ = nullptr;
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      }
      return DefWindowProcW(window, message, wParam, lParam);
    });
  }

  static LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return boundary::Guard("webctl view window", LRESULT{0}, [&]() -> LRESULT {
      StandinControl* self = Of(window, message, lParam);
      if (self && message == WM_SIZE && self->document_) {
        MoveWindow(self->document_, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    });
  }

  static LRESULT CALLBACK DocumentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return boundary::Guard("webctl document window", LRESULT{0}, [&]() -> LRESULT {
      StandinControl* self = Of(window, message, lParam);
      // Covers the time before the pointer is stored and after engine or painter has gone;
      // DocumentMessage may therefore use both without testing.
      if (!self || !self->engine_ || !self->painter_ || message == WM_NCCREATE)
        return DefWindowProcW(window, message, wParam, lParam);
      return self->DocumentMessage(window, message, wParam, lParam);
    });
  }

  void RunOnePosted() {
    if (posted_.empty()) return;
    // The task leaves the queue before it runs, so it may post further tasks itself.
    auto task = std::move(posted_.front());
    posted_.pop_front();
    task();
  }

  void Fit() {
    RECT r{};
    GetClientRect(outer_, &r);
    MoveWindow(view_, 0, 0, r.right, r.bottom, TRUE);
  }

  // Made afresh for each painter call, so zoom, text size and document are the current ones. The
  // document is a plain pointer that may be null and is not kept alive by the input.
  PaintInput Input() {
    PaintInput in;
    in.document = engine_->Top()->doc_.get();
    in.textSize = engine_->TextSize();
    in.zoomPercent = engine_->ZoomPercent();
    // Pictures show only when the document's download-control bits include kDlImages.
    in.images = in.document && (in.document->downloadControl_ & dlctl::kDlImages);
    in.readPicture = [this](const Text& url) { return ReadPicture(url); };
    return in;
  }

  // A picture only from a local drive file or a loaded module's resource;
  // anything else is refused and logged, never fetched.
  std::optional<std::string> ReadPicture(const Text& url) {
    if (standin::SchemeOf(url) == u"res") {
      const auto res = standin::ParseResUrl(url);
      if (res && !res->module.empty()) return ReadResource(res->module, res->name);
    } else if (!standin::IsRemoteFileForm(url)) {
      if (const auto path = standin::LocalPathOf(url)) return ReadLocalFile(*path);
    }
    // Reached when the address has no usable form: a res address without a module, a remote file
    // form, or no local path. A well-formed address whose file or resource cannot be read returns
    // nullopt above, without this log entry.
    engine_->Effect("picture refused " + standin::ToUtf8(url));
    return std::nullopt;
  }

  int Page() const {
    RECT r{};
    GetClientRect(document_, &r);
    // One line less than the window's height, so that a line of the old page stays in view: a
    // height of 300 scrolls by 284.
    return std::max<int>(kLine, r.bottom - r.top - kLine);
  }

  void UpdateScrollRange() {
    RECT r{};
    GetClientRect(document_, &r);
    WindowDC dc(document_);
    // Measured at the present client width, since wrapping and so the height depend on it.
    contentHeight_ = painter_->ContentHeight(dc, r.right - r.left, Input());
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The range's end is inclusive. With 1000 pixels of content in a window 300 high, nMax is 999
    // and the last position is 999 - 300 + 1 = 700, the same limit as the clamp below.
    si.nMax = std::max(0, contentHeight_ - 1);
    si.nPage = static_cast<UINT>(r.bottom - r.top);
    // Content that became shorter pulls the position back, so the view does not stay beyond its
    // end.
    scrollY_ = std::clamp(scrollY_, 0, std::max(0, contentHeight_ - static_cast<int>(r.bottom - r.top)));
    si.nPos = scrollY_;
    // This can show or hide the scroll bar, which changes the client width and brings a WM_SIZE
    // that measures again.
    SetScrollInfo(document_, SB_VERT, &si, TRUE);
  }

  void EnsureLayout() {
    if (!layoutDirty_) return;
    // Cleared before the painter updates, so a change reported during the update marks the layout
    // as due again.
    layoutDirty_ = false;
    painter_->Update(Input());
    UpdateScrollRange();
  }

  // The selection painted, and scrolled into view when it starts outside.
  void ShowSelection() {
    EnsureLayout();
    // Repaints even when no scrolling follows, since the selection may have changed within the
    // visible part.
    InvalidateRect(document_, nullptr, FALSE);
    const std::optional<int> top = painter_->SelectionTop(Input());
    if (!top) return;
    RECT r{};
    GetClientRect(document_, &r);
    const int height = r.bottom - r.top;
    // A start in the last 16 pixels counts as outside. The selection is then placed a third of the
    // way down: with a height of 300, a top at 1000 scrolls to 900.
    if (*top < scrollY_ || *top >= scrollY_ + height - kLine) ScrollTo(*top - height / 3);
  }

  void ScrollTo(int y) {
    // contentHeight_ is out of date while a layout is due, and the clamp below relies on it.
    // Callers may pass positions beyond either end.
    EnsureLayout();
    RECT r{};
    GetClientRect(document_, &r);
    const int top = std::clamp(y, 0, std::max(0, contentHeight_ - static_cast<int>(r.bottom - r.top)));
    // Stops here when the position stays the same, which saves a repaint at either end of the
    // content.
    if (top == scrollY_) return;
    scrollY_ = top;
    SetScrollPos(document_, SB_VERT, scrollY_, TRUE);
    InvalidateRect(document_, nullptr, FALSE);
  }

  // Fills an event from the keyboard and cursor as they are now; a negative GetKeyState means the
  // key is down. Mouse and the context-menu case replace the screen point with the one from their
  // message.
  EventInit Init(const char16_t* type, int32_t button, int32_t key = 0) {
    EventInit e;
    e.type = type;
    e.button = button;
    e.shift = GetKeyState(VK_SHIFT) < 0;
    e.ctrl = GetKeyState(VK_CONTROL) < 0;
    e.alt = GetKeyState(VK_MENU) < 0;
    e.keyCode = key;
    POINT p{};
    GetCursorPos(&p);
    e.screen = {p.x, p.y};
    return e;
  }

  // Raises a mouse event on the element at a client point of the window.
  void Mouse(const char16_t* type, int32_t button, LPARAM lParam, WPARAM keys) {
    DocumentPtr doc = engine_->Top()->GetDocument();
    if (!doc) return;
    // The casts through short keep the sign: a point left of the window arrives as 65535 and must
    // read as -1.
    const Point p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ElementPtr target = doc->ElementFromPoint(p);
    if (!target) return;
    EventInit e = Init(type, button);
    // The modifiers come from the message, so they match the moment of the mouse action.
    e.shift = keys & MK_SHIFT;
    e.ctrl = keys & MK_CONTROL;
    POINT screen{p.x, p.y};
    ClientToScreen(document_, &screen);
    e.screen = {screen.x, screen.y};
    // The text is compared, not the pointer. A move raises no mousemove event: it gives mouseout
    // and mouseover when the element changes, and nothing otherwise.
    if (type == std::u16string_view(u"mousemove")) {
      // Entering another element is a mouse-out of the old one and a
      // mouse-over of the new one.
      if (target == hovered_) return;
      if (hovered_) engine_->Raise(hovered_, Init(u"mouseout", 0));
      hovered_ = target;
      engine_->Raise(target, Init(u"mouseover", 0));
      return;
    }
    engine_->Raise(target, e);
  }

  // Keys go to the active element and are dropped when there is none. For keypress the code is the
  // character from WM_CHAR; for keydown and keyup it is the virtual key.
  void Key(const char16_t* type, WPARAM key) {
    DocumentPtr doc = engine_->Top()->GetDocument();
    if (ElementPtr target = doc ? doc->ActiveElement() : nullptr)
      engine_->Raise(target, Init(type, 0, static_cast<int32_t>(key)));
  }

  LRESULT DocumentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
      case WM_PAINT: {
        // Done before BeginPaint, because a new layout may change the scroll position and the
        // client size used below.
        EnsureLayout();
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT client{};
        GetClientRect(window, &client);
        painter_->Paint(dc, client, scrollY_, Input());
        EndPaint(window, &ps);
        return 0;
      }
      // Reports the background as erased; Paint fills the whole client area, and erasing first
      // would flicker.
      case WM_ERASEBKGND: return 1;
      case WM_SIZE: {
        RECT client{};
        GetClientRect(window, &client);
        painter_->Resized(client);
        UpdateScrollRange();
        return 0;
      }
      // Keeps a dialog around the control from taking the arrows, Tab and Enter for its own
      // navigation.
      case WM_GETDLGCODE: return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
      case WM_VSCROLL: {
        switch (LOWORD(wParam)) {
          case SB_LINEUP: ScrollTo(scrollY_ - kLine); break;
          case SB_LINEDOWN: ScrollTo(scrollY_ + kLine); break;
          case SB_PAGEUP: ScrollTo(scrollY_ - Page()); break;
          case SB_PAGEDOWN: ScrollTo(scrollY_ + Page()); break;
          case SB_TOP: ScrollTo(0); break;
          case SB_BOTTOM: ScrollTo(contentHeight_); break;
          case SB_THUMBTRACK:
          case SB_THUMBPOSITION: {
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_TRACKPOS;
            // The position in wParam has only 16 bits, so tall content needs the full track
            // position from GetScrollInfo.
            GetScrollInfo(window, SB_VERT, &si);
            ScrollTo(si.nTrackPos);
            break;
          }
        }
        return 0;
      }
      // One notch of 120 moves 48 pixels, and turning the wheel away from the user moves towards
      // the top. Multiplying first keeps finer wheels exact: a delta of 40 moves 16.
      case WM_MOUSEWHEEL: ScrollTo(scrollY_ - 3 * kLine * GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA); return 0;
      case WM_KEYDOWN:
        // These keys scroll the window first, and the keydown event is raised for them as well.
        switch (wParam) {
          case VK_NEXT: ScrollTo(scrollY_ + Page()); break;
          case VK_PRIOR: ScrollTo(scrollY_ - Page()); break;
          case VK_DOWN: ScrollTo(scrollY_ + kLine); break;
          case VK_UP: ScrollTo(scrollY_ - kLine); break;
          case VK_HOME: ScrollTo(0); break;
          case VK_END: ScrollTo(contentHeight_); break;
        }
        Key(u"keydown", wParam);
        return 0;
      case WM_CHAR: Key(u"keypress", wParam); return 0;
      case WM_KEYUP: Key(u"keyup", wParam); return 0;
      case WM_LBUTTONDOWN:
        // The focus comes first, so that the keys that follow reach this window.
        SetFocus(window);
        Mouse(u"mousedown", 1, lParam, wParam);
        return 0;
      case WM_LBUTTONUP:
        // Both events look up the element afresh, so a handler of mouseup that changes the
        // document can change what the click lands on.
        Mouse(u"mouseup", 1, lParam, wParam);
        Mouse(u"click", 1, lParam, wParam);
        return 0;
      case WM_RBUTTONDOWN: Mouse(u"mousedown", 2, lParam, wParam); return 0;
      case WM_RBUTTONUP:
        Mouse(u"mouseup", 2, lParam, wParam);
        return DefWindowProcW(window, message, wParam, lParam);  // which sends WM_CONTEXTMENU
      case WM_MBUTTONDOWN: Mouse(u"mousedown", 4, lParam, wParam); return 0;
      case WM_MBUTTONUP: Mouse(u"mouseup", 4, lParam, wParam); return 0;
      case WM_MOUSEMOVE: Mouse(u"mousemove", 0, lParam, wParam); return 0;
      case WM_CONTEXTMENU: {
        DocumentPtr doc = engine_->Top()->GetDocument();
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        POINT client = p;
        // This message carries screen coordinates, unlike the button messages, while
        // ElementFromPoint takes client ones.
        ScreenToClient(window, &client);
        ElementPtr target = doc ? doc->ElementFromPoint({client.x, client.y}) : nullptr;
        if (target) {
          EventInit e = Init(u"contextmenu", 2);
          e.screen = {p.x, p.y};
          engine_->Raise(target, e);
        }
        return 0;
      }
      case WM_DROPFILES: {
        const HDROP drop = reinterpret_cast<HDROP>(wParam);
        wchar_t path[MAX_PATH] = {};
        // Only the first dropped file is opened, in the top window. DragFinish must follow in
        // either case, as it frees the memory of the drop.
        if (DragQueryFileW(drop, 0, path, MAX_PATH)) engine_->Navigate2(Text(path, path + wcslen(path)), 0, u"");
        DragFinish(drop);
        return 0;
      }
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  ControlHost& host_;
  std::unique_ptr<standin::Painter> painter_;
  com::BaseAmbient* base_;
  std::unique_ptr<StandinEngine> engine_;
  // Tasks in order of posting, one for each kRunPosted message under way.
  std::deque<std::function<void()>> posted_;
  HWND outer_ = nullptr;
  HWND view_ = nullptr;
  HWND document_ = nullptr;
  // The element last given a mouseover, null at first. The shared pointer keeps it alive for its
  // mouseout even when it has left the document.
  ElementPtr hovered_;
  // Top of the view in content pixels, kept between 0 and the content height less the window's
  // height.
  int scrollY_ = 0;
  // Height from the last measurement, out of date while layoutDirty_ is set.
  int contentHeight_ = 0;
  bool dropTarget_ = false;
  // Set by Changed and cleared by EnsureLayout; code that needs positions calls the latter first.
  bool layoutDirty_ = false;
  bool selectionPosted_ = false;
};

}  // namespace

std::unique_ptr<Control> CreateStandinControl(HWND parent, const RECT& bounds, ControlHost& host,
                                              std::unique_ptr<standin::Painter> painter) {
  if (!parent || !IsWindow(parent)) return nullptr;
  auto control = std::make_unique<StandinControl>(parent, bounds, host, std::move(painter));
  // When the outer window could not be made, the half-built control is destroyed here and the
  // caller gets null.
  if (!control->Window()) return nullptr;
  return control;
}

standin::StandinEngine* EngineOf(Control& control) {
  // The engine returned belongs to the control, so the pointer must not outlive it.
  auto* standin = dynamic_cast<StandinControl*>(&control);
  return standin ? &standin->Engine() : nullptr;
}

}  // namespace webctl
