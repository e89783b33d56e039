#include "ombrel/dialogs/help_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "ombrel/dialogs/tests/dialog_driver.h"
#include "ombrel/varn_api.h"
#include "platform/components/ext_controls.h"
#include "platform/components/tests/test_support.h"
#include "platform/webctl/standin_control.h"

namespace {
// The system's header renames FindText: the find dialog's own is read
// here, before the name is freed for the browser host's.
std::wstring FindDialogText(OmbrelDialogs::THelpDialog& d) { return d.FindDialog()->FindText(); }
}  // namespace
#undef FindText

namespace OmbrelDialogs {
namespace {

using dialogs_test::AfterStart;
using test_support::PumpUntil;

HMODULE NoVarn(const wchar_t*) { return nullptr; }

// The settings object's dialogs as the help dialog reaches them.
class RecordingDialogs : public Ombrel::TSettingsDialogs {
 public:
  bool ShowInfoEx(const std::u16string&, int) override { return false; }
  void ShowInfo(const std::u16string&) override { calls.push_back("info"); }
  void ShowError(const std::u16string&) override { calls.push_back("error"); }
  bool AskYes(const std::u16string&) override {
    calls.push_back("ask");
    return false;
  }
  bool ShowOptions(HWND, int page) override {
    options_owner = config ? config->DialogOwner : nullptr;
    options_page = page;
    return false;
  }
  void ShowHelp(HWND, const std::u16string&) override {}
  KVTools::TDlgConfig* config = nullptr;
  HWND options_owner = nullptr;
  int options_page = -1;
  std::vector<std::string> calls;  // what the update check told
};

const char kPage[] =
    "<html><body><p id=p>Help text to find.</p><img id=pic src=\"pic.png\">"
    "<a id=opts href=\"varn://VARNINI/\">Options</a>"
    "<a id=mail href=\"mailto:support@example.invalid\">&quot;Ombrel&quot; &lt;support&gt;</a>"
    "<a id=web href=\"http://example.invalid/x\">web</a>"
    "<a id=print href=\"varn://varnprint/\">Print</a>"
    "<a id=update href=\"http://127.0.0.1:1/ombrel.dll\">Update</a>"
    "<a id=file href=\"other.htm\">More</a>"
    "<p id=q>Find it again.</p></body></html>";

webctl::ElementPtr ById(const webctl::DocumentPtr& doc, const char16_t* id) {
  auto all = doc ? doc->All() : nullptr;
  for (int32_t i = 0; all && i < all->Length(); ++i)
    if (all->Item(i)->Id() == id) return all->Item(i);
  return nullptr;
}

class HelpDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    Ombrel::SetVarnLoader(&NoVarn);
    ini = std::make_unique<Ombrel::TVarnIni>(Ombrel::TSettingsSystem::Real(), &dialogs);
    dialogs.config = &ini->FormApi();
    ini->FormApi().DialogOwner = dialogs_test::TestOwner();
    ini->FormApi().StandardColors = TRUE;  // as the settings object sets it
    ini->FormApi().OnLinkClick = [this](const std::u16string& url) {
      links.push_back(url);
      return std::u16string();
    };
    context.Config = &ini->FormApi();
    context.Text = [](const char16_t* name) {
      return std::u16string(name) == u"UrlUpdate" ? u"http://127.0.0.1:1/ombrel.dll" : u"";
    };
    // Long enough to page through.
    std::string html = kPage;
    std::string more;
    for (int i = 0; i < 150; ++i) more += "<p>More help.</p>";
    html.insert(html.find("</body>"), more);
    page = folder.write("help.htm", html);
    folder.write("pic.png", "not really a picture");
    seams.Backend = webctl::Backend::StandIn;
    seams.Host.BrowserVersion = 9;
    seams.Host.Beep = [] {};
    seams.Host.ShellOpen = [](HWND, const std::u16string&) { return true; };
    seams.Host.LockForeground = [](UINT) { return true; };
    SetCursorPos(1000, 1000);
  }
  void TearDown() override {
    ini.reset();
    Ombrel::SetVarnLoader(nullptr);
  }

