// The link roads of a live viewer: what reaches the host, which warnings
// are asked first, and what a refusal leaves behind. The dialog service
// answers the warnings; the block list resolves through a fake resolver.
#include "varnhtml/link_click.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/testing/temp_folder.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_commands.h"
#include "varnhtml/viewer_form.h"
#include "varnhtml/tests/viewer_host.h"

// Declared by hand, so these must be kept in step with the definitions: a C name does not carry
// its parameter types, and a mismatch could pass the linker.
extern "C" uint32_t WINAPI CreateViewer(const RECT*, HWND, uint32_t, uint32_t, TMsgFunc, uint32_t, void*);
extern "C" int32_t WINAPI ViewerCommand(uint32_t, uint32_t, uint32_t, uint32_t);

namespace {

// Holds both what the fakes answer with (dns, answer, language_flags, home) and what they were
// asked to do. The separate events list is needed because boxes and clicks alone cannot show which
// came first.
struct Recorder {
  std::vector<std::string> clicks;
  std::vector<std::string> boxes;   // warning texts, in order
  std::vector<std::string> events;  // "box" and "click" in order
  std::vector<std::string> started;
  std::vector<std::pair<std::string, uint32_t>> statuses;  // text and the tick it came at
  std::map<std::string, std::string> dns;
  int answer = IDOK;
  int32_t language_flags = 0;
  std::string home;
};
// Callback and the service hooks are plain functions or lambdas without captures, so they reach
// the current test's Recorder through this pointer.
Recorder* rec = nullptr;
// Not reset between tests, so only differences between two readings mean anything.
uint32_t ticks = 0;  // the busy waits' clock: one tick per reading

// Plays the host. The text pointer arrives in the 32-bit lParam, so it has to fit in that width.
// Codes that are not handled here get 0.
int32_t WINAPI Callback(void*, uint32_t code, uint32_t wParam, uint32_t lParam) {
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  if (code == CB_LINK_CLICK) {
    rec->clicks.push_back(buffer);
    rec->events.push_back("click");
  }
  if (code == CB_GET_DIRECTORY && buffer) std::strcpy(buffer, rec->home.c_str());
  if (code == CB_STATUS_TEXT) rec->statuses.emplace_back(buffer, ticks);
  // The flags are returned only when lParam is zero; a query that brings a buffer gets 0 and the
  // buffer stays untouched.
  if (code == CB_QUERY_LANGUAGE) return buffer ? 0 : rec->language_flags;
  return 0;
}

// Gives each test a live viewer with a hidden parent window, and replaces the message box, the
// name lookup, the clock and the program start by fakes that record into r.
class LinkClick : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before CreateViewer and before the hooks can run, since they use rec without
    // checking it.
    rec = &r;
    r.home = home.path() + "\\";
    dialog_service().message_box = [](HWND, const std::string& text, const std::string&, UINT) {
      rec->boxes.push_back(text);
      rec->events.push_back("box");
      return rec->answer;
    };
    // A name missing from dns resolves to an empty string, which the block list takes as not
    // listed.
    link_system().resolve = [](const std::string& name) {
      auto it = rec->dns.find(name);
      return it == rec->dns.end() ? std::string() : it->second;
    };
    // Every reading moves the clock one tick, so a pause of 1000 ticks ends after about 1000
    // readings and not after real time.
    scroll_clock() = [] { return ++ticks; };
    link_system().start = [](const std::string& target, bool) {
      rec->started.push_back(target);
      return true;
    };
    parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    RECT bounds{0, 0, 99, 99};
    slot = CreateViewer(&bounds, parent, 0, 0, Callback, 0, nullptr);
    ASSERT_NE(slot, 0u);
    // The settings, the warn list and the refused domains outlive a single viewer, so they are set
    // afresh here; otherwise a domain refused in one test would still raise a box in the next.
    VarnSettings& s = varn_settings();
    s.wantbl = true;
    s.blzone = "bl.test";
    s.skype.clear();
    s.localipaddress = {"192.168."};
    warn_list().Clear();
    ForgetRefusedDomains();
  }
  // The viewer goes first, while its parent window and rec are still there for any callback it
  // makes. The real tick count is put back as the clock, and rec is cleared last.
  void TearDown() override {
    ViewerCommand(slot, VC_DESTROY, 0, 0);
    DestroyWindow(parent);
    ResetDialogService();
    scroll_clock() = [] { return static_cast<uint32_t>(GetTickCount()); };
    rec = nullptr;
  }
  // Returns ClickLink's answer. True does not mean that the link was followed: "page.htm" without
  // a base returns true and the host hears nothing.
  bool Click(const std::string& src, const std::string& base = "", const std::string& text = "") {
    return ClickLink(slot, src, base, text);
  }
  // Must stay above iconv, which is built from its path; members are initialised in the order of
  // their declaration.
  TempFolder home{"varnlink"};
  viewer_tests::BaseIconv iconv{home.path()};  // the host names the folder as its base too
  Recorder r;
  HWND parent = nullptr;
  uint32_t slot = 0;
};

// Of the six clicks three reach the host. The mail address arrives with "%40" decoded to "@", and
// "../b.htm" is resolved against the base, so "/x/y/" becomes "/x/b.htm". The "cid:" link is taken
// but not passed on, and only "#part2" returns false.
TEST_F(LinkClick, RoadsBySchemeAndWhatTheHostIsSent) {
  EXPECT_FALSE(Click("#part2"));
  EXPECT_TRUE(Click("mailto:anna%40example.com"));
  EXPECT_TRUE(Click("cid:part1"));
  EXPECT_TRUE(Click("page.htm"));  // no base: not followed, and the engine loads nothing
  EXPECT_TRUE(Click("http://news.example/a.htm"));
  EXPECT_TRUE(Click("../b.htm", "http://news.example/x/y/"));
  EXPECT_EQ(r.clicks, (std::vector<std::string>{"mailto:anna@example.com", "http://news.example/a.htm",
                                                "http://news.example/x/b.htm"}));
  EXPECT_TRUE(r.boxes.empty());
}

