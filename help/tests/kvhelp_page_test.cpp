// The page window's requests and links, the Contents and Index panes, and
// the HTML export, through KVHelp.dll over the recording fake editor.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "base/linked_list.h"
#include "help/tests/khc_byte_builder.h"
#include "help/tests/kvhelp_host.h"
#include "host/testing/test_dib.h"

namespace {

// Notifications from the fake editor, messages to the pane lists and toolbar commands drive the
// help window, and the tests then read what came of them: the fake's log, files on disk, and the
// shell calls caught by a patched import. PageWindow opens the window on a topic and keeps the
// dialog; Export builds on it with its own help file and folder listing. Much of the work runs
// from posted messages, so a test has to pump before it reads the log or looks for a window. The
// log and the shell list are shared state and are cleared before the step under test.
constexpr UINT TWN_RELAY = 3240, TWN_GET_PICTURE = 3331, TWN_LINK_QUERY = 3337, TWN_LINK_FOLLOW = 3338;
constexpr UINT LDUM_FLAGS = 1630, LDUM_EXPAND = 1631, LDUM_SELECTNODE = 1618, LDUM_GETLIST = 1636, LDUN_KEY = 1615,
               LDUN_DBLCLK = 1622;

// File arguments of the shell calls caught so far, in call order.
std::vector<std::string> g_shell;

// Takes the place of ShellExecuteA so that no browser or mail program starts. The real call
// reports success with a value above 32, hence 33. A null file is recorded as an empty string.
HINSTANCE WINAPI record_shell(HWND, const char*, const char* file, const char*, const char*, int) {
  g_shell.push_back(file ? file : "");
  return reinterpret_cast<HINSTANCE>(33);
}

// Picks the pages put into the editor out of the whole log. The prefix is ten characters long, so
// "command16 {\rtf1 Hello}" becomes "{\rtf1 Hello}".
std::vector<std::string> shown(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.rfind("command16 ", 0) == 0) out.push_back(line.substr(10));
  return out;
}

std::string text_of(const std::string& path) { return read_whole_file(path); }

class PageWindow : public HelpTest {
 protected:
  void SetUp() override {
    HelpTest::SetUp();
    // A function-local static runs its initialiser once, so the import is patched by the first
    // test that gets here and later tests only check the pointer again.
    static void* original =
        patch_import(kv().module, "shell32.dll", "ShellExecuteA", reinterpret_cast<void*>(record_shell));
    ASSERT_NE(original, nullptr) << "KVHelp calls the shell through its import";
    g_shell.clear();
  }
  // The help window open on the topic; its editor.
  HWND open_on(kvhelp_context* c, const char* topic) {
    // The window is built from posted messages, so the pump has to come before the lookup. The
    // editor is control 101 inside the page window, which is control 60 of the dialog. With no
    // dialog found the result is null, which callers check with ASSERT_NE.
    EXPECT_EQ(kv().help(c, topic), 1);
    pump();
    auto dialogs = help_dialogs();
    if (dialogs.empty()) return nullptr;
    dialog_ = dialogs.back();
    return GetDlgItem(GetDlgItem(dialog_, 60), 101);
  }
  // Set by open_on and used by the tests for toolbar commands and panes; a second open_on replaces
  // it.
  HWND dialog_ = nullptr;
};

