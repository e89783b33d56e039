// Dialog tools: placeholders, combo lists and fonts on preparation, the
// runner's events, placement, texts, the list under a header and the
// text input.
#include "base/dialog_tools.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/bitmap_button.h"
#include "base/frame3.h"
#include "base/header_control.h"
#include "base/list_control.h"
#include "base/tab_control.h"
#include "base/tests/control_host.h"
#include "base/tests/dialog_driver.h"
#include "base/tools_settings.h"
#include "base/window_rects.h"

namespace {

HINSTANCE self() { return GetModuleHandleA(nullptr); }

void init_tools() { tools_init(TOOLS_INIT_FONTS, self(), self()); }

// A null window gives an empty name, so a missing control shows up as a failed comparison.
std::string class_of(HWND window) {
  char name[64] = "";
  if (window) GetClassNameA(window, name, sizeof name);
  return name;
}

// Counts direct children only; GW_HWNDNEXT stays among siblings.
int children(HWND parent) {
  int n = 0;
  for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++n;
  return n;
}

// TRUE for WM_INITDIALOG lets the system set the default focus; FALSE for the rest leaves them to
// the default dialog handling.
INT_PTR CALLBACK plain_dialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The child dialog PLACEHOLDERS, prepared.
struct PreparedDialog {
  TestParent parent{700, 500};
  HWND dialog = nullptr;
  // The tools come first because preparation hands out their fonts. A failed creation leaves
  // dialog null, which a test has to check itself, since a constructor cannot use ASSERT.
  PreparedDialog() {
    init_tools();
    dialog = create_dialog_from_resource(0, "PLACEHOLDERS", parent.window(), plain_dialog);
    prepare_dialog(dialog);
  }
  HWND item(int id) const { return GetDlgItem(dialog, id); }
};

TEST(DialogTools, PlaceholdersBecomeTheirControls) {
  PreparedDialog d;
  ASSERT_NE(d.dialog, nullptr);
  // clang-format off
  struct Row {
    int id;
    const char* cls;
    DWORD style_bits;  // of the low word
    bool enabled;
  } rows[] = {
      {301, HEADER_CONTROL_CLASS, 0, true},  {302, FRAME3_CLASS, 0, false},
      {303, FRAME3_CLASS, 0x8000, false},    {304, FRAME3_CLASS, 0x3, false},
      {305, TAB_CONTROL_CLASS, 0, true},     {306, TAB_CONTROL_CLASS, TAB_STYLE_TF, true},
      {307, BUTTON_CLASS, 0, true},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    HWND control = d.item(row.id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(class_of(control), row.cls);
    EXPECT_EQ(IsWindowEnabled(control) != 0, row.enabled);
    // Comparing through std::string compares the text; two const char pointers would compare
    // addresses.
    if (row.cls == std::string(FRAME3_CLASS)) {
      EXPECT_EQ(GetWindowLongA(control, GWL_STYLE) & 0xFFFF, static_cast<LONG>(row.style_bits));
    }
  }
  EXPECT_EQ(GetWindowLongPtrA(d.item(304), 0), 1);  // no background erase
  EXPECT_EQ(GetWindowLongPtrA(d.item(302), 0), 0);
  EXPECT_EQ(d.item(308), nullptr);
  EXPECT_EQ(create_dialog_from_resource(0, "NO_SUCH_TEMPLATE", d.parent.window(), plain_dialog), nullptr);

  // "Size" has two fields: skipped, and "Date" is column 1 with the fixed flag.
  std::vector<int> widths;
  HeaderColumnPos pos{};
  // The message answers zero for an index past the last column, which is what ends the loop.
  for (WPARAM i = 0; SendMessageA(d.item(301), HCM_GETCOLUMNPOS, i, reinterpret_cast<LPARAM>(&pos)); ++i)
    widths.push_back(pos.width);
  EXPECT_EQ(widths, (std::vector<int>{100, 60, 50}));
  // The columns end at 100, 160 and 210. Five pixels before 160 there is no grip because that
  // column is fixed, while the same distance before 210 hits the right edge of the last one.
  EXPECT_EQ(header_hit_test(d.item(301), 155, nullptr, nullptr), HEADER_ZONE_NONE);
  EXPECT_EQ(header_hit_test(d.item(301), 205, nullptr, nullptr), HEADER_ZONE_RIGHT);

  // Three tabs after a left offset of 5; the tab style from the code.
  HWND tabs = d.item(305);
  // With three tabs index 2 is the last one accepted, and index 3 is refused with 0.
  EXPECT_EQ(SendMessageA(tabs, TAB_SETFLAGS, 2, 0), 1);
  EXPECT_EQ(SendMessageA(tabs, TAB_SETFLAGS, 3, 0), 0);
  int index = -1;
  // The last pixel of the third tab: the offset of 5, three tab widths, less one since pixels
  // count from zero.
  EXPECT_EQ(tab_hit_test(tabs, 5 + 3 * TAB_START_WIDTH - 1, &index), 0);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(SendMessageA(d.item(306), TAB_GETFLAGS, TAB_STYLE_INDEX, 0), TAB_STYLE_TF);

  // The placeholders stay where they were.
  int placeholders = 0;
  // The id is masked to its low word, so 65534 matches even if it comes back sign-extended as -2.
  // Only placeholders that still have the visible style are counted.
  for (HWND w = GetWindow(d.dialog, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
    placeholders += (GetDlgCtrlID(w) & 0xFFFF) == 65534 && (GetWindowLongA(w, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(placeholders, 8);
}

TEST(DialogTools, MalformedPlaceholdersStayPlainStatics) {
  init_tools();
  // A row holds one reason to be refused, such as a missing colon, a wrong case, an id that is no
  // number or does not fit 16 bits (70000), or a text that is too long. None of them may produce
  // even a partly built control.
  const std::string rows[] = {
      "XY-12 no colon at index 2",
      "hc:12 lower case",
      "HC:",
      "HC:abc",
      "HC:12x",
      "HC:70000 Name,10,0",
      "HC:1 " + std::string(300, 'a'),         // longer than 255
      "TC:1 " + std::string(128, 'a') + ";b",  // an item longer than 127
      "BB:2 " + std::string(128, 'b'),
  };
  for (const std::string& text : rows) {
    SCOPED_TRACE(text.substr(0, 20));
    // A new parent for each row, so a control made for one row cannot be counted in the next.
    TestParent parent;
    CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 0, 0, 200, 20, parent.window(),
                    reinterpret_cast<HMENU>(65534), self(), nullptr);
    upgrade_dialog_controls(parent.window(), nullptr);
    // The one child is the static itself: nothing was created beside it.
    EXPECT_EQ(children(parent.window()), 1);
  }
}

TEST(DialogTools, ComboBoxesTakeTheirStatics) {
  PreparedDialog d;
  struct Row {
    int id;
    std::vector<std::string> entries;
  } rows[] = {{12, {"Red", "Green", "Blue"}}, {13, {"One", "Two"}}, {14, {}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    HWND combo = d.item(row.id);
    std::vector<std::string> entries;
    const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // CB_GETLBTEXT is told no buffer size, so an entry added to the test template has to fit
      // these 32 bytes.
      char text[32] = "";
      SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      entries.push_back(text);
    }
    EXPECT_EQ(entries, row.entries);
    // A filled combo box starts with its first entry selected. Number 14 has no entries and so no
    // selection, which reads as CB_ERR.
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), row.entries.empty() ? CB_ERR : 0);
  }
}

TEST(DialogTools, BoldIdsGetTheBoldDialogFont) {
  PreparedDialog d;
  auto font_of = [&](int id) { return reinterpret_cast<HFONT>(SendMessageA(d.item(id), WM_GETFONT, 0, 0)); };
  EXPECT_EQ(font_of(7001), tools_bold_dialog_font());
  EXPECT_EQ(font_of(7051), tools_dialog_font());
  EXPECT_EQ(font_of(12), tools_dialog_font());
  // A font passed in takes the place of the bold one: after a second pass 7001 reports it where it
  // had the tools' own bold font.
  HFONT other = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  upgrade_dialog_controls(d.dialog, other);
  EXPECT_EQ(font_of(7001), other);
  // The dialog goes before the font, which its controls still use until then.
  DestroyWindow(d.dialog);
  DeleteObject(other);
}

// The runner's callback: records the events, answers from a table, and
// at event 1 posts the script.
struct Script {
  std::vector<std::pair<int, int>> posts;    // id, notification code
  std::vector<std::pair<int, int>> answers;  // event, answer
  std::vector<std::pair<int, int>> events;
  std::function<void(HWND)> at_init;
};
// The dialog callback has no argument for user data, so it finds its script through this pointer.
// It must be set before a dialog runs with scripted.
Script* script = nullptr;

// Records the event first, so one that ends the dialog is listed too. At event 1 at_init runs
// before the posts go out. The first answer listed for an event wins, and an event without one
// gets 0.
int CALLBACK scripted(HWND dialog, int event, int control) {
  script->events.push_back({event, control});
  if (event == DIALOG_INIT) {
    if (script->at_init) script->at_init(dialog);
    for (auto [id, code] : script->posts) post_command(dialog, id, code);
  }
  for (auto [e, answer] : script->answers)
    if (e == event) return answer;
  return 0;
}

// Keeps the script of an outer run and puts it back, so a run may start from inside another one.
// The script must live until this returns, which it does as the dialog is modal.
INT_PTR run_script(Script& s, DialogCallback callback = scripted) {
  Script* outer = script;
  script = &s;
  const INT_PTR result = run_dialog("RUNNER", callback);
  script = outer;
  return result;
}

using Events = std::vector<std::pair<int, int>>;

TEST(DialogRunner, ControlsBecomeEventsInOrder) {
  init_tools();
  Script s;
  // clang-format off
  s.posts = {{103, BN_CLICKED},     {105, EN_CHANGE},  {106, CBN_SELCHANGE}, {104, LBN_SELCHANGE},
             {104, LBN_DBLCLK},     {9, BN_CLICKED},   {107, 0},             {103, BN_DOUBLECLICKED},
             {IDOK, BN_CLICKED},    {IDCANCEL, BN_CLICKED}};
  // clang-format on
  s.answers = {{DIALOG_OK, DIALOG_KEEP_OPEN}};
  // Checks at event 1 that the dialog is already prepared and placed, so a callback can rely on
  // its controls from the start.
  s.at_init = [](HWND dialog) {
    EXPECT_EQ(class_of(GetDlgItem(dialog, 107)), BUTTON_CLASS);  // prepared before event 1
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_GE(r.left, 5);
    EXPECT_GE(r.top, 5);
  };
  EXPECT_EQ(run_script(s), IDCANCEL);
  EXPECT_EQ(s.events, (Events{{DIALOG_INIT, 0},
                              {DIALOG_BUTTON, 103},
                              {DIALOG_EDIT_CHANGE, 105},
                              {DIALOG_SELECTION, 106},
                              {DIALOG_SELECTION, 104},
                              {DIALOG_LIST_DBLCLK, 104},
                              {DIALOG_HELP, 9},
                              {DIALOG_BUTTON, 107},
                              {DIALOG_OK, IDOK},
                              {DIALOG_CANCEL, IDCANCEL}}));
}

TEST(DialogRunner, AnswersThatEndTheDialog) {
  init_tools();
  struct Row {
    const char* what;
    int post;
    int code;
    std::pair<int, int> answer;
    INT_PTR result;
  } rows[] = {
      {"OK", IDOK, 0, {0, 0}, IDOK},
      {"a button answered with 0xFFFF", 103, 0, {DIALOG_BUTTON, DIALOG_KEEP_OPEN}, 103},
      {"a list double click answered with 0xFFFF", 104, LBN_DBLCLK, {DIALOG_LIST_DBLCLK, DIALOG_KEEP_OPEN}, 104},
      {"Cancel whatever the answer", IDCANCEL, 0, {DIALOG_CANCEL, DIALOG_KEEP_OPEN}, IDCANCEL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Script s;
    // Cancel follows the tested command, so a dialog that wrongly stays open ends with IDCANCEL
    // and fails the comparison, where it would otherwise wait forever.
    s.posts = {{row.post, row.code}, {IDCANCEL, 0}};
    s.answers = {row.answer};
    EXPECT_EQ(run_script(s), row.result);
  }
  // Without a callback OK ends it.
  DialogDriver driver([](HWND dialog) { post_command(dialog, IDOK); });
  // There is no callback to post anything, so the driver's step presses OK.
  EXPECT_EQ(run_dialog("RUNNER", nullptr), IDOK);
  // A missing template gives -1, which no control id in these tests can be mistaken for.
  EXPECT_EQ(run_dialog("NO_SUCH_TEMPLATE", nullptr), -1);
}

Events inner_events;
// Keeps its own list: the script pointer still belongs to the outer run while this dialog is up.
int CALLBACK inner(HWND dialog, int event, int control) {
  inner_events.push_back({event, control});
  if (event == DIALOG_INIT) post_command(dialog, IDCANCEL);
  return 0;
}

TEST(DialogRunner, NestedDialogsKeepTheirOwnCallbacks) {
  init_tools();
  inner_events.clear();
  Script s;
  s.at_init = [](HWND dialog) {
    // The inner dialog runs to its end inside the outer one's event 1. The OK posted afterwards
    // has to reach the outer callback again; it would land in inner_events if the inner run left
    // its callback in place.
    EXPECT_EQ(run_dialog_ex("RUNNER", inner, dialog), IDCANCEL);
    post_command(dialog, IDOK);
  };
  EXPECT_EQ(run_script(s), IDOK);
  EXPECT_EQ(s.events, (Events{{DIALOG_INIT, 0}, {DIALOG_OK, IDOK}}));
  EXPECT_EQ(inner_events, (Events{{DIALOG_INIT, 0}, {DIALOG_CANCEL, IDCANCEL}}));
}

TEST(DialogTools, CenterWindowKeepsFivePixelsIn) {
  TestParent parent{400, 300};
  struct Row {
    // The small window is centred: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125. The large one
    // would start at -50 both ways and is moved to 5, so its top left corner stays visible.
    int width, height, x, y;
  } rows[] = {{100, 50, 150, 125}, {500, 400, 5, 5}};
  for (const Row& row : rows) {
    HWND child = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, row.width, row.height, parent.window(), nullptr,
                                 self(), nullptr);
    center_window(child);
    RECT r;
    get_child_rect(child, &r);
    EXPECT_EQ(r.left, row.x);
    EXPECT_EQ(r.top, row.y);
    DestroyWindow(child);
  }
}

TEST(DialogTools, WindowTexts) {
  TestParent parent;
  HWND edit = CreateWindowExA(0, "EDIT", "", WS_CHILD | ES_MULTILINE, 0, 0, 200, 100, parent.window(),
                              reinterpret_cast<HMENU>(101), self(), nullptr);
  SetWindowTextA(edit, "one\r\ntwo");
  // With an id the text comes from that control of the parent; with 0, as below, from the window
  // itself. The final 1 turns line ends into a single \n and adds one at the end. The caller owns
  // the block and releases it with free.
  char* block = get_window_text_alloc(parent.window(), 101, nullptr, 0, 1);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ(block, "one\ntwo\n");
  std::free(block);
  block = get_window_text_alloc(edit, 0, nullptr, 0, 0);
  EXPECT_STREQ(block, "one\r\ntwo");
  std::free(block);
  char buffer[8];
  // The 4 counts characters without the terminator: "one\r" takes five bytes, so a buffer needs
  // one byte more than the size given.
  EXPECT_STREQ(get_window_text_alloc(edit, 0, buffer, 4, 0), "one\r");

  // The slot must hold a heap block, as it is replaced: four bytes could not take the eight
  // characters and terminator. An empty text leaves null in the slot, so nothing remains to be
  // freed.
  char* slot = static_cast<char*>(std::malloc(4));
  get_item_text_dup(parent.window(), 101, &slot);
  EXPECT_STREQ(slot, "one\r\ntwo");
  SetWindowTextA(edit, "");
  get_item_text_dup(parent.window(), 101, &slot);
  EXPECT_EQ(slot, nullptr);
}

TEST(DialogTools, RecreatedEditKeepsTextFontAndCaret) {
  TestParent parent;
  HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  HWND edit = CreateWindowExA(0, "EDIT", "secret", WS_CHILD | ES_AUTOHSCROLL, 20, 30, 120, 20, parent.window(),
                              reinterpret_cast<HMENU>(101), self(), nullptr);
  SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  // An empty selection at 3 is how the caret is placed, and its start is read back from the new
  // control below.
  SendMessageA(edit, EM_SETSEL, 3, 3);
  HWND fresh = recreate_edit(edit, ES_PASSWORD);
  ASSERT_NE(fresh, nullptr);
  // The new control does not keep the old id: 101 becomes 5101, so code that looks it up must use
  // the new number.
  EXPECT_EQ(GetDlgCtrlID(fresh), 5101);
  const LONG style = GetWindowLongA(fresh, GWL_STYLE);
  // ES_AUTOHSCROLL is carried over from the old control and ES_PASSWORD is the style asked for.
  // The old one had neither WS_VISIBLE nor WS_TABSTOP; those are added by the call.
  EXPECT_EQ(style & (ES_PASSWORD | ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP),
            ES_PASSWORD | ES_AUTOHSCROLL | WS_VISIBLE | WS_TABSTOP);
  // (WS_BORDER is given too; Wine's edit takes it off its style and draws it itself.)
  char text[16];
  GetWindowTextA(fresh, text, sizeof text);
  EXPECT_STREQ(text, "secret");
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(fresh, WM_GETFONT, 0, 0)), font);
  DWORD start = 0;
  SendMessageA(fresh, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  EXPECT_EQ(start, 3u);
  RECT r;
  get_child_rect(fresh, &r);
  EXPECT_EQ(r.left, 20);  // the parent is a child: its window and client rectangles start together
  EXPECT_EQ(r.top, 30);
}

TEST(DialogTools, ListUnderAHeader) {
  init_tools();
  TestParent parent{500, 300};
  HWND dialog = create_dialog_from_resource(0, "LISTHEADER", parent.window(), plain_dialog);
  // The call creates three windows in the place of control 400; the header is found under 42 and
  // the frame under 43.
  HWND list = create_list_with_header(dialog, 400, 41, 42, 43, 0);
  ASSERT_NE(list, nullptr);
  HWND frame = GetDlgItem(dialog, 43), header = GetDlgItem(dialog, 42);
  EXPECT_EQ(class_of(frame), FRAME3_CLASS);
  EXPECT_FALSE(IsWindowEnabled(frame));
  EXPECT_EQ(GetWindowLongA(frame, GWL_STYLE) & 0x8000, 0x8000);
  EXPECT_EQ(GetWindowLongPtrA(frame, 0), 1);
  EXPECT_EQ(class_of(list), LDU_CLASS);
  RECT f, h, l;
  get_child_rect(frame, &f);
  get_child_rect(header, &h);
  get_child_rect(list, &l);
  // The header lies two pixels inside the frame and is 18 high. The list starts right at its
  // bottom edge and ends two pixels above the frame's, so header and list fill the frame without a
  // gap.
  EXPECT_EQ(h.left, f.left + 2);
  EXPECT_EQ(h.top, f.top + 2);
  EXPECT_EQ(h.bottom - h.top, 18);
  EXPECT_EQ(h.right, f.right - 2);
  EXPECT_EQ(l.top, h.bottom);
  EXPECT_EQ(l.bottom, f.bottom - 2);
  std::vector<int> widths;
  HeaderColumnPos pos{};
  for (WPARAM i = 0; SendMessageA(header, HCM_GETCOLUMNPOS, i, reinterpret_cast<LPARAM>(&pos)); ++i)
    widths.push_back(pos.width);
  EXPECT_EQ(widths, (std::vector<int>{100, 60}));
  // The template has no control 999 to take the place from, so nothing is returned.
  EXPECT_EQ(create_list_with_header(dialog, 999, 1, 2, 3, 0), nullptr);
  DestroyWindow(dialog);
}

TEST(TextInput, OkTakesTheUsableLength) {
  init_tools();
  struct Row {
    const char* what;
    // The usable length is the smaller of size and 255, less one for the terminator: 1000 gives
    // 254 and 10 gives 9.
    int size, flags;
    int post;
    int result;
    size_t length;
    bool password;
  } rows[] = {
      {"size 1,000 takes 254 characters", 1000, 0, IDOK, 1, 254, false},
      {"a small buffer", 10, 0, IDOK, 1, 9, false},
      {"a password", 1000, GET_TEXT_PASSWORD, IDOK, 1, 254, true},
      {"cancel leaves the buffer", 1000, 0, IDCANCEL, 0, 5, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<char> buffer(static_cast<size_t>(row.size), 0);
    std::strcpy(buffer.data(), "first");
    std::string seen_title, seen_text;
    LRESULT limit = 0;
    LONG style = 0;
    // The step writes to this row's locals by reference; the driver is declared after them and so
    // goes first.
    DialogDriver driver([&](HWND dialog) {
      char text[300] = "";
      GetWindowTextA(dialog, text, sizeof text);
      seen_title = text;
      HWND edit = GetDlgItem(dialog, 101);
      GetWindowTextA(edit, text, sizeof text);
      seen_text = text;
      limit = SendMessageA(edit, EM_GETLIMITTEXT, 0, 0);
      style = GetWindowLongA(edit, GWL_STYLE);
      // The edit's limit restrains typing, not SetWindowTextA, so the control really holds 300
      // characters and the cut has to come when the text is fetched.
      SetWindowTextA(edit, std::string(300, 'x').c_str());
      post_command(dialog, row.post);
    });
    EXPECT_EQ(get_text(buffer.data(), 5000, row.size, row.flags), row.result);
    // After Cancel the length is still 5, that of the "first" put in beforehand.
    EXPECT_EQ(std::strlen(buffer.data()), row.length);
    EXPECT_EQ(seen_title, "Enter the name");
    EXPECT_EQ(seen_text, "first");
    EXPECT_EQ(limit, static_cast<LRESULT>(std::min(row.size, 255) - 1));
    EXPECT_EQ((style & ES_PASSWORD) != 0, row.password);
  }
  char none[4] = "";
  // No driver is alive here to answer a dialog, so a size of 0 has to return before one opens.
  EXPECT_EQ(get_text(none, 0, 0, 0), 0);
}

// The modal Save As dialog, shown once and cancelled.
constexpr char SAVE_TITLE[] = "Save the test file";
// Also serves as the mark that the dialog was found: while it is empty the timer goes on looking.
std::string save_title_seen;

// TRUE goes on to the thread's next window, FALSE ends the search. Visibility is checked as well,
// so that Cancel is not posted before the dialog is up.
BOOL CALLBACK cancel_save_dialog(HWND window, LPARAM) {
  char text[64] = "";
  GetWindowTextA(window, text, sizeof text);
  if (std::string(text) != SAVE_TITLE || !IsWindowVisible(window)) return TRUE;
  save_title_seen = text;
  PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
  return FALSE;
}

void CALLBACK look_for_save_dialog(HWND, UINT, UINT_PTR, DWORD) {
  if (save_title_seen.empty()) EnumThreadWindows(GetCurrentThreadId(), cancel_save_dialog, 0);
}

TEST(SaveFileDialog, OpensWithTheTitleAndCancels) {
  init_tools();
  save_title_seen.clear();
  // Without a window the system picks the timer's id, which KillTimer needs. The callback still
  // runs while choose_save_file blocks, because the modal dialog's own message loop dispatches it.
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, look_for_save_dialog);
  char path[MAX_PATH] = "untitled.txt";
  EXPECT_EQ(choose_save_file(path, sizeof path, SAVE_TITLE), 0);
  KillTimer(nullptr, timer);
  EXPECT_EQ(save_title_seen, SAVE_TITLE);
  // A cancelled dialog leaves the proposed name as it was.
  EXPECT_STREQ(path, "untitled.txt");
}

}  // namespace
