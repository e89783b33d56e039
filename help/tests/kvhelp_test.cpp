// KVHelp.dll as its hosts use it, loaded by name over the recording fake
// editor: the exports, the help dialog with its panes and history, the page
// window's requests and links, and module lifetime. Every posted action is
// followed by pumping until the queue is idle. The host's loop here calls
// no IsDialogMessage.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "base/linked_list.h"
#include "help/tests/help_file_writer.h"
#include "help/tests/khc_byte_builder.h"
#include "help/tests/kvhelp_host.h"

namespace {

// The exported functions are called as a host would call them, and the outcome is read from return
// values, window state and the fake editor's log. A call such as kvhelp only starts the work; the
// page appears once the queue is pumped, so tests pump between an action and its check. The log is
// cleared before a step whose output matters. Modal boxes would block the test, so a timer reads
// and closes them.
constexpr UINT TWM_PRINT = 3233, TWN_RELAY = 3240, TWN_GET_PICTURE = 3331, TWN_LINK_QUERY = 3337,
               TWN_LINK_FOLLOW = 3338;
constexpr UINT LDUM_FLAGS = 1630, LDUN_KEY = 1615;

std::vector<std::string> commands(const std::vector<std::string>& log) {
  std::vector<std::string> out;
  for (const std::string& line : log)
    if (line.rfind("command16 ", 0) == 0) out.push_back(line.substr(10));
  return out;
}

// The page shown last, or an empty string when none was shown, so a comparison fails cleanly
// instead of reading an empty list.
std::string last_shown(const std::vector<std::string>& log) {
  auto c = commands(log);
  return c.empty() ? "" : c.back();
}

// The first dialog that is not in the earlier list, or null when no new one has opened.
HWND newest_dialog(const std::vector<HWND>& before) {
  for (HWND d : help_dialogs())
    if (std::find(before.begin(), before.end(), d) == before.end()) return d;
  return nullptr;
}

std::string g_box_text;
// Counts the page-shown messages, 5068, that reach the caller's window.
int g_shown;

// Statics without text are skipped, so one that holds only an icon does not overwrite the message.
// TRUE keeps the walk going over the remaining children.
BOOL CALLBACK read_static(HWND child, LPARAM) {
  char text[128], name[16];
  GetWindowTextA(child, text, sizeof text);
  GetClassNameA(child, name, sizeof name);
  if (std::string(name) == "Static" && text[0]) g_box_text = text;
  return TRUE;
}

// Reads the message box's text and closes it, from a timer on the UI thread.
void CALLBACK close_sizes_box(HWND, UINT, UINT_PTR, DWORD) {
  // The box is found by its caption. Until it is up the tick does nothing and the next one looks
  // again.
  HWND box = FindWindowA(nullptr, "Current Sizes");
  if (!box) return;
  EnumChildWindows(box, read_static, 0);
  PostMessageA(box, WM_COMMAND, IDOK, 0);
}

LRESULT CALLBACK caller_proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == 5068) ++g_shown;
  return DefWindowProcA(w, m, wp, lp);
}

using HelpExports = HelpTest;

TEST_F(HelpExports, ExportCallsTable) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(kv().window_open(c), 0);
  EXPECT_EQ(kv().help(c, nullptr), 0);
  EXPECT_EQ(kv().help(c, "nosuch"), 0);
  pump();
  EXPECT_TRUE(help_dialogs().empty()) << "no window for a topic not in the table";
  EXPECT_EQ(kv().window_open(c), 0);

  EXPECT_EQ(kv().help(c, "setup"), 1);
  pump();
  EXPECT_EQ(kv().window_open(c), 1);
  ASSERT_EQ(help_dialogs().size(), 1u);
  HWND dialog = help_dialogs()[0];
  EXPECT_EQ(commands(fake().log()), std::vector<std::string>{"{\\rtf1 Setup page}"}) << "setup, not the start topic";
  // The asterisk marks the selected row: opening a topic also expands its book and selects its row
  // in the contents.
  EXPECT_EQ(list_rows(list_in(pane(dialog, 0))),
            (std::vector<std::string>{"Getting started", "Introduction", "*Setup", "Empty book", "Big"}));

  // kvhelp(NULL, "") works on the current context: the Index page.
  EXPECT_EQ(kv().help(nullptr, ""), 0);
  pump();
  // Control 55 holds the panes, and 1 is the Index, the same number that pane() takes.
  EXPECT_EQ(SendMessageA(GetDlgItem(dialog, 55), 2849, 0, 0), 1);
  EXPECT_EQ(SendMessageA(GetDlgItem(GetDlgItem(dialog, 55), 5), 5134, 0, 0), 1) << "the Index tab is raised";
}