TEST_F(PageWindow, ObjectRequests) {
  kvhelp_context* c = open(rtf_fixture());
  HWND editor = open_on(c, "intro");
  ASSERT_NE(editor, nullptr);
  // A file named just like the object is put in the temp folder before the first request, so
  // serving whatever already lies there under that number would hand back "foreign".
  std::string foreign = temp_->write("7", "foreign");
  auto first = fake().notify(editor, TWN_RELAY, "7");
  ASSERT_EQ(first.result, 1);
  EXPECT_NE(first.buffer, foreign) << "a file of the same number from elsewhere is not served";
  EXPECT_EQ(text_of(first.buffer), "OBJECT7");
  // Overwriting the extracted file marks it: a second extraction would put OBJECT7 back, while
  // reuse leaves "changed" to be read below.
  temp_->write(std::filesystem::path(first.buffer).filename().string(), "changed");
  auto again = fake().notify(editor, TWN_RELAY, "7");
  EXPECT_EQ(again.result, 1);
  EXPECT_EQ(again.buffer, first.buffer);
  EXPECT_EQ(text_of(again.buffer), "changed") << "reused, not extracted again";
  // A path that climbs out, a number with a letter behind it, an empty name and a number the file
  // does not hold are all refused, and the text sent comes back as it was.
  for (const char* bad : {"..\\..\\x", "7a", "", "8"}) {
    auto answer = fake().notify(editor, TWN_RELAY, bad);
    EXPECT_EQ(answer.result, 0) << bad;
    EXPECT_EQ(answer.buffer, bad) << "left unchanged";
  }
  std::filesystem::remove(foreign);
}

TEST_F(PageWindow, PathsLongerThanTheEditorsBufferAreRefused) {
  kvhelp_context* c = open(rtf_fixture());
  HWND editor = open_on(c, "intro");
  ASSERT_NE(editor, nullptr);
  // The name is sized so that path, separator and name come to exactly 248 characters: a temp path
  // of 40 gives 207 letters, and 40 + 1 + 207 = 248. Any file name added below it makes the path
  // longer still. The subtraction is unsigned, so the temp path itself has to stay shorter than
  // 248.
  std::string deep = temp_->folder(std::string(248 - temp_->path().size() - 1, 'd'));
  ASSERT_EQ(deep.size(), 248u);
  // Changed only after the window is open, so the two requests below are what extract into the
  // deep folder. It is set back before the context closes.
  _putenv_s("TEMP", deep.c_str());
  for (UINT request : {TWN_RELAY, TWN_GET_PICTURE}) {
    auto answer = fake().notify(editor, request, request == TWN_RELAY ? "7" : "logo.png");
    EXPECT_EQ(answer.result, 0) << request;
    EXPECT_TRUE(answer.guard_intact) << request;
    if (request == TWN_GET_PICTURE) {
      EXPECT_EQ(answer.buffer, "");
    }
  }
  _putenv_s("TEMP", temp_->path().c_str());
  // Taken off the fixture's list first, because the test closes this context itself in order to
  // look at the folder afterwards.
  std::erase(open_, c);
  kv().close_help(c);
  pump();
  EXPECT_TRUE(std::filesystem::is_empty(deep)) << "the extracted files went with the context";
  // This call removes a directory only when it is empty, so it relies on the check above.
  std::filesystem::remove(deep);
}

TEST_F(PageWindow, PictureRequests) {
  kvhelp_context* c = open(rtf_fixture());
  HWND editor = open_on(c, "intro");
  ASSERT_NE(editor, nullptr);
  auto found = fake().notify(editor, TWN_GET_PICTURE, "logo.png");
  EXPECT_EQ(found.result, 1);
  EXPECT_EQ(found.buffer.substr(found.buffer.size() - 4), ".png");
  EXPECT_EQ(text_of(found.buffer), "PNGDATA");
  // Picture names are matched with their case, so LOGO.PNG is not logo.png. A miss empties the
  // buffer, unlike an object request, which leaves the text that was sent.
  for (const char* missing : {"LOGO.PNG", "nosuch.gif"}) {
    auto answer = fake().notify(editor, TWN_GET_PICTURE, missing);
    EXPECT_EQ(answer.result, 0) << missing;
    EXPECT_EQ(answer.buffer, "") << missing;
  }
  std::erase(open_, c);
  kv().close_help(c);
  pump();
  // This file holds only a topic record and one page. A picture request against it has to answer
  // just like a name that is not found.
  kvhelp_context* no_table = open("record 2 0 \\nintro\\t1\nrecord 256 1 x\n");
  HWND other = open_on(no_table, "intro");
  ASSERT_NE(other, nullptr);
  auto answer = fake().notify(other, TWN_GET_PICTURE, "logo.png");
  EXPECT_EQ(answer.result, 0);
  EXPECT_EQ(answer.buffer, "");
}

