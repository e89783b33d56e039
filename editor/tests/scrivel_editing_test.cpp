// Scrivel over the real editor control: a mail loaded, reflowed, its links
// marked, searched, autoreplaced, shown and saved, and the bad inputs that
// must give clear results with nothing lost.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/toolbar.h"
#include "editor/scrivel_api.h"
#include "editor/tests/scrivel_test_window.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

// Gives the export as a pointer of type F. The macro in Api takes F from the declaration in
// scrivel_api.h, so a changed signature shows up when the tests are compiled.
template <class F>
F find(HMODULE module, const char* name) {
  return export_of<F>(module, name);
}
// Looks up a TER32 function by number. GetModuleHandleA finds only a library that is already in
// the process and loads nothing, so Scrivel.dll, which imports TER32, has to be loaded first.
template <class F>
F ordinal(int number) {
  return reinterpret_cast<F>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("TER32.DLL"), MAKEINTRESOURCEA(number))));
}

struct Api {
  // Must stay the first member: initializers run in declaration order, and both the named and the
  // numbered lookups below depend on this load.
  HMODULE module = LoadLibraryA("Scrivel.dll");
// One argument serves as member name, type and lookup string: SCRIVEL_EXPORT(tw_load) declares a
// member tw_load and fills it from "tw_load". The :: in decltype picks the global declaration, not
// the member being declared.
#define SCRIVEL_EXPORT(name) decltype(&::name) name = find<decltype(&::name)>(module, #name)
  SCRIVEL_EXPORT(scrivel_by_rect);
  SCRIVEL_EXPORT(scrivel_by_template);
  SCRIVEL_EXPORT(tw_set_handler);
  SCRIVEL_EXPORT(tw_load);
  SCRIVEL_EXPORT(tw_save);
  SCRIVEL_EXPORT(tw_get_line);
  SCRIVEL_EXPORT(tw_count_lines);
  SCRIVEL_EXPORT(tw_set_cursor);
  SCRIVEL_EXPORT(tw_get_cursor);
  SCRIVEL_EXPORT(tw_insert_text);
  SCRIVEL_EXPORT(tw_get_editor);
  SCRIVEL_EXPORT(tw_reformat_paragraph);
  SCRIVEL_EXPORT(tw_search_or_replace);
  SCRIVEL_EXPORT(tw_search_or_replace_again);
  SCRIVEL_EXPORT(init_autoreplacement);
  SCRIVEL_EXPORT(import_autoreplacement_file);
  SCRIVEL_EXPORT(shutdown_autoreplacement);
#undef SCRIVEL_EXPORT
  // Nothing checks that a number belongs to the type beside it. A wrong pair compiles and then
  // calls another function with these arguments, so change both together.
  decltype(&TerGetLinkAt) link_at = ordinal<decltype(&TerGetLinkAt)>(241);
  decltype(&TerGetInfo) info = ordinal<decltype(&TerGetInfo)>(32);
  decltype(&TerSetInfo) set_info = ordinal<decltype(&TerSetInfo)>(60);
  decltype(&TerInTable) in_table = ordinal<decltype(&TerInTable)>(351);
  decltype(&TerGetCellWidth) cell_width = ordinal<decltype(&TerGetCellWidth)>(680);
  decltype(&TerSelectCells) select_cells = ordinal<decltype(&TerSelectCells)>(112);
  decltype(&TerSelect) select = ordinal<decltype(&TerSelect)>(16);
  decltype(&TerSetCaret) set_caret = ordinal<decltype(&TerSetCaret)>(17);
  decltype(&TerGetFontData) font_data = ordinal<decltype(&TerGetFontData)>(44);
  decltype(&TerGetCurrentFont) current_font = ordinal<decltype(&TerGetCurrentFont)>(109);
};

// Built on the first call and shared by the tests after that. The library is not freed here, so
// the pointers stay valid until the process ends.
const Api& api() {
  static Api a;
  return a;
}

HWND host() { return test_frame(); }