TEST_F(HelpExports, RtfAndHtmlPages) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(kv().help(c, "intro"), 1);
  pump();
  auto log = fake().log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "by_rect 101 8c0b8 null");
  // The text has to come straight after the reset in the log; an entry between them would fail the
  // check.
  auto reset = std::find(log.begin(), log.end(), "reset");
  ASSERT_NE(reset, log.end());
  ASSERT_NE(reset + 1, log.end());
  EXPECT_EQ(*(reset + 1), "command16 {\\rtf1 Hello}") << "emptied first";

  std::string path = files_.write(
      "TEST.KHC", std::string(reinterpret_cast<const char*>(test_khc_bytes().data()), test_khc_bytes().size()));
  kvhelp_context* html = open_file(path);
  ASSERT_NE(html, nullptr);
  fake().clear();
  ASSERT_EQ(kv().help(html, "setup"), 1);
  pump();
  log = fake().log();
  std::string load;
  // Keeps the last load line. HTML pages reach the editor as a file from the temp folder, not as
  // text.
  for (const std::string& line : log)
    if (line.rfind("load ", 0) == 0) load = line;
  ASSERT_FALSE(load.empty());
  EXPECT_EQ(load.rfind("load " + temp_->path(), 0), 0u) << load << " in " << temp_->path();
  EXPECT_EQ(load.substr(load.size() - 6), ".htm 5");
}

TEST_F(HelpExports, TwoHelpFilesKeepTheirOwnWindows) {
  kvhelp_context* a = open(rtf_fixture());
  kvhelp_context* b = open(rtf_fixture());
  ASSERT_TRUE(a && b);
  kv().help(a, "intro");
  pump();
  HWND first = help_dialogs()[0];
  kv().help(b, "setup");
  pump();
  HWND second = newest_dialog({first});
  ASSERT_NE(second, nullptr);
  fake().clear();
  // Back in the first window steps through the first file's history only.
  kv().help(a, "third");
  pump();
  SendMessageA(first, 5069, 0, 0);
  pump();
  EXPECT_EQ(last_shown(fake().log()), "{\\rtf1 Hello}");
  EXPECT_FALSE(button_enabled(second, 300)) << "the second window holds one page";
  std::erase(open_, a);
  kv().close_help(a);
  pump();
  EXPECT_EQ(help_dialogs(), std::vector<HWND>{second});
  EXPECT_EQ(kv().window_open(b), 1);
}

TEST_F(HelpExports, HistoryButtonsAndBrowserCommands) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_EQ(kv().help(c, "intro"), 1);
  pump();
  HWND dialog = help_dialogs()[0];
  EXPECT_FALSE(button_enabled(dialog, 300));
  EXPECT_FALSE(button_enabled(dialog, 301));
  EXPECT_FALSE(button_enabled(dialog, 303)) << "Next starts disabled";
  // Together with intro this makes three entries. One step back lands on the middle one, the only
  // place where both buttons are enabled.
  kv().help(c, "setup");
  pump();
  kv().help(c, "third");
  pump();
  fake().clear();
  SendMessageA(dialog, WM_COMMAND, 300, 0);
  pump();
  EXPECT_TRUE(button_enabled(dialog, 300));
  EXPECT_TRUE(button_enabled(dialog, 301));
  EXPECT_EQ(last_shown(fake().log()), "{\\rtf1 Setup page}");
  // The command sits in the high word of lParam, so it goes in as the second argument of
  // MAKELPARAM.
  SendMessageA(dialog, WM_APPCOMMAND, WPARAM(dialog), MAKELPARAM(0, APPCOMMAND_BROWSER_BACKWARD));
  pump();
  EXPECT_EQ(last_shown(fake().log()), "{\\rtf1 Hello}");
  EXPECT_FALSE(button_enabled(dialog, 300));
  SendMessageA(dialog, WM_APPCOMMAND, WPARAM(dialog), MAKELPARAM(0, APPCOMMAND_BROWSER_FORWARD));
  pump();
  EXPECT_EQ(last_shown(fake().log()), "{\\rtf1 Setup page}");
  EXPECT_EQ(SendMessageA(dialog, 5069, 0, 0), 1) << "Back answers 1";
}

