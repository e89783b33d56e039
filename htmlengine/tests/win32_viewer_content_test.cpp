// What received content can make the viewer do: nothing reaches the
// network or a share by itself, sheets and pictures come from the owner or
// from local files the name rules allow; and the head elements' events.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "htmlengine/tests/viewer_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// A listening socket on a free loopback port that counts connections.
class Listener {
 public:
  // The address is zeroed, so bind gets port 0 and the system picks a free port; getsockname then
  // tells which one. Startup and cleanup calls are counted by Winsock, so several listeners can
  // live side by side.
  Listener() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    socket_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(socket_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    // From here the system completes connections by itself and queues them, so an attempt is
    // recorded even while nobody calls accept.
    listen(socket_, 8);
    int len = sizeof a;
    getsockname(socket_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    u_long on = 1;
    // In non-blocking mode accept returns INVALID_SOCKET at once when the queue is empty.
    // Connections relies on that to end its loop; a blocking socket would hang the test.
    ioctlsocket(socket_, FIONBIO, &on);
  }
  ~Listener() {
    closesocket(socket_);
    WSACleanup();
  }
  int Port() const { return port_; }
  // Takes every waiting connection off the queue and closes it, so a second call counts only those
  // that came in since the first.
  int Connections() {
    int n = 0;
    for (SOCKET c; (c = accept(socket_, nullptr, nullptr)) != INVALID_SOCKET; ++n) closesocket(c);
    return n;
  }

 private:
  SOCKET socket_;
  int port_ = 0;
};

// Every content file the engine reads.
struct FileSpy : IContentFiles {
  std::vector<std::string> reads;
  // The path is noted before the refusal, so a test sees every attempt although no file content is
  // ever delivered.
  bool Read(const std::string& path, std::vector<uint8_t>& data) override {
    reads.push_back(path);
    return false;
  }
};

// Installs the spy for the engine as a whole. The destructor sets null and not the previous
// reader, so scopes must not be nested, and the spy has to be declared before its scope to outlive
// it.
struct SpyScope {
  explicit SpyScope(FileSpy& spy) { SetContentFiles(&spy); }
  ~SpyScope() { SetContentFiles(nullptr); }
};

}  // namespace

TEST(ViewerContent, NothingIsFetchedWithoutTheOwner) {
  Listener http, share;
  const std::string h = "127.0.0.1:" + std::to_string(http.Port());
  // Windows takes host@port in a share path as a WebDAV server on that port, which lets a plain
  // socket notice an attempt to open the share.
  const std::string s = "127.0.0.1@" + std::to_string(share.Port());
  // Every reference ends in a different letter, a to l, so a path reported by a failing check
  // tells which element asked for it. They cover sheet links, a style rule, page and table
  // backgrounds, images, an object and an embed.
  const std::string message = "<html><head><link rel=stylesheet href=\"http://" + h +
                              "/a.css\">"
                              "<link rel=STYLESHEET href=\"\\\\" +
                              s +
                              "\\share\\b.css\">"
                              "<link rel=stylesheet href=\"file://127.0.0.1/share/c.css\">"
                              "<style>p { background: url(http://" +
                              h +
                              "/d.gif) }</style></head>"
                              "<body background=\"http://" +
                              h +
                              "/e.gif\"><p>text</p>"
                              "<img src=\"http://" +
                              h + "/f.gif\"><img src=\"\\\\" + s +
                              "\\share\\g.gif\">"
                              "<img src=\"file://127.0.0.1/share/h.gif\"><img src=\"//" +
                              s +
                              "/share/i.gif\">"
                              "<object data=\"http://" +
                              h + "/j.swf\"><embed src=\"http://" + h +
                              "/k.swf\"></object>"
                              "<table background=\"\\\\" +
                              s + "\\share\\l.gif\"><tr><td>x</td></tr></table></body></html>";
  TempFolder dir("viewer_trap");
  std::string file = dir.write("message.htm", message);
  FileSpy spy;
  {
    SpyScope scope(spy);
    // Declared after the scope, the viewer is destroyed first, so the spy is still installed while
    // it goes away.
    ViewerFixture f;
    f.viewer->LoadFromFile(file);
    // Painting and then running the message loop gives work put off until the first paint or a
    // posted message its chance to happen before the counts are taken.
    f.Paint();
    PumpMessages(10);
  }
  // Connections made during the block above are still waiting in the listeners' queues, so
  // counting them this late loses none.
  EXPECT_EQ(http.Connections(), 0);
  EXPECT_EQ(share.Connections(), 0);
  for (const std::string& read : spy.reads)
    EXPECT_EQ(read.compare(0, dir.path().size(), dir.path()), 0) << read << " is outside the message's folder";
}