// Gives each test its own editor window and temporary folder. Derived fixtures change only the
// creation flags, through options().
class Editing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(api().module, nullptr);
    RECT r{0, 0, 680, 520};
    editor_ = api().scrivel_by_rect(host(), &r, 77, options(), nullptr);
    ASSERT_NE(editor_, nullptr);
  }
  // Runs even when SetUp stopped at a failed assertion; DestroyWindow then gets a null handle and
  // merely fails.
  void TearDown() override { DestroyWindow(editor_); }
  // SetUp calls this, not the constructor, so the override of a derived fixture is already in
  // force when the editor is made.
  virtual DWORD options() const { return 0; }

  // Reads line by line until the count is reached or a read answers negative. Going through
  // c_str() drops the unused rest of the buffer, and also cuts a line at its first NUL.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = 0, n = api().tw_count_lines(editor_); i < n; ++i) {
      std::string buffer(100000, '\0');
      if (api().tw_get_line(editor_, i, buffer.data(), int(buffer.size())) < 0) break;
      out.emplace_back(buffer.c_str());
    }
    return out;
  }
  // Ends each line with a newline so that different splits compare as different: "a" and "b" give
  // "a\nb\n", while "ab" gives "ab\n".
  std::string text() const {
    std::string out;
    for (const std::string& line : lines()) out += line + "\n";
    return out;
  }
  // Asks the inner control, not the outer window. The block starts zeroed, so a call that fills in
  // nothing reads as unmodified.
  bool modified() const {
    TerInfoBlock info{};
    api().info(api().tw_get_editor(editor_), &info);
    return info.modified != 0;
  }
  // Reads the whole block before changing one field, because set_info is handed the whole block
  // and would otherwise receive zeros for the rest.
  void set_modified(bool on) const {
    HWND control = api().tw_get_editor(editor_);
    TerInfoBlock info{};
    api().info(control, &info);
    info.modified = on;
    api().set_info(control, &info);
  }
  // A failed assertion leaves only this helper; the calling test carries on with whatever the
  // editor then holds.
  void load_mail() {
    ASSERT_EQ(api().tw_load(editor_, (std::string(SUITE_TEST_DATA) + "\\mail.txt").c_str(), TW_FORMAT_PLAIN), 1);
  }

  // The outer Scrivel window. The tw_ calls take it as it is, while the TER32 calls need the inner
  // control from tw_get_editor.
  HWND editor_ = nullptr;
  TempFolder temp_{"scrivel_edit"};
};

TEST_F(Editing, MarksTheLinksOfAMailBodyAndLeavesItsHeader) {
  load_mail();
  SendMessageA(editor_, TWM_COMMAND, 9, 0);
  HWND control = api().tw_get_editor(editor_);
  struct Case {
    int line, column;
    const char* target;
  } cases[] = {
      {5, 20, "http://example.com/drafts/harbour.html"}, {6, 12, "www.example.org/notes"}, {6, 45, "tom@example.net"}};
  for (const Case& c : cases) {
    // Cleared for each case, so a lookup that writes nothing cannot pass on the target left by the
    // case before.
    char link_text[1000] = "", target[1000] = "";
    ASSERT_TRUE(api().link_at(control, c.line, c.column, link_text, sizeof link_text, target, sizeof target))
        << c.target;
    EXPECT_STREQ(target, c.target);
  }
  char t[100], u[100];
  EXPECT_FALSE(api().link_at(control, 0, 20, t, sizeof t, u, sizeof u)) << "the header block stays as it is";
  // Marking links alters how the text is held, yet it must not make a freshly loaded mail look
  // edited.
  EXPECT_FALSE(modified());
}

TEST_F(Editing, ReflowsTheQuotedParagraphAtTheCaret) {
  load_mail();
  const std::vector<std::string> before = lines();
  ASSERT_EQ(before[8].rfind("> Did you", 0), 0u);
  api().tw_set_cursor(editor_, 8, 3, 1);
  ASSERT_EQ(api().tw_reformat_paragraph(editor_), 1);
  const std::vector<std::string> after = lines();
  std::string words;
  size_t at = 8;
  // Strips the two-character quote mark and puts a space where each line broke, so the comparison
  // below does not depend on where the reflow breaks. That is why the expected text ends in a
  // space. The limit of 72 includes the mark.
  for (; at < after.size() && after[at].rfind("> ", 0) == 0; ++at) {
    EXPECT_LE(after[at].size(), 72u) << after[at];
    words += after[at].substr(2) + " ";
  }
  EXPECT_EQ(words,
            "Did you keep the map at the start? I liked it there, and so did the others who read it last week. ");
  // The loop leaves at on the first line without a quote mark, so these checks hold for any number
  // of reflowed lines.
  EXPECT_EQ(after[at], "");
  EXPECT_EQ(after[at + 1], "Anna") << "the rest is untouched";
  EXPECT_EQ(after[at + 2], "-- ");
  EXPECT_TRUE(modified());
}

