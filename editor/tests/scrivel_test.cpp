// Scrivel as a host sees it: loaded by name, its exports resolved with
// GetProcAddress, editors made in one long-lived top-level window and
// driven over the real editor control.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/scrivel_api.h"
#include "editor/tests/scrivel_test_window.h"
#include "host/testing/temp_folder.h"

namespace {

struct Scrivel {
  // Has to come before the pointers below, whose initializers run in declaration order and look
  // names up in this module.
  HMODULE module = LoadLibraryA("Scrivel.dll");
  template <class F>
  F get(const char* name) const {
    // The types that follow are written out by hand, so the compiler cannot compare them with the
    // exports. Parameters and WINAPI must match, or a 32-bit call leaves the stack unbalanced.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
  using ByRect = HWND(WINAPI*)(HWND, const RECT*, int, DWORD, const char*);
  using Line = int(WINAPI*)(HWND, int, char*, int);
  using File = int(WINAPI*)(HWND, const char*, int);
  using Text = int(WINAPI*)(HWND, int, const char*, int);
  using Cursor = int(WINAPI*)(HWND, int, int, int);
  using GetCursor = int(WINAPI*)(HWND, int*, int*);
  using One = int(WINAPI*)(HWND);
  using Editor = HWND(WINAPI*)(HWND);
  ByRect by_rect = get<ByRect>("scrivel_by_rect");
  Line get_line = get<Line>("tw_get_line");
  File load = get<File>("tw_load");
  File save = get<File>("tw_save");
  Text insert_text = get<Text>("tw_insert_text");
  Cursor set_cursor = get<Cursor>("tw_set_cursor");
  GetCursor get_cursor = get<GetCursor>("tw_get_cursor");
  One count_lines = get<One>("tw_count_lines");
  One reset = get<One>("tw_reset_editor");
  Editor get_editor = get<Editor>("tw_get_editor");
  using Flag = int(WINAPI*)(HWND, int);
  using Selection = int(WINAPI*)(HWND, int, int*, const char*);
  using Duplicate = HWND(WINAPI*)(HWND, HWND, int, int);
  using InsertFile = int(WINAPI*)(HWND, const char*, int, int);
  Flag html_mode = get<Flag>("tw_set_html_mode");
  Selection get_selection = get<Selection>("tw_get_selection");
  Duplicate duplicate = get<Duplicate>("tw_duplicate_editor");
  InsertFile insert_file = get<InsertFile>("tw_insert_file");
};

// Loaded on first use and shared by the tests; the library stays loaded because nothing here frees
// it.
const Scrivel& scrivel() {
  static Scrivel s;
  return s;
}

HWND host() { return test_frame(); }

// One editor per test, destroyed at its end.
class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(scrivel().module, nullptr);
    RECT r{10, 10, 610, 410};
    editor_ = scrivel().by_rect(host(), &r, 77, 0, nullptr);
    ASSERT_NE(editor_, nullptr) << GetLastError();
  }
  void TearDown() override { DestroyWindow(editor_); }

  // Reads whichever window editor_ names at the moment. Only a negative answer ends the loop
  // early, since a successful read may answer 1 or a length.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    int count = scrivel().count_lines(editor_);
    for (int i = 0; i < count; ++i) {
      std::string buffer(20000, '\0');
      if (scrivel().get_line(editor_, i, buffer.data(), int(buffer.size())) < 0) break;
      out.emplace_back(buffer.c_str());
    }
    return out;
  }

  HWND editor_ = nullptr;
  TempFolder temp_{"scrivel"};
};