TEST_F(PageWindow, LinkRouting) {
  kvhelp_context* c = open(rtf_fixture());
  HWND editor = open_on(c, "intro");
  ASSERT_NE(editor, nullptr);
  std::string long_target = "http://" + std::string(1093, 'x');
  struct Case {
    std::string text;
    LRESULT query;
    std::vector<std::string> pages, shell;
  } cases[] = {
      {"<a href=\"JUMP:setup\">", 1, {"{\\rtf1 Setup page}"}, {}},
      {"JUMP:third", 1, {"{\\rtf1 Third page}"}, {}},
      {"HREF=http://x", 1, {}, {"http://x"}},
      {"mailto:a@b", 0, {}, {"mailto:a@b"}},
      {"https://x", 1, {}, {}},
      {"JUMP:nosuch", 1, {}, {}},
      {"href=\"" + long_target + "\"", 1, {}, {long_target.substr(0, 1023)}},
  };
  for (const Case& k : cases) {
    fake().clear();
    g_shell.clear();
    // Both lists are compared only after the follow, so a query that showed a page or launched
    // something by itself would turn up as an extra entry.
    EXPECT_EQ(fake().notify(editor, TWN_LINK_QUERY, k.text).result, k.query) << k.text;
    fake().notify(editor, TWN_LINK_FOLLOW, k.text);
    pump();
    EXPECT_EQ(shown(fake().log()), k.pages) << k.text;
    EXPECT_EQ(g_shell, k.shell) << k.text.substr(0, 30);
  }
}

// The popup's checks run from a timer on the UI thread inside its modal loop.
struct PopupSeen {
  bool found = false;
  RECT frame{};
  HWND page = nullptr;
  // Starts as "?" so that the empty title the test expects cannot be mistaken for a value that was
  // never read.
  char title[16] = "?";
} g_popup;

// Takes the first visible window owned by the help dialog as the popup. Returning TRUE goes on to
// the next window and FALSE ends the search. Everything the test needs is copied here, since the
// popup is gone by the time the test runs on.
BOOL CALLBACK find_popup(HWND window, LPARAM owner) {
  if (GetWindow(window, GW_OWNER) != reinterpret_cast<HWND>(owner) || !IsWindowVisible(window)) return TRUE;
  g_popup.found = true;
  GetWindowRect(window, &g_popup.frame);
  g_popup.page = GetDlgItem(window, 101);
  GetWindowTextA(g_popup.page, g_popup.title, sizeof g_popup.title);
  // Posted, not sent, so the popup's own loop handles the cancel after this callback has returned.
  PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return FALSE;
}

// A timer procedure has no parameter for caller data, so the owner to look for is passed through
// this global.
HWND g_owner;
// Ticks repeat until KillTimer, so one that comes before the popup is visible finds nothing and
// the next one tries again.
void CALLBACK close_popup(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), find_popup, reinterpret_cast<LPARAM>(g_owner));
}

