#include "ombrel/message_viewer.h"

#include <cstring>
#include <vector>

#include "base/ascii_case.h"
#include "ombrel/file_address.h"
#include "ombrel/request_url.h"
#include "ombrel/services/clipboard_text.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/kv_host_values.h"
#include "ombrel/services/percent_decode.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/win_text.h"

namespace Ombrel {

namespace {
constexpr UINT_PTR kLinkTimer = static_cast<UINT_PTR>(-1);
constexpr UINT kClickPending = 5000, kClickDone = 500;
constexpr uint32_t kOnlyCtrl = 4;

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
std::u16string Wide(const std::string& text, UINT code_page) {
  std::u16string out(text.size(), u'\0');
  int made = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), StrTools::W(out.data()),
                                 static_cast<int>(out.size()));
  out.resize(static_cast<size_t>(made > 0 ? made : 0));
  return out;
}
}  // namespace

TViewerContext& TMyBrowser::NoContext() {
  static TViewerContext none;
  return none;
}

TMyBrowser::TMyBrowser(const TViewerArgs& args, webctl::Backend backend, const std::u16string& cache_folder,
                       OmbrelHost::THostSeams seams, UINT code_page, TViewerContext* context)
    : TBrowserHost(args.Parent, args.Bounds, backend, std::move(seams)),
      FContext(context ? context : &NoContext()),
      FVarnCallback(args.Callback),
      FKorvoData(args.KorvoData),
      FCodePage(code_page),
      FCacheFolder(cache_folder) {
  if (!FCacheFolder.empty()) DownloadList().SetDestFolder(FCacheFolder);
  FCacheFolder = DownloadList().DestFolder();
  OnFileRequest = [this](const std::u16string& url, const std::u16string& file_name, std::u16string& source) {
    FileRequest(url, file_name, source);
  };
  OnKeyPress = [this](int32_t key, OmbrelHost::TShiftState shift, bool& handled) {
    handled = true;
    KeyPress(key, shift);
  };
  OnContextMenuClick = [this](const std::u16string& url, const std::u16string& label, const std::u16string& image_url,
                              const std::u16string& location, POINT origin, bool& handled) {
    handled = true;
    ContextMenuClick(url, label, origin, image_url, location);
  };
  OnWalkHistory = [this](const std::u16string& page_url, bool, bool& go) {
    // The history holds the prepared message and the module's pages only.
    go = false;
    if (FCurrentFile.empty()) return;
    const std::u16string local = ReadWebData::UrlToLocalPath(page_url);
    if (ascii_starts_nocase(page_url, u"res:") || (!local.empty() && !OmbrelHost::IsRemoteFileAddress(local) &&
                                                   GetFileAttributesW(StrTools::W(local)) != INVALID_FILE_ATTRIBUTES))
      LoadFile(FCurrentFile);
  };
  OnNavigationError = [this](const std::u16string& page_url, uint32_t, bool&) {
    FShowError = true;
    StatusText(page_url);
  };
  OnPageCompletion = [this](const std::u16string& page_url, bool internal_page) {
    PageCompletion(page_url, internal_page);
  };
  OnFormSubmit = [this](const std::u16string& page_url, const std::u16string& target_domain, bool& cancel) {
    FormSubmit(page_url, target_domain, cancel);
  };
  OnSetUrlToolTip = [this](std::u16string& url, bool& domain_only, bool& hash_only, bool& skip) {
    if (ascii_starts_nocase(url, u"cid:")) {
      url = FContext->Text(u"EmbeddedDataHint");
      return;
    }
    if (ascii_starts_nocase(url, u"varn://")) {
      skip = true;
      return;
    }
    domain_only = FContext->Options().ShortInfo;
    hash_only = !FCurrentFile.empty() && ReadWebData::UrlToLocalPath(url) == FCurrentFile;
  };
  OnClearUrlToolTip = [](std::u16string& url, bool& skip) { skip = ascii_starts_nocase(url, u"varn://"); };
  OnLinkClick = [this](const std::u16string& url, const std::u16string& label, bool is_file,
                       OmbrelHost::TMouseEvent event, bool& handled) {
    if (event == OmbrelHost::TMouseEvent::meClick) LinkClick(url, label, is_file, handled);
  };
  OnLinkOver = [this](const std::u16string& url, const std::u16string& label, bool is_file, bool& change_cursor) {
    change_cursor = false;
    if (!FLinkClicked.empty() || !FLinkActions.Checks) return;
    const std::u16string hint = FLinkActions.Checks->HoverHint(url, label, is_file);
    if (hint.empty()) return;
    StatusText(hint);
    change_cursor = true;
  };
  OnLinkOut = [this](const std::u16string&, const std::u16string&, bool) { StatusText(u""); };
  Initialize(true);
  SetBodyColor(ViewerBackground(args.BgColour, GetSysColor(COLOR_WINDOW)));
  ApplyOptions();
  FContext->AttachDomainCheck(this);
}