TEST(ViewerContent, SheetsComeFromTheOwnerOrAllowedLocalFiles) {
  TempFolder dir("viewer_sheets");
  dir.write("local.css", "p { color: red }");
  // Five links, told apart by how they are treated: a plain local name, an alternate sheet, a
  // share, a file URL with a host, and a path climbing out of the folder.
  const std::string message =
      "<link rel=\"StyleSheet\" href=\"local.css\">"
      "<link rel=\"alternate stylesheet\" href=\"alt.css\">"
      "<link rel=stylesheet href=\"\\\\host\\share\\x.css\">"
      "<link rel=stylesheet href=\"file://host/x.css\">"
      "<link rel=stylesheet href=\"..\\..\\up.css\"><p>text</p>";
  std::string file = dir.write("m.htm", message);
  // Declared outside the block because the handler fills it there and the count is checked after
  // that viewer is gone.
  std::vector<std::string> links;
  // Without a handler, only the local sheet beside the message is read.
  {
    FileSpy spy;
    SpyScope scope(spy);
    ViewerFixture f;
    f.viewer->OnLink = [&](THTMLViewer*, const std::string& rel, const std::string&, const std::string& href) {
      links.push_back(rel + " " + href);
    };
    f.viewer->LoadFromFile(file);
    // An assertion, since the next line reads the first entry.
    ASSERT_GE(spy.reads.size(), 1u);
    EXPECT_EQ(spy.reads[0], dir.file("local.css"));
    for (const std::string& read : spy.reads) {
      EXPECT_EQ(read.find("share"), std::string::npos) << read;
      EXPECT_EQ(read.find("host"), std::string::npos) << read;
      EXPECT_EQ(read.find("alt.css"), std::string::npos) << "an alternate sheet is not loaded";
    }
  }
  // The event does not depend on loading: the alternate sheet and the ones not read are reported
  // too.
  EXPECT_EQ(links.size(), 5u) << "the link event for every LINK";
  // With a handler, a sheet it does not supply is not there: no file opens.
  FileSpy spy;
  // The first scope has ended and set the reader back to null, so this one can install a fresh spy
  // with an empty list.
  SpyScope scope(spy);
  ViewerFixture f;
  std::vector<std::string> asked;
  f.viewer->OnhtStreamRequest = [&](THTMLViewer*, const std::string& src) {
    asked.push_back(src);
    // An empty stream is the handler's way of saying it has no such sheet.
    return TPictureStream{};
  };
  std::vector<std::string> images;
  // Pictures have a handler of their own, so "pic.gif" must turn up here and not among the sheets
  // asked for.
  f.viewer->OnImageRequest = [&](THTMLViewer*, const std::string& src) {
    images.push_back(src);
    return TPictureStream{};
  };
  f.viewer->LoadFromFile(dir.write("p.htm", message + "<img src=\"pic.gif\">"));
  f.Paint();
  // Five links less the alternate one. The owner is asked even for the share, the host and the
  // climbing path, because the choice is then his.
  EXPECT_EQ(asked.size(), 4u);
  EXPECT_EQ(images, (std::vector<std::string>{"pic.gif"}));
  // An empty answer must not make the engine fall back to the disk, not even for local.css, which
  // does exist beside the message.
  EXPECT_TRUE(spy.reads.empty());
}

TEST(ViewerContent, HeadElementsReachTheOwner) {
  ViewerFixture f;
  // All handlers append to this one list, so the comparison below checks the order between
  // different events as well as their contents.
  std::vector<std::string> calls;
  f.viewer->OnMeta = [&](THTMLViewer*, const std::string& eq, const std::string& name, const std::string& content) {
    calls.push_back("meta " + eq + "|" + name + "|" + content);
  };
  f.viewer->OnMetaRefresh = [&](THTMLViewer*, int32_t delay, const std::string& url) {
    calls.push_back("refresh " + std::to_string(delay) + " " + url);
  };
  f.viewer->OnScript = [&](THTMLViewer*, const std::string& name, const std::string& lang, const std::string& text) {
    calls.push_back("script " + name + "|" + lang + "|" + text);
  };
  f.viewer->OnSoundRequest = [&](THTMLViewer*, const std::string& src, int32_t loop, bool terminate) {
    calls.push_back("sound " + src + " " + std::to_string(loop) + (terminate ? " stop" : ""));
  };
  f.viewer->OnObjectTag = [&](THTMLViewer*, TPanelObj&, const TAttributeList&, const std::vector<std::string>& params,
                              bool& want) {
    calls.push_back("object " + (params.empty() ? std::string() : params[0]));
    // Setting want takes the panel for the owner, and the text inside the object element is then
    // left out of the document.
    want = true;
  };
  f.viewer->LoadFromString(
      "<html><head><title>The title</title><base href=\"http://h/dir/\" target=\"_top\">"
      "<meta http-equiv=\"Refresh\" content=\"0;url=next.htm\">"
      "<meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1251\">"
      "<script language=\"JavaScript\" name=\"s\">a();\nb();</script>"
      "<bgsound src=\"ring.wav\"></head><body>"
      "<object><param name=\"movie\" value=\"m.swf\">fallback text</object></body></html>");
  EXPECT_EQ(f.viewer->PageTitle(), "The title");
  EXPECT_EQ(f.viewer->Base(), "http://h/dir/");
  EXPECT_EQ(f.viewer->BaseTarget(), "_top");
  EXPECT_EQ(f.viewer->CodePage(), 1251);
  // The page asks for a delay of 0, which is raised to 1.
  EXPECT_EQ(f.viewer->RefreshDelay(), 1);
  EXPECT_EQ(f.viewer->RefreshURL(), "next.htm");
  // The stop call comes before anything of the new page. The script's line feed arrives as CR LF,
  // a bgsound without a loop count plays once, and the refresh is told last although its meta
  // element came first.
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "sound  0 stop",
                       "meta Refresh||0;url=next.htm",
                       "meta content-type||text/html; charset=windows-1251",
                       "script s|JavaScript|a();\r\nb();",
                       "sound ring.wav 1",
                       "object movie=m.swf",
                       "refresh 1 next.htm",
                   }));
  f.Paint();
  EXPECT_FALSE(f.viewer->Find(u"fallback", false)) << "the panel taken, its fallback dropped";
}