TEST_F(PageWindow, PopupLinkShowsThePageBesideTheClickedWindow) {
  kvhelp_context* c = open(rtf_fixture());
  HWND editor = open_on(c, "intro");
  ASSERT_NE(editor, nullptr);
  kv().help(c, "setup");
  pump();
  SendMessageA(dialog_, WM_COMMAND, 300, 0);  // one page back, one ahead
  pump();
  fake().clear();
  // Reset together with the owner before the timer starts, because the callback reads one and
  // fills the other.
  g_popup = PopupSeen{};
  g_owner = dialog_;
  // With no window given, SetTimer makes up the id, which KillTimer needs below. The notification
  // that follows does not return until the popup closes, and the popup's message loop is what
  // delivers the ticks.
  UINT_PTR timer = SetTimer(nullptr, 0, 100, close_popup);
  fake().notify(editor, TWN_LINK_FOLLOW, "POPUP:third");
  KillTimer(nullptr, timer);
  pump();
  ASSERT_TRUE(g_popup.found);
  RECT clicked;
  GetWindowRect(GetDlgItem(dialog_, 60), &clicked);
  // The popup sits ten pixels right of and below the page window's corner, so a page window at 300
  // puts it at 310.
  EXPECT_EQ(g_popup.frame.left, clicked.left + 10);
  EXPECT_EQ(g_popup.frame.top, clicked.top + 10);
  ASSERT_NE(g_popup.page, nullptr);
  EXPECT_STREQ(g_popup.title, "");
  EXPECT_EQ(shown(fake().log()), std::vector<std::string>{"{\\rtf1 Third page}"});
  EXPECT_TRUE(button_enabled(dialog_, 301)) << "the history is unchanged";
  // Steps forward. Landing on the Setup page shows that the entry ahead survived and that the
  // popup's Third page was not put in its place.
  SendMessageA(dialog_, 5070, 0, 0);
  pump();
  EXPECT_EQ(shown(fake().log()).back(), "{\\rtf1 Setup page}");
}

using Panes = PageWindow;

TEST_F(Panes, ListSetUpFlags) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_NE(open_on(c, "intro"), nullptr);
  // The fixture's contents hold books, so the tree bit 0x400 joins the base flags and the value is
  // 0xD25. The file opened further down has a single plain row and keeps 0x925.
  EXPECT_EQ(SendMessageA(list_in(pane(dialog_, 0)), LDUM_FLAGS, 0, 0), 0x925 | 0x400);
  EXPECT_EQ(SendMessageA(list_in(pane(dialog_, 1)), LDUM_FLAGS, 0, 0), 0x125);
  std::erase(open_, c);
  kv().close_help(c);
  pump();
  kvhelp_context* flat = open("record 2 0 \\nintro\\t1\nrecord 4 0 1,0,Intro,intro\\n\nrecord 256 1 x\n");
  ASSERT_NE(open_on(flat, "intro"), nullptr);
  EXPECT_EQ(SendMessageA(list_in(pane(dialog_, 0)), LDUM_FLAGS, 0, 0), 0x925) << "no book: no tree";
}

TEST_F(Panes, BookWithoutPageExpandsButShowsNothing) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_NE(open_on(c, "intro"), nullptr);
  HWND contents = pane(dialog_, 0), list = list_in(contents);
  auto* rows = reinterpret_cast<LinkedList*>(SendMessageA(list, LDUM_GETLIST, 0, 0));
  ListNode* book = nullptr;
  // Walks the nodes themselves because the select and expand messages take a node pointer, not a
  // row number. A row's data begins with its text, which is what makes the cast work.
  for (ListNode* n = rows->first; n; n = n->next)
    if (std::string(static_cast<const char*>(n->data)) == "Empty book") book = n;
  ASSERT_NE(book, nullptr);
  fake().clear();
  SendMessageA(list, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(book));
  pump();
  // Sends the pane what the list would report for Enter, key code 13. The book has no page of its
  // own, so nothing may be shown.
  SendMessageA(contents, LDUN_KEY, 13, 0);
  pump();
  EXPECT_TRUE(shown(fake().log()).empty());
  SendMessageA(list, LDUM_EXPAND, 0, reinterpret_cast<LPARAM>(book));
  pump();
  auto now = list_rows(list);
  EXPECT_NE(std::find(now.begin(), now.end(), "*Third"), now.end()) << "expanded, its child selected";
  // Selecting the child may show its page or not; both are accepted, but no other page may come
  // last.
  EXPECT_TRUE(shown(fake().log()).empty() || shown(fake().log()).back() == "{\\rtf1 Third page}");
  // Tree rows start with a call for no row; an expanded top-level book's
  // text is drawn in its own colour.
  RECT client;
  GetClientRect(list, &client);
  TestDib dib(client.right, client.bottom);
  // The colour can be checked only on drawn pixels, so the list is captured and exact matches are
  // counted. One matching pixel is enough.
  dib.grab(list);
  int book_text = 0;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x) book_text += dib.at(x, y) == RGB(0x60, 0x60, 0xC0);
  EXPECT_GT(book_text, 0);
}

