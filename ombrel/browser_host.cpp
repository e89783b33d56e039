/*
 * Holds one embedded browser control and joins it to its inner window, the application's message
 * loop and the rules on which addresses may be shown. The constructor sets the flags, creates the
 * control and installs the message hook; Initialize then loads a blank page and takes over the
 * innermost child window. After that, PreTranslateMessage sees queued messages for that window
 * before they are dispatched, and WndProc sees those that arrive there. A navigation runs from
 * NavigateTo through BeforeNavigate2 to NavigateComplete2, which puts a page of the module in
 * place of a blocked address. The destructor undoes the hooks while the control is still alive.
 */
#include "ombrel/browser_host.h"

#include <shellapi.h>

#include "boundary/guard.h"
#include "ombrel/dom_text.h"
#include "ombrel/file_address.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/registry_texts.h"
#include "ombrel/services/url_routines.h"
#include "platform/components/application.h"
#include "platform/components/colors.h"

namespace OmbrelHost {

namespace {

// The component layer's private notification number on the browser's
// inner window: wParam 0 and lParam 403 or 404 show an error page.
constexpr UINT kErrorPageMessage = 0xBC4E;
// Name of the window property that leads BrowserProc, a static function, back to its host.
const wchar_t kHostProperty[] = L"OmbrelBrowserHost";

Text OwnModuleFileName() {
  // The address of this very function finds the module that holds the code, a DLL as well as the
  // program. The reference count is left as it is, so there is nothing to free.
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<const wchar_t*>(&OwnModuleFileName), &module);
  wchar_t path[MAX_PATH + 1];
  DWORD length = GetModuleFileNameW(module, path, MAX_PATH + 1);
  // A path that does not fit comes back cut, with the full buffer size of MAX_PATH + 1 as its
  // length; it is refused and not used in part.
  if (length == 0 || length > MAX_PATH) return {};
  Text full(path, path + length);
  size_t slash = full.find_last_of(u"\\/");
  return slash == Text::npos ? full : full.substr(slash + 1);
}

// The keyboard and mouse ranges; they match the gaps in kRanges of PumpPendingMessages and must be
// changed together with them.
bool IsInputMessage(UINT message) {
  return (message >= 0x100 && message <= 0x109) || (message >= 0x200 && message <= 0x20E);
}

}  // namespace

Text ErrorPageRootOf(const Text& navigation_failure) {
  Text host;
  size_t marker = navigation_failure.find(u"://");
  if (marker != Text::npos) {
    size_t start = marker + 3;
    size_t end = navigation_failure.find_first_of(u"/\\", start);
    host = navigation_failure.substr(start, end == Text::npos ? Text::npos : end - start);
  }
  return u"res://" + host + u"/";
}

int BrowserVersionOf(const Text& version) {
  // The first character alone counts: "8.0.6001" gives 8, and an empty text or one starting with a
  // letter gives 0.
  return !version.empty() && version[0] >= u'0' && version[0] <= u'9' ? version[0] - u'0' : 0;
}

const TModulePages& ModulePages() {
  // Built at the first call and kept for the life of the process, so later changes in the registry
  // are not seen.
  static const TModulePages pages = [] {
    TModulePages p;
    const Text key = u"Software\\Microsoft\\Internet Explorer";
    p.BrowserVersion = BrowserVersionOf(StrTools::RegReadStr(HKEY_LOCAL_MACHINE, key, u"Version"));
    p.ErrorPageRoot =
        ErrorPageRootOf(StrTools::RegReadStr(HKEY_LOCAL_MACHINE, key + u"\\AboutURLs", u"NavigationFailure"));
    p.ModulePageRoot = u"res://" + OwnModuleFileName() + u"/";
    return p;
  }();
  return pages;
}

TBrowserHost::TBrowserHost(HWND parent, const RECT& bounds, webctl::Backend backend, THostSeams seams)
    : seams_(std::move(seams)) {
  // A negative version in the seams means that the installed one is taken.
  BrowserVersion = seams_.BrowserVersion >= 0 ? seams_.BrowserVersion : ModulePages().BrowserVersion;
  Zoom = 100;
  parent_ = parent;
  // The function reads control_ at each call, so this object can be made before the control and
  // gives null until there is one.
  ambient_ =
      new TAmbientDispatch(flags_, [this]() -> IDispatch* { return control_ ? control_->BaseAmbient() : nullptr; });
  // The flags first: the control asks for them at its first navigation.
  AllowHistory = true;
  flags_ = CreatedHostFlags();
  // Without a parent window there is no control, and the methods have to cope with a null
  // control_.
  if (parent) control_ = webctl::CreateControl(parent, bounds, *this, backend);
  if (control_) {
    control_->SetRegisterAsDropTarget(false);
    control_->SetBounds(bounds, true);
  }
  SetBodyColor(static_cast<int32_t>(comp::clWindow));
  SetBodyFont(u"SANS-SERIF", int32_t{10});
  download_list_ = std::make_unique<ReadWebData::TDownloadList>();
  download_list_->NoCache = true;
  download_list_->NoCookies = true;
  download_list_->NoRedirect = true;
  download_list_->ReturnFiles = true;
  download_list_->SetSorted(true);
  sink_ = std::make_shared<TDocEventHandler>();
  BindDocumentEvents();
  // A stack, not one slot: a dialog's or another viewer's filter below
  // this one runs again once this host is gone.
  comp::Application().PushMessageHook(this, [this](MSG& msg, bool& handled) {
    boundary::GuardVoid("TBrowserHost::PreTranslateMessage", [&] { PreTranslateMessage(msg, handled); });
  });
}