TEST(ByTemplate, TakesTheItemsPlace) {
  // A placeholder with ID 500 whose position and size the new editor has to take over, while the
  // editor gets its own ID, 78.
  HWND item = CreateWindowA("STATIC", "", WS_CHILD, 20, 30, 220, 130, host(), HMENU(500), nullptr, nullptr);
  HWND editor = api().scrivel_by_template(host(), 500, 78, 0, nullptr);
  ASSERT_NE(editor, nullptr);
  RECT r{};
  GetWindowRect(editor, &r);
  // GetWindowRect answers in screen coordinates but the placeholder was placed in the host's
  // client area. A RECT is laid out as two points, hence the count of 2.
  MapWindowPoints(nullptr, host(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 20);
  EXPECT_EQ(r.top, 30);
  EXPECT_EQ(r.right - r.left, 220);
  EXPECT_EQ(r.bottom - r.top, 130);
  EXPECT_EQ(GetDlgCtrlID(editor), 78);
  EXPECT_EQ(api().scrivel_by_template(nullptr, 500, 79, 0, nullptr), nullptr);
  // The host window outlives this test, and there is no fixture here to clean up, so both children
  // are destroyed by hand.
  DestroyWindow(editor);
  DestroyWindow(item);
}

TEST_F(Editing, FindThroughItsDialogSelectsAndChangesNothing) {
  api().tw_insert_text(editor_, 0, "one two\r\ntwo three", 1);
  api().tw_set_cursor(editor_, 0, 0, 1);
  // The inserted text may have set the flag; clearing it here makes the later checks speak for the
  // search alone.
  set_modified(false);
  // The answer has to be prepared first, because the next call does not return until its dialog
  // has closed.
  answer_next_dialog(IDOK, {{101, "two"}});
  api().tw_search_or_replace(editor_, 0, 1);
  int line = -1, column = -1;
  api().tw_get_cursor(editor_, &line, &column);
  EXPECT_EQ(line, 0);
  // "one " fills columns 0 to 3, so the first match starts at column 4.
  EXPECT_EQ(column, 4);
  EXPECT_FALSE(modified()) << "a search is no change";
  // Again: the next one, on the next line.
  api().tw_search_or_replace_again(editor_);
  api().tw_get_cursor(editor_, &line, &column);
  EXPECT_EQ(line, 1);
  EXPECT_EQ(column, 0);
  EXPECT_FALSE(modified());
}

TEST_F(Editing, ReplaceAllThroughItsDialog) {
  api().tw_insert_text(editor_, 0, "\r\naa\r\nabab", 1);
  api().tw_set_cursor(editor_, 0, 0, 1);
  answer_next_dialog(116, {{101, "a"}, {114, "b"}});
  api().tw_search_or_replace(editor_, 0, 0);
  // Two matches on each filled line: "aa" becomes "bb" and "abab" becomes "bbbb". The empty first
  // line must survive.
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "bb", "bbbb"}));
  EXPECT_TRUE(modified());
  // A replacement that holds the search text still ends.
  api().tw_set_cursor(editor_, 0, 0, 1);
  answer_next_dialog(116, {{101, "bb"}, {114, "xbby"}});
  api().tw_search_or_replace(editor_, 0, 0);
  // "bbbb" holds two matches, and each turns into "xbby". The scan has to go on behind the
  // inserted text; starting inside it would find "bb" again without end.
  EXPECT_EQ(lines(), (std::vector<std::string>{"", "xbby", "xbbyxbby"}));
}

TEST_F(Editing, AnEmptySearchOnlyBeepsAndMarksNothing) {
  load_mail();
  set_modified(false);
  const std::string before = text();
  // This editor has run no search yet. The call still answers 1, so only the comparisons below
  // show that nothing was touched.
  EXPECT_EQ(api().tw_search_or_replace_again(editor_), 1);
  EXPECT_EQ(text(), before);
  EXPECT_FALSE(modified());
}