TEST(ViewerContent, FormsSubmitThroughTheMessageLoop) {
  ViewerFixture f;
  std::vector<std::string> submitted;
  f.viewer->OnFormSubmit = [&](THTMLViewer*, const std::string& action, const std::string& target, const std::string&,
                               const std::string& method, const std::vector<std::string>& results) {
    // Only the first field is noted; the guard covers a submission without fields.
    submitted.push_back(action + " " + target + " " + method + " " + (results.empty() ? "" : results[0]));
  };
  f.viewer->LoadFromString(
      "<form action=\"send.cgi\" target=\"out\" method=\"post\"><input name=\"q\" value=\"v\">"
      "<input type=submit></form>");
  f.Paint();
  auto& controls = f.viewer->Document().FormControlList();
  ASSERT_EQ(controls.size(), 2u);
  // The controls are listed in document order, so index 1 is the submit button.
  controls[1]->FormControlClick();
  // The click only queues the submission. An owner may therefore load another page from the
  // handler without destroying the control whose click is still running.
  EXPECT_TRUE(submitted.empty()) << "not from inside the click";
  PumpMessages();
  EXPECT_EQ(submitted, (std::vector<std::string>{"send.cgi out post q=v"}));
}

TEST(ViewerContent, EveryFuzzSeedLoadsPaintsAndPrints) {
  // The seeds of the engine's fuzz targets (HTML, CSS, binary documents)
  // and the mail-like pages of the editor's HTML reader.
  std::vector<std::string> folders;
  for (const char* target : {"tokenizer_fuzz", "css_parser_fuzz", "vocabulary_fuzz", "document_fuzz", "section_fuzz",
                             "form_controls_fuzz", "clip_html_fuzz", "url_fuzz", "builder_fuzz", "mail"})
    folders.push_back(std::string(SUITE_TEST_DATA) + "/" + target);
  folders.push_back(std::string(SUITE_TEST_DATA) + "/../../../platform/ter32/tests/data/html_reader_fuzz");
  // One viewer serves all seeds, so each is loaded over whatever state the one before it left
  // behind.
  ViewerFixture f;
  EmfPrinter printer;
  int loaded = 0;
  for (const std::string& folder : folders) {
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "/*").c_str(), &found);
    // A folder that cannot be listed is passed over; the count at the end keeps the test from
    // passing with nothing loaded.
    if (h == INVALID_HANDLE_VALUE) continue;
    do {
      // This skips "." and ".." too, which the search returns as directories.
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      std::string path = folder + "/" + found.cFileName;
      SCOPED_TRACE(path);
      // Binary mode and stream buffer iterators keep every byte, including zeros, line ends and
      // white space.
      std::ifstream in(path, std::ios::binary);
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      f.viewer->LoadFromString(text);
      f.Paint();
      f.viewer->SelectAll();
      f.viewer->CopyToClipboard();
      f.viewer->Find(u"a", false);
      f.viewer->Find(u"a", false, true);
      SendMessageW(f.Bar(), kBarScrollMessage, 3, 0);
      f.Paint();
      // The printer is reused, so the pages of the previous seed are dropped here instead of
      // piling up over the whole run.
      printer.pages.clear();
      f.viewer->RenderPreview(printer, false);
      ++loaded;
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  EXPECT_GT(loaded, 20);
}
