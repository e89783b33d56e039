// Loads TER32.DLL and HTS32.DLL as their callers do and drives the control
// through its exports.
#include "platform/ter32/include/ter32_api.h"

#include "platform/ter32/tests/test_pictures.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"

namespace {

// Pairs an exported name with the ordinal the .def gives it, so that both lookups can be compared
// for the same function.
struct DefEntry {
  std::string name;
  int ordinal;
};

// Keeps just the lines that have the export form; headings and blank lines fail the scan and are
// skipped. A line "  Name@8 @12" yields {"Name", 12}: the byte count is matched but not stored,
// which is why two conversions mean success. A file that can't be opened gives an empty list, so
// callers must check the size.
std::vector<DefEntry> read_def(const std::string& path) {
  std::vector<DefEntry> entries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // Holds the 127 characters the scan width allows plus the terminating zero; change the two
    // together.
    char name[128];
    int ordinal;
    // "  Name@bytes @ordinal"
    if (sscanf(line.c_str(), " %127[A-Za-z0-9_]@%*d @%d", name, &ordinal) == 2) entries.push_back({name, ordinal});
  }
  return entries;
}

// Keeps both libraries loaded for a whole suite, in statics that the API and HTS macros read.
// ControlTest derives from it, so the same load and release also run around that suite.
class Modules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A failed load leaves null here without stopping the suite;
    // EveryExportResolvesByNameAndOrdinal is the test that reports it.
    ter = LoadLibraryA("TER32.DLL");
    hts = LoadLibraryA("HTS32.DLL");
  }
  static void TearDownTestSuite() {
    FreeLibrary(hts);
    FreeLibrary(ter);
  }
  static HMODULE ter, hts;
};
HMODULE Modules::ter, Modules::hts;

// Takes the function's type from its declaration in the header and its address from the loaded
// DLL, so arguments and calling convention are checked at compile time while the call goes through
// the export table. The name is turned into a string as written and must match the export exactly;
// a name that isn't exported gives a null pointer, and calling it ends the test run.
#define API(name) reinterpret_cast<decltype(&name)>(GetProcAddress(Modules::ter, #name))
#define HTS(name) reinterpret_cast<decltype(&name)>(GetProcAddress(Modules::hts, #name))

}  // namespace

// Checks the export tables against the .def files first, then against fixed lists of names and
// ordinals, so that changing a .def and the DLL together still fails if a caller's binding is
// lost.
TEST_F(Modules, EveryExportResolvesByNameAndOrdinal) {
  ASSERT_NE(ter, nullptr);
  ASSERT_NE(hts, nullptr);
  // The string literals decay to pointers inside std::pair, which gives both elements one type and
  // lets the braces form a list.
  for (auto [module, def] : {std::pair{ter, "/../../ter32/ter32.def"}, std::pair{hts, "/../../hts32/hts32.def"}}) {
    std::vector<DefEntry> entries = read_def(std::string(SUITE_TEST_DATA) + def);
    // Without this floor a missing or unreadable .def would give an empty list, and the loop below
    // would pass having checked nothing.
    ASSERT_GT(entries.size(), 5u) << def;
    for (const DefEntry& e : entries) {
      FARPROC by_name = GetProcAddress(module, e.name.c_str());
      EXPECT_NE(by_name, nullptr) << e.name;
      // MAKEINTRESOURCEA passes the number in place of a name pointer. Comparing addresses, rather
      // than testing for null, catches two exports whose ordinals were swapped.
      EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal)), by_name) << e.name << " @" << e.ordinal;
    }
  }
  // The ten functions the converter binds by name, spelled as it does.
  for (const char* name :
       {"TerCreateWindowAlt", "SelectTerText", "TerDeleteBlock", "TerPictLinkName", "TerGetRtfSel", "InsertRtfBuf"})
    EXPECT_NE(GetProcAddress(ter, name), nullptr) << name;
  for (const char* name : {"HtsInitialize", "HtsRead", "HtsSave", "HtsSetPicture"})
    EXPECT_NE(GetProcAddress(hts, name), nullptr) << name;
  // Ordinals the editor library imports.
  for (int ordinal :
       {28,  223, 348, 536, 595, 668, 219, 55,  135, 32,  60,  17,  18,  16,  161, 164, 170, 178, 162, 82,  139, 79,
        154, 541, 10,  31,  80,  81,  207, 104, 109, 44,  88,  156, 152, 205, 11,  12,  13,  14,  19,  20,  22,  175,
        48,  49,  50,  177, 411, 85,  202, 67,  412, 97,  147, 40,  126, 125, 91,  745, 206, 463, 241, 523, 39,  71,
        112, 127, 680, 130, 468, 193, 214, 129, 128, 155, 351, 46,  47,  75,  209, 237, 356, 108, 400})
    EXPECT_NE(GetProcAddress(ter, MAKEINTRESOURCEA(ordinal)), nullptr) << ordinal;
  // HtsTest binds 106 and 116 from this list again, as HtsGlobalInit and HtsSetExportDir, and
  // calls them.
  for (int ordinal : {106, 52, 111, 116, 115}) EXPECT_NE(GetProcAddress(hts, MAKEINTRESOURCEA(ordinal)), nullptr);
}