  // The dialog's result; act runs once the help page is in.
  int Run(std::function<void(THelpDialog&)> act) {
    WhenShown(act, 100);
    return ShowHelpDialog(*ini, context, FileUrl(), seams);
  }
  // The step may come while the browser starts (its start pumps messages):
  // it waits for the window to show.
  static void WhenShown(std::function<void(THelpDialog&)> act, int tries) {
    AfterStart([act, tries] {
      auto* d = dynamic_cast<THelpDialog*>(comp::TWinControl::FindControl(FindWindowW(L"THelpDialog", nullptr)));
      if (!d || !IsWindowVisible(d->Handle()) || !d->BrowserHost()) {
        if (tries > 0) WhenShown(act, tries - 1);
        else ADD_FAILURE() << "no help dialog";
        return;
      }
      if (!PumpUntil([d] { return ById(d->BrowserHost()->GetDocument(), u"opts") != nullptr; })) {
        std::u16string at = d->BrowserHost()->WebBrowser()->LocationUrl();
        ADD_FAILURE() << "the help page did not load: at " << std::string(at.begin(), at.end());
        d->PostClose();
        return;
      }
      act(*d);
    });
  }
  // The page's address, or that of another file beside it.
  std::u16string FileUrl(const std::string& beside = "") const {
    std::string path = beside.empty() ? page : page.substr(0, page.find_last_of("\\/") + 1) + beside;
    std::string url = "file:///" + path;
    std::replace(url.begin(), url.end(), '\\', '/');
    return std::u16string(url.begin(), url.end());
  }
  static void Raise(THelpDialog& d, const char16_t* id, webctl::standin::EventInit init) {
    webctl::EngineOf(*d.BrowserHost()->WebBrowser())->Raise(ById(d.BrowserHost()->GetDocument(), id), init);
  }

  TempFolder folder{"ombrel_help"};
  std::string page;
  RecordingDialogs dialogs;
  std::unique_ptr<Ombrel::TVarnIni> ini;
  TMessageContext context;
  THelpSeams seams;
  std::vector<std::u16string> links;
};

