// Downloads against the HTTP server the runner starts on 127.0.0.1
// (with-web-server): bodies into strings and files, failures, peeks,
// duplicates, cancelling, events and the error log.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/tests/services_test_support.h"
#include "ombrel/services/tests/web_test_server.h"

using namespace ReadWebData;
using namespace services_test;

namespace {

void WriteFile(const std::u16string& file, const std::string& bytes) {
  ASSERT_TRUE(FileTools::WriteFileStr(file, bytes));
}

// The hits the server counted for name, asked with a list of its own.
int Hits(const std::u16string& name) {
  TDownloadList list;
  return std::stoi(Narrow(list.ReadFromWeb(WebUrl(u"/hits/" + name))));
}

class Downloads : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(WebPort().empty()) << "run through with-web-server";
    list_.ConnectTimeout = 5;
    list_.SetDestFolder(folder_.Path());
  }
  TScratchFolder folder_;
  TDownloadList list_;
};

TEST_F(Downloads, IntoAStringAndIntoAFile) {
  EXPECT_EQ(list_.ReadFromWeb(WebUrl(u"/small")), u"small body");
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(list_.ErrorCode(0), 0);
  EXPECT_EQ(list_.StatusText(0), u"Ok (0).");
  EXPECT_EQ(list_.ContentType(0), u"text/plain");
  EXPECT_EQ(list_.FileName(0), UrlFileName(WebUrl(u"/small"), folder_.Path()));

  // An older, longer file of the same name is replaced and cut.
  TDownloadList files;
  files.ReturnFiles = true;
  files.SetDestFolder(folder_.Path());
  const std::u16string file = UrlFileName(WebUrl(u"/small"), folder_.Path());
  WriteFile(file, std::string(100, 'o'));
  EXPECT_EQ(files.ReadFromWeb(WebUrl(u"/small")), file);
  EXPECT_EQ(ReadBytes(file), "small body");
  EXPECT_TRUE(files.ContentData(0).empty());
}

TEST_F(Downloads, NotFoundLeavesNoContentAndNoFile) {
  list_.ReturnFiles = true;
  const std::u16string file = UrlFileName(WebUrl(u"/missing"), folder_.Path());
  WriteFile(file, "stale");
  EXPECT_EQ(list_.ReadFromWeb(WebUrl(u"/missing")), u"");
  EXPECT_EQ(list_.ErrorCode(0), 404);
  EXPECT_EQ(list_.StatusText(0), u"Nothing Here (404).");
  EXPECT_TRUE(list_.ContentData(0).empty());
  EXPECT_FALSE(FileTools::FileExistsEx(file));
  // Readers out of range.
  EXPECT_EQ(list_.ErrorCode(1), -1);
  EXPECT_EQ(list_.ErrorCode(-1), -1);
  EXPECT_EQ(list_.FileName(5), u"");
  EXPECT_EQ(list_.LastModified(5), 0);
}

TEST_F(Downloads, BodiesWithoutLengthAndCompressed) {
  list_.ReadFromWeb(WebUrl(u"/nolength"));
  EXPECT_EQ(list_.ContentData(0), std::string(200000, 'n'));
  EXPECT_DOUBLE_EQ(list_.LastModified(0), comp::EncodeDate(1994, 11, 15) + comp::EncodeTime(8, 12, 31, 0));
  std::string expected;
  for (int i = 0; i < 100; ++i) expected += "compressed body ";
  list_.ReadFromWeb(WebUrl(u"/gzip"));
  EXPECT_EQ(list_.ContentData(1), expected);
}

TEST_F(Downloads, AnnouncedLengthAllocatesNothing) {
  PROCESS_MEMORY_COUNTERS_EX before{}, after{};
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&before), sizeof before);
  list_.ReadFromWeb(WebUrl(u"/huge"));
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&after), sizeof after);
  EXPECT_LE(list_.ContentData(0).size(), 1000u);
  EXPECT_LT(after.PeakPagefileUsage, before.PeakPagefileUsage + (64u << 20));
}

