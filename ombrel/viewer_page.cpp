// The viewer's work around a loaded message: its options, the download
// progress and the questions a message raises, the end of a page, the
// deferred actions, printing with the header table, the help links and
// the looks at what a link would download.
#include <vector>

#include "base/ascii_case.h"
#include "ombrel/file_address.h"
#include "ombrel/message_viewer.h"
#include "ombrel/print_header.h"
#include "ombrel/request_url.h"
#include "ombrel/services/percent_decode.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/str_hash.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/win_text.h"

namespace Ombrel {

namespace {
constexpr UINT kHostShowPlainText = 211;
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
}  // namespace

void TMyBrowser::ApplyOptions() {
  const TViewerOptions options = FContext->Options();
  BlankPageWarning = u"<span style=\"color:red; font-weight:bold\">" + FContext->Text(u"BlankPageWarning") + u"</span>";
  FrameWarning = FContext->Text(u"FrameWarning");
  FFrameInfo.AllowFrames = options.AllowFrames ? 1 : 0;
  FFrameInfo.WarnPage = "warnpage.htm";
  SetEnableFrames(options.AllowFrames);
  SetEnableMediaAccess(true);
  FilesOnly = true;
  PrintSetup = options.PrintSetup;
  SetZoomValue(options.Zoom);
  FContext->InitDownloadList(DownloadList());
  // The prepared messages and their parts stay in this viewer's folder.
  if (!FCacheFolder.empty()) DownloadList().SetDestFolder(FCacheFolder);
  DownloadList().OnCallback = [this](ReadWebData::TDownloadItem& item, ReadWebData::TCallbackStatus status,
                                     ReadWebData::TInternetStates) { DownloadCallback(item, status); };
  if (options.LoadWinSock) Callback(CB_WINSOCK, 1, 3);
}

void TMyBrowser::ChangeOptions() {
  if (FContext->ChangeOptions(ParentHandle())) ApplyOptions();
  if (ParentHandle()) RedrawWindow(ParentHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TMyBrowser::RefreshWrapLinesLater() {
  if (BrowserHandle()) PostMessageW(BrowserHandle(), kWrapLinesChanged, 0, 0);
}

void TMyBrowser::WipeCache() {
  // Said when nothing failed, also when there was nothing to wipe.
  if (FContext->WipeCache()) StatusText(FContext->Text(u"WipeSuccess"));
}

bool TMyBrowser::SaveCopy(std::u16string& file) {
  if (FCacheFolder.empty() || !WebBrowser()) return false;
  const std::u16string name = ReadWebData::UrlFileName(WebBrowser()->LocationUrl(), FCacheFolder);
  if (name.empty()) return false;
  file = name + u".htm";
  return SaveToFile(file);
}

void TMyBrowser::PostAction(LPARAM action) {
  // A second action posted before the first ran keeps the first cursor.
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (!FCursor) FCursor = previous;
  if (BrowserHandle()) PostMessageW(BrowserHandle(), kViewerAction, 0, action);
}

void TMyBrowser::DownloadCallback(ReadWebData::TDownloadItem& item, ReadWebData::TCallbackStatus status) {
  using ReadWebData::TCallbackStatus;
  FEscaped = FEscaped || EscKeyPressed();
  const int number = static_cast<int>(status);
  if (!FEscaped && !DownloadList().PeekFileOnly && number >= 1 && number <= 22) {
    if (status != TCallbackStatus::dsErrorCode) {
      StatusText(FRequestedFile + u" = " + StrTools::U(std::to_wstring(number).c_str()));
    } else if (FShowImgHint && item.ErrorCode != 0 && item.TimeoutSeconds * 2 > DownloadList().ConnectTimeout) {
      FShowImgHint = false;
      FEscaped = FContext->AskYesTimed(FContext->Format(u"ImageLoadCancelConfirmation", {item.StatusText}), 20);
      if (FEscaped) FContext->BlockImages(FMessageHash);
    }
  }
  if (FEscaped && item.DownloadList) item.DownloadList->CancelDownload();
}

void TMyBrowser::WriteLog() {
  if (GetFileAttributesW(L"Ombrel.log") == INVALID_FILE_ATTRIBUTES || FCacheFolder.empty()) return;
  const std::string log = AnsiText(DownloadList().GetErrorLog(), CP_ACP);
  HANDLE file = CreateFileW(StrTools::W(FCacheFolder + u"Ombrel.log"), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, log.data(), static_cast<DWORD>(log.size()), &written, nullptr);
  CloseHandle(file);
}

void TMyBrowser::PageCompletion(const std::u16string& page_url, bool internal_page) {
  FRequestedFile.clear();
  ReloadImages = false;
  if (FKorvoData) {
    if (FEscaped) StatusText(FContext->Text(u"ImageLoadCancelled"));
    else if (!FShowError) StatusText(u"");
  }
  WriteLog();
  if (!FContext->HostHasFolderManager() || !GetFocus()) ActivateBrowser();
  if (FShowWarning && !internal_page) ShowPageWarnings(page_url);
}

void TMyBrowser::ShowPageWarnings(const std::u16string& page_url) {
  FShowWarning = false;
  struct TStop {
    bool& flag;
    explicit TStop(bool& f) : flag(f) { flag = true; }
    ~TStop() { flag = false; }
  } stop(FStopNavigation);
  FContext->RedrawTopMdiChild();
  FMenuData = {};
  FMenuData.Document = ReadWebData::UrlToLocalPath(page_url);
  FMenuData.Protocol = ReadWebData::UrlScheme(page_url);
  const TViewerOptions options = FContext->Options();
  if (options.Redirection && !RedirectionUrl().empty()) {
    const std::u16string html =
        FContext->Format(u"RedirConfirmation", {StrTools::PercentDecode(RedirectionUrl(), false)});
    if (FContext->AskWithBrowserMenu(html, true, 20)) PostAction(kActionOpenInBrowser);
  }
  if (options.ActiveContent && ContainsScripts()) {
    const std::u16string html = FContext->Format(u"SecurityWarning", {FContext->Text(u"SecurityScripts")});
    if (FContext->AskWithBrowserMenu(html, true, 20)) PostAction(kActionOpenInBrowser);
  }
}

void TMyBrowser::FormSubmit(const std::u16string& page_url, const std::u16string& target_domain, bool& cancel) {
  // No form is ever sent from a message.
  cancel = true;
  FMenuData = {};
  FMenuData.Document = ReadWebData::UrlToLocalPath(page_url);
  FMenuData.Protocol = ReadWebData::UrlScheme(page_url);
  if (FContext->AskWithBrowserMenu(FContext->Format(u"SubmitFormHint", {u"<" + target_domain + u">"}), false, 0))
    PostAction(kActionOpenInBrowser);
}

void TMyBrowser::PrintMessage() {
  const std::u16string element = StrTools::HashText(u"Velmora Mail Headers", 8);
  const std::u16string title = TitleText();
  const TViewerOptions options = FContext->Options();
  std::vector<char> buffer(kPrintHeaderBuffer, '\0');
  Callback(CB_PRINT_HEADER, 0, Word(buffer.data()));
  buffer.back() = '\0';
  const std::u16string header = HostText(Word(buffer.data()));
  if (!header.empty()) {
    TPrintHeader split = SplitPrintHeader(header);
    if (!options.PageHeader.empty()) split.Title = options.PageHeader;
    if (!split.Title.empty()) SetTitleText(split.Title);
    if (options.PrintHeaders && !split.Rows.empty()) {
      // A header table of an earlier print goes first: one table a page.
      if (DisplayElement(nullptr, element, OmbrelHost::TElementPosition::epAfterBegin, true))
        DeleteElement(nullptr, OmbrelHost::TElementPosition::epAfterBegin);
      InsertElement(nullptr, u"DIV", element, HeaderTableHtml(split.Rows, DefFontStyle()), u"",
                    OmbrelHost::TAlignment::taLeftJustify, OmbrelHost::TElementPosition::epAfterBegin);
    }
  } else {
    if (!options.PageHeader.empty()) SetTitleText(options.PageHeader);
    DisplayElement(nullptr, element, OmbrelHost::TElementPosition::epAfterBegin, true);
  }
  Print();
  SetTitleText(title);
  DisplayElement(nullptr, element, OmbrelHost::TElementPosition::epAfterBegin, false);
}

void TMyBrowser::AskWinsock() {
  const TViewerOptions options = FContext->Options();
  if (!options.ShowWinsockHint || options.LoadWinSock) return;
  if (Callback(CB_WINSOCK, 0, 0) != 2) return;
  const std::u16string html = FContext->Text(u"LoadWinsockConfirmation");
  bool ticked = false;
  bool show_hint = true, load = false;
  if (FContext->AskYesCheckTimed(html, 20, ticked)) {
    Callback(CB_WINSOCK, 1, 3);
    show_hint = false;
    load = true;
  } else {
    show_hint = !ticked;
  }
  if (!show_hint) FContext->SaveWinsockOptions(show_hint, load);
}

void TMyBrowser::HandleVarnUrl(const std::u16string& url) {
  std::u16string segment = url.substr(0, url.find_first_of(u"?#"));
  while (!segment.empty() && segment.back() == u'/') segment.pop_back();
  segment = segment.substr(segment.find_last_of(u'/') + 1);
  const std::u16string help_file = FContext->HelpFile();
  if (!help_file.empty() && FileNameMatches(segment, help_file)) {
    FContext->ShowHelp(ParentHandle(), help_file + ReadWebData::UrlExtraInfo(url));
  } else if (ascii_equal_nocase(segment, u"OpenInBrowser")) {
    const std::u16string location = WebBrowser() ? WebBrowser()->LocationUrl() : std::u16string();
    FMenuData = {};
    FMenuData.Document = FMenuData.HRef = ReadWebData::UrlToLocalPath(location);
    FMenuData.Protocol = ReadWebData::UrlScheme(location);
    FContext->TrackBrowserMenu(ParentHandle());
  } else if (ascii_equal_nocase(segment, u"ShowPlainText")) {
    if (FContext->ActiveIsFolderManager()) {
      if (BrowserHandle()) PostMessageW(BrowserHandle(), WM_KEYDOWN, VK_RETURN, 0x001C0001);
    } else if (HWND child = FContext->ActiveMdiChild()) {
      PostMessageW(child, WM_COMMAND, kHostShowPlainText, 0);
    }
  }
}

void TMyBrowser::DomainCheck(bool block_list, const std::u16string& domain) {
  if (domain.empty()) {
    if (FCursor) SetCursor(FCursor);
    FCursor = nullptr;
    StatusText(u"");
    return;
  }
  HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  if (!FCursor) FCursor = previous;
  StatusText(FContext->Format(block_list ? u"BlacklistCheck" : u"DnsLookup", {domain}));
}

TPeekAnswer TMyBrowser::Peek(const std::u16string& url, const std::u16string& status_text) {
  ReadWebData::TDownloadList& list = DownloadList();
  struct TRestore {
    TMyBrowser& viewer;
    ReadWebData::TDownloadList& list;
    bool peek_only;
    HCURSOR cursor;
    ~TRestore() {
      list.PeekFileOnly = peek_only;
      SetCursor(cursor);
      viewer.StatusText(u"");
    }
  } restore{*this, list, list.PeekFileOnly, SetCursor(LoadCursorW(nullptr, IDC_WAIT))};
  list.PeekFileOnly = true;
  StatusText(status_text);
  TPeekAnswer answer;
  const std::u16string content = list.ReadFromWeb(url);
  const int index = list.IndexOf(url);
  answer.Content = !content.empty();
  if (index >= 0) {
    answer.Content = answer.Content || list.Item(index).HttpStatus != 0;
    answer.Data = list.ContentData(index);
    answer.Type = list.ContentType(index);
    answer.ErrorCode = static_cast<uint32_t>(list.ErrorCode(index) > 0 ? list.ErrorCode(index) : 0);
    answer.StatusText = list.StatusText(index);
    list.Delete(index);
  }
  return answer;
}

}  // namespace Ombrel