TEST_F(EditorTest, MakesOneControlChild) {
  HWND control = scrivel().get_editor(editor_);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(GetDlgCtrlID(control), 101);
  EXPECT_EQ(GetParent(control), editor_);
  // Handing in the control itself gives it back, so callers may pass either window.
  EXPECT_EQ(scrivel().get_editor(control), control);
  // A repeated TWM_CREATE replaces the control instead of adding one.
  SendMessageA(editor_, TWM_CREATE, 0, 0);
  int children = 0;
  // Counts direct children only, by walking the sibling chain from the first one.
  for (HWND c = GetWindow(editor_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++children;
  EXPECT_EQ(children, 1);
  EXPECT_TRUE(IsWindow(scrivel().get_editor(editor_)));
}

TEST_F(EditorTest, PlainLoadSplitsLongLinesAndKeepsTheFirstLine) {
  std::string path = temp_.write("long.txt", "first\n" + std::string(700, 'x') + "\nlast\n");
  ASSERT_EQ(scrivel().load(editor_, path.c_str(), TW_FORMAT_PLAIN), 1);
  // The 700 characters come back as 309 + 309 + 82, and the short lines stay whole. The newline at
  // the end of the file adds no empty line.
  std::vector<std::string> expected{"first", std::string(309, 'x'), std::string(309, 'x'), std::string(82, 'x'),
                                    "last"};
  EXPECT_EQ(lines(), expected);
  // Starts at values the caret cannot have, so the zeros below must have been written by the call.
  int line = -1, column = -1;
  EXPECT_EQ(scrivel().get_cursor(editor_, &line, &column), 1);
  EXPECT_EQ(line, 0);
  EXPECT_EQ(column, 0);
}

TEST_F(EditorTest, PlainLoadOfALineOfExactlyThePartLengthAddsNoLine) {
  // The edge case of the split: 309 characters fill one part exactly, and no empty remainder may
  // follow.
  std::string path = temp_.write("exact.txt", std::string(309, 'y') + "\nz\n");
  ASSERT_EQ(scrivel().load(editor_, path.c_str(), TW_FORMAT_PLAIN), 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{std::string(309, 'y'), "z"}));
}

TEST_F(EditorTest, PlainRoundTripKeepsOemBytes) {
  std::string bytes;
  for (int c = 0x80; c <= 0xFF; ++c) bytes += char(c);
  // The 128 high bytes go on two lines of 64, well below the length at which a load splits lines.
  std::string text = "abc\n" + bytes.substr(0, 64) + "\n" + bytes.substr(64) + "\n";
  std::string in = temp_.write("oem.txt", text);
  ASSERT_EQ(scrivel().load(editor_, in.c_str(), TW_FORMAT_PLAIN), 1);
  // The control holds the ANSI form of the OEM bytes.
  std::string ansi = bytes.substr(0, 64);
  // Converts in place, which the ANSI form of this function allows. The Buff variant goes by
  // length and needs no closing NUL.
  OemToCharBuffA(ansi.data(), ansi.data(), DWORD(ansi.size()));
  ASSERT_GE(lines().size(), 2u);
  EXPECT_EQ(lines()[1], ansi);
  std::string out = temp_.file("out.txt");
  ASSERT_EQ(scrivel().save(editor_, out.c_str(), TW_FORMAT_PLAIN), 1);
  // Written back in the OEM code page, each line ending CR LF.
  std::string expected;
  // Built from what the control holds rather than from the input, because some OEM characters have
  // no ANSI counterpart and do not survive the way there and back.
  for (const std::string& line : lines()) {
    std::string oem = line;
    CharToOemBuffA(oem.data(), oem.data(), DWORD(oem.size()));
    expected += oem + "\r\n";
  }
  EXPECT_EQ(read_whole_file(out), expected);
  // Keeps the comparison above from passing on an editor that lost lines, since its expected text
  // came from that same editor.
  EXPECT_EQ(lines().size(), 3u);
}

TEST_F(EditorTest, EmptyEditorSavesOneEmptyLinePerLine) {
  std::string out = temp_.file("empty.txt");
  ASSERT_EQ(scrivel().save(editor_, out.c_str(), TW_FORMAT_PLAIN), 1);
  std::string expected;
  // Asks the editor for its line count instead of assuming one for an empty document.
  for (int i = 0; i < scrivel().count_lines(editor_); ++i) expected += "\r\n";
  EXPECT_EQ(read_whole_file(out), expected);
}

TEST_F(EditorTest, GetLineBoundsAndLastLine) {
  ASSERT_EQ(scrivel().insert_text(editor_, 0, "hello world\r\nsecond", 1), 1);
  char buffer[16];
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(scrivel().get_line(editor_, 0, buffer, 10), 1);
  // A size of 10 leaves room for nine characters and the NUL. Index 10 is the first byte past that
  // size and must keep its filler.
  EXPECT_STREQ(buffer, "hello wor");
  EXPECT_EQ(buffer[10], '#');
  // An index of -1 means the last line, while one past the end, such as 50 below, fails with -1.
  EXPECT_EQ(scrivel().get_line(editor_, -1, buffer, 10), 1);
  EXPECT_STREQ(buffer, "second");
  EXPECT_EQ(scrivel().get_line(editor_, 50, buffer, 10), -1);
  // A long paragraph is read within the caller's buffer.
  scrivel().reset(editor_);
  std::string paragraph(5000, 'p');
  scrivel().insert_text(editor_, 0, paragraph.c_str(), 1);
  // The extra byte at index 3000 lies just past the size passed in and reveals a write that runs
  // over. Of 5000 characters 2999 fit before the NUL.
  std::vector<char> big(3000, '#');
  big.push_back('!');
  EXPECT_EQ(scrivel().get_line(editor_, 0, big.data(), 3000), 2999);
  EXPECT_EQ(std::string(big.data()), std::string(2999, 'p'));
  EXPECT_EQ(big[3000], '!');
}

// Looks at direct children only and adds 1 for each whose control ID matches.
int count_children(HWND window, int id) {
  int n = 0;
  for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) n += GetDlgCtrlID(c) == id;
  return n;
}