int32_t TMyBrowser::Callback(uint32_t code, uint32_t wParam, uint32_t lParam) const {
  return FVarnCallback ? FVarnCallback(FKorvoData, code, wParam, lParam) : 0;
}

TMyBrowser::~TMyBrowser() {
  FContext->DetachDomainCheck(this);
  if (BrowserHandle()) KillTimer(BrowserHandle(), kLinkTimer);
  if (!FCurrentFile.empty()) DeleteFileW(StrTools::W(FCurrentFile));
}

void TMyBrowser::ShowStatus(const std::u16string& text) {
  const std::string ansi = AnsiText(text, FCodePage);
  Callback(CB_STATUS_TEXT, 0, Word(ansi.c_str()));
  FContext->RedrawStatusBar();
}

bool EscKeyPressed() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE | PM_NOYIELD)) return false;
  if (msg.wParam != VK_ESCAPE) return false;
  PeekMessageW(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD);
  return true;
}

void TMyBrowser::SetLinkTimer(UINT ms) {
  if (BrowserHandle()) SetTimer(BrowserHandle(), kLinkTimer, ms, nullptr);
}

LRESULT TMyBrowser::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_KEYDOWN:
      if (wparam == VK_DELETE && (FLinkActions.ShiftState ? FLinkActions.ShiftState() : 0) == 0) {
        SendMessageW(ParentHandle(), WM_COMMAND, FContext->HostHasFolderManager() ? 1205 : 205, 0);
        return 0;
      }
      if (OnShortcutKey && OnShortcutKey(wparam, lparam)) return 0;
      break;
    case WM_TIMER:
      if (wparam != kLinkTimer) return 0;
      KillTimer(BrowserHandle(), kLinkTimer);
      FLinkClicked.clear();
      return 0;
    case WM_DROPFILES: return SendMessageW(ParentHandle(), message, wparam, lparam);
    case kWrapLinesChanged: WrapLines = FContext->HostWrapsLines(); return 0;
    case kViewerAction:
      if (wparam != 0 || lparam < kActionHelp || lparam > kActionOptions) break;
      if (lparam == kActionHelp) {
        FContext->ShowHelp(ParentHandle(), u"");
        if (ParentHandle()) RedrawWindow(ParentHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      } else if (lparam == kActionPrint) {
        PrintMessage();
      } else if (lparam == kActionOpenInBrowser) {
        FContext->LoadMessageInBrowser();
      } else {
        ChangeOptions();
      }
      if (FCursor) SetCursor(FCursor);
      FCursor = nullptr;
      return 0;
    default: break;
  }
  return TBrowserHost::WndProc(message, wparam, lparam);
}

