// Web resources fetched through WinInet, synchronously on the calling
// thread: pictures and parts a message names, whois pages, the update
// check's remote file. A list of URLs with one item each; every download
// opens its own Internet handle and closes it before it returns.
#pragma once

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <functional>
#include <string>

#include "ombrel/services/url_routines.h"
#include "ombrel/services/web_status.h"
#include "platform/components/date_time.h"
#include "platform/components/string_list.h"

namespace ReadWebData {

class TDownloadList;

struct TDownloadItem : comp::TObject {
  TDownloadList* DownloadList = nullptr;
  int32_t ItemIndex = 0;
  std::u16string DomainName;
  std::u16string FileName;  // may be preset to choose the file
  std::string ContentData;
  std::u16string ContentEncoding;
  std::u16string ContentType;
  comp::TDateTime LastModified = 0;  // UTC; 0 without the header
  std::u16string StatusText;
  uint32_t TimeoutSeconds = 0;
  uint32_t ErrorCode = 0;
  // The server's status (200 for a scheme without one); 0 when no answer came.
  uint32_t HttpStatus = 0;
};

using TOnCallback = std::function<void(TDownloadItem& item, TCallbackStatus status, TInternetStates states)>;

// URLs, one a line. Loading sorts with duplicates ignored for the load and
// then restores the former Sorted state; setting the whole text ignores
// duplicates and keeps it.
class TUrlList : public comp::TStringList {
 public:
  bool LoadFromFile(const std::u16string& file);
  void SetUrlText(const std::u16string& text);
};

class TDownloadList : public TUrlList {
 public:
  TDownloadList();
  ~TDownloadList() override;
  TDownloadList(const TDownloadList&) = delete;
  TDownloadList& operator=(const TDownloadList&) = delete;

  int Add(const std::u16string& url);
  // item's fields are copied into the new item when given.
  int AddObject(const std::u16string& url, const TDownloadItem* item);
  void Insert(int index, const std::u16string& url);
  void InsertObject(int index, const std::u16string& url, const TDownloadItem* item);
  void Delete(int index);
  void Clear();                          // cancels a running download first; resets ConnectionCancelled
  TDownloadItem& Item(int index) const;  // made on first use for an entry added as text

  // Adds url and downloads it (an empty url: every item in order). The
  // result is what the item that url names returned: its FileName with
  // ReturnFiles and success, else its ContentData widened, empty after a
  // failure. A url already in a sorted list makes no request and returns
  // what its first download returned. The thread's last error is that of
  // opening the Internet handle (0 when it opened).
  std::u16string ReadFromWeb(const std::u16string& url = {});
  // Posts DataName=DataValue to Action on Server ("host" or "host:port",
  // port 80 by default); the response body. Clears the list and leaves
  // the item's error code as the thread's last error.
  std::u16string SubmitForm(const std::u16string& server, const std::u16string& method, const std::u16string& action,
                            const std::u16string& data_type, const std::u16string& data_name,
                            const std::u16string& data_value);
  // Closes the open handles; the running request fails and no further
  // item is fetched. Safe inside OnCallback.
  void CancelDownload();
  void ClearContents(TDownloadItem& item);
  std::u16string GetErrorLog() const;  // URL + ": " + StatusText + CR LF per item

  // Per-item readers: an index out of range gives "", 0 or -1 (ErrorCode).
  std::u16string FileName(int index) const;
  std::string ContentData(int index) const;
  std::u16string ContentType(int index) const;
  comp::TDateTime LastModified(int index) const;
  std::u16string StatusText(int index) const;
  void SetStatusText(int index, const std::u16string& text);
  int64_t ErrorCode(int index) const;

  void SetDestFolder(const std::u16string& folder);  // adds the backslash; empty is ignored
  const std::u16string& DestFolder() const { return dest_folder_; }

  bool ConnectionCancelled = false;
  uint32_t ConnectTimeout = 0;  // seconds; 0: the system's, taken at the first download
  uint32_t DefaultFlags = INTERNET_FLAG_KEEP_CONNECTION;
  bool EnforceHttp10 = true;
  bool NoCache = true;
  bool NoCookies = true;
  bool NoRedirect = true;
  HWND ParentHandle = nullptr;  // the active window at creation
  bool PeekFileOnly = false;    // only the first 256 bytes and the headers, with the server's status
  bool PreserveFileName = false;
  std::u16string ProxyServer;
  bool ReturnFiles = false;
  bool UseProxy = false;
  std::u16string UserAgent = u"Anonymous";
  TOnCallback OnCallback;
  // Only a load the user started may raise the system's Internet error
  // dialog (logins, certificates). Fetches a message triggers never do:
  // they go without user interface and authentication, and fail with the
  // server's status.
  bool AllowErrorDialog = false;
  // The most a body may bring (0: no limit); a larger one fails the item
  // with ERROR_FILE_TOO_LARGE and leaves no partial file.
  uint64_t MaxContentSize = 64u << 20;

  // The Internet status callback's way in.
  void HandleStatus(TDownloadItem* item, HINTERNET handle, DWORD status, void* info, DWORD info_length);

 private:
  TDownloadItem* NewItem(const TDownloadItem* from);
  void Report(TDownloadItem& item, TCallbackStatus status,
              TInternetStates states = TInternetStates(TInternetState::isNA));
  DWORD RequestFlags() const;
  bool OpenInternet();
  void DownloadItem(int index, DWORD flags);
  uint32_t SendForm(TDownloadItem& item, DWORD flags);
  // The status (0 for 200), the body and the headers of an open request.
  uint32_t Fetch(TDownloadItem& item, HINTERNET request, bool to_file);
  uint32_t ReadBody(TDownloadItem& item, HINTERNET request, bool to_file);
  std::u16string ResultOf(const TDownloadItem& item) const;

  std::u16string dest_folder_;
  HINTERNET internet_ = nullptr;
  HINTERNET url_handle_ = nullptr;
  HINTERNET request_ = nullptr;
  HINTERNET closed_by_cancel_ = nullptr;  // compared, never used
  std::u16string form_server_, form_method_, form_action_, form_data_type_;
  bool form_pending_ = false;
};

// Test seam: the browser control's major version that decides whether
// compressed bodies are asked for (nullptr: the installed control's).
void SetBrowserMajorVersionQuery(int (*query)());

}  // namespace ReadWebData