TEST_F(HelpExports, PageIdsAbove16BitsShowTheRightPage) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_EQ(kv().help(c, "intro"), 1);
  pump();
  ASSERT_EQ(kv().help(c, "big"), 1);
  pump();
  EXPECT_EQ(last_shown(fake().log()), "{\\rtf1 Big page}");
  HWND dialog = help_dialogs()[0];
  // Going back and forward again takes the page id from the history instead of the topic table. An
  // id cut to 16 bits there would name another page.
  SendMessageA(dialog, 5069, 0, 0);
  pump();
  SendMessageA(dialog, 5070, 0, 0);
  pump();
  EXPECT_EQ(last_shown(fake().log()), "{\\rtf1 Big page}") << "recorded in the history with its full id";
}

TEST_F(HelpExports, GeometryAndPlacement) {
  // Five numbers: left, top, width, height and the width of the panes.
  kvhelp_context* c = open(rtf_fixture(0, "30,40,700,500,180"));
  ASSERT_EQ(kv().help(c, "intro"), 1);
  pump();
  HWND dialog = help_dialogs()[0];
  RECT frame, panes, page, bar;
  GetWindowRect(dialog, &frame);
  EXPECT_EQ(frame.left, 30);
  EXPECT_EQ(frame.top, 40);
  EXPECT_EQ(frame.right - frame.left, 700);
  EXPECT_EQ(frame.bottom - frame.top, 500);
  // Child positions come in screen coordinates and are turned into the dialog's client
  // coordinates. A RECT is converted as two points, hence the count of 2.
  auto child = [&](int id, RECT* r) {
    GetWindowRect(GetDlgItem(dialog, id), r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(r), 2);
  };
  child(55, &panes);
  child(60, &page);
  child(50, &bar);
  RECT client;
  GetClientRect(dialog, &client);
  EXPECT_EQ(panes.right - panes.left, 180) << "the placement's pane width";
  // The panes end four pixels before the page begins, and the page keeps a margin of two on its
  // other sides.
  EXPECT_EQ(page.left, panes.right + 4);
  EXPECT_EQ(page.top, 2);
  EXPECT_EQ(page.right, client.right - 2);
  EXPECT_EQ(page.bottom, client.bottom - 2);
  EXPECT_EQ(bar.top, 1);
  EXPECT_EQ(bar.bottom, client.bottom - 1);
  EXPECT_EQ(panes.bottom, client.bottom);

  std::erase(open_, c);
  kv().close_help(c);
  pump();
  // Without the pane width the whole placement is dropped, not just the part that is absent, so
  // the window does not come out 700 wide.
  kvhelp_context* four = open(rtf_fixture(0, "30,40,700,500"));
  ASSERT_EQ(kv().help(four, "intro"), 1);
  pump();
  GetWindowRect(help_dialogs()[0], &frame);
  EXPECT_NE(frame.right - frame.left, 700) << "four numbers are ignored";
}

TEST_F(HelpExports, CurrentSizesInsteadOfPrinting) {
  kvhelp_context* c = open(rtf_fixture(0, "30,40,700,500,180"));
  ASSERT_EQ(kv().help(c, "intro"), 1);
  pump();
  HWND dialog = help_dialogs()[0];
  fake().clear();
  SendMessageA(dialog, WM_COMMAND, 302, 0);
  EXPECT_EQ(fake().log(), std::vector<std::string>{"print"});

  g_box_text.clear();
  BYTE keys[256];
  GetKeyboardState(keys);
  BYTE saved[256];
  // The real key state is kept and put back after the command, so the faked keys do not reach
  // later tests.
  std::memcpy(saved, keys, sizeof keys);
  // The high bit of a key's byte means it is held down. With right Shift and right Ctrl held, the
  // print command shows the window's sizes instead.
  keys[VK_RSHIFT] = keys[VK_RCONTROL] = 0x80;
  SetKeyboardState(keys);
  UINT_PTR timer = SetTimer(nullptr, 0, 100, close_sizes_box);
  fake().clear();
  // Does not return until the message box closes, so the timer has to be running before it.
  SendMessageA(dialog, WM_COMMAND, 302, 0);
  KillTimer(nullptr, timer);
  SetKeyboardState(saved);
  RECT frame;
  GetWindowRect(dialog, &frame);
  // The same five numbers in the same order as the placement the file was opened with.
  EXPECT_EQ(g_box_text, "30 40 700 500 180");
  EXPECT_EQ(std::to_string(frame.left) + " " + std::to_string(frame.top), "30 40");
  EXPECT_TRUE(fake().log().empty()) << "nothing printed";
}