void TMyBrowser::LinkClick(const std::u16string& url, const std::u16string& label, bool is_file, bool& handled) {
  handled = true;
  if (!FLinkClicked.empty() && FLinkClicked == url) return;
  FLinkClicked = url;
  std::u16string target = url;
  TLinkVerdict verdict = FLinkActions.Checks
                             ? FLinkActions.Checks->CheckLink(
                                   target, label, kClickLevel, is_file,
                                   [this](const std::u16string& u, const std::u16string& s) { return Peek(u, s); })
                             : TLinkVerdict::lvGo;
  if (verdict != TLinkVerdict::lvGo) {
    SetLinkTimer(kClickDone);
    if (verdict == TLinkVerdict::lvRefused && BrowserHandle()) PostMessageW(BrowserHandle(), WM_CANCELMODE, 0, 0);
    return;
  }
  SetLinkTimer(kClickPending);
  if (FindFrame(url)) {
    SetLinkTimer(kClickDone);
    handled = false;
    return;
  }
  const int scheme = ReadWebData::UrlScheme(url);
  const bool background = FLinkActions.ShiftState && FLinkActions.ShiftState() == kOnlyCtrl;
  if ((scheme >= 1 && scheme <= 4) || scheme == 8) {
    if (FLinkActions.Launch) FLinkActions.Launch(url, background);
    return;
  }
  // Script addresses are never handed to a browser.
  if (scheme == 9 || scheme == 10 || target.empty()) return;
  if (ascii_starts_nocase(target, u"varn://varnhelp/")) {
    SetLinkTimer(kClickDone);
    HandleVarnUrl(target);
    return;
  }
  const std::u16string local = ReadWebData::IsFileUrl(target) ? ReadWebData::UrlToLocalPath(target) : std::u16string();
  // A share is never probed: only local-drive files open in the browser.
  if (!local.empty() && !OmbrelHost::IsRemoteFileAddress(target) && !OmbrelHost::IsRemoteFileAddress(local) &&
      GetFileAttributesW(StrTools::W(local)) != INVALID_FILE_ATTRIBUTES) {
    if (FLinkActions.Launch) FLinkActions.Launch(local, background);
    return;
  }
  const std::string target8 = AnsiText(target, FCodePage);
  Callback(CB_LINK_CLICK, 0, Word(target8.c_str()));
}

void TMyBrowser::ClearSelection() {
  Unselect();
  StatusText(u"");
}

void TMyBrowser::KeyPress(int32_t key, OmbrelHost::TShiftState shift) {
  constexpr OmbrelHost::TShiftState kShift = 1, kAlt = 2, kCtrl = 4;
  const OmbrelHost::TShiftState modifiers = shift & (kShift | kAlt | kCtrl);
  if (key == ' ' && modifiers == 0) return PageDown();
  if (key == ' ' && modifiers == kCtrl) return PageUp();
  if (key == '*' || key == '<') return ZoomIn();
  if (key == '/' || key == '>') return ZoomOut();
  // The host's layout of the same keys: 1 Shift, 2 Ctrl, 4 Alt.
  const uint32_t host_shift = ((modifiers & kShift) ? uint32_t{CB_KEY_SHIFT} : 0u) |
                              ((modifiers & kCtrl) ? uint32_t{CB_KEY_CTRL} : 0u) |
                              ((modifiers & kAlt) ? uint32_t{CB_KEY_ALT} : 0u);
  Callback(CB_KEY_PRESS, static_cast<uint32_t>(key), host_shift);
}

std::u16string SelectionLink(const std::u16string& selected) {
  std::u16string link;
  size_t start = 0;
  while (start <= selected.size()) {
    size_t end = selected.find(u'\n', start);
    if (end == std::u16string::npos) end = selected.size();
    size_t from = start;
    while (from < end && ((selected[from] >= 1 && selected[from] <= 32) || selected[from] == u'>')) ++from;
    size_t to = end;
    while (to > from && selected[to - 1] <= 32) --to;
    link += selected.substr(from, to - from);
    start = end + 1;
  }
  return link;
}