TEST_F(EditorTest, HtmlModeSwitchEmptiesTheEditorOnce) {
  scrivel().insert_text(editor_, 0, "kept", 1);
  EXPECT_EQ(scrivel().html_mode(editor_, 1), 1);  // first call: stored only
  EXPECT_EQ(lines(), std::vector<std::string>{"kept"});
  // Setting the mode that is already stored leaves the text alone; only the change to 0 below
  // empties the editor.
  EXPECT_EQ(scrivel().html_mode(editor_, 1), 1);
  EXPECT_EQ(lines(), std::vector<std::string>{"kept"});
  EXPECT_EQ(scrivel().html_mode(editor_, 0), 1);
  // An emptied editor still has one empty line, and the check after this shows that a single
  // control is left.
  EXPECT_EQ(lines(), std::vector<std::string>{""});
  EXPECT_EQ(count_children(editor_, 101), 1);
}

TEST_F(EditorTest, SelectionExport) {
  // Filled with a marker value so that a call without a selection can be shown to leave the array
  // as it was.
  int bounds[4] = {7, 7, 7, 7};
  EXPECT_EQ(scrivel().get_selection(editor_, 0, bounds, nullptr), 0);
  EXPECT_EQ(bounds[0], 7);
  scrivel().insert_text(editor_, 0, "one two\r\nthree four\r\nfive", 1);
  HWND control = scrivel().get_editor(editor_);
  using Select = BOOL(WINAPI*)(HWND, int, int, int, int, BOOL);
  // Selecting is done in the control itself, through a TER32 function found by number; this needs
  // the library that Scrivel.dll has already brought in.
  auto select = reinterpret_cast<Select>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("TER32.DLL"), MAKEINTRESOURCEA(16))));
  ASSERT_NE(select, nullptr);
  select(control, 0, 4, 1, 5, TRUE);
  std::string path = temp_.file("sel.txt");
  ASSERT_EQ(scrivel().get_selection(editor_, 0, bounds, path.c_str()), 1);
  // The end column is exclusive: "three" fills columns 0 to 4 and the selection ends at 5. The
  // file gets a CR LF even after the last, partly selected line.
  EXPECT_EQ(std::vector<int>(bounds, bounds + 4), (std::vector<int>{0, 4, 1, 5}));
  EXPECT_EQ(read_whole_file(path), "two\r\nthree\r\n");
}