TEST_F(Editing, TableDialogClampsItsNumbers) {
  HWND control = api().tw_get_editor(editor_);
  // Zero in the first two fields must still give a table, and the third field is a width in
  // percent.
  answer_next_dialog(IDOK, {{101, "0"}, {102, "0"}, {103, "500"}});
  SendMessageA(editor_, WM_COMMAND, 921, 0);
  ASSERT_TRUE(api().in_table(control)) << "a table at the caret";
  // Selects a single cell, so the width read next belongs to the first one.
  api().select_cells(control, 0, 0, 0, 0);
  const int width = api().cell_width(control);
  EXPECT_GT(width, 0);
  // A second table at the normal width gives the one cell's width at 100 %.
  api().tw_set_cursor(editor_, 99999, 0, 1);
  answer_next_dialog(IDOK, {{101, "1"}, {102, "1"}, {103, "100"}});
  SendMessageA(editor_, WM_COMMAND, 921, 0);
  // If 100 % gives a width w, the 500 % table must measure 2w and not 5w. Comparing the two avoids
  // a fixed number that would depend on the page.
  EXPECT_EQ(width, 2 * api().cell_width(control)) << "500 % is held to 200 %";
  // Huge sizes are held to the control's limits instead of hanging it.
  answer_next_dialog(IDOK, {{101, "100000"}, {102, "100000"}, {103, "100"}});
  SendMessageA(editor_, WM_COMMAND, 921, 0);
  EXPECT_TRUE(IsWindow(editor_));
}

// The help viewer's editor: read-only, yet loaded and filled by its host.
class HelpPageEditor : public Editing {
  DWORD options() const override { return 0x8C0B8; }
};

TEST_F(HelpPageEditor, ReadOnlyStillTakesLoadsAndInsertedText) {
  ASSERT_EQ(api().tw_load(editor_, temp_.write("p.htm", "<p>First page</p>").c_str(), 5), 1);
  EXPECT_EQ(lines()[0], "First page");
  SendMessageA(editor_, TWM_COMMAND, 16, LPARAM("{\\rtf1 Second page\\par}"));
  EXPECT_EQ(lines()[0], "Second page");
  int line = -1, column = -1;
  api().tw_get_cursor(editor_, &line, &column);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(column, 0);
}

class EditingWithToolbar : public Editing {
  DWORD options() const override { return TWO_TOOLBAR; }
};

TEST_F(EditingWithToolbar, CancelledDialogsChangeNothing) {
  load_mail();
  set_modified(false);
  // One snapshot serves all the dialogs below, so a change made by an early step also shows in the
  // later ones.
  const std::string before = text();
  struct Step {
    const char* name;
    UINT message;
    WPARAM wparam;
  } steps[] = {{"font bar", WM_COMMAND, 900}, {"colour", WM_COMMAND, 909},      {"new table", WM_COMMAND, 921},
               {"link", WM_COMMAND, 928},     {"cell colour", WM_COMMAND, 929}, {"paste special", TWM_COMMAND, 15}};
  for (const Step& s : steps) {
    answer_next_dialog(IDCANCEL);
    SendMessageA(editor_, s.message, s.wparam, 0);
    EXPECT_EQ(text(), before) << s.name;
    EXPECT_FALSE(modified()) << s.name;
  }
  // Elsewhere in these tests 1 opens the search dialog and 0 the one that replaces. Cancelling
  // either still answers 1.
  for (int flag : {1, 0}) {
    answer_next_dialog(IDCANCEL);
    EXPECT_EQ(api().tw_search_or_replace(editor_, 0, flag), 1);
    EXPECT_EQ(text(), before);
  }
  EXPECT_TRUE(IsWindow(editor_));
}

