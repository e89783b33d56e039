#include <windows.h>
#include <wininet.h>

#include <set>
#include <utility>
#include <vector>

#include "base/win_handles.h"
#include "boundary/guard.h"
#include "ombrel/services/backslash_paths.h"
#include "ombrel/services/browser_info.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/str_numbers.h"
#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/win_text.h"
#include "platform/components/string_list_file.h"

namespace ReadWebData {

using StrTools::U;
using StrTools::W;

namespace {

int (*g_major_version_query)() = nullptr;

int BrowserMajorVersion() {
  return g_major_version_query ? g_major_version_query() : BrowserInfo::GetBrowserMajorVersion();
}

constexpr DWORD kChunk = 65536;   // a body is read in steps of this, whatever it announces
constexpr DWORD kPeekSize = 256;  // all a peek reads
constexpr DWORD kErrorDialogFlags =
    FLAGS_ERROR_UI_FILTER_FOR_ERRORS | FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS | FLAGS_ERROR_UI_FLAGS_GENERATE_DATA;

void CALLBACK StatusCallback(HINTERNET handle, DWORD_PTR context, DWORD status, void* info, DWORD length) {
  boundary::GuardVoid("ReadWebData status callback", [&] {
    auto* item = reinterpret_cast<TDownloadItem*>(context);
    if (item && item->DownloadList) item->DownloadList->HandleStatus(item, handle, status, info, length);
  });
}

std::u16string QueryText(HINTERNET request, DWORD info) {
  std::vector<wchar_t> buffer(128);
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (HttpQueryInfoW(request, info, buffer.data(), &size, nullptr)) return U(buffer.data(), size / sizeof(wchar_t));
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    buffer.resize(size / sizeof(wchar_t) + 1);
  }
  return {};
}

comp::TDateTime ToDateTime(const SYSTEMTIME& t) {
  try {
    return comp::EncodeDate(t.wYear, t.wMonth, t.wDay) + comp::EncodeTime(t.wHour, t.wMinute, t.wSecond, 0);
  } catch (const std::invalid_argument&) {
    return 0;
  }
}

// The offline state the user chose, lifted for one download and put back
// however it ends.
class TOnlineForCall {
 public:
  TOnlineForCall() {
    INTERNET_CONNECTED_INFO info{};
    DWORD size = sizeof info;
    if (!InternetQueryOptionW(nullptr, INTERNET_OPTION_CONNECTED_STATE, &info, &size) ||
        !(info.dwConnectedState & INTERNET_STATE_DISCONNECTED_BY_USER))
      return;
    INTERNET_CONNECTED_INFO online{INTERNET_STATE_CONNECTED, 0};
    if (!InternetSetOptionW(nullptr, INTERNET_OPTION_CONNECTED_STATE, &online, sizeof online)) {
      failed_ = true;
      return;
    }
    saved_ = info;
    restore_ = true;
  }
  ~TOnlineForCall() {
    if (restore_) InternetSetOptionW(nullptr, INTERNET_OPTION_CONNECTED_STATE, &saved_, sizeof saved_);
  }
  bool Failed() const { return failed_; }