TEST_F(EditorTest, DuplicateCopiesTheContent) {
  scrivel().insert_text(editor_, 0, "alpha\r\nbeta", 1);
  HWND copy = scrivel().duplicate(editor_, nullptr, 78, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(IsWindowVisible(copy));
  // lines() reads editor_, so the two handles are exchanged for one call. They must be changed
  // back before the comparison and before TearDown, which destroys editor_.
  std::swap(copy, editor_);
  std::vector<std::string> copied = lines();
  std::swap(copy, editor_);
  EXPECT_EQ(copied, lines());
  DestroyWindow(copy);
}

TEST_F(EditorTest, InsertFileTakesOnlyTheNativeFormat) {
  // Neither file exists. The answer is -1, unlike the 0 that a foreign window gets below.
  EXPECT_EQ(scrivel().insert_file(editor_, "x.htm", 5, 0), -1);
  EXPECT_EQ(scrivel().insert_file(editor_, "x.rtf", 1, 0), -1);
}

// The control and its add-on are bound by ordinal alone: no name in
// Scrivel's import directory for either.
TEST(ScrivelModule, ImportsTheControlByOrdinalOnly) {
  // A module handle is the address the image is mapped at, so offsets from its headers can be
  // added to it directly.
  const auto* base = reinterpret_cast<const BYTE*>(scrivel().module);
  ASSERT_NE(base, nullptr);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  std::vector<std::string> seen;
  for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); d->Name; ++d) {
    std::string name = reinterpret_cast<const char*>(base + d->Name);
    // lstrcmpiA answers 0 for equal names, so this skips a library only when it differs from both,
    // whatever the case of its letters.
    if (lstrcmpiA(name.c_str(), "TER32.DLL") && lstrcmpiA(name.c_str(), "HTS32.DLL")) continue;
    seen.push_back(name);
    int count = 0;
    // Walks the original table because the loader has overwritten the other one with addresses,
    // where the ordinal flag is gone. A zero entry ends it.
    for (auto* t = reinterpret_cast<const IMAGE_THUNK_DATA32*>(base + d->OriginalFirstThunk); t->u1.Ordinal; ++t) {
      EXPECT_TRUE(IMAGE_SNAP_BY_ORDINAL32(t->u1.Ordinal)) << name;
      ++count;
    }
    EXPECT_GT(count, 0) << name;
  }
  // Without this the test would pass with nothing checked if either library were missing from the
  // imports.
  EXPECT_EQ(seen.size(), 2u);
}

// A module that links Scrivel's import library (as the help viewer does)
// reaches the exports by their plain names.
TEST(ScrivelModule, ImportLibraryBindsThePlainNames) {
  EXPECT_EQ(::tw_count_lines(nullptr), 0);
  // Called straight through the import library, not through GetProcAddress; null arguments must
  // give a plain failure.
  EXPECT_EQ(::tw_get_editor(nullptr), nullptr);
  EXPECT_EQ(::import_autoreplacement_file(nullptr), 0);
}

// What the module carries for its dialogs, menus, keys and toolbars.
TEST(ScrivelModule, CarriesItsResources) {
  HMODULE m = scrivel().module;
  ASSERT_NE(m, nullptr);
  for (const char* name : {"FIND", "RPLC", "TABLEX", "LINK", "PASTE", "SELFONTX", "FEDIT", "GTXT"})
    EXPECT_NE(FindResourceA(m, name, MAKEINTRESOURCEA(5)), nullptr) << name;  // RT_DIALOG
  for (const char* name : {"TECM", "TABLEMENU", "PICTUREMENU"}) {
    HMENU menu = LoadMenuA(m, name);
    EXPECT_NE(menu, nullptr) << name;
    if (menu) DestroyMenu(menu);
  }
  for (const char* name : {"TERTABLE", "PTERTABLE"}) EXPECT_NE(LoadAcceleratorsA(m, name), nullptr) << name;
  EXPECT_NE(LoadCursorA(m, "RSZ"), nullptr);
  char text[300];
  EXPECT_GT(LoadStringA(m, 1, text, sizeof text), 0);
  EXPECT_STREQ(text, "Select a picture file");
  std::vector<int> strings{1900, 7900, 7901, 7902, 7903, 7904, 7910};
  for (int id = 1000; id <= 1008; ++id) strings.push_back(id);
  for (int id = 2000; id <= 2023; ++id) strings.push_back(id);
  for (int id : strings) EXPECT_GT(LoadStringA(m, UINT(id), text, sizeof text), 0) << id;
  // LoadStringA answers 0 for an ID that is not there, so these two lines pin the upper end of
  // each range.
  EXPECT_EQ(LoadStringA(m, 1009, text, sizeof text), 0) << "the plain toolbar ends at 1008";
  EXPECT_EQ(LoadStringA(m, 2024, text, sizeof text), 0) << "the rich toolbar ends at 2023";
  std::vector<int> bitmaps{1162, 1163, 2162, 2163};
  // Each base stands for four bitmaps: 1856 gives 1856, 4856, 7856 and 11856. With the four single
  // IDs that makes 20 to load.
  for (int base : {1856, 1880, 1889, 1898})
    for (int offset : {0, 3000, 6000, 10000}) bitmaps.push_back(base + offset);
  for (int id : bitmaps) {
    HBITMAP bitmap = LoadBitmapA(m, MAKEINTRESOURCEA(id));
    EXPECT_NE(bitmap, nullptr) << id;
    if (bitmap) DeleteObject(bitmap);
  }
}