TEST_F(Panes, NextStepsThroughAKeywordsPages) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_NE(open_on(c, "intro"), nullptr);
  HWND index = pane(dialog_, 1), list = list_in(index);
  auto* rows = reinterpret_cast<LinkedList*>(SendMessageA(list, LDUM_GETLIST, 0, 0));
  // The second index row. The (3) in its text is the number of pages listed under the keyword.
  ListNode* disk = rows->first->next;
  ASSERT_STREQ(static_cast<const char*>(disk->data), "setup, disk (3)");
  SendMessageA(list, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(disk));
  pump();
  fake().clear();
  // Opens the keyword's first page and arms Next. The two commands below go on to the second and
  // third, which gives Hello, Setup page and Third page.
  SendMessageA(index, LDUN_DBLCLK, 0, reinterpret_cast<LPARAM>(disk));
  pump();
  EXPECT_TRUE(button_enabled(dialog_, 303));
  SendMessageA(dialog_, WM_COMMAND, 303, 0);
  pump();
  EXPECT_TRUE(button_enabled(dialog_, 303));
  SendMessageA(dialog_, WM_COMMAND, 303, 0);
  pump();
  EXPECT_FALSE(button_enabled(dialog_, 303)) << "disabled after the last page";
  auto pages = shown(fake().log());
  ASSERT_GE(pages.size(), 3u);
  // Only the last three entries are compared, so a page shown earlier does not upset the check.
  EXPECT_EQ(std::vector<std::string>(pages.end() - 3, pages.end()),
            (std::vector<std::string>{"{\\rtf1 Hello}", "{\\rtf1 Setup page}", "{\\rtf1 Third page}"}));
  SendMessageA(dialog_, WM_COMMAND, 303, 0);  // past the end: a beep, nothing shown
  pump();
  EXPECT_EQ(shown(fake().log()).size(), pages.size());
}

TEST_F(Panes, ThirtyTwoIdsStopAtTheArraysEnd) {
  std::string ids;
  // i % 2 + 1 gives 2,1,2,1 and so on up to 32 ids. Neighbours differ, so every step moves to
  // another page.
  for (int i = 1; i <= 32; ++i) ids += (i > 1 ? "," : "") + std::to_string(i % 2 + 1);
  kvhelp_context* c = open(rtf_fixture() + "record 3 0 many\\t-\\t" + ids + "\\n\n");
  ASSERT_NE(open_on(c, "intro"), nullptr);
  HWND index = pane(dialog_, 1), list = list_in(index);
  auto* rows = reinterpret_cast<LinkedList*>(SendMessageA(list, LDUM_GETLIST, 0, 0));
  SendMessageA(list, LDUM_SELECTNODE, 1, reinterpret_cast<LPARAM>(rows->first));
  SendMessageA(index, LDUN_DBLCLK, 0, reinterpret_cast<LPARAM>(rows->first));
  pump();
  fake().clear();
  // The double click has already shown the first of the 32 pages, so 31 steps remain and the last
  // nine of the 40 commands must do nothing. A step past the array's end would show as a count
  // other than 31.
  for (int i = 0; i < 40; ++i) SendMessageA(dialog_, WM_COMMAND, 303, 0);
  pump();
  EXPECT_EQ(shown(fake().log()).size(), 31u);
  EXPECT_FALSE(button_enabled(dialog_, 303));
}