// A backslash right before a closing quote would escape it on a Windows command line, so the one
// ending "anna\" is doubled. From the second callee the quote and everything from "?" on are
// removed, which leaves "bob".
TEST_F(LinkClick, CalltoCommandLineQuotesProgramAndCallee) {
  varn_settings().skype = "C:\\Program Files\\Call\\call.exe";
  Click("callto:anna\\");
  Click("callto:bo\"b?x=1");
  EXPECT_EQ(r.started, (std::vector<std::string>{"\"C:\\Program Files\\Call\\call.exe\" \"/callto:anna\\\\\"",
                                                 "\"C:\\Program Files\\Call\\call.exe\" \"/callto:bob\""}));
}

TEST_F(LinkClick, BlockListedDomainWarnsBeforeTheClickAndStaysRefused) {
  // The name looked up is the domain followed by the zone from blzone.
  r.dns["evil.example.bl.test"] = "127.0.0.2";
  r.answer = IDCANCEL;
  Click("http://evil.example/x");
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_TRUE(r.clicks.empty());
  // A refused domain is not let through on the next click, even without the query.
  r.dns.clear();
  Click("http://evil.example/y");
  EXPECT_EQ(r.boxes.size(), 2u);
  EXPECT_TRUE(r.clicks.empty());
  r.answer = IDOK;
  Click("http://evil.example/z");
  // The third click shows the box again, since the refusal still stands, and only then sends the
  // click because the answer is now OK.
  EXPECT_EQ(r.events, (std::vector<std::string>{"box", "box", "box", "click"}));
  EXPECT_EQ(r.clicks, std::vector<std::string>{"http://evil.example/z"});
}

// The block list's status texts stay up for their pauses before the next step.
TEST_F(LinkClick, BlockListStatusTextsPause) {
  r.dns["evil.example.bl.test"] = "127.0.0.2";
  r.answer = IDCANCEL;
  Click("http://evil.example/x");
  Click("http://fine.example/x");
  // Stops the test here if the count is off, because the lines below index all six entries.
  ASSERT_EQ(r.statuses.size(), 6u);
  const char* texts[] = {"Checking Blacklist service", "", "Blacklisted: evil.example",
                         "Checking Blacklist service", "", "Blacklist checked Ok"};
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r.statuses[i].first, texts[i]) << i;
  // Entry 1 clears the checking text of entry 0, so their distance is the length of that text's
  // pause. Entry 3 opens the second click, which makes its distance from entry 2 the pause of the
  // blacklisted text.
  EXPECT_GT(r.statuses[1].second - r.statuses[0].second, 1000u);
  EXPECT_GT(r.statuses[3].second - r.statuses[2].second, 2000u);
  EXPECT_LT(r.statuses[2].second - r.statuses[1].second, 100u);  // an empty text waits for nothing
}

// Four labels are cut to "b.c.d" before the zone is added, and the warn list is searched for that
// same shortened name. The second click therefore raises no box although dns still lists the
// domain, and with the default answer of OK both clicks reach the host.
TEST_F(LinkClick, BlockListQueryNameAndWarnListSkip) {
  r.dns["b.c.d.bl.test"] = "127.0.0.2";
  Click("http://a.b.c.d/");
  EXPECT_EQ(r.boxes.size(), 1u);
  warn_list().Add("b.c.d");
  Click("http://a.b.c.d/");
  EXPECT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.clicks.size(), 2u);
}

TEST_F(LinkClick, WarningsForWhatTheAddressHides) {
  const struct {
    std::string src, text;
    bool warns;
  } cases[] = {
      {"http://a.example/r?u=http://b.example/", "", true},
      {"http://evil.example/", "www.bank.example", true},
      {"http://xn--pypal-4ve.example/", "paypal.example", true},
      {"http://h.example/setup.exe", "", true},
      {"file://server/share/x.exe", "", true},
      {"http://10.0.0.1.evil.example/", "", true},
      {"http://192.168.1.2/", "", false},
      {"http://h.example/a%00b", "", true},
      {"http://h.example/page.htm", "h.example", false},
  };
  for (const auto& c : cases) {
    r.boxes.clear();
    r.clicks.clear();
    r.answer = IDCANCEL;
    Click(c.src, "", c.text);
    EXPECT_EQ(!r.boxes.empty(), c.warns) << c.src;
    EXPECT_EQ(r.clicks.empty(), c.warns) << c.src;
    // Three rows share h.example, and the last of them expects no warning. A refusal left over
    // from an earlier row could raise one.
    ForgetRefusedDomains();
  }
  // Once accepted, the file link goes out changed: the slash after the share name has become a
  // backslash.
  r.answer = IDOK;
  r.clicks.clear();
  Click("file://server/share/x.exe");
  EXPECT_EQ(r.clicks, std::vector<std::string>{"file://server/share\\x.exe"});
}

// With this flag set no box can be answered, so the two kinds differ: the numeric address, which
// no local prefix covers, is dropped silently, while the listed domain goes to the host.
TEST_F(LinkClick, WithWarningsOffNumericLinksAreDroppedAndListedOnesPass) {
  r.language_flags = 1;
  r.dns["evil.example.bl.test"] = "127.0.0.2";
  Click("http://172.16.0.9/");
  Click("http://evil.example/");
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(r.clicks, std::vector<std::string>{"http://evil.example/"});
}

}  // namespace