TBrowserHost::~TBrowserHost() {
  // First of all, since the hook's function holds this pointer and must not run during the
  // teardown.
  comp::Application().RemoveMessageHook(this);
  if (download_list_) download_list_->CancelDownload();
  if (control_) control_->Stop();
  // Walks the documents through control_, so it has to come before the control is released.
  UnhookDocuments();
  if (browser_handle_ && browser_proc_) {
    // The window gets its own procedure back while it still exists; otherwise later messages would
    // reach a host that is gone.
    SetWindowLongPtrW(browser_handle_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(browser_proc_));
    RemovePropW(browser_handle_, kHostProperty);
  }
  download_list_.reset();
  control_.reset();
  ambient_->Release();
  sink_.reset();
}

void TBrowserHost::UnhookDocuments() {
  if (!control_) return;
  ForEachDocument(nullptr, [](const webctl::DocumentPtr& doc) {
    auto forms = doc->ElementsByTagName(u"FORM");
    for (int32_t i = 0; forms && i < forms->Length(); ++i)
      if (auto form = forms->Item(i)) form->SetOnSubmit(nullptr);
    auto connections = doc->Connections();
    if (!connections.empty()) doc->Unadvise(connections.front());
    return true;
  });
}

// Gives false when there is no control or when no child window turned up; in the second case the
// blank page is loaded but nothing is hooked.
bool TBrowserHost::Initialize(bool drop_target) {
  if (!control_) return false;
  NavigateTo(ModulePages().BlankPageUrl());
  // NavigateTo has just set this, and WndProc drops mouse moves as long as it is set.
  new_url_ = false;
  SetWindowPos(control_->Window(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  // Lets the blank page load before the child windows are looked for.
  PumpPendingMessages();
  HWND window = control_->Window();
  // Goes down through the first child at each level and ends at the window that has none.
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(window, GW_CHILD)) window = child;
  if (!window || window == control_->Window()) return false;
  SetBrowserHandle(window);
  if (drop_target) DragAcceptFiles(window, TRUE);
  return true;
}

void TBrowserHost::SetBrowserHandle(HWND window) {
  // Hooking the same window twice would store BrowserProc as its own predecessor, and WndProc
  // would then call itself without end.
  if (window == browser_handle_) return;
  browser_handle_ = window;
  // Set before the procedure is exchanged, so the first message to BrowserProc already finds its
  // host.
  SetPropW(window, kHostProperty, this);
  browser_proc_ =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BrowserProc)));
}

LRESULT CALLBACK TBrowserHost::BrowserProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* host = static_cast<TBrowserHost*>(GetPropW(window, kHostProperty));
  if (!host) return DefWindowProcW(window, message, wparam, lparam);
  return boundary::Guard("TBrowserHost::WndProc", LRESULT{0}, [&] { return host->WndProc(message, wparam, lparam); });
}

LRESULT TBrowserHost::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Ctrl+Left and Ctrl+Right walk the history. The key is used up even when there is no step to
  // make, so the page does not get it.
  if (message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 && (wparam == VK_LEFT || wparam == VK_RIGHT)) {
    if (wparam == VK_LEFT) GoBack(u"");
    else GoForward(u"");
    return 0;
  }
  if (message == WM_MOUSEMOVE && new_url_) return 0;
  // Sent by PostErrorPage. With another wParam the message goes on to the window's former
  // procedure.
  if (message == kErrorPageMessage && wparam == 0) {
    ShowErrorPage(static_cast<int>(lparam));
    return 0;
  }
  return CallWindowProcW(browser_proc_, browser_handle_, message, wparam, lparam);
}

