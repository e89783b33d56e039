// The preparation of loaded documents: every embedded address asked of the
// owner in document order, the answers' effects, rule scoping, the blank
// page and warn page texts, and a trap page that must reach no server.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/testing/script_server.h"
#include "ombrel/services/read_web_data.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/tests/host_fixture.h"

namespace OmbrelHost {
namespace {

class PrepareTest : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    host->SetEnableMediaAccess(true);
    host->OnFileRequest = [this](const Text& url, const Text&, Text& source) {
      requests.push_back(U8(url));
      // An address without an entry leaves source as the host passed it in, while an entry with an
      // empty string overwrites it. Both end in the blank picture, as the first two tests show.
      auto answer = answers.find(U8(url));
      if (answer != answers.end()) source = U16(answer->second);
    };
  }
  Text Src(const char16_t* id) {
    auto e = ById(Doc(), id);
    auto v = e ? e->Property(webctl::Prop::Src) : std::nullopt;
    return v ? *v : Text(u"<none>");
  }

  std::vector<std::string> requests;
  std::map<std::string, std::string> answers;
};

const char kEmbedded[] =
    "<div id=d style=\"background-image:url(http://h.test/div.gif)\"><img id=a src=\"http://h.test/a.png\"></div>"
    "<img id=data src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">"
    "<img id=res src=\"res://nomodule.dll/y.bmp\">"
    "<img id=cid src=\"cid:part1@x\">"
    "<img id=unc src=\"\\\\127.0.0.1\\share\\u.png\">"
    "<img id=fileh src=\"file://127.0.0.1/share/f.png\">"
    "<iframe id=f src=\"cid:frame@x\"></iframe><p>text</p>";

TEST_F(PrepareTest, EveryEmbeddedAddressIsAskedInDocumentOrder) {
  const std::string page = Page("m.htm", kEmbedded);
  Load(page);
  // The div's background comes before a.png because the div opens before the picture nested in it.
  const std::vector<std::string> pictures = {"http://h.test/div.gif", "http://h.test/a.png", "cid:part1@x"};
  EXPECT_EQ(requests, pictures) << "data:, res: and shares are never asked; cid: frames only with frames on";
  const Text blank = ModulePages().BlankImageUrl();
  EXPECT_EQ(Src(u"a"), blank);
  // The blanked element keeps its real address in IMG-URL, for a background as well as for a
  // picture.
  EXPECT_EQ(Attr(ById(Doc(), u"a"), u"IMG-URL"), u"http://h.test/a.png");
  EXPECT_EQ(ById(Doc(), u"d")->Style(webctl::StyleProp::BackgroundImage), u"url(" + blank + u")");
  EXPECT_EQ(Attr(ById(Doc(), u"d"), u"IMG-URL"), u"http://h.test/div.gif");
  // Shares are blanked without a request, whereas the data: and res: pictures below keep their own
  // addresses.
  EXPECT_EQ(Src(u"unc"), blank);
  EXPECT_EQ(Src(u"fileh"), blank);
  EXPECT_EQ(Src(u"data").rfind(u"data:", 0), 0u);
  EXPECT_EQ(Src(u"res"), u"res://nomodule.dll/y.bmp");
  ASSERT_EQ(completions.size(), 1u);

  // Every load asks again, also for what the cache holds.
  const std::string cache = folder.folder("cache");
  host->DownloadList().SetDestFolder(U16(cache));
  // UrlFileName gives the full path that the address has in the cache folder. Writing a file under
  // its last component makes the picture count as already downloaded; the content needn't be a
  // picture.
  const Text cached = ReadWebData::UrlFileName(u"http://h.test/a.png", U16(cache));
  folder.write("cache\\" + U8(cached.substr(cached.find_last_of(u'\\') + 1)), "cached");
  host->SetEnableFrames(true);
  // Without this the three addresses of the first load would still head the list compared below.
  requests.clear();
  Load(page);
  EXPECT_EQ(requests,
            (std::vector<std::string>{"http://h.test/div.gif", "http://h.test/a.png", "cid:part1@x", "cid:frame@x"}));
  // The handler gave no answer for a.png, so the cached file alone makes the difference from the
  // blank picture of the first load.
  EXPECT_EQ(Src(u"a"), u"file://" + cached);
  host->ReloadImages = true;
  Load(page);
  EXPECT_EQ(Src(u"a"), blank) << "reloading ignores the cache";
}