TEST_F(HelpExports, InstallerSequenceAndClosingWithAPageMessageQueued) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_EQ(kv().help(c, "setup"), 1);  // posts the page to show
  std::erase(open_, c);
  EXPECT_EQ(kv().close_help(c), 1);  // before the posted page is handled
  // Runs whatever is still queued after the close. The page message posted for the closed window
  // must neither open it again nor fail.
  pump();
  EXPECT_TRUE(help_dialogs().empty());
  EXPECT_EQ(kv().window_open(c), 0) << "a stale context is refused";
  EXPECT_EQ(kv().close_help(c), 0);
  EXPECT_EQ(kv().help(c, "setup"), 0);
  EXPECT_EQ(kv().close_help(nullptr), 0);
}

TEST_F(HelpExports, EscapeInEitherListClosesHelp) {
  kvhelp_context* c = open(rtf_fixture());
  for (int page : {0, 1}) {
    ASSERT_EQ(kv().help(c, "intro"), 1);
    pump();
    HWND dialog = help_dialogs()[0];
    // Esc arrives with its code, 0x1B, in the high byte of the value. The window is opened afresh
    // for each pane, because the first round closes it.
    SendMessageA(pane(dialog, page), LDUN_KEY, 0x1B00, 0);
    pump();
    EXPECT_EQ(kv().window_open(c), 0) << page;
  }
}

// Enter in a list: with the host's IsDialogMessage it is the hidden OK
// button and closes help; without it the list opens the row. Esc closes
// help on both paths.
TEST_F(HelpExports, EnterAndEscapeWithAndWithoutIsDialogMessage) {
  kvhelp_context* c = open(rtf_fixture());
  // Pumps with or without offering each message to the dialog first. A message the dialog takes
  // must not be dispatched a second time. The IsWindow check is needed because a key may close the
  // dialog halfway through the loop.
  auto pump_keys = [](HWND dialog, bool dialog_messages) {
    for (int i = 0; i < 10; ++i) {
      MSG m;
      while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (dialog_messages && IsWindow(dialog) && IsDialogMessageA(dialog, &m)) continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
      }
      Sleep(5);
    }
  };
  struct Case {
    bool dialog_messages;
    WPARAM key;
    bool closes;
  } cases[] = {{true, VK_RETURN, true}, {false, VK_RETURN, false}, {true, VK_ESCAPE, true}, {false, VK_ESCAPE, true}};
  for (const Case& k : cases) {
    // A case that closed help leaves no window for the next one, so it is opened again only when
    // needed.
    if (!kv().window_open(c)) {
      ASSERT_EQ(kv().help(c, "intro"), 1);
      pump();
    }
    HWND dialog = help_dialogs()[0];
    HWND list = list_in(pane(dialog, 0));
    auto* rows = reinterpret_cast<LinkedList*>(SendMessageA(list, 1636, 0, 0));
    // The third row is selected while the page on show is intro, so opening the row is visible in
    // the log as another page.
    SendMessageA(list, 1618, 1, reinterpret_cast<LPARAM>(rows->first->next->next));  // Setup
    pump();
    fake().clear();
    PostMessageA(list, WM_KEYDOWN, k.key, 0);
    // The two top bits of lParam mark a key that was down and is now released.
    PostMessageA(list, WM_KEYUP, k.key, 0xC0000000);
    pump_keys(dialog, k.dialog_messages);
    pump();
    EXPECT_EQ(kv().window_open(c) == 0, k.closes) << k.dialog_messages << " " << k.key;
    if (!k.closes) {
      EXPECT_EQ(last_shown(fake().log()), "{\\rtf1 Setup page}") << "the row opened";
    }
  }
}