TEST_F(Panes, ExpandingAllBooksAtStartOpensOnlyTheStartPage) {
  kvhelp_context* c = open(rtf_fixture(2));
  // An empty topic answers 0 although it opens the help window, so the result does not tell
  // whether a window is there.
  ASSERT_EQ(kv().help(c, ""), 0);
  pump();
  ASSERT_EQ(help_dialogs().size(), 1u);
  HWND dialog = help_dialogs()[0];
  // Expanding a book can move the selection to its child. This checks that doing so for the books
  // at start does not show their pages one after another.
  EXPECT_EQ(shown(fake().log()), std::vector<std::string>{"{\\rtf1 Hello}"});
  auto rows = list_rows(list_in(pane(dialog, 0)));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), "*Getting started") << "the first row, not the last";
  // Six rows are the five seen while "Empty book" is closed, plus its child "Third".
  EXPECT_EQ(rows.size(), 6u);
}

class Export : public PageWindow {
 protected:
  // Pages 1 and 2 have topics and page 12 has none, which gives both ways of naming a file. Record
  // 255 is the head put before each page's text, so page 2 becomes "{\rtf1 Setup}". The extra text
  // goes last, so a record there takes the place of an earlier one with the same numbers.
  std::string export_fixture(const std::string& extra = "") {
    return "header 0|Export||\n"
           "record 2 0 \\nintro\\t1\\nsetup\\t2\n"
           "record 3 0 setup\\t-\\t2\\nsetup\\tdisk\\t1,2,3\\nWindows (2000)\\t-\\t12\\nWindows "
           "(2000)\\t-\\t1,12,2\\n\n"
           "record 255 0 {\\\\rtf1 \n"
           "record 256 1 Intro\nrecord 256 2 Setup\nrecord 256 12 Twelve\n" +
           extra;
  }
  // Sorted because a directory is listed in no fixed order. Folders are listed along with files,
  // which the blocked-name check depends on.
  std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(Export, PagesNamedAndCommented) {
  kvhelp_context* c = open(export_fixture());
  std::string out = files_.folder("out1");
  EXPECT_EQ(kv().export_html(c, out.c_str()), 1);
  pump();
  EXPECT_EQ(files_in(out), (std::vector<std::string>{"12.htm", "intro.htm", "setup.htm"})) << "no .tmp left";
  // Page 2 is listed under "setup", "setup, disk" and the second "Windows (2000)" row, so three
  // keywords are joined. Page 12 is in both Windows rows and in no other, so its file below
  // repeats that keyword.
  EXPECT_EQ(text_of(out + "\\setup.htm"),
            "<html><body>\r\n<!-- kvhindex=\"setup;setup, disk;Windows (2000)\" -->{\\rtf1 Setup}</body></html>");
  EXPECT_EQ(text_of(out + "\\12.htm"),
            "<html><body>\r\n<!-- kvhindex=\"Windows (2000);Windows (2000)\" -->{\\rtf1 Twelve}</body></html>");
  auto log = fake().log();
  EXPECT_NE(std::find(log.begin(), log.end(), "export " + out + "|null"), log.end());
  // The page without a topic passes its number with "-image" behind it, while a topic page passes
  // its bare name.
  EXPECT_NE(std::find(log.begin(), log.end(), "export null|12-image"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "export null|setup"), log.end());
}

TEST_F(Export, SavedTextCopiedWhole) {
  kvhelp_context* c = open(export_fixture());
  std::string out = files_.folder("out2");
  // An upper-case body tag, an attribute of 2000 characters and a tag that never closes: each has
  // to reach the file unchanged.
  std::string saved = "<BODY><img src=\"" + std::string(2000, 'a') + "\"><p>tail<b";
  fake().set_save(saved.c_str(), 1);
  EXPECT_EQ(kv().export_html(c, out.c_str()), 1);
  pump();
  // The first six characters are "<BODY>". The comment goes right behind them and the rest follows
  // byte for byte.
  EXPECT_EQ(text_of(out + "\\intro.htm"),
            "<BODY>\r\n<!-- kvhindex=\"setup, disk;Windows (2000)\" -->" + saved.substr(6));
}

TEST_F(Export, FailuresAreReported) {
  // The editor's save fails.
  kvhelp_context* c = open(export_fixture());
  std::string out = files_.folder("out3");
  fake().set_save(nullptr, 0);
  EXPECT_EQ(kv().export_html(c, out.c_str()), 0);
  pump();
  EXPECT_TRUE(files_in(out).empty());
  fake().set_save(nullptr, 1);

  // The final file cannot be written: a folder holds its name.
  std::string blocked = files_.folder("out5");
  // A directory already has the name that page 2 needs, so its file cannot be put in place. The
  // other two pages are still written, which shows that one failure does not stop the run,
  // although the result is 0.
  files_.folder("out5\\setup.htm");
  EXPECT_EQ(kv().export_html(c, blocked.c_str()), 0);
  pump();
  EXPECT_EQ(files_in(blocked), (std::vector<std::string>{"12.htm", "intro.htm", "setup.htm"}));
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "\\setup.htm")) << "and no .tmp left beside it";
  std::erase(open_, c);
  kv().close_help(c);
  pump();

  // The first page has no topic, so no help window opens to show the pages in.
  kvhelp_context* untitled = open("record 2 0 \\nx\\t9\nrecord 256 12 Twelve\n");
  EXPECT_EQ(kv().export_html(untitled, out.c_str()), 0);
  EXPECT_TRUE(files_in(out).empty());

  // A topic name leading out of the directory is skipped and counts as failed.
  kvhelp_context* unsafe = open(export_fixture("record 2 0 \\nintro\\t1\\n..\\\\x\\t2\n"));
  std::string inner = files_.folder("outer\\inner");
  EXPECT_EQ(kv().export_html(unsafe, inner.c_str()), 0);
  pump();
  EXPECT_EQ(files_in(inner), (std::vector<std::string>{"12.htm", "intro.htm"}));
  EXPECT_EQ(files_in(files_.path() + "\\outer"), std::vector<std::string>{"inner"});
}