TEST_F(HelpDialogs, ShowsThePageOverTheOwnerAndMaximisesOverIt) {
  std::u16string location, picture;
  RECT placed{};
  MINMAXINFO info{};
  int result = Run([&](THelpDialog& d) {
    location = d.BrowserHost()->WebBrowser()->LocationUrl();
    auto src = ById(d.BrowserHost()->GetDocument(), u"pic")->Property(webctl::Prop::Src);
    picture = src ? *src : u"";
    GetWindowRect(d.Handle(), &placed);
    SendMessageW(d.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    RECT client;
    GetClientRect(d.Handle(), &client);
    dialogs_test::ReviewShot(d.Handle(), "help", {2, client.bottom - 3});  // the status bar
    Raise(d, u"p", {u"keypress", 0, false, false, false, VK_ESCAPE});
  });
  EXPECT_EQ(result, mrClose);
  EXPECT_EQ(location, FileUrl());
  // The relative picture is the one beside the page.
  std::u16string expected = u"pic.png";
  EXPECT_EQ(picture.substr(picture.size() - expected.size()), expected);
  std::u16string folder_path(folder.path().begin(), folder.path().end());
  std::u16string normal = picture;
  std::replace(normal.begin(), normal.end(), u'\\', u'/');
  std::replace(folder_path.begin(), folder_path.end(), u'\\', u'/');
  EXPECT_NE(normal.find(folder_path), std::u16string::npos) << std::string(normal.begin(), normal.end());
  RECT owner;
  GetWindowRect(dialogs_test::TestOwner(), &owner);
  int w = owner.right - owner.left, h = owner.bottom - owner.top;
  EXPECT_EQ(placed.right - placed.left, (w / 4) * 3);
  EXPECT_EQ(placed.bottom - placed.top, (h / 8) * 5);
  EXPECT_EQ(info.ptMaxSize.x, w);
  EXPECT_EQ(info.ptMaxSize.y, h);
  EXPECT_EQ(info.ptMaxPosition.x, owner.left);
  EXPECT_EQ(info.ptMaxPosition.y, owner.top);
  EXPECT_EQ(ini->FormApi().DialogOwner, dialogs_test::TestOwner());
}

TEST_F(HelpDialogs, InternalLinksActAndOthersGoToTheLinkHandler) {
  folder.write("other.htm", "<html><body><p>More help.</p></body></html>");
  HWND help = nullptr;
  std::vector<std::string> printing;
  std::u16string followed_to;
  Run([&](THelpDialog& d) {
    help = d.Handle();
    Raise(d, u"opts", {u"click", 1});
    Raise(d, u"mail", {u"click", 1});
    Raise(d, u"web", {u"click", 1});
    webctl::standin::StandinEngine* engine = webctl::EngineOf(*d.BrowserHost()->WebBrowser());
    engine->ClearLog();
    Raise(d, u"print", {u"click", 1});
    printing = engine->Log();
    Raise(d, u"update", {u"click", 1});
    // A file link is followed inside the help.
    Raise(d, u"file", {u"click", 1});
    PumpUntil([&] { return d.BrowserHost()->WebBrowser()->LocationUrl() == FileUrl("other.htm"); });
    followed_to = d.BrowserHost()->WebBrowser()->LocationUrl();
    d.PostClose();
  });
  EXPECT_EQ(followed_to, FileUrl("other.htm"));
  EXPECT_EQ(dialogs.options_owner, help) << "the options are owned by the help dialog";
  EXPECT_EQ(dialogs.options_page, 0);
  // The help prints with the printer's setup first.
  EXPECT_EQ(printing, std::vector<std::string>{"page setup dialog"});
  // The update link runs the update check, which reports once (nothing answers there).
  EXPECT_EQ(dialogs.calls.size(), 1u);
  // The label passes as it stands, quotes and angle brackets included.
  EXPECT_EQ(links, (std::vector<std::u16string>{u"mailto:\"\"Ombrel\" <support>\" <support@example.invalid>",
                                                u"http://example.invalid/x"}));
}

TEST_F(HelpDialogs, EscapeClosesTheFindDialogFirst) {
  bool find_open = false, find_closed = false, help_stayed = false;
  std::wstring find_text;
  POINT offset{100, 100};  // of the find dialog's centre from the help dialog's
  int result = Run([&](THelpDialog& d) {
    // The selected text is what Ctrl+F looks for.
    d.BrowserHost()->FindText(u"text to", u"", 0);
    Raise(d, u"p", {u"keypress", 0, false, true, false, 'f'});
    HWND find = d.FindDialog()->Handle();
    find_open = find && IsWindowVisible(find);
    find_text = FindDialogText(d);
    RECT outer{}, inner{};
    GetWindowRect(d.Handle(), &outer);
    if (find) GetWindowRect(find, &inner);
    offset = {(inner.left + inner.right) / 2 - (outer.left + outer.right) / 2,
              (inner.top + inner.bottom) / 2 - (outer.top + outer.bottom) / 2};
    Raise(d, u"p", {u"keypress", 0, false, false, false, VK_ESCAPE});
    test_support::Pump();
    find_closed = !d.FindDialog()->Handle() || !IsWindowVisible(find);
    help_stayed = IsWindowVisible(d.Handle()) && d.ModalResult() == mrNone;
    Raise(d, u"p", {u"keypress", 0, false, false, false, VK_ESCAPE});
  });
  EXPECT_TRUE(find_open);
  EXPECT_EQ(find_text, L"text to");
  EXPECT_LE(std::abs(offset.x), 1) << "centred over the help";
  EXPECT_LE(std::abs(offset.y), 1);
  EXPECT_TRUE(find_closed);
  EXPECT_TRUE(help_stayed);
  EXPECT_EQ(result, mrClose);
}

TEST_F(HelpDialogs, KeysPageAndZoomTheHelp) {
  struct Step {
    const char* name;
    int32_t key;
    bool shift, ctrl;
    bool scrolled;
    int zoom;
  } steps[] = {
      {"Space pages down", ' ', false, false, true, 100},
      {"Ctrl+Space pages up", ' ', false, true, false, 100},
      {"Shift+Space does nothing", ' ', true, false, false, 100},
      {"* zooms in", '*', false, false, false, 110},
      {"< zooms in", '<', false, false, false, 120},
      {"/ zooms out", '/', false, false, false, 110},
      {"> zooms out", '>', false, false, false, 100},
  };
  struct Seen {
    int scroll_pos;
    int zoom;
  };
  std::vector<Seen> seen;
  Run([&](THelpDialog& d) {
    for (const Step& s : steps) {
      Raise(d, u"p", {u"keypress", 0, s.shift, s.ctrl, false, s.key});
      test_support::Pump();
      seen.push_back({GetScrollPos(d.BrowserHost()->BrowserHandle(), SB_VERT), d.BrowserHost()->ZoomValue()});
    }
    d.PostClose();
  });
  ASSERT_EQ(seen.size(), std::size(steps));
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(steps[i].name);
    EXPECT_EQ(seen[i].scroll_pos > 0, steps[i].scrolled);
    EXPECT_EQ(seen[i].zoom, steps[i].zoom);
  }
}