void TBrowserHost::PreTranslateMessage(MSG& msg, bool& handled) {
  // The hook is called for the application's messages; those for other windows are left unhandled.
  if (!browser_handle_ || msg.hwnd != browser_handle_) return;
  if (msg.message == WM_KEYDOWN && (msg.wParam == 'F' || msg.wParam == 'G')) {
    bool ctrl = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    bool alt = (msg.lParam & (1 << 29)) != 0;
    // KeyPressPath decides whether the key is used up. With Shift or Alt held, handled is not
    // touched.
    if (ctrl && !shift && !alt) handled = KeyPressPath(static_cast<int32_t>(msg.wParam), shift::kCtrl);
    return;
  }
  // An exact comparison: with Shift or a mouse button held besides Ctrl, the wheel is left to the
  // page.
  if (msg.message == WM_MOUSEWHEEL && LOWORD(msg.wParam) == MK_CONTROL) {
    if (static_cast<short>(HIWORD(msg.wParam)) < 0) ZoomIn();
    else ZoomOut();
    handled = true;
  }
}

void TBrowserHost::PumpPendingMessages() {
  if (!control_) return;
  // Ranges around the input messages: other windows' input stays queued
  // (dispatching it could close this viewer inside its own completion).
  static const UINT kRanges[][2] = {{0, 0xFF}, {0x10A, 0x1FF}, {0x20F, 0xFFFFFFFF}};
  // Ends when the page is complete or no suitable message is waiting, so it does not block and the
  // page may still be loading on return.
  while (control_->ReadyState() < 4) {
    MSG msg;
    if (browser_handle_) {
      // Input for the browser window itself is taken out and thrown away, so keys and clicks made
      // during loading do not reach the new page.
      while (PeekMessageW(&msg, browser_handle_, 0x100, 0x109, PM_REMOVE)) {
      }
      while (PeekMessageW(&msg, browser_handle_, 0x200, 0x20E, PM_REMOVE)) {
      }
    }
    bool got = false;
    // Takes one message per round, so the ready state is looked at again after each dispatch.
    for (const auto& range : kRanges)
      if (PeekMessageW(&msg, nullptr, range[0], range[1], PM_REMOVE)) {
        got = true;
        break;
      }
    if (!got) return;
    if (msg.message == WM_QUIT) {
      // The quit message was taken from the queue here, so it is posted again for the
      // application's own loop to find.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (IsInputMessage(msg.message)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void TBrowserHost::PostErrorPage(int code) {
  // Posted and not opened at once, so FileDownload can return its cancel before the next address
  // is opened.
  if (browser_handle_) PostMessageW(browser_handle_, kErrorPageMessage, 0, code);
}

void TBrowserHost::ShowErrorPage(int code) {
  // Codes other than 403 and 404 do nothing.
  if (code == 403) OpenUrl(ModulePages().ForbiddenPageUrl());
  if (code == 404) OpenUrl(ModulePages().NotFoundPageUrl());
}

void TBrowserHost::ActivateBrowser() {
  if (browser_handle_ && IsWindowVisible(browser_handle_)) SetFocus(browser_handle_);
}

void TBrowserHost::LoadFile(const Text& file_name) {
  OpenUrl(ModulePages().BlankPageUrl());
  // The blank page's own completion is overtaken by the next navigation:
  // the configured zoom comes back here.
  SetZoomValue(Zoom);
  NavigateTo(file_name);
}

void TBrowserHost::OpenUrl(const Text& url) {
  // Sets the address on the present document, so the flags and resets of NavigateTo do not apply,
  // and without a document nothing happens.
  if (auto doc = GetDocument()) doc->SetUrl(url);
}

void TBrowserHost::NavigateTo(const Text& url) {
  // The marks of the previous page are cleared even when there is no control to navigate.
  new_url_ = true;
  redirection_url_.clear();
  contains_frames_ = contains_scripts_ = embedded_frames_ = false;
  if (!control_) return;
  int32_t flags = webctl::nav::kNewWindowsManaged | webctl::nav::kUntrustedForDownload;
  if (!AllowHistory) flags |= webctl::nav::kNoHistory;
  if (!enable_cache_) flags |= webctl::nav::kNoWriteToCache;
  control_->Navigate2(url, flags, u"");
}

void TBrowserHost::ResizeBrowser(const RECT& bounds) {
  if (control_) control_->SetBounds(bounds, false);
}

// The setting is kept twice, as a field and in flags_. The namespace in front picks the free
// function; without it the name would mean this member.
void TBrowserHost::SetEnableCache(bool v) { enable_cache_ = v, OmbrelHost::SetEnableCache(flags_, v); }
void TBrowserHost::SetEnableFrames(bool v) { enable_frames_ = v, OmbrelHost::SetEnableFrames(flags_, v); }
void TBrowserHost::SetEnableMediaAccess(bool v) { enable_media_ = v, OmbrelHost::SetEnableMediaAccess(flags_, v); }
void TBrowserHost::SetEnableScriptContent(bool v) {
  enable_scripts_ = v, OmbrelHost::SetEnableScriptContent(flags_, v);
}

Text TBrowserHost::DefFontStyle() const {
  // The "%s" stays in the result as a place for further styles. With the constructor's values
  // above version 6 it reads font-family:SANS-SERIF; font-size:10pt; %s.
  return u"style=\"font-family:" + body_font_face_ + u"; font-size:" + body_font_size_ + u"; %s\"";
}

bool TBrowserHost::LocalFileExists(const Text& path) {
  // Never a probe of a share: only local-drive paths reach the system.
  if (ClassifyFileAddress(path) != TFileAddress::LocalFile) return false;
  // The seam comes after the address test, so a replacement too is asked about local paths alone.
  if (seams_.FileExists) return seams_.FileExists(path);
  DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool TBrowserHost::IsFileAddress(const Text& url) {
  if (ClassifyFileAddress(url) != TFileAddress::LocalFile) return false;
  // An address of scheme 5 is accepted without a look at the disk; other text must name an
  // existing file.
  return ReadWebData::UrlScheme(url) == 5 || LocalFileExists(url);
}

void TBrowserHost::Beep() {
  if (seams_.Beep) seams_.Beep();
  else MessageBeep(MB_ICONERROR);
}

void TBrowserHost::BeforeNavigate2(const webctl::BrowserPtr&, const Text& url, int32_t, const Text&, bool&) {
  // Remembered for FileDownload, which may come before the navigation completes. A remote address
  // leaves it empty, and then no download is refused there.
  download_file_ = IsRemoteFileAddress(url) ? Text() : ReadWebData::UrlToLocalPath(url);
}

void TBrowserHost::NavigateComplete2(const webctl::BrowserPtr& sender, const Text& url) {
  download_file_.clear();
  const int scheme = ReadWebData::UrlScheme(url);
  if (scheme == 11 || !sender) return;
  const TFileAddress kind = ClassifyFileAddress(url);
  Text replacement;
  // The order matters. A remote file gets the warn page before any look at the disk. Next, an
  // address that is neither scheme 5 nor an existing local file gets it for schemes 1 to 10 and
  // passes otherwise. A missing file of scheme 5 gives the not-found page, and what is left is
  // shown in a frame only when frames are enabled.
  if (FilesOnly) {
    if (kind == TFileAddress::RemoteFile) {
      replacement = ModulePages().WarnPageUrl();
    } else if (scheme != 5 && !(kind == TFileAddress::LocalFile && LocalFileExists(url))) {
      if (scheme >= 1 && scheme <= 10) replacement = ModulePages().WarnPageUrl();
    } else if (scheme == 5 && !LocalFileExists(ReadWebData::UrlToLocalPath(url))) {
      replacement = ModulePages().NotFoundPageUrl();
    } else if (!enable_frames_ && !sender->IsTop()) {
      replacement = ModulePages().WarnPageUrl();
    }
  } else if (!AllowOutgoingLinks && !IsFileAddress(url)) {
    replacement = ModulePages().WarnPageUrl();
  }
  if (replacement.empty()) return;
  // The blocked address rides behind the warn page, for its frame text.
  if (replacement == ModulePages().WarnPageUrl()) replacement += u"#" + url;
  // The address is set on the sender's document, so a blocked frame is replaced and the page
  // around it stays.
  if (auto doc = sender->GetDocument()) doc->SetUrl(replacement);
}

void TBrowserHost::FileDownload(bool, bool& cancel) {
  // The window is needed because the error page is posted to it. In all other cases cancel keeps
  // the value it came with.
  if (browser_handle_ && FilesOnly && !download_file_.empty() &&
      ReadWebData::IsApplicationContent(download_file_, u"", std::string())) {
    PostErrorPage(403);
    cancel = true;
  }
}

void TBrowserHost::NavigateError(const webctl::BrowserPtr& sender, const Text& url, const Text&, int32_t status,
                                 bool& cancel) {
  // Errors inside frames are not reported, and cancel then stays as it was.
  if (!sender || !sender->IsTop() || !OnNavigationError) return;
  bool handled = false;
  OnNavigationError(url, static_cast<uint32_t>(status), handled);
  cancel = handled;
}

void TBrowserHost::CommandStateChange(int32_t command, bool enable) {
  // WalkHistory reads these two flags before it makes a step; other commands change nothing.
  if (command == webctl::nav::kCommandForward) navigate_forward_ = enable;
  if (command == webctl::nav::kCommandBack) navigate_back_ = enable;
}

}  // namespace OmbrelHost