TEST_F(PrepareTest, AnswersDecideWhatIsShown) {
  ScriptServer server(PICTURE_SERVER_SCRIPT, PICTURE_RUN_DIR);
  ASSERT_TRUE(server.start());
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  const std::string local = folder.write("local.bmp", "BM");
  // Three kinds of answer: empty blocks the picture, a local path is shown in its place, and the
  // address itself lets the host download it.
  answers = {{base + "/blocked.png", ""},
             {base + "/local.png", local},
             {base + "/ok.bmp", base + "/ok.bmp"},
             {base + "/missing.png", base + "/missing.png"},
             {base + "/broken.png", base + "/broken.png"}};
  host->DownloadList().SetDestFolder(U16(folder.folder("downloads")));
  const std::string page =
      Page("answers.htm", "<img id=blocked src=" + base + "/blocked.png><img id=local src=" + base +
                              "/local.png><img id=ok src=" + base + "/ok.bmp><img id=missing src=" + base +
                              "/missing.png><img id=broken src=" + base + "/broken.png>");
  Load(page);
  EXPECT_EQ(Src(u"blocked"), ModulePages().BlankImageUrl());
  EXPECT_EQ(Attr(ById(Doc(), u"blocked"), u"IMG-URL"), U16(base + "/blocked.png"));
  EXPECT_EQ(Src(u"local"), u"file://" + U16(local));
  // IMG-URL marks the blocked picture, not one that the answer replaced with a local file.
  EXPECT_EQ(Attr(ById(Doc(), u"local"), u"IMG-URL"), u"<none>");
  const Text downloaded = Src(u"ok");
  ASSERT_EQ(downloaded.rfind(u"file://", 0), 0u) << U8(downloaded);
  EXPECT_EQ(read_whole_file(U8(downloaded.substr(7))), read_fixture(OMBREL_PAGES, "blankimg.bmp"));
  // Each failed picture shows the status of its own download.
  auto alt = [&](const char16_t* id) { return U8(*ById(Doc(), id)->Property(webctl::Prop::Alt)); };
  EXPECT_EQ(alt(u"missing"), "Picture Missing (404).");
  EXPECT_EQ(alt(u"broken"), "Picture Broken (500).");
  EXPECT_EQ(Attr(ById(Doc(), u"missing"), u"src"), u"");
  const auto log = server.log_lines();
  // ok.bmp, missing.png and broken.png make the three lines; blocked.png and local.png never get
  // to the server.
  EXPECT_EQ(log.size(), 3u) << "only the answers equal to the address are fetched";
}

// A "*" rule becomes "body *" unless its overflow is auto. Of the four rules here, the first and
// last are rewritten, the p rule is left alone, and the third keeps its selector.
TEST_F(PrepareTest, UniversalRulesAreScopedToTheBody) {
  Load(Page("rules.htm",
            "<style>* { overflow: hidden; color: red } p { color: blue } * { overflow: auto } * { color: green }"
            "</style><p>x</p>"));
  auto sheets = Doc()->StyleSheets();
  ASSERT_EQ(sheets.size(), 1u);
  auto& sheet = sheets[0];
  ASSERT_EQ(sheet->RuleCount(), 4);
  EXPECT_EQ(sheet->RuleSelector(0), u"body *");
  EXPECT_EQ(sheet->RuleStyle(0, webctl::StyleProp::Overflow), u"hidden");
  EXPECT_EQ(sheet->RuleSelector(1), u"p");
  EXPECT_EQ(sheet->RuleSelector(2), u"*") << "overflow auto stays";
  EXPECT_EQ(sheet->RuleSelector(3), u"body *") << "an unset overflow counts as not auto";
}

TEST_F(PrepareTest, BlankPageWarningOnlyWithoutFrames) {
  host->BlankPageWarning = u"<b id=w>Nothing to show</b>";
  // Blanks and a line break alone still count as an empty page.
  Load(Page("empty.htm", "<body>  \r\n </body>"));
  auto warning = ById(Doc(), u"w");
  ASSERT_TRUE(warning);
  // The host wraps the warning's markup in a centred paragraph of its own, so the parent is
  // checked and not the b element.
  auto p = warning->ParentElement();
  EXPECT_EQ(p->TagName(), u"P");
  EXPECT_EQ(p->Style(webctl::StyleProp::TextAlign), u"center");
  // Written first and into the same folder, so that the relative src in frames.htm finds it.
  Page("inner.htm", "<p>inner</p>");
  Load(Page("frames.htm", "<frameset><frame src=\"inner.htm\"></frameset>"));
  EXPECT_TRUE(host->ContainsFrames());
  EXPECT_FALSE(ById(Doc(), u"w"));
}