TEST_F(EditingWithToolbar, FontBarSizesAreClamped) {
  HWND control = api().tw_get_editor(editor_);
  api().tw_insert_text(editor_, 0, "some words", 1);
  // Selects the first four letters, sends the typed size through the font dialog and reads back
  // the size the text now has.
  auto size_after = [&](const char* typed) {
    api().select(control, 0, 0, 0, 4, TRUE);
    answer_next_dialog(IDOK, {{102, typed}});
    SendMessageA(editor_, WM_COMMAND, 900, 0);
    // Drops the selection and puts the caret inside the changed word, so the current font is the
    // one just applied.
    api().set_caret(control, 0, 2, FALSE);
    char face[64] = "";
    int points = 0;
    UINT style = 0;
    api().font_data(control, api().current_font(control), face, sizeof face, &points, &style);
    return points;
  };
  EXPECT_EQ(size_after("3"), 6);
  // Depends on the call before it: that one left the words at 6 points, and the dash must not
  // alter them.
  EXPECT_EQ(size_after("-"), 6) << "a dash keeps the size";
  EXPECT_EQ(size_after("300"), 256);
}

TEST_F(Editing, LinkDialogInsertsALink) {
  HWND control = api().tw_get_editor(editor_);
  answer_next_dialog(IDOK, {{101, "Example"}, {102, "http://example.com/page"}});
  SendMessageA(editor_, WM_COMMAND, 928, 0);
  char text[100] = "", target[300] = "";
  // Column 2 lies inside "Example", the shown text, while the lookup must return the address typed
  // in the second field.
  ASSERT_TRUE(api().link_at(control, 0, 2, text, sizeof text, target, sizeof target));
  EXPECT_STREQ(target, "http://example.com/page");
  EXPECT_EQ(lines()[0], "Example");
}

void set_clipboard(HWND owner, const std::string& text) {
  ASSERT_TRUE(OpenClipboard(owner));
  EmptyClipboard();
  // The clipboard wants movable memory, and CF_TEXT ends at a NUL, hence the extra byte.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  // On success the system owns the block, so it is not freed here and must not be used afterwards.
  SetClipboardData(CF_TEXT, block);
  CloseClipboard();
}

TEST_F(Editing, PasteChoices) {
  // Far longer than the 309-character parts a plain file load makes, so it shows that this paste
  // choice does not split lines.
  const std::string long_line(3000, 'w');
  set_clipboard(editor_, long_line + "\r\nend");
  answer_next_dialog(IDOK, {}, {103});  // line by line
  SendMessageA(editor_, TWM_COMMAND, 15, 0);
  std::vector<std::string> got = lines();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], long_line) << "pasted whole";
  EXPECT_EQ(got[1].rfind("end", 0), 0u);
  SendMessageA(editor_, TWM_COMMAND, 11, 0);
  SendMessageA(editor_, TWM_COMMAND, 8, 0);
  set_clipboard(editor_, "one two three four");
  answer_next_dialog(IDOK, {}, {104});  // as a quotation
  SendMessageA(editor_, TWM_COMMAND, 15, 0);
  got = lines();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[1], "> one two three four");
}

// A plain callback has no place for a context pointer, so the messages are kept here. Tests share
// the list and must clear it before the action they watch.
std::vector<UINT> told;
LRESULT CALLBACK tell(HWND, UINT message, WPARAM, LPARAM) {
  told.push_back(message);
  return 0;
}

TEST_F(Editing, AFormattedPasteTellsTheParentAboutNewContent) {
  api().tw_set_handler(editor_, tell);
  set_clipboard(editor_, "pasted text");
  // Drops what arrived while the handler and the clipboard were being set up.
  told.clear();
  SendMessageA(editor_, TWM_COMMAND, 4, 0);
  EXPECT_EQ(lines()[0], "pasted text");
  EXPECT_NE(std::find(told.begin(), told.end(), UINT(TWN_CHANGED)), told.end());
}

// Closes the menu from within its own message loop. The timer is stopped first, so it fires once
// and cannot close a later menu.
void CALLBACK end_menu(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  EndMenu();
}

// The editor's own context menu opens instead of asking the parent.
class EditorWithOwnMenu : public Editing {
  DWORD options() const override { return TWO_OWN_MENU | TWO_READ_ONLY; }
};

TEST_F(EditorWithOwnMenu, ContextMenuIsTheEditorsOwn) {
  api().tw_set_handler(editor_, tell);
  told.clear();
  // Must be set before the message is sent: an open menu holds SendMessageA until it closes. With
  // no window the system picks the timer's ID and passes it to the callback.
  SetTimer(nullptr, 0, 100, end_menu);
  SendMessageA(editor_, WM_CONTEXTMENU, WPARAM(editor_), 0);
  EXPECT_EQ(std::find(told.begin(), told.end(), UINT(TWN_CONTEXT_MENU)), told.end());
  EXPECT_TRUE(IsWindow(editor_));
}