TEST(ScrivelExports, ForeignWindowsAndNoWindowGiveFailure) {
  const Scrivel& s = scrivel();
  ASSERT_NE(s.module, nullptr);
  HWND foreign = CreateWindowA("STATIC", "x", WS_CHILD, 0, 0, 10, 10, host(), nullptr, nullptr, nullptr);
  // Stands where a window might keep a pointer to its data. An export that took it for one would
  // read from a bad address, so the window must be recognised in some other way.
  SetWindowLongPtrA(foreign, GWLP_USERDATA, 0x1234);
  char buffer[8] = "";
  // Nonzero at the start, so the zero expected below shows that a failed tw_get_cursor clears its
  // result. tw_get_selection differs and leaves its array alone.
  int line = 5, column = 5;
  for (HWND w : {foreign, HWND(nullptr)}) {
    EXPECT_EQ(s.get_line(w, 0, buffer, 8), -1);
    EXPECT_EQ(s.load(w, "x", TW_FORMAT_PLAIN), 0);
    EXPECT_EQ(s.save(w, "x", TW_FORMAT_PLAIN), 0);
    EXPECT_EQ(s.insert_text(w, 0, "x", 1), 0);
    EXPECT_EQ(s.set_cursor(w, 0, 0, 1), 0);
    EXPECT_EQ(s.get_cursor(w, &line, &column), 0);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(s.count_lines(w), 0);
    EXPECT_EQ(s.reset(w), 0);
    EXPECT_EQ(s.get_editor(w), nullptr);
  }
  // The rest of the editor exports, each with the foreign window.
#define EXPORT(name) export_of<decltype(&::name)>(s.module, #name)
  int bounds[4] = {7, 7, 7, 7};
  // The calls run while the array is being filled, and the loop afterwards only compares, so a
  // wrong answer is reported by name without stopping the rest.
  const struct {
    const char* name;
    long answer, expected;
  } rest[] = {
      {"tw_set_handler", EXPORT(tw_set_handler)(foreign, nullptr), 0},
      {"tw_insert_text_u", EXPORT(tw_insert_text_u)(foreign, 0, L"x", 1), 0},
      {"tw_insert_line", EXPORT(tw_insert_line)(foreign, 0, "x", 1), 0},
      {"tw_append_text", EXPORT(tw_append_text)(foreign, 0, "x", 1), 0},
      {"tw_delete_selection", EXPORT(tw_delete_selection)(foreign, 1), 0},
      {"tw_insert_rule", EXPORT(tw_insert_rule)(foreign, 0, 0, 0, 0), 0},
      {"tw_insert_control", EXPORT(tw_insert_control)(foreign, 5, "x"), 0},
      {"tw_add_picture", EXPORT(tw_add_picture)(foreign, 0, "x.bmp"), 0},
      {"tw_insert_file", EXPORT(tw_insert_file)(foreign, "x", 3, 0), 0},
      {"tw_get_selection", EXPORT(tw_get_selection)(foreign, 0, bounds, nullptr), 0},
      {"tw_enable_pictures", EXPORT(tw_enable_pictures)(foreign, 1), 0},
      {"tw_set_html_mode", EXPORT(tw_set_html_mode)(foreign, 1), 0},
      {"tw_duplicate_editor", long(INT_PTR(EXPORT(tw_duplicate_editor)(foreign, nullptr, 5, 0))), 0},
      {"tw_reformat_paragraph", EXPORT(tw_reformat_paragraph)(foreign), 0},
      {"tw_search_or_replace", EXPORT(tw_search_or_replace)(foreign, 0, 1), 0},
      {"tw_search_or_replace_again", EXPORT(tw_search_or_replace_again)(foreign), 0},
  };
#undef EXPORT
  for (const auto& r : rest) EXPECT_EQ(r.answer, r.expected) << r.name;
  EXPECT_EQ(bounds[0], 7);
  EXPECT_EQ(SendMessageA(foreign, TWM_COMMAND, 16, LPARAM("{\\rtf1 x}")), 0);
  DestroyWindow(foreign);
}

TEST_F(EditorTest, MissingFileLoadsNothing) {
  EXPECT_EQ(scrivel().load(editor_, temp_.file("none.txt").c_str(), TW_FORMAT_PLAIN), 0);
  // The folder in this path was never made, so the file cannot be created and the save must answer
  // 0.
  EXPECT_EQ(scrivel().save(editor_, (temp_.file("no") + "\\dir\\x.txt").c_str(), TW_FORMAT_PLAIN), 0);
}

}  // namespace