TEST_F(Downloads, SizeCapFailsTheItemAndDeletesItsFile) {
  list_.ReturnFiles = true;
  list_.MaxContentSize = 100000;
  EXPECT_EQ(list_.ReadFromWeb(WebUrl(u"/nolength")), u"");
  EXPECT_EQ(list_.ErrorCode(0), static_cast<int64_t>(ERROR_FILE_TOO_LARGE));
  EXPECT_FALSE(FileTools::FileExistsEx(list_.FileName(0)));
}

TEST_F(Downloads, PeekReadsTheHeadWithTheServersStatus) {
  list_.PeekFileOnly = true;
  list_.ReadFromWeb(WebUrl(u"/peek"));
  std::string head;
  while (head.size() < 256) head += "0123456789";
  EXPECT_EQ(list_.ContentData(0), head.substr(0, 256));
  EXPECT_EQ(list_.Item(0).HttpStatus, 200u);
  // A missing file is no answer that counts as one.
  EXPECT_EQ(list_.ReadFromWeb(WebUrl(u"/missing")), u"");
  EXPECT_EQ(list_.ErrorCode(1), 404);
  EXPECT_EQ(list_.Item(1).HttpStatus, 404u);
  EXPECT_EQ(list_.StatusText(1), u"Nothing Here (404).");
  // Redirects are followed in peek mode, refused otherwise.
  EXPECT_EQ(list_.ReadFromWeb(WebUrl(u"/redirect")), u"small body");
  TDownloadList plain;
  plain.ReadFromWeb(WebUrl(u"/redirect"));
  EXPECT_EQ(plain.ErrorCode(0), 302);
}

TEST_F(Downloads, SortedDuplicateMakesNoSecondRequest) {
  struct Row {
    const char16_t* path;
    bool return_files;
    bool fails;
  } rows[] = {
      {u"/count/text", false, false},
      {u"/count/file", true, false},
      {u"/countmissing/failed", true, true},
  };
  for (const Row& row : rows) {
    TDownloadList list;
    list.SetSorted(true);
    list.ReturnFiles = row.return_files;
    list.SetDestFolder(folder_.Path());
    const std::u16string first = list.ReadFromWeb(WebUrl(row.path));
    const std::u16string expected = row.fails          ? u""
                                    : row.return_files ? UrlFileName(WebUrl(row.path), folder_.Path())
                                                       : u"counted";
    EXPECT_EQ(first, expected) << Narrow(row.path);
    EXPECT_EQ(list.ReadFromWeb(WebUrl(row.path)), expected) << Narrow(row.path);
    EXPECT_EQ(list.Count(), 1);
    const std::u16string path = row.path;
    EXPECT_EQ(Hits(path.substr(path.rfind(u'/') + 1)), 1) << Narrow(row.path);
  }
}

TEST_F(Downloads, EventsAndErrorLog) {
  std::vector<TCallbackStatus> events;
  std::vector<std::u16string> finished;
  list_.OnCallback = [&](TDownloadItem& item, TCallbackStatus status, TInternetStates) {
    events.push_back(status);
    if (status == TCallbackStatus::dsErrorCode) finished.push_back(item.StatusText);
  };
  list_.Add(WebUrl(u"/small"));
  list_.Add(WebUrl(u"/missing"));
  EXPECT_EQ(list_.ReadFromWeb(), u"");
  ASSERT_GE(events.size(), 4u);
  EXPECT_EQ(events.front(), TCallbackStatus::dsInitializing);
  EXPECT_EQ(events.back(), TCallbackStatus::dsFinalized);
  EXPECT_NE(std::find(events.begin(), events.end(), TCallbackStatus::dsHandleCreated), events.end());
  EXPECT_NE(std::find(events.begin(), events.end(), TCallbackStatus::dsRequestSent), events.end());
  EXPECT_EQ(finished, (std::vector<std::u16string>{u"Ok (0).", u"Nothing Here (404)."}));
  EXPECT_EQ(list_.GetErrorLog(),
            WebUrl(u"/small") + u": Ok (0).\r\n" + WebUrl(u"/missing") + u": Nothing Here (404).\r\n");
}