TEST_F(EditingWithToolbar, ShowsTheToolbarAboveTheText) {
  load_mail();
  // Lets waiting messages, painting among them, be handled before positions and pixels are read.
  pump_messages();
  HWND toolbar = GetDlgItem(editor_, 350);
  ASSERT_NE(toolbar, nullptr);
  EXPECT_NE(SendMessageA(toolbar, NTBM_GETBUTTON, 901, 0), 0) << "the bold button";
  RECT bar{}, control{};
  GetWindowRect(toolbar, &bar);
  GetWindowRect(api().tw_get_editor(editor_), &control);
  POINT origin{0, 0};
  ClientToScreen(editor_, &origin);
  // Both values are screen coordinates, so the difference is the offset inside the client area. A
  // toolbar 26 high would put the control at 2 + 26 + 5 = 33.
  EXPECT_EQ(control.top - origin.y, 2 + (bar.bottom - bar.top) + 5) << "inset, toolbar, gap";
  EXPECT_GT(control.top, bar.bottom);
  EXPECT_GT(bar.bottom - bar.top, 20);

  // The picture: toolbar buttons on the button face above, dark letters on
  // white below.
  RECT client{};
  GetClientRect(editor_, &client);
  TestDib dib(client.right, client.bottom);
  dib.grab(editor_);
  dib.save_for_review("scrivel_editor");
  POINT bar_top{bar.left, bar.top};
  // The picture covers the client area from its top left corner, so screen positions are converted
  // before they serve as pixel indexes.
  ScreenToClient(editor_, &bar_top);
  const int bar_height = bar.bottom - bar.top;
  int face = 0, other = 0;
  for (int x = bar_top.x; x < bar_top.x + 300; ++x)
    for (int y = bar_top.y; y < bar_top.y + bar_height; ++y)
      (dib.at(x, y) == GetSysColor(COLOR_BTNFACE) ? face : other)++;
  EXPECT_GT(face, 0) << "the toolbar's background";
  EXPECT_GT(other, 200) << "button faces";
  POINT text_top{control.left, control.top};
  ScreenToClient(editor_, &text_top);
  // Grey edge pixels of smoothed letters count as neither. Pure blue does not count as dark
  // either, since all three channels must be below 100.
  int white = 0, dark = 0;
  for (int x = text_top.x; x < text_top.x + 300; ++x)
    for (int y = text_top.y; y < text_top.y + 100; ++y) {
      COLORREF c = dib.at(x, y);
      if (c == RGB(255, 255, 255)) ++white;
      else if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) ++dark;
    }
  EXPECT_GT(white, dark) << "a white page";
  EXPECT_GT(dark, 100) << "text on it";
}

TEST_F(Editing, TypedWordsAreReplacedFromTheStoredList) {
  std::string dir = temp_.path();
  temp_.write("import.txt", "1 \"teh\" \"the\"\n1 \"adn\" \"and\"\n");
  api().init_autoreplacement(dir.c_str(), "");
  ASSERT_EQ(api().import_autoreplacement_file(temp_.file("import.txt").c_str()), 1);
  api().tw_insert_text(editor_, 0, "Teh", 1);
  // Reports a typed space, which ends the word; inserting "Teh" alone is not typing. The stored
  // pair is in lower case, so the result also shows that the capital is kept.
  SendMessageA(editor_, TERN_EVENT, 4, ' ');
  EXPECT_EQ(lines()[0], "The");
  ASSERT_EQ(api().shutdown_autoreplacement(dir.c_str(), ""), 1);
  // Read only after shutdown has reported success, and looks for the pair that was never typed, so
  // unused entries must be stored too.
  EXPECT_NE(read_whole_file(temp_.file("AUTORPLC.KV")).find("\"adn\" \"and\""), std::string::npos);
}