// A page window of the caller's own: kvhelp_show_help with the flag clear
// leaves the history alone; with it set, the page is recorded and
// WM_KVHELP_PAGE_SHOWN reaches the caller's window.
TEST_F(HelpExports, PageWindowInACallersWindow) {
  kvhelp_context* c = open(rtf_fixture());
  ASSERT_EQ(kv().help(c, "intro"), 1);
  pump();
  HWND dialog = help_dialogs()[0];
  g_shown = 0;
  WNDCLASSA wc{};
  wc.lpfnWndProc = caller_proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CallerWindow";
  RegisterClassA(&wc);
  HWND caller =
      CreateWindowA("CallerWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, dialog, nullptr, wc.hInstance, nullptr);
  RECT r{5, 5, 295, 195};
  HWND page = kv().by_rect(caller, &r, 77, "own");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(GetDlgCtrlID(page), 77);
  // The page window reports to its parent, the caller's window, which is what raises the count.
  // With the flag at 0 the dialog's Back button stays disabled.
  EXPECT_EQ(kv().show_help(c, page, 3, 0), 1);
  pump();
  EXPECT_EQ(g_shown, 1);
  EXPECT_FALSE(button_enabled(dialog, 300)) << "no history entry";
  SendMessageA(dialog, 5069, 0, 0);
  EXPECT_EQ(kv().show_help(c, page, 2, 1), 1);
  pump();
  EXPECT_EQ(g_shown, 2);
  // The page-shown message went to the caller's window, so the dialog is sent one by hand before
  // its Back button is read.
  SendMessageA(dialog, 5068, 0, 0);
  EXPECT_TRUE(button_enabled(dialog, 300)) << "recorded";
  EXPECT_EQ(kv().show_help(nullptr, page, 2, 1), 0);
  EXPECT_EQ(kv().show_help(c, page, 99, 1), 0) << "no such page";
  pump();
  EXPECT_EQ(g_shown, 2) << "nothing posted for a page not shown";
  EXPECT_EQ(kv().by_template(nullptr, 1, 2), nullptr);
  // The placeholder, control 5, lends the new page window its position and title: left 20 and
  // width 200 give the right edge 220. The new window gets the id 9, and with no such placeholder
  // the call answers null.
  HWND holder = CreateWindowA("STATIC", "Own title", WS_CHILD, 20, 30, 200, 100, caller, reinterpret_cast<HMENU>(5),
                              nullptr, nullptr);
  HWND made = kv().by_template(caller, 5, 9);
  ASSERT_NE(made, nullptr);
  RECT placed;
  GetWindowRect(made, &placed);
  MapWindowPoints(nullptr, caller, reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed.left, 20);
  EXPECT_EQ(placed.top, 30);
  EXPECT_EQ(placed.right, 220);
  EXPECT_EQ(GetDlgCtrlID(made), 9);
  char title[32];
  GetWindowTextA(made, title, sizeof title);
  EXPECT_STREQ(title, "Own title");
  EXPECT_EQ(kv().by_template(caller, 6, 9), nullptr) << "no placeholder";
  DestroyWindow(holder);
}

TEST_F(HelpExports, ModuleOutlivesFreeLibrary) {
  kvhelp_context* c = open(rtf_fixture());
  for (int round = 0; round < 2; ++round) {
    // Adds a second reference, so the two FreeLibrary calls below drop this one and the test's
    // own. The load at the end of the round restores the test's reference.
    HMODULE again = LoadLibraryA("KVHelp.dll");
    ASSERT_EQ(kv().help(c, "intro"), 1);
    pump(150);  // the trackers run
    SendMessageA(help_dialogs()[0], WM_COMMAND, IDCANCEL, 0);
    pump();
    FreeLibrary(again);
    FreeLibrary(kv().module);  // the test's own reference as well: the module is pinned
    pump(300);
    EXPECT_NE(GetModuleHandleA("KVHelp.dll"), nullptr);
    LoadLibraryA("KVHelp.dll");
  }
}

// Shown in a page window of the test's own, so that no help window opens per file.
TEST_F(HelpExports, FuzzCorpusShowsAnErrorNeverACrash) {
  RECT r{0, 0, 200, 100};
  HWND page = kv().by_rect(test_window(), &r, 70, "");
  ASSERT_NE(page, nullptr);
  // A file that is refused on opening counts as handled. One that opens is asked for pages 1, 2
  // and 0, whose results do not matter, and must still close with 1.
  auto try_file = [&](const std::string& path) {
    kvhelp_context* c = kv().open_help(path.c_str());
    if (!c) return;
    for (int32_t id : {1, 2, 0}) kv().show_help(c, page, id, 1);
    pump(0);
    EXPECT_EQ(kv().close_help(c), 1);
  };
  for (const char* folder : {"kvhelp_fuzz", "recfile_fuzz"})
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SUITE_TEST_DATA) + "/" + folder))
      try_file(entry.path().string());
  // Byte edits of TEST.KHC.
  std::vector<uint8_t> bytes = test_khc_bytes();
  // Inverts one byte at offsets 0, 61, 122 and so on. Each file starts from a fresh copy, so it
  // holds a single changed byte, and its name carries the offset.
  for (size_t at = 0; at < bytes.size(); at += 61) {
    std::vector<uint8_t> bad = bytes;
    bad[at] ^= 0xFF;
    try_file(files_.write("BAD" + std::to_string(at) + ".KHC",
                          std::string(reinterpret_cast<const char*>(bad.data()), bad.size())));
  }
  DestroyWindow(page);
}

}  // namespace