TEST_F(Downloads, CancelFromAnEventStopsTheLoop) {
  // Wine resolves a server it knows already without the event: the
  // request's sending is the next place to cancel.
  list_.OnCallback = [&](TDownloadItem&, TCallbackStatus status, TInternetStates) {
    if (!list_.ConnectionCancelled &&
        (status == TCallbackStatus::dsResolvingName || status == TCallbackStatus::dsSendingRequest))
      list_.CancelDownload();
  };
  list_.Add(WebUrl(u"/count/cancel-first"));
  list_.Add(WebUrl(u"/count/cancel-second"));
  list_.ReadFromWeb();
  EXPECT_TRUE(list_.ConnectionCancelled);
  EXPECT_NE(list_.ErrorCode(0), 0);
  EXPECT_EQ(list_.StatusText(1), u"");  // never fetched
  EXPECT_EQ(Hits(u"cancel-second"), 0);
  list_.Clear();
  EXPECT_FALSE(list_.ConnectionCancelled);
}

TEST_F(Downloads, UnreachableAndUnansweringServersFail) {
  const std::u16string closed = u"http://127.0.0.1:" + WebPort("OMBREL_WEB_CLOSED_PORT") + u"/";
  list_.ReadFromWeb(closed);
  EXPECT_EQ(list_.ErrorCode(0), static_cast<int64_t>(ERROR_INTERNET_CANNOT_CONNECT));
  EXPECT_EQ(list_.StatusText(0), GetInetErrorText(ERROR_INTERNET_CANNOT_CONNECT) + u" (12029).");
  // A server that accepts and never answers is given up after the time-out.
  list_.ConnectTimeout = 2;
  list_.ReadFromWeb(WebUrl(u"/slow"));
  EXPECT_NE(list_.ErrorCode(1), 0);
  EXPECT_EQ(list_.ContentData(1), "");
}

int g_major_version = 6;
int MajorVersion() { return g_major_version; }

TEST_F(Downloads, CompressedBodiesAreAskedForByNewerBrowsers) {
  SetBrowserMajorVersionQuery(MajorVersion);
  g_major_version = 7;
  EXPECT_EQ(list_.ReadFromWeb(WebUrl(u"/encoding")), u"gzip, deflate");
  g_major_version = 6;
  TDownloadList older;
  EXPECT_EQ(older.ReadFromWeb(WebUrl(u"/encoding")), u"none");
  SetBrowserMajorVersionQuery(nullptr);
}

// What the timer found active while a login prompt could be up.
std::u16string g_active_class;
void CALLBACK CloseActiveDialog(HWND, UINT, UINT_PTR id, DWORD) {
  HWND active = GetActiveWindow();
  wchar_t name[64] = L"";
  if (active) GetClassNameW(active, name, 64);
  g_active_class = U16(name);
  if (active && g_active_class == u"#32770") PostMessageW(active, WM_COMMAND, IDCANCEL, 0);
}

TEST_F(Downloads, LoginPromptOnlyForLoadsTheUserStarted) {
  for (bool allow : {false, true}) {
    g_active_class.clear();
    TDownloadList list;
    list.ParentHandle = HostWindow();
    list.AllowErrorDialog = allow;
    UINT_PTR timer = SetTimer(nullptr, 0, 700, CloseActiveDialog);
    list.ReadFromWeb(WebUrl(u"/auth"));
    KillTimer(nullptr, timer);
    EXPECT_EQ(list.ErrorCode(0), 401) << allow;
    EXPECT_EQ(g_active_class == u"#32770", allow) << "a dialog showed: " << Narrow(g_active_class);
  }
}

TEST_F(Downloads, FormSubmission) {
  const std::u16string server = u"127.0.0.1:" + WebPort();
  EXPECT_EQ(list_.SubmitForm(server, u"post", u"/form", u"application/x-www-form-urlencoded", u"name", u"value"),
            u"application/x-www-form-urlencoded|name=value");
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(list_.Count(), 0);
}

}  // namespace