void TMyBrowser::ContextMenuClick(const std::u16string& url, const std::u16string& label, POINT origin,
                                  const std::u16string& image_url, const std::u16string& location) {
  if (ascii_starts_nocase(url, u"varn://varnhelp/")) return HandleVarnUrl(url);
  FMenuImageFile = image_url.empty() ? std::u16string() : ReadWebData::UrlToLocalPath(image_url);
  if (!FMenuImageFile.empty() && (IsDefaultBmp(FMenuImageFile) || OmbrelHost::IsRemoteFileAddress(FMenuImageFile) ||
                                  GetFileAttributesW(StrTools::W(FMenuImageFile)) == INVALID_FILE_ATTRIBUTES))
    FMenuImageFile.clear();
  if (FMenuImageFile.empty() && ascii_starts_nocase(image_url, u"data:")) FMenuImageFile = image_url;
  FMenuData = {};
  FMenuData.Document = ReadWebData::UrlToLocalPath(location);
  FMenuData.Protocol = ReadWebData::UrlScheme(url);
  if (url.empty()) {
    if (FCurrentFile.empty()) return;
    std::u16string href = SelectionLink(SelectedText());
    if (KVTools::IsValidMailAddress(ascii_starts_nocase(href, u"mailto:") ? href.substr(7) : href)) {
      if (!ascii_starts_nocase(href, u"mailto:")) href = u"mailto:" + href;
      FMenuData.Protocol = 7;
    } else if (!href.empty()) {
      href = ReadWebData::CanonicalizeUrl(href, false);
    }
    FMenuData.HRef = href;
    FMenuData.Title = href;
    Callback(CB_RIGHT_CLICK, 0, 0);
    return;
  }
  FMenuData.HRef = url;
  FMenuData.Title = label;
  std::u16string href = url;
  if (ReadWebData::IsMailToUrl(href)) {
    href = StrTools::PercentDecode(href, false);
    href = href.substr(0, href.find(u'?'));
  }
  const std::string href8 = AnsiText(href, FCodePage), label8 = AnsiText(label, FCodePage);
  // Six fields as VarnHtml's record has them, so a host reading that many
  // stays inside this one.
  static const char kEmpty[] = "";
  TRightClickRecord record{href8.c_str(), label8.c_str(), 0, origin.x, origin.y, kEmpty};
  Callback(CB_RIGHT_CLICK, 0, Word(&record));
  if (StrTools::GetClipboardTextA(false) == href8) {
    const std::string decoded = StrTools::PercentDecodeA(href8, false);
    StrTools::SetClipboardText(Wide(decoded, CP_UTF8), BrowserHandle());
  }
}

std::u16string TMyBrowser::HostText(uint32_t lParam) const {
  const char* text = reinterpret_cast<const char*>(static_cast<uintptr_t>(lParam));
  return text ? Wide(text, FCodePage) : std::u16string();
}

void TMyBrowser::RenderFile(const char* file_name, const char* charset) {
  WrapLines = FContext->HostWrapsLines();
  FEmbedded = false;
  FEscaped = false;
  FShowError = false;
  FShowImgHint = true;
  FShowWarning = true;
  if (!FCurrentFile.empty()) DeleteFileW(StrTools::W(FCurrentFile));
  FCurrentFile.clear();
  FMessageHash.clear();
  // No file clears the viewer rather than reading through a null name.
  if (!file_name || !*file_name) return OpenUrl(OmbrelHost::ModulePages().BlankPageUrl());
  const std::u16string source = HostText(Word(file_name));
  if (FCacheFolder.empty()) return LoadFile(source);
  TidyTools::PrepareHtmlFile(source, FCacheFolder, charset ? std::string(charset) : std::string(), FCurrentFile,
                             FMessageHash, ViewerValue(), FFrameInfo);
  // Pictures the user stopped for this message stay stopped.
  FEscaped = !FMessageHash.empty() && FContext->ImagesBlocked(FMessageHash);
  const TViewerOptions options = FContext->Options();
  if (!options.FontName.empty()) SetBodyFont(options.FontName, options.FontSize);
  LoadFile(FCurrentFile.empty() ? source : FCurrentFile);
}