TEST_F(PrepareTest, WarnPageNamesTheBlockedAddressAsText) {
  host->FilesOnly = true;
  host->SetEnableFrames(true);
  host->FrameWarning = u"<p id=fw>Not shown: %s</p>";
  const char blocked[] = "http://h.test/f.htm?a=1&b=<i>x</i>";
  Load(Page("warned.htm", std::string("<iframe src=\"") + blocked + "\"></iframe>"));
  auto frames = Doc()->Frames();
  ASSERT_EQ(frames.size(), 1u);
  auto frame = frames[0]->GetDocument();
  ASSERT_TRUE(frame);
  // rfind with position 0 can match only at the start, which makes this a test for a prefix; the
  // rest of the frame's address is left open.
  EXPECT_EQ(frame->Url().rfind(ModulePages().WarnPageUrl(), 0), 0u);
  auto text = ById(frame, u"fw");
  ASSERT_TRUE(text);
  EXPECT_NE(U8(text->InnerText()).find("Not shown: http://h.test/f.htm?a=1&b="), std::string::npos)
      << U8(text->InnerText());
  EXPECT_EQ(frame->ElementsByTagName(u"I")->Length(), 0) << "markup in the address stays text";
  auto images = frame->ElementsByTagName(u"IMG");
  ASSERT_EQ(images->Length(), 1);
  EXPECT_EQ(*images->Item(0)->Property(webctl::Prop::Href), ModulePages().WarnSignUrl());
}

TEST_F(PrepareTest, WithoutMediaAccessFormsAreStillHooked) {
  host->SetEnableMediaAccess(false);
  std::vector<std::string> submitted;
  host->OnFormSubmit = [&](const Text& page, const Text& domain, bool& cancel) {
    submitted.push_back(U8(domain));
    cancel = true;
  };
  Load(Page("form.htm",
            "<img id=a src=\"http://h.test/a.png\"><form id=f action=\"http://forms.test/post\"><input id=s "
            "type=submit></form>"));
  EXPECT_TRUE(requests.empty());
  // With media access off the picture keeps its remote address, neither asked about nor blanked.
  EXPECT_EQ(Src(u"a"), u"http://h.test/a.png");
  Raise(ById(Doc(), u"s"), {u"click", 1});
  Pump();
  EXPECT_EQ(submitted, std::vector<std::string>{"forms.test"});
  const auto& log = Engine().Log();
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("submit", 0) == 0; }), 0)
      << "the handler's cancel stopped the submission";
}

// A message that names a server of the test every way a page can: with
// remote content off nothing connects, and no file outside the message's
// folder is looked at.
TEST_F(PrepareTest, TrapPageReachesNoServer) {
  ScriptServer server(PICTURE_SERVER_SCRIPT, PICTURE_RUN_DIR);
  ASSERT_TRUE(server.start());
  const std::string base = "http://127.0.0.1:" + std::to_string(server.port());
  std::vector<std::string> probed;
  THostSeams seams;
  // Notes each path the host looks for, then answers from the real disk so that the host behaves
  // as usual.
  seams.FileExists = [&](const Text& path) {
    probed.push_back(U8(path));
    return GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str())) != INVALID_FILE_ATTRIBUTES;
  };
  // Seams are handed over at construction, so this test needs a new host. The settings and
  // handlers that SetUp gave the old one don't carry over and are set again below.
  host = std::make_unique<TBrowserHost>(Parent(), RECT{10, 10, 410, 310}, webctl::Backend::StandIn, seams);
  ASSERT_TRUE(host->Initialize(false));
  Pump();
  host->SetEnableMediaAccess(true);
  host->SetEnableFrames(true);
  host->FilesOnly = true;
  host->DownloadList().SetDestFolder(U16(folder.folder("cache")));
  int asked = 0;
  host->OnFileRequest = [&](const Text&, const Text&, Text&) { ++asked; };
  // Seven addresses name the server, from stylesheet and script to object and iframe; three more
  // name a share on the same machine.
  const std::string page =
      Page("trap.htm", "<html><head><link rel=stylesheet href=" + base + "/s.css><style>p { background: url(" + base +
                           "/css.gif) }</style><script src=" + base + "/x.js></script></head><body background=" + base +
                           "/b.gif><img src=" + base + "/a.gif><p>text</p><iframe src=" + base +
                           "/f.htm></iframe><object data=" + base +
                           "/o.swf></object><img src=\"\\\\127.0.0.1\\share\\u.png\"><img src=\"file://127.0.0.1/"
                           "share/f.png\"><iframe src=\"file://127.0.0.1/share/f.htm\"></iframe></body></html>");
  Load(page);
  // The result is dropped; the call is made so that reading the sheets, too, is covered by the
  // check for connections.
  Doc()->StyleSheets();
  Pump(200);
  // Shows that the page really was prepared: an empty server log would prove nothing if the host
  // had skipped it.
  EXPECT_GT(asked, 3);
  EXPECT_TRUE(server.log_lines().empty()) << "a connection reached the server";
  const std::string own = folder.path();
  for (const std::string& p : probed) {
    EXPECT_EQ(p.find("127.0.0.1"), std::string::npos) << p;
    // Compares only the leading part and ignores case, as Windows paths do. The cache lies inside
    // this folder, so looking there is allowed.
    EXPECT_EQ(_strnicmp(p.c_str(), own.c_str(), own.size()), 0) << p << " is outside the message's folder";
  }
}

}  // namespace
}  // namespace OmbrelHost