// Gives each test a new control in a new parent window, so text, caret, undo steps and made fonts
// don't carry over from one test to the next.
class ControlTest : public Modules {
 protected:
  void SetUp() override {
    // The parent has no WS_VISIBLE style, so the tests run without showing a window.
    parent =
        CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    // A fatal failure in SetUp skips the test body, so tests can use parent and w without checking
    // them again.
    ASSERT_NE(parent, nullptr);
    w = API(TerCreateWindowAlt)(0, 0, 300, 200, -1, parent, 513);
    ASSERT_NE(w, nullptr);
  }
  // Destroying the parent destroys its child windows too: the control, and further controls a test
  // creates under the same parent.
  void TearDown() override { DestroyWindow(parent); }

  std::string line(int n) {
    char buffer[256] = "?";
    int length = API(TerReadLine)(w, n, buffer, sizeof buffer);
    return length < 0 ? "<none>" : std::string(buffer);
  }
  // Copies the block's text up to its first zero, then unlocks and frees it. The caller gives up
  // the handle and must not use it again; it has to be a valid block holding zero-terminated text.
  std::string global_text(HGLOBAL block) {
    std::string text(static_cast<const char*>(GlobalLock(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return text;
  }
  long length() { return API(TerGetTextLength)(w); }

  HWND parent = nullptr;
  HWND w = nullptr;
};

// Pins the window class name and the result each tried export gives for a window that isn't a
// control, for a null window and for null arguments.
TEST_F(ControlTest, WindowClassAndFailureOnOtherWindows) {
  wchar_t name[32];
  GetClassNameW(w, name, 32);
  EXPECT_STREQ(name, L"Ter18Class");
  EXPECT_EQ(GetParent(w), parent);
  // Not a control: every export answers its failure result.
  EXPECT_FALSE(API(TerInsertText)(parent, "x", -1, -1, 0));
  EXPECT_EQ(API(TerReadLine)(parent, 0, nullptr, 0), -1);
  EXPECT_EQ(API(TerGetRtfSel)(parent, nullptr), nullptr);
  EXPECT_FALSE(API(TerGetInfo)(nullptr, nullptr));
  // Widths have their own failure value; TablesAndTheirLimits expects the same one when the caret
  // is outside a table.
  EXPECT_EQ(API(TerGetCellWidth)(parent), -999999);
  EXPECT_EQ(API(TerCreate)(nullptr), nullptr);
  // Here the window is a real control, so the null argument alone must cause the refusal.
  EXPECT_FALSE(API(TerInsertText)(w, nullptr, -1, -1, 0));
  EXPECT_FALSE(API(TerGetInfo)(w, nullptr));
}

// Follows one text through insert, append, bounded reads and caret moves; each step relies on the
// lines and the caret the step before left.
TEST_F(ControlTest, TextLinesCaretAndBoundedRead) {
  ASSERT_TRUE(API(TerInsertText)(w, "first line\r\nsecond", -1, -1, 1));
  EXPECT_TRUE(API(TerAppendText)(w, "\r\nthird", -1, -1, 0));
  EXPECT_EQ(line(0), "first line");
  EXPECT_EQ(line(2), "third");
  EXPECT_EQ(line(3), "<none>");
  char small[6];
  // Six bytes hold five characters and the terminating zero, so "first line" is cut to "first" and
  // the result is the number of characters copied.
  EXPECT_EQ(API(TerReadLine)(w, 0, small, sizeof small), 5);
  EXPECT_STREQ(small, "first");
  EXPECT_EQ(API(TerReadLine)(w, 1, nullptr, 0), 6);  // NULL answers the length
  int l = -1, c = -1;
  EXPECT_TRUE(API(TerGetCaret)(w, &l, &c));
  EXPECT_EQ(l, 2);
  EXPECT_EQ(c, 5);
  EXPECT_TRUE(API(TerSetCaret)(w, 1, 99, 0));  // past the end means the end
  API(TerGetCaret)(w, &l, &c);
  // Column 99 was clamped to 6, the length of "second". The insertion that follows depends on the
  // caret being there.
  EXPECT_EQ(c, 6);
  EXPECT_TRUE(API(TerInsertTextW)(w, L" \u00E9", -1, -1, 0));
  // Text inserted as UTF-16 reads back through the byte interface as one byte, 0xE9, not as a
  // UTF-8 pair.
  EXPECT_EQ(line(1), "second \xE9");

  TerInfoBlock info{};
  ASSERT_TRUE(API(TerGetInfo)(w, &info));
  EXPECT_EQ(info.line_count, 3);
  EXPECT_EQ(info.selection_mark, 0);
  // Just the growth is checked, so the test doesn't depend on what the count is made of.
  int before = info.content_count;
  API(TerInsertText)(w, "!", -1, -1, 0);
  API(TerGetInfo)(w, &info);
  EXPECT_GT(info.content_count, before);
}

// Deletes a selection that spans three lines, takes it through undo and redo, then deletes a line
// with its break and finally the whole text.
TEST_F(ControlTest, SelectionTextDeleteAndUndo) {
  API(TerInsertText)(w, "alpha\r\nbeta\r\ngamma", -1, -1, 0);
  ASSERT_TRUE(API(TerSelect)(w, 0, 2, 2, 1, 0));
  TerInfoBlock info{};
  API(TerGetInfo)(w, &info);
  EXPECT_EQ(info.selection_mark, 1);
  EXPECT_EQ(info.first_column, 2);
  EXPECT_EQ(info.last_line, 2);
  long size = 0;
  HGLOBAL block = API(TerGetSelectionText)(w, &size);
  ASSERT_NE(block, nullptr);
  // 3 + 2 + 4 + 2 + 1 characters: each line break counts as two, and the terminating zero isn't
  // counted.
  EXPECT_EQ(size, 12);
  EXPECT_EQ(global_text(block), "pha\r\nbeta\r\ng");
  ASSERT_TRUE(API(TerDeleteSelection)(w, 0));
  // What remains on both sides is joined into one line: "al" and "amma".
  EXPECT_EQ(line(0), "alamma");
  EXPECT_TRUE(API(TerCommand)(w, TER_CMD_UNDO));
  EXPECT_EQ(line(1), "beta");
  EXPECT_TRUE(API(TerCommand)(w, TER_CMD_REDO));
  EXPECT_EQ(line(0), "alamma");
  // Deleting line 0 with its end, then the whole text.
  API(TerAppendText)(w, "\r\nnext", -1, -1, 0);
  API(TerSelect)(w, 0, 0, 1, 0, 0);
  API(TerDeleteSelection)(w, 0);
  EXPECT_EQ(line(0), "next");
  // This pair of positions, each with -1 as its column, spans the whole text, as the length of 0
  // after the delete confirms. Other tests use the same call to select everything.
  EXPECT_TRUE(API(SelectTerText)(w, 0, -1, 0x7FFFFFFF, -1, 0));
  EXPECT_TRUE(API(TerDeleteBlock)(w, 0));
  EXPECT_EQ(length(), 0);
}

// Makes a font and a paragraph format, applies them by id and reads them back by line, by id and
// through the caret.
TEST_F(ControlTest, FormattingThroughExports) {
  int quote_font = API(TerMakeFont)(w, -1, 1, "Courier New", 10, 0, 0x80, 0xFFFFFF, 0, 4660);
  int quote_para = API(TerMakePara)(w, -1, 1, 0, 0, 0, 0, 0, 4660, 0, 16, 0, 0, 0, 0);
  ASSERT_GT(quote_font, 0);
  ASSERT_GT(quote_para, 0);
  // Asking for the same font again must give the same id, not a second entry.
  EXPECT_EQ(API(TerMakeFont)(w, -1, 1, "Courier New", 10, 0, 0x80, 0xFFFFFF, 0, 4660), quote_font);
  ASSERT_TRUE(API(TerInsertText)(w, "> quoted\r\n", quote_font, quote_para, 0));
  API(TerInsertText)(w, "plain", 0, 0, 0);
  int value = 0, tag = 0;
  ASSERT_TRUE(API(TerGetParaData)(w, 0, &value, &tag));
  EXPECT_EQ(tag, 4660);
  EXPECT_EQ(value, 16);
  EXPECT_EQ(API(TerGetFontTag)(w, quote_font), 4660);
  API(TerSetCaret)(w, 0, 3, 0);
  EXPECT_EQ(API(TerGetCurrentFont)(w), quote_font);  // the font follows the caret
  API(TerSetCaret)(w, 0, 0, 0);
  EXPECT_TRUE(API(TerClearParaAttribute)(w, 16, 0));
  API(TerGetParaData)(w, 0, &value, &tag);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(tag, 4660);  // the tag stays
  // Bold on a selection, read back through the font data.
  API(TerSelect)(w, 1, 0, 1, 5, 0);
  EXPECT_TRUE(API(TerSetStyle)(w, TER_STYLE_BOLD, TRUE, 0));
  // With -1 as the font id, TerGetFontData below reports the font at the caret, so the caret goes
  // inside the bold word first.
  API(TerSetCaret)(w, 1, 2, 0);
  char face[32];
  int points = 0;
  UINT style = 0;
  ASSERT_TRUE(API(TerGetFontData)(w, -1, face, sizeof face, &points, &style));
  // Tests for equality, not for the bit, so a style added by mistake fails as well.
  EXPECT_EQ(style, TER_STYLE_BOLD);
  EXPECT_EQ(points, 10);
  EXPECT_TRUE(API(TerSetAlignment)(w, TER_ALIGN_CENTRE, 0));
}

// Sends content in and out by three routes: RTF inserted at the caret, the selection exported as
// RTF and inserted again, and a memory block that replaces everything.
TEST_F(ControlTest, RtfInAndOutAndContentBlocks) {
  const char* rtf =
      "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\qc\\cf1 red {\\field{\\*\\fldinst HYPERLINK "
      "\"http://x.org/\"}{\\fldrslt link}}\\par tail}";
  ASSERT_TRUE(API(InsertRtfBuf)(w, rtf, -1, -1, -1, 0));
  EXPECT_EQ(line(0), "red link");
  char text[64], target[64];
  // "red " takes columns 0 to 3, so column 5 lies inside "link".
  ASSERT_TRUE(API(TerGetLinkAt)(w, 0, 5, text, sizeof text, target, sizeof target));
  EXPECT_STREQ(text, "link");
  EXPECT_STREQ(target, "http://x.org/");
  EXPECT_FALSE(API(InsertRtfBuf)(w, "not rtf", -1, -1, -1, 0));

  API(SelectTerText)(w, 0, -1, 0x7FFFFFFF, -1, 0);
  long size = 0;
  HGLOBAL block = API(TerGetRtfSel)(w, &size);
  ASSERT_NE(block, nullptr);
  std::string out = global_text(block);
  // The string was built up to the first zero, so equal lengths show that the reported size leaves
  // out the terminator and that no zero lies inside the RTF.
  EXPECT_EQ(static_cast<long>(out.size()), size);
  EXPECT_NE(out.find("HYPERLINK"), std::string::npos);
  API(TerDeleteBlock)(w, 0);
  EXPECT_EQ(length(), 0);
  ASSERT_TRUE(API(TerInsertBuffer)(w, out.c_str(), static_cast<long>(out.size()), 0, 0, 1));
  EXPECT_EQ(line(0), "red link");
  EXPECT_EQ(line(1), "tail");

  // Replacing the content from a block; a one-byte zero block empties it.
  HGLOBAL text_block = GlobalAlloc(GMEM_MOVEABLE, 8);
  // Seven characters and the terminating zero make exactly the eight bytes allocated.
  memcpy(GlobalLock(text_block), "one\r\ntw", 8);
  GlobalUnlock(text_block);
  ASSERT_TRUE(API(TerSetContent)(w, text_block, 1, 0, 1));
  EXPECT_EQ(line(1), "tw");
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  ASSERT_TRUE(API(TerSetContent)(w, empty, 1, 0, 1));
  EXPECT_EQ(length(), 0);
  GlobalFree(text_block);  // blocks handed in stay the caller's
  GlobalFree(empty);
}

// Saves a tagged font and a link, loads them into a second control, and then repeats the trip
// through HTML.
TEST_F(ControlTest, NativeSaveAndLoadKeepEverything) {
  int font = API(TerMakeFont)(w, -1, 1, "Tahoma", 8, TER_STYLE_ITALIC, 0xFF, 0xFFFFFF, 0, 9029);
  API(TerInsertText)(w, "kept", font, -1, 0);
  API(TerInsertLink)(w, "site", "http://example.org/", 0, 0);
  TempFolder folder{"ter32"};
  const std::string saved = folder.file("saved.rtf");
  const char* path = saved.c_str();
  API(TerSetOutputFormat)(w, TER_FORMAT_NATIVE);
  ASSERT_TRUE(API(TerSaveFile)(w, path));
  // Created under the same parent, so TearDown removes it with the first control.
  HWND copy = API(TerCreateWindowAlt)(0, 0, 10, 10, -1, parent, 0);
  ASSERT_TRUE(API(TerLoadFile)(copy, path));
  char face[32];
  int points = 0;
  UINT style = 0;
  API(TerSetCaret)(copy, 0, 2, 0);
  // The native format keeps the numbering itself, so an id made in one control is valid in the one
  // that loaded its file.
  EXPECT_EQ(API(TerGetCurrentFont)(copy), font);  // font ids survive
  API(TerGetFontData)(copy, font, face, sizeof face, &points, &style);
  EXPECT_STREQ(face, "Tahoma");
  EXPECT_EQ(API(TerGetFontTag)(copy, font), 9029);
  char text[16], target[64];
  // "kept" fills columns 0 to 3 and the link starts at 4, so column 5 is inside it.
  EXPECT_TRUE(API(TerGetLinkAt)(copy, 0, 5, text, sizeof text, target, sizeof target));
  EXPECT_STREQ(target, "http://example.org/");
  EXPECT_TRUE(API(TerInsertFile)(copy, path, -1));
  char twice[64] = "";
  API(TerReadLine)(copy, 0, twice, sizeof twice);
  // The caret was at column 2: "ke", then the inserted "keptsite", then the remaining "ptsite".
  EXPECT_STREQ(twice, "kekeptsiteptsite");  // at the caret
  // HTML through the add-on: the control's tags survive it too.
  API(TerSetOutputFormat)(w, TER_FORMAT_HTML);
  ASSERT_TRUE(API(TerSaveFile)(w, path));
  std::ifstream in(path, std::ios::binary);
  std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Closed before the control opens the same path again.
  in.close();
  EXPECT_NE(html.find("\n<body>\n"), std::string::npos);
  EXPECT_NE(html.find("Tahoma"), std::string::npos);
  // Switched on for this load and off again directly after it, so the last load below runs without
  // it.
  API(TerSetHtmlOption)(copy, TRUE);
  ASSERT_TRUE(API(TerLoadFile)(copy, path));
  API(TerSetHtmlOption)(copy, FALSE);
  char first[64] = "";
  API(TerReadLine)(copy, 0, first, sizeof first);
  EXPECT_STREQ(first, "keptsite");
  int back = -1;
  API(TerSetCaret)(copy, 0, 2, 0);
  back = API(TerGetCurrentFont)(copy);
  // Unlike the native check above, this one looks the font up at the caret and compares its tag;
  // the id is not required to survive HTML.
  EXPECT_EQ(API(TerGetFontTag)(copy, back), 9029);
  EXPECT_FALSE(API(TerLoadFile)(w, "Z:\\no\\such\\file.rtf"));
}

TEST_F(ControlTest, HelpPageFromPrologueBodyAndClose) {
  // The added brace comes last and closes the RTF group that the two joined fixtures form.
  std::string page =
      read_fixture(SUITE_TEST_DATA, "help_prologue.rtf") + read_fixture(SUITE_TEST_DATA, "help_body.rtf") + "}";
  ASSERT_TRUE(API(TerInsertBuffer)(w, page.c_str(), static_cast<long>(page.size()), 0, 0, 1));
  EXPECT_EQ(line(0), "Setting up the mail box");
  EXPECT_EQ(line(3), "C:\\KORVO\\MAIL\t\xE9t\xE9 \x80");  // the euro sign in code page 1252
  char text[32], target[32];
  ASSERT_TRUE(API(TerGetLinkAt)(w, 1, 24, text, sizeof text, target, sizeof target));
  EXPECT_STREQ(text, "Setup");
  EXPECT_STREQ(target, "JUMP:setup");
  EXPECT_EQ(API(TerProbe)(w, 128), 2);  // the picture and the object
}

// Read-only mode must not stop a change made through the API: the insertion succeeds and its text
// appears.
TEST_F(ControlTest, ReadOnlyBlocksNoProgrammaticChange) {
  ASSERT_TRUE(API(TerSetReadOnly)(w, TRUE));
  EXPECT_TRUE(API(TerSetFlags6)(w, TRUE, 0x80));
  // A length of -1 is accepted for a zero-terminated buffer.
  EXPECT_TRUE(API(TerInsertBuffer)(w, "{\\rtf1 page}", -1, 0, 0, 1));
  EXPECT_EQ(line(0), "page");
}

// Starts with the refusals outside a table and beyond the size limits, then builds a 2 by 3 table
// that the later steps edit; their line counts depend on this order.
TEST_F(ControlTest, TablesAndTheirLimits) {
  EXPECT_FALSE(API(TerInTable)(w));
  EXPECT_EQ(API(TerGetCellWidth)(w), -999999);
  // One row above the limit and, next, zero columns must both be refused without leaving a partial
  // table; the line count of 7 further down would show one.
  EXPECT_FALSE(API(TerCreateTable)(w, TER_MAX_TABLE_ROWS + 1, 2));
  EXPECT_FALSE(API(TerCreateTable)(w, 2, 0));
  ASSERT_TRUE(API(TerCreateTable)(w, 2, 3));
  EXPECT_TRUE(API(TerInTable)(w));
  TerInfoBlock info{};
  API(TerGetInfo)(w, &info);
  EXPECT_EQ(info.line_count, 7);  // six cells and the line after the table
  EXPECT_TRUE(API(TerSetCellWidth)(w, 2000));
  EXPECT_EQ(API(TerGetCellWidth)(w), 2000);
  EXPECT_TRUE(API(TerSetBorders)(w, TER_SCOPE_TABLE, 20, 20, 20, 20));
  EXPECT_TRUE(API(TerSetShading)(w, TER_SCOPE_ROW, 0xDDDDDD));
  EXPECT_TRUE(API(TerInsertText)(w, "cell", -1, -1, 0));
  // Exports the whole content for comparison and then puts the caret back at the start. That
  // clears the selection and makes each edit below begin in the first cell.
  auto whole_rtf = [&] {
    API(SelectTerText)(w, 0, -1, 0x7FFFFFFF, -1, 0);
    long size = 0;
    std::string rtf = global_text(API(TerGetRtfSel)(w, &size));
    API(TerSetCaret)(w, 0, 0, 0);
    return rtf;
  };
  std::string before = whole_rtf();
  // Structure edits are single undo steps that restore the table exactly.
  std::function<BOOL()> edits[] = {
      [&] { return API(TerInsertRow)(w, TRUE); },
      [&] { return API(TerInsertColumn)(w, FALSE); },
      [&] { return API(TerDeleteCells)(w, TER_DELETE_COLUMN); },
      [&] { return API(TerSetShading)(w, TER_SCOPE_TABLE, 0xFF); },
  };
  // Each edit must change the exported RTF, and one undo must bring back the same bytes. An edit
  // that recorded two steps, or lost a width or border, fails the last comparison.
  for (int op = 0; op < 4; ++op) {
    EXPECT_TRUE(edits[op]()) << op;
    EXPECT_NE(whole_rtf(), before) << op;
    EXPECT_TRUE(API(TerCommand)(w, TER_CMD_UNDO));
    EXPECT_EQ(whole_rtf(), before) << op;
  }
  EXPECT_TRUE(API(TerInsertRow)(w, FALSE));
  EXPECT_TRUE(API(TerInsertColumn)(w, TRUE));
  API(TerGetInfo)(w, &info);
  EXPECT_EQ(info.line_count, 13);  // 3 rows of 4 cells and the line after
  std::string rtf = whole_rtf();
  EXPECT_NE(rtf.find("\\cellx"), std::string::npos);
  // The 20 comes from the border widths set above, which must still be there after rows and
  // columns were added.
  EXPECT_NE(rtf.find("\\brdrw20"), std::string::npos);
  API(TerSetCaret)(w, 0, 0, 0);
  EXPECT_TRUE(API(TerDeleteCells)(w, TER_DELETE_ROW));
  API(TerGetInfo)(w, &info);
  // One of the three rows is gone: 2 rows of 4 cells and the line after the table.
  EXPECT_EQ(info.line_count, 9);
}

// Loads, names and places a picture, adds a rule and a child window, then looks for their traces
// in the exported RTF.
TEST_F(ControlTest, PicturesLinksAndObjects) {
  EXPECT_EQ(API(TerLoadPicture)(w, "Z:\\no\\such.bmp", 0, 0, 1), 0);
  TempFolder folder{"ter32"};
  const std::string not_a_picture = folder.write("not.bmp", "not a picture");
  // A file that exists but doesn't decode gives the same 0 as a missing one.
  EXPECT_EQ(API(TerLoadPicture)(w, not_a_picture.c_str(), 0, 0, 1), 0);
  const std::string file = folder.write("picture.bmp", solid_bmp(4, 3, 0x00FF00));
  int picture = API(TerLoadPicture)(w, file.c_str(), 0, 0, 1);
  ASSERT_GT(picture, 0);
  EXPECT_TRUE(API(TerPictLinkName)(w, picture, 0, "12-image1.gif"));
  // An id that was not handed out is refused instead of creating an entry.
  EXPECT_FALSE(API(TerPictLinkName)(w, picture + 50, 0, "x"));
  EXPECT_TRUE(API(TerPlacePicture)(w, picture, 2, 0));
  EXPECT_TRUE(API(TerInsertRule)(w, 0, -100, 6, 0, 0, 1, 1));
  HWND button = API(TerInsertChildWindow)(w, "BUTTON", WS_VISIBLE, 1200, 1200, 400);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(GetParent(button), w);
  EXPECT_EQ(API(TerProbe)(w, 128), 3);
  API(SelectTerText)(w, 0, -1, 0x7FFFFFFF, -1, 0);
  long size = 0;
  std::string rtf = global_text(API(TerGetRtfSel)(w, &size));
  // The link name given above travels with the picture into the RTF.
  EXPECT_NE(rtf.find("12-image1.gif"), std::string::npos);
  EXPECT_NE(rtf.find("\\terbackground"), std::string::npos);
  // The file's bytes are the document's: the picture outlives its file.
  EXPECT_NE(rtf.find("\\pngblip"), std::string::npos);
}

// Has no fixture, so it loads the library itself and releases it at the end. It covers the
// conversion library's entry points, bound by ordinal and by name.
TEST(HtsTest, SettingsAndConversionEntryPoints) {
  HMODULE hts = LoadLibraryA("HTS32.DLL");
  ASSERT_NE(hts, nullptr);
  auto init = reinterpret_cast<decltype(&HtsGlobalInit)>(GetProcAddress(hts, MAKEINTRESOURCEA(106)));
  auto dir = reinterpret_cast<decltype(&HtsSetExportDir)>(GetProcAddress(hts, MAKEINTRESOURCEA(116)));
  auto save = reinterpret_cast<decltype(&HtsSave)>(GetProcAddress(hts, "HtsSave"));
  auto initialize = reinterpret_cast<decltype(&HtsInitialize)>(GetProcAddress(hts, "HtsInitialize"));
  EXPECT_TRUE(init("C:\\temp"));
  EXPECT_TRUE(dir(nullptr));  // leaves the setting unchanged
  EXPECT_FALSE(initialize(nullptr, nullptr));
  // Starts as a value that is not null, so the check below proves that a failing save clears the
  // handle and doesn't just leave it alone.
  HGLOBAL out = reinterpret_cast<HGLOBAL>(1);
  long size = 5;
  EXPECT_FALSE(save(nullptr, 1, 0, &out, &size));
  EXPECT_EQ(out, nullptr);
  FreeLibrary(hts);
}

// A control created with Tahoma 8 must still type in that font after its content was replaced by
// something without text.
TEST_F(ControlTest, CurrentFontOutlivesEmptiedContent) {
  TerCreateRecord record{};
  record.rect = RECT{0, 0, 200, 100};
  record.parent = parent;
  strcpy(record.font_face, "Tahoma");
  record.point_size = 8;
  HWND editor = API(TerCreate)(&record);
  ASSERT_NE(editor, nullptr);
  // A one-byte zero block, and RTF without text.
  for (const char* content : {"", "{\\rtf1}"}) {
    // The extra byte is for the terminator; for the empty string it is the whole block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, strlen(content) + 1);
    strcpy(static_cast<char*>(GlobalLock(block)), content);
    GlobalUnlock(block);
    ASSERT_TRUE(API(TerSetContent)(editor, block, 1, 0, 1)) << content;
    GlobalFree(block);
    // Read before typing, so that it is the font the emptied control kept.
    int current = API(TerGetCurrentFont)(editor);
    ASSERT_TRUE(API(TerInsertText)(editor, "typed", -1, -1, 0));
    char face[32] = "";
    int points = 0;
    // The style isn't needed here; null is accepted for it.
    ASSERT_TRUE(API(TerGetFontData)(editor, -1, face, sizeof face, &points, nullptr));
    EXPECT_STREQ(face, "Tahoma") << content;
    EXPECT_EQ(points, 8) << content;
    // A font made now gets an id of its own, not the one the text uses.
    EXPECT_NE(API(TerMakeFont)(editor, -1, 1, "Courier New", 12, 0, 0, 0xFFFFFF, 0, 0), current) << content;
  }
}

TEST_F(ControlTest, InsertingRowsAndColumnsStopsAtTheLimits) {
  // A table at its widest refuses another column wherever the caret is.
  ASSERT_TRUE(API(TerCreateTable)(w, 1, TER_MAX_TABLE_COLUMNS));
  for (int column : {0, TER_MAX_TABLE_COLUMNS / 2}) {
    // In a table with one row each cell is one line, so the line number equals the column number.
    API(TerSetCaret)(w, column, 0, 0);
    EXPECT_FALSE(API(TerInsertColumn)(w, TRUE)) << column;
    EXPECT_FALSE(API(TerInsertColumn)(w, FALSE)) << column;
  }
  TerInfoBlock info{};
  API(TerGetInfo)(w, &info);
  // Still one line per cell and the line after the table: the refused insertions added nothing.
  EXPECT_EQ(info.line_count, TER_MAX_TABLE_COLUMNS + 1);
  // The column limit must not block rows.
  EXPECT_TRUE(API(TerInsertRow)(w, TRUE));
}

// Replacing the content resets the modified flag, for plain text, RTF and an empty block alike.
TEST_F(ControlTest, NewContentIsNotModified) {
  for (const char* content : {"plain\r\ntext", "{\\rtf1 rich}", ""}) {
    // Typing first gives the replacement an edited document to start from in each round.
    API(TerInsertText)(w, "typed", -1, -1, 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, strlen(content) + 1);
    strcpy(static_cast<char*>(GlobalLock(block)), content);
    GlobalUnlock(block);
    ASSERT_TRUE(API(TerSetContent)(w, block, 1, 0, 1)) << content;
    GlobalFree(block);
    TerInfoBlock info{};
    API(TerGetInfo)(w, &info);
    EXPECT_EQ(info.modified, 0) << content;
  }
}

// Margins that add up to more than an int can hold must not wrap around; the cell falls back to a
// width of 1440, one inch in twips.
TEST_F(ControlTest, MarginsWiderThanThePageLeaveTheNarrowestTable) {
  ASSERT_TRUE(API(TerSetMargins)(w, INT_MAX, INT_MAX, 0));
  ASSERT_TRUE(API(TerCreateTable)(w, 1, 1));
  EXPECT_EQ(API(TerGetCellWidth)(w), 1440);
}

TEST_F(ControlTest, TableAfterTheLastLineIsOneUndoStep) {
  API(TerInsertText)(w, "text", -1, -1, 0);
  ASSERT_TRUE(API(TerCreateTable)(w, 2, 2));  // after the line, with a line to follow it
  TerInfoBlock info{};
  API(TerGetInfo)(w, &info);
  // The line "text", four cells and the line after the table.
  EXPECT_EQ(info.line_count, 6);
  ASSERT_TRUE(API(TerCommand)(w, TER_CMD_UNDO));
  API(TerGetInfo)(w, &info);
  // One undo takes away the table and the line added behind it.
  EXPECT_EQ(info.line_count, 1);
  EXPECT_EQ(line(0), "text");
}