TEST_F(Export, HtmlHelpFilesExportNothing) {
  std::string path = files_.write(
      "TEST.KHC", std::string(reinterpret_cast<const char*>(test_khc_bytes().data()), test_khc_bytes().size()));
  kvhelp_context* c = open_file(path);
  std::string out = files_.folder("out4");
  // Such a file counts as success with nothing written, not as a failure.
  EXPECT_EQ(kv().export_html(c, out.c_str()), 1);
  EXPECT_TRUE(files_in(out).empty());
  EXPECT_EQ(kv().export_html(nullptr, out.c_str()), 0) << "no window made any context current";
}

// A timed run, reported, never asserted.
TEST_F(Export, OpeningATwoMegabyteFileAndShowingItsStartPage) {
  std::string description = "header 0|Big|intro||\nrecord 2 0 \\nintro\\t1\n";
  // 200 records of 10240 bytes make 2,048,000 bytes, just over the limit by which the file is
  // found below.
  for (int i = 1; i <= 200; ++i) description += "fill 256 " + std::to_string(i) + " 10240 41\n";
  std::string path = files_.file("BIG.KHC");
  kvhelp_context* c = open(description);
  ASSERT_NE(c, nullptr);
  std::erase(open_, c);
  // Closed again before the timing starts, so that the measured call opens the file afresh.
  kv().close_help(c);
  RECT r{0, 0, 300, 200};
  // The page window is made before the clock starts, so its creation is not part of the time.
  HWND page = kv().by_rect(test_window(), &r, 71, "");
  std::string file;
  for (const auto& e : std::filesystem::directory_iterator(files_.path()))
    if (std::filesystem::file_size(e.path()) > 2000000) file = e.path().string();
  ASSERT_FALSE(file.empty());
  auto start = std::chrono::steady_clock::now();
  kvhelp_context* big = kv().open_help(file.c_str());
  int ok = kv().show_help(big, page, 1, 1);
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(ok, 1);
  std::printf("opening a %llu-byte help file and showing its start page: %.1f ms\n",
              static_cast<unsigned long long>(std::filesystem::file_size(file)), ms);
  kv().close_help(big);
  DestroyWindow(page);
}

}  // namespace