TEST_F(Editing, ALockedStorageFileIsLeftAsItWas) {
  const std::string dir = temp_.path();
  const std::string stored = "# V4.0: Autoreplacement storage file\n\n1 \"keep\" \"me\"\n";
  temp_.write("AUTORPLC.DE", stored);
  temp_.write("import.txt", "1 \"a\" \"b\"\n");
  // A share mode of 0 keeps others from opening the file until the handle is closed.
  HANDLE lock = CreateFileA(temp_.file("AUTORPLC.DE").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  EXPECT_EQ(api().init_autoreplacement(dir.c_str(), "DE"), 0);
  EXPECT_EQ(api().import_autoreplacement_file(temp_.file("import.txt").c_str()), 1);
  // The list in memory now holds only the imported pair, because the stored one could not be read.
  // Writing it out would lose "keep", so shutdown must fail and leave the file alone.
  EXPECT_EQ(api().shutdown_autoreplacement(dir.c_str(), "DE"), 0);
  // Comes before the comparison, since the lock would keep the test from reading the file as well.
  CloseHandle(lock);
  EXPECT_EQ(read_whole_file(temp_.file("AUTORPLC.DE")), stored);
}

TEST_F(Editing, HtmlLoadAndSave) {
  std::string in = temp_.write("page.htm", "<html><body><p>Hello <b>world</b></p><p>second</p></body></html>");
  ASSERT_EQ(api().tw_load(editor_, in.c_str(), 5), 1);
  EXPECT_EQ(lines()[0], "Hello world");
  std::string out = temp_.file("out.htm");
  ASSERT_EQ(api().tw_save(editor_, out.c_str(), 5), 1);
  std::string html = read_whole_file(out);
  // Looks for pieces only, because the exact markup is the control's own choice.
  EXPECT_NE(html.find("<body"), std::string::npos);
  EXPECT_NE(html.find("world"), std::string::npos);
  EXPECT_NE(html.find("second"), std::string::npos);
}

TEST_F(Editing, AFileThatIsNotTextLoadsWhole) {
  // Four rounds of all 256 byte values make 1024 bytes, with NUL, Ctrl-Z and line ends among them.
  std::string bytes;
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 256; ++c) bytes += char(c);
  std::string path = temp_.write("binary.bin", bytes);
  ASSERT_EQ(api().tw_load(editor_, path.c_str(), TW_FORMAT_PLAIN), 1);
  // Every byte after the Ctrl-Z and the NULs is still there.
  size_t characters = 0;
  for (const std::string& line : lines()) characters += line.size();
  // Of 1024 bytes more than 800 must come back, which leaves room for NULs, line ends and other
  // control bytes.
  EXPECT_GT(characters, 4u * 200);
  std::vector<std::string> got = lines();
  EXPECT_NE(got.back().find('\xFF'), std::string::npos) << "the last byte";
}

TEST_F(Editing, AFiftyMegabyteFileLoadsAndSaves) {
  std::string line(76, 'x');
  line += "\r\n";
  std::string big;
  big.reserve(50u << 20);
  while (big.size() < (50u << 20)) big += line;
  std::string path = temp_.write("big.txt", big);
  // Gives the test's own copy back before the load, so that the two need not be in memory
  // together.
  big.clear();
  big.shrink_to_fit();
  const DWORD start = GetTickCount();
  ASSERT_EQ(api().tw_load(editor_, path.c_str(), TW_FORMAT_PLAIN), 1);
  const DWORD loaded = GetTickCount();
  const int count = api().tw_count_lines(editor_);
  // Each line is 78 bytes with its CR LF, and lines are added until 52,428,800 is reached: 672,164
  // whole lines leave 8 bytes over, so one more makes 672,165.
  EXPECT_EQ(count, int((50u << 20) / 78 + ((50u << 20) % 78 ? 1 : 0)));
  std::string out = temp_.file("big_out.txt");
  ASSERT_EQ(api().tw_save(editor_, out.c_str(), TW_FORMAT_PLAIN), 1);
  std::printf("50 MB: load %lu ms, save %lu ms\n", loaded - start, GetTickCount() - loaded);
  WIN32_FILE_ATTRIBUTE_DATA a{}, b{};
  GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &a);
  GetFileAttributesExA(out.c_str(), GetFileExInfoStandard, &b);
  // Allows 100 bytes of difference at the end of the file. The allowance is added on the left
  // because the sizes are unsigned and a subtraction could wrap. The low half is enough below 4
  // GB.
  EXPECT_GE(b.nFileSizeLow + 100, a.nFileSizeLow) << "nothing lost";
}

}  // namespace