std::u16string TMyBrowser::SuppliedFile(const std::u16string& url, const std::string& file) {
  const std::u16string supplied = Wide(file, FCodePage);
  if (FCacheFolder.empty()) return supplied;
  std::u16string target = ReadWebData::UrlFileName(url, FCacheFolder);
  if (target.empty()) {
    std::u16string name = supplied.substr(supplied.find_last_of(u"\\/") + 1);
    target = FCacheFolder + name.substr(0, name.rfind(u'.'));
  }
  if (ReadWebData::IsHtmlContent(supplied)) {
    std::u16string prepared, hash;
    TidyTools::PrepareHtmlFile(supplied, target + u".htm", std::string(), prepared, hash, ViewerValue(), FFrameInfo);
    return prepared;
  }
  // A file that cannot be moved is served from where the host put it.
  return FileTools::MoveFileTo(supplied, target, true) ? target : supplied;
}

void TMyBrowser::FileRequest(const std::u16string& url, const std::u16string& file_name, std::u16string& source_file) {
  if (url.empty() || url.size() > kMaxRequestUrl) return;
  // Whatever the answer, Escape pressed meanwhile stops the downloads.
  struct TEscapePoll {
    TMyBrowser& viewer;
    ~TEscapePoll() {
      if (!EscKeyPressed()) return;
      viewer.DownloadList().CancelDownload();
      viewer.FEscaped = true;
    }
  } poll{*this};
  FRequestedFile = file_name;
  const bool web = ReadWebData::IsWebUrl(url);
  std::u16string request = url;
  if (web && request.back() == u'/') request.pop_back();
  TRequestResult answer = RequestUrlFromHost(
      AnsiText(request, FCodePage), [this](char* buffer) { return Callback(CB_REQUEST_URL, 0, Word(buffer)); });
  if (answer.Answer == TRequestAnswer::raBlocked) {
    // A blocked cid: part may still be in the document's own cache.
    source_file.clear();
    if (!ascii_starts_nocase(url, u"cid:")) return;
  } else if (answer.Answer == TRequestAnswer::raFile) {
    FEmbedded = true;
    source_file = SuppliedFile(url, answer.File);
  } else {
    AskWinsock();
  }
  // A download is asked for with the URL itself, unchanged.
  if (web || source_file.empty()) source_file = url;
}

int32_t TMyBrowser::GetSelection(uint32_t wParam, uint32_t lParam) {
  // The host sizes its buffer by the answer, so the answer is the byte
  // count of the 8-bit text (a double-byte page needs more than the
  // UTF-16 count).
  std::string text = AnsiText(SelectedText(), FCodePage);
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  if (wParam == 0 && buffer) {
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
  }
  return static_cast<int32_t>(text.size());
}

int32_t TMyBrowser::Command(uint32_t code, uint32_t wParam, uint32_t lParam) {
  switch (code) {
    case VC_RESIZE: {
      const auto* rect = reinterpret_cast<const TViewerRect*>(static_cast<uintptr_t>(lParam));
      if (rect) {
        ResizeBrowser(ResizedBounds(*rect, FNewViewer));
        FNewViewer = false;
      }
      return 1;
    }
    case VC_RENDER_FILE:
      RenderFile(reinterpret_cast<const char*>(static_cast<uintptr_t>(lParam)),
                 reinterpret_cast<const char*>(static_cast<uintptr_t>(wParam)));
      return 1;
    case VC_SET_FOCUS:
      if (GetFocus()) ActivateBrowser();
      return 1;
    case VC_SCROLL_DOWN: PageDown(); return 1;
    case VC_SCROLL_UP: PageUp(); return 1;
    case VC_PRINT: Print(); return 1;
    case VC_GET_SELECTION: return GetSelection(wParam, lParam);
    case VC_SELECT_ALL: SelectAll(); return 1;
    case VC_COPY: Copy(); return 1;
    case VC_SET_FONT: SetBodyFont(HostText(lParam), static_cast<int32_t>(wParam)); return 1;
    case VC_FIND: FindText(HostText(lParam), u"", static_cast<int>(wParam)); return 1;
    case VC_SHOW_IMAGES:
      // The host blocks pictures through its CB_REQUEST_URL answers.
      SetEnableMediaAccess(true);
      return 1;
    default: return 1;
  }
}

}  // namespace Ombrel