 private:
  INTERNET_CONNECTED_INFO saved_{};
  bool restore_ = false;
  bool failed_ = false;
};

class TWaitCursor {
 public:
  TWaitCursor() : old_(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
  ~TWaitCursor() { SetCursor(old_); }

 private:
  HCURSOR old_;
};

}  // namespace

void SetBrowserMajorVersionQuery(int (*query)()) { g_major_version_query = query; }

bool TUrlList::LoadFromFile(const std::u16string& file) {
  const bool was_sorted = Sorted();
  const comp::TDuplicates duplicates = Duplicates();
  SetDuplicates(comp::TDuplicates::dupIgnore);
  SetSorted(true);
  bool ok = comp::LoadFromFile(*this, std::filesystem::path(std::wstring(file.begin(), file.end())));
  SetSorted(was_sorted);
  SetDuplicates(duplicates);
  return ok;
}

void TUrlList::SetUrlText(const std::u16string& text) {
  const comp::TDuplicates duplicates = Duplicates();
  SetDuplicates(comp::TDuplicates::dupIgnore);
  if (Sorted()) {
    SetText(text);
  } else {
    comp::TStringList lines;
    lines.SetText(text);
    auto less = [this](const std::u16string& a, const std::u16string& b) { return Compare(a, b) < 0; };
    std::set<std::u16string, decltype(less)> seen(less);
    std::u16string kept;
    for (int i = 0; i < lines.Count(); ++i)
      if (seen.insert(lines[i]).second) kept += lines[i] + u"\r\n";
    SetText(kept);
  }
  SetDuplicates(duplicates);
}

TDownloadList::TDownloadList() : dest_folder_(FileTools::GetTempDir()) {
  ParentHandle = GetActiveWindow();
  SetOwnsObjects(true);
}

TDownloadList::~TDownloadList() { Clear(); }

TDownloadItem* TDownloadList::NewItem(const TDownloadItem* from) {
  auto* item = from ? new TDownloadItem(*from) : new TDownloadItem();
  item->DownloadList = this;
  return item;
}

int TDownloadList::Add(const std::u16string& url) { return AddObject(url, nullptr); }

int TDownloadList::AddObject(const std::u16string& url, const TDownloadItem* item) {
  const int before = Count();
  const int index = TStringList::Add(url);
  if (Count() > before) SetObject(index, NewItem(item));
  return index;
}

void TDownloadList::Insert(int index, const std::u16string& url) { InsertObject(index, url, nullptr); }

void TDownloadList::InsertObject(int index, const std::u16string& url, const TDownloadItem* item) {
  TStringList::Insert(index, url, NewItem(item));
}

void TDownloadList::Delete(int index) { TStringList::Delete(index); }

void TDownloadList::Clear() {
  if (internet_) CancelDownload();
  TStringList::Clear();
  ConnectionCancelled = false;
}

TDownloadItem& TDownloadList::Item(int index) const {
  auto* item = static_cast<TDownloadItem*>(Objects(index));
  if (!item) {
    // An entry that came in as text (a loaded list) gets its item now.
    item = const_cast<TDownloadList*>(this)->NewItem(nullptr);
    const_cast<TDownloadList*>(this)->SetObject(index, item);
  }
  return *item;
}

void TDownloadList::SetDestFolder(const std::u16string& folder) {
  if (!folder.empty()) dest_folder_ = FileTools::IncludeBackslash(folder);
}

void TDownloadList::Report(TDownloadItem& item, TCallbackStatus status, TInternetStates states) {
  if (OnCallback) OnCallback(item, status, states);
}

void TDownloadList::HandleStatus(TDownloadItem* item, HINTERNET handle, DWORD status, void* info, DWORD length) {
  TCallbackStatus mapped;
  if (!MapInternetStatus(status, mapped)) return;
  TInternetStates states(TInternetState::isNA);
  if (status == INTERNET_STATUS_HANDLE_CREATED && info && length >= sizeof(DWORD_PTR)) {
    url_handle_ = reinterpret_cast<HINTERNET>(*static_cast<DWORD_PTR*>(info));
    if (ConnectTimeout && url_handle_) {
      // The request inherits no send or receive bound: it gets them before
      // it goes out.
      DWORD ms = ConnectTimeout * 1000;
      InternetSetOptionW(url_handle_, INTERNET_OPTION_SEND_TIMEOUT, &ms, sizeof ms);
      InternetSetOptionW(url_handle_, INTERNET_OPTION_RECEIVE_TIMEOUT, &ms, sizeof ms);
    }
  } else if (status == INTERNET_STATUS_HANDLE_CLOSING && handle == url_handle_) url_handle_ = nullptr;
  else if (status == INTERNET_STATUS_STATE_CHANGE && info && length >= sizeof(DWORD))
    states = StatesFromFlags(*static_cast<DWORD*>(info));
  Report(*item, mapped, states);
}

DWORD TDownloadList::RequestFlags() const {
  DWORD flags = DefaultFlags;
  if (NoCache)
    flags |= INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RESYNCHRONIZE | INTERNET_FLAG_PRAGMA_NOCACHE |
             INTERNET_FLAG_CACHE_ASYNC;
  if (NoCookies) flags |= INTERNET_FLAG_NO_COOKIES;
  if (NoRedirect && !PeekFileOnly) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
  if (PeekFileOnly || !AllowErrorDialog) flags |= INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_AUTH;
  return flags;
}

bool TDownloadList::OpenInternet() {
  const wchar_t* agent = W(UserAgent);
  if (UseProxy || PeekFileOnly) {
    internet_ = ProxyServer.empty() ? InternetOpenW(agent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0)
                                    : InternetOpenW(agent, INTERNET_OPEN_TYPE_PROXY, W(ProxyServer), nullptr, 0);
    if (!internet_ && PeekFileOnly) internet_ = InternetOpenW(agent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  } else {
    internet_ = InternetOpenW(agent, INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
  }
  if (!internet_) return false;
  InternetSetStatusCallbackW(internet_, StatusCallback);
  BOOL on = TRUE;
  InternetSetOptionW(internet_, INTERNET_OPTION_HTTP_DECODING, &on, sizeof on);
  if (ConnectTimeout) {
    // The same bound on sending and receiving: a server that accepts and
    // never answers must not hold the user's thread longer than one that
    // cannot be reached.
    DWORD ms = ConnectTimeout * 1000;
    InternetSetOptionW(internet_, INTERNET_OPTION_CONNECT_TIMEOUT, &ms, sizeof ms);
    InternetSetOptionW(internet_, INTERNET_OPTION_SEND_TIMEOUT, &ms, sizeof ms);
    InternetSetOptionW(internet_, INTERNET_OPTION_RECEIVE_TIMEOUT, &ms, sizeof ms);
  }
  if (EnforceHttp10) {
    HTTP_VERSION_INFO version{1, 0};
    InternetSetOptionW(internet_, INTERNET_OPTION_HTTP_VERSION, &version, sizeof version);
  }
  return true;
}

std::u16string TDownloadList::ResultOf(const TDownloadItem& item) const {
  if (item.ErrorCode != 0) return {};
  return ReturnFiles ? item.FileName : StrTools::FromAnsi(item.ContentData);
}

std::u16string TDownloadList::ReadFromWeb(const std::u16string& url) {
  TOnlineForCall online;
  if (online.Failed()) return {};
  TWaitCursor wait;
  if (ConnectTimeout == 0) {
    DWORD ms = 0, size = sizeof ms;
    if (InternetQueryOptionW(nullptr, INTERNET_OPTION_CONNECT_TIMEOUT, &ms, &size)) ConnectTimeout = ms / 1000;
  }
  TDownloadItem frame;
  frame.DownloadList = this;
  Report(frame, TCallbackStatus::dsInitializing);
  const DWORD open_error = OpenInternet() ? 0 : GetLastError();
  std::u16string result;
  if (internet_) {
    const DWORD flags = RequestFlags();
    if (!url.empty()) {
      const int before = Count();
      const int index = Add(url);
      // A sorted list that holds the URL already: its first answer, no request.
      if (Count() > before) DownloadItem(index, flags);
      if (!ConnectionCancelled) result = ResultOf(Item(index));
    } else {
      for (int i = 0; i < Count() && !ConnectionCancelled; ++i) DownloadItem(i, flags);
    }
    if (HINTERNET internet = std::exchange(internet_, nullptr)) InternetCloseHandle(internet);
  }
  Report(frame, TCallbackStatus::dsFinalized);
  SetLastError(open_error);
  return result;
}

void TDownloadList::DownloadItem(int index, DWORD flags) {
  TDownloadItem& item = Item(index);
  const DWORD start = GetTickCount();
  const std::u16string url = Strings(index);
  item.ItemIndex = index;
  item.ContentData.clear();
  item.ContentEncoding.clear();
  item.ContentType.clear();
  item.LastModified = 0;
  item.StatusText.clear();
  item.HttpStatus = 0;
  if (item.FileName.empty()) {
    std::u16string safe = PreserveFileName ? SafeUrlFileName(url) : std::u16string();
    item.FileName = safe.empty() ? UrlFileName(url, dest_folder_) : dest_folder_ + safe;
  }
  item.DomainName = UrlHostName(url);
  uint32_t code = 0;
  if (form_pending_) {
    code = SendForm(item, flags);
  } else {
    const std::u16string headers = BrowserMajorVersion() > 6 ? u"Accept-Encoding: gzip, deflate\r\n" : u"";
    HINTERNET handle =
        InternetOpenUrlW(internet_, W(CanonicalizeUrl(url, false)), headers.empty() ? nullptr : W(headers),
                         headers.empty() ? 0 : DWORD(-1), flags, reinterpret_cast<DWORD_PTR>(&item));
    const DWORD open_error = GetLastError();
    if (ConnectionCancelled) {
      // CancelDownload closed the handle the status events announced; one
      // they never announced is closed here, one announced later below.
      if (handle && handle != closed_by_cancel_ && handle != url_handle_) InternetCloseHandle(handle);
      code = ERROR_INTERNET_OPERATION_CANCELLED;
    } else if (!handle) {
      code = open_error ? open_error : ERROR_INTERNET_INTERNAL_ERROR;
    } else {
      url_handle_ = handle;
      code = Fetch(item, handle, ReturnFiles && !PeekFileOnly);
    }
    if (HINTERNET open = std::exchange(url_handle_, nullptr)) InternetCloseHandle(open);
  }
  item.TimeoutSeconds = (GetTickCount() - start) / 1000;
  item.ErrorCode = code;
  if (code != 0) {
    ClearContents(item);
    if (item.StatusText.empty()) item.StatusText = GetInetErrorText(code);
  }
  item.StatusText = ComposeStatusText(item.StatusText, code);
  TDownloadItem copy = item;
  Report(copy, TCallbackStatus::dsErrorCode);
}

uint32_t TDownloadList::Fetch(TDownloadItem& item, HINTERNET request, bool to_file) {
  DWORD status = 200;
  // A peek has its status too: a missing file must not pass for one that
  // answered.
  for (;;) {
    DWORD value = 0, size = sizeof value;
    // Other schemes than HTTP have no status: their answer counts as 200.
    status =
        HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr) ? value : 200;
    if (status == 200 || !AllowErrorDialog || PeekFileOnly) break;
    if (InternetErrorDlg(ParentHandle, request, ERROR_SUCCESS, kErrorDialogFlags, nullptr) !=
        ERROR_INTERNET_FORCE_RETRY)
      break;
    if (!HttpSendRequestW(request, nullptr, 0, nullptr, 0)) return GetLastError();
  }
  item.HttpStatus = status;
  if (status != 200) {
    item.StatusText = QueryText(request, HTTP_QUERY_STATUS_TEXT);
    if (item.StatusText.empty()) item.StatusText = StrTools::DecimalText(status);
    return status;
  }
  if (uint32_t code = ReadBody(item, request, to_file)) return code;
  item.ContentEncoding = QueryText(request, HTTP_QUERY_CONTENT_ENCODING);
  item.ContentType = QueryText(request, HTTP_QUERY_CONTENT_TYPE);
  SYSTEMTIME modified{};
  DWORD size = sizeof modified;
  if (HttpQueryInfoW(request, HTTP_QUERY_LAST_MODIFIED | HTTP_QUERY_FLAG_SYSTEMTIME, &modified, &size, nullptr))
    item.LastModified = ToDateTime(modified);
  item.StatusText = u"Ok";
  return 0;
}

uint32_t TDownloadList::ReadBody(TDownloadItem& item, HINTERNET request, bool to_file) {
  try {
    KernelHandle file;
    if (to_file) {
      file.reset(CreateFileW(W(item.FileName), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!file.valid()) return GetLastError();
    }
    std::vector<char> buffer(PeekFileOnly ? kPeekSize : kChunk);
    uint64_t total = 0;
    for (;;) {
      const DWORD room = PeekFileOnly ? static_cast<DWORD>(kPeekSize - total) : kChunk;
      if (room == 0) break;
      DWORD got = 0;
      if (!InternetReadFile(request, buffer.data(), room, &got)) return GetLastError();
      if (got == 0) break;
      total += got;
      if (MaxContentSize && total > MaxContentSize) return ERROR_FILE_TOO_LARGE;
      if (to_file) {
        DWORD written = 0;
        if (!WriteFile(file.get(), buffer.data(), got, &written, nullptr) || written != got) return GetLastError();
      } else {
        item.ContentData.append(buffer.data(), got);
      }
    }
    return 0;
  } catch (const std::exception&) {
    return to_file ? ERROR_WRITE_FAULT : ERROR_READ_FAULT;
  }
}

uint32_t TDownloadList::SendForm(TDownloadItem& item, DWORD flags) {
  std::u16string host = form_server_;
  INTERNET_PORT port = INTERNET_DEFAULT_HTTP_PORT;
  const size_t colon = host.rfind(u':');
  if (colon != std::u16string::npos) {
    port = static_cast<INTERNET_PORT>(StrTools::StrToIntDefEx(host.substr(colon + 1), INTERNET_DEFAULT_HTTP_PORT));
    host.erase(colon);
  }
  url_handle_ = InternetConnectW(internet_, W(host), port, nullptr, nullptr, INTERNET_SERVICE_HTTP,
                                 INTERNET_FLAG_NO_AUTH, reinterpret_cast<DWORD_PTR>(&item));
  if (!url_handle_) return GetLastError();
  request_ = HttpOpenRequestW(url_handle_, W(form_method_), W(form_action_), nullptr, nullptr, nullptr,
                              flags | INTERNET_FLAG_NO_AUTH, reinterpret_cast<DWORD_PTR>(&item));
  uint32_t code = 0;
  if (!request_) {
    code = GetLastError();
  } else {
    const std::u16string header = u"Content-Type:" + form_data_type_;
    const std::u16string& text = Strings(item.ItemIndex);
    std::string body(static_cast<size_t>(WideCharToMultiByte(CP_UTF8, 0, W(text), static_cast<int>(text.size()),
                                                             nullptr, 0, nullptr, nullptr)),
                     '\0');
    WideCharToMultiByte(CP_UTF8, 0, W(text), static_cast<int>(text.size()), body.data(), static_cast<int>(body.size()),
                        nullptr, nullptr);
    if (!HttpSendRequestW(request_, W(header), DWORD(-1), body.data(), static_cast<DWORD>(body.size())))
      code = ConnectionCancelled ? ERROR_INTERNET_OPERATION_CANCELLED : GetLastError();
    else code = Fetch(item, request_, false);
  }
  if (HINTERNET request = std::exchange(request_, nullptr)) InternetCloseHandle(request);
  return code;
}

std::u16string TDownloadList::SubmitForm(const std::u16string& server, const std::u16string& method,
                                         const std::u16string& action, const std::u16string& data_type,
                                         const std::u16string& data_name, const std::u16string& data_value) {
  form_server_ = server;
  form_method_ = StrTools::UpperText(method);
  form_action_ = action;
  form_data_type_ = data_type;
  form_pending_ = true;
  const std::u16string text = data_name + u"=" + data_value;
  const bool return_files = ReturnFiles;
  ReturnFiles = false;
  ReadFromWeb(text);
  ReturnFiles = return_files;
  const int index = IndexOf(text);
  std::u16string body;
  uint32_t code = ERROR_INTERNET_OPERATION_CANCELLED;
  if (index >= 0) {
    body = StrTools::FromAnsi(Item(index).ContentData);
    code = Item(index).ErrorCode;
  }
  form_server_.clear();
  form_method_.clear();
  form_action_.clear();
  form_data_type_.clear();
  form_pending_ = false;
  Clear();
  SetLastError(code);
  return body;
}

void TDownloadList::CancelDownload() {
  ConnectionCancelled = true;
  closed_by_cancel_ = url_handle_;
  for (HINTERNET* handle : {&request_, &url_handle_, &internet_})
    if (HINTERNET open = std::exchange(*handle, nullptr)) InternetCloseHandle(open);
}

void TDownloadList::ClearContents(TDownloadItem& item) {
  if (ReturnFiles && !item.FileName.empty()) FileTools::DeleteFileName(item.FileName);
  item.ContentData.clear();
  item.ContentEncoding.clear();
  item.ContentType.clear();
}

std::u16string TDownloadList::GetErrorLog() const {
  std::u16string log;
  for (int i = 0; i < Count(); ++i) log += Strings(i) + u": " + Item(i).StatusText + u"\r\n";
  return log;
}

namespace {
bool InRange(const TDownloadList& list, int index) { return index >= 0 && index < list.Count(); }
}  // namespace

std::u16string TDownloadList::FileName(int index) const { return InRange(*this, index) ? Item(index).FileName : u""; }
std::string TDownloadList::ContentData(int index) const {
  return InRange(*this, index) ? Item(index).ContentData : std::string();
}
std::u16string TDownloadList::ContentType(int index) const {
  return InRange(*this, index) ? Item(index).ContentType : u"";
}
comp::TDateTime TDownloadList::LastModified(int index) const {
  return InRange(*this, index) ? Item(index).LastModified : 0;
}
std::u16string TDownloadList::StatusText(int index) const {
  return InRange(*this, index) ? Item(index).StatusText : u"";
}
void TDownloadList::SetStatusText(int index, const std::u16string& text) {
  if (InRange(*this, index)) Item(index).StatusText = text;
}
int64_t TDownloadList::ErrorCode(int index) const {
  return InRange(*this, index) ? static_cast<int64_t>(Item(index).ErrorCode) : -1;
}

}  // namespace ReadWebData