TEST_F(HelpDialogs, CtrlGFindsTheTextAgain) {
  struct Case {
    const char* name;
    comp::TFindOptions options;
    std::vector<std::u16string> found_in;  // the paragraph of each find
  } cases[] = {
      {"any case", comp::frDown, {u"p", u"q"}},
      {"match case", comp::frDown | comp::frMatchCase, {u"p", u"p"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::u16string> found_in;
    Run([&](THelpDialog& d) {
      d.FindDialog()->SetFindText(L"find");
      d.FindDialog()->SetOptions(c.options);
      for (int i = 0; i < 2; ++i) {
        Raise(d, u"p", {u"keypress", 0, false, true, false, 'g'});
        auto range = d.BrowserHost()->GetDocument()->SelectionRange();
        auto parent = range ? range->ParentElement() : nullptr;
        found_in.push_back(parent ? parent->Id() : u"");
      }
      d.PostClose();
    });
    EXPECT_EQ(found_in, c.found_in);
  }
}

TEST_F(HelpDialogs, NoAddressTipForFilesScriptsAndUnknownSchemes) {
  // clang-format off
  struct Case {
    std::string url;
    bool skip;
  } cases[] = {
      {"file:///C:/help/other.htm", true},
      {"javascript:void(0)", true},
      {"nothing-known", true},
      {"http://example.invalid/", false},
      {"mailto:a@example.invalid", false},
  };
  // clang-format on
  std::vector<bool> set_skips, clear_skips;
  Run([&](THelpDialog& d) {
    for (const Case& c : cases) {
      std::u16string url(c.url.begin(), c.url.end());
      bool domain_only = false, hash_only = false, skip = false;
      d.BrowserHost()->OnSetUrlToolTip(url, domain_only, hash_only, skip);
      set_skips.push_back(skip);
      skip = false;
      d.BrowserHost()->OnClearUrlToolTip(url, skip);
      clear_skips.push_back(skip);
    }
    d.PostClose();
  });
  ASSERT_EQ(set_skips.size(), std::size(cases));
  for (size_t i = 0; i < set_skips.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_EQ(set_skips[i], cases[i].skip);
    EXPECT_EQ(clear_skips[i], cases[i].skip);
  }
}

TEST_F(HelpDialogs, ClosesCleanlyWhileAPageLoads) {
  std::string other = folder.write("other.htm", "<html><body><img src=\"a.png\"><p>other</p></body></html>");
  int result = Run([&](THelpDialog& d) {
    d.BrowserHost()->LoadFile(std::u16string(other.begin(), other.end()));
    d.PostClose();
  });
  EXPECT_EQ(result, mrClose);
  EXPECT_EQ(FindWindowW(L"THelpDialog", nullptr), nullptr);
}

TEST_F(HelpDialogs, OneHelpDialogAtATime) {
  int second = -1;
  Run([&](THelpDialog& d) {
    second = ShowHelpDialog(*ini, context, FileUrl(), seams);
    d.PostClose();
  });
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace OmbrelDialogs
