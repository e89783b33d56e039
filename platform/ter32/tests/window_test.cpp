// Drives the control window as its user and its parent do: keys, mouse and
// focus messages sent to it, the notifications it sends its parent
// recorded, and what it paints taken into a 32-bit DIB with PrintWindow
// and checked by its structure.
#include "platform/ter32/include/ter32_api.h"

#include "platform/ter32/tests/test_pictures.h"
#include "host/testing/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kInset = 2;  // between the control's edge and its text
constexpr uint32_t kWhite = 0xFFFFFF;

// COLORREF keeps red in the low byte, while Shot pixels are 0xRRGGBB, so red and blue change
// places: 0xFF9933 becomes 0x3399FF.
uint32_t rgb_of(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }

// ---- The parent ---------------------------------------------------------

struct Note {
  UINT message = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
  std::string text;        // what a pointer argument held
  std::string caret_line;  // the caret's line as the notification went out
};

// Notifications in the order they arrived. SetUp empties it once the control exists; a test that
// counts only later ones clears it again itself.
std::vector<Note> g_notes;
// What the parent returns for a notification; when empty, it returns 0. Tests store lambdas that
// capture their locals by reference, so it has to be cleared before those windows go down in
// TearDown.
std::function<LRESULT(UINT, WPARAM, LPARAM)> g_answer;
// The control whose caret line goes into each Note. Null while a control is being made or torn
// down, and then caret_line stays empty.
HWND g_control = nullptr;

std::string read_line(HWND w, int line) {
  char buffer[1024] = "";
  return TerReadLine(w, line, buffer, sizeof buffer) < 0 ? "<none>" : buffer;
}

// Records first and answers second. Messages from 2700 to 3400, both ends included, count as
// notifications; the rest get the default handling.
LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message < 2700 || message > 3400) return DefWindowProcW(hwnd, message, wparam, lparam);
  Note note;
  note.message = message;
  note.wparam = wparam;
  note.lparam = lparam;
  switch (message) {
    case TERN_LINK: {
      auto* record = reinterpret_cast<const TerLinkRecord*>(lparam);
      note.text = std::string(record->target) + "|" + record->text;
      break;
    }
    case TERN_OBJECT_FILE:
    case TERN_LINK_TEXT:
    case TERN_GET_PICTURE:
    case TERN_FILE_LINK:
    // The string is copied now because a test's answer may write a picture path into the same
    // buffer, and the Note must keep the name that was asked for.
    case TERN_LINK_QUERY: note.text = reinterpret_cast<const char*>(lparam); break;
    default: break;
  }
  // The control may already be gone, since some answers destroy it. A second control's
  // notifications also land here, and they record the caret line of g_control, not their own.
  if (g_control && IsWindow(g_control)) {
    int line = 0, column = 0;
    TerGetCaret(g_control, &line, &column);
    note.caret_line = read_line(g_control, line);
  }
  // Stored before the answer runs: an answer may call back into the control, and the notifications
  // that causes must come after this one in the list.
  g_notes.push_back(note);
  return g_answer ? g_answer(message, wparam, lparam) : 0;
}

// One shown top-level window for the whole run: hiding or destroying one
// costs Wine seconds without a window manager.
HWND host() {
  // The lambda runs once, on the first call, and registers both window classes. SetUp depends on
  // this: it passes host() as an argument, so TerTestParent is registered before the parent window
  // is created.
  static HWND window = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TerTestHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&wc);
    WNDCLASSW parent{};
    parent.lpfnWndProc = parent_proc;
    parent.hInstance = GetModuleHandleW(nullptr);
    parent.lpszClassName = L"TerTestParent";
    RegisterClassW(&parent);
    HWND w = CreateWindowExW(0, L"TerTestHost", L"control tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 700,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(w);
    return w;
  }();
  return window;
}

// ---- The font the control uses by default ------------------------------

class Arial {
 public:
  // Rebuilds the font at the screen's resolution so that tests can work out pixel positions
  // themselves instead of holding fixed numbers. The object owns its DC and font, so it must not
  // be copied.
  explicit Arial(bool bold = false) : dc_(CreateCompatibleDC(nullptr)) {
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading. At 96 pixels an
    // inch, 10 points give MulDiv(10, 96, 72) = 13, so lfHeight is -13.
    lf.lfHeight = -MulDiv(10, GetDeviceCaps(dc_, LOGPIXELSY), 72);
    lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(lf.lfFaceName, L"Arial");
    font_ = CreateFontIndirectW(&lf);
    old_ = SelectObject(dc_, font_);
    GetTextMetricsW(dc_, &tm_);
  }
  ~Arial() {
    // The old font goes back first, because GDI objects should not be deleted while selected into
    // a DC.
    SelectObject(dc_, old_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  // Pixel width of the whole string in this one font. Text that mixes normal and bold has to be
  // measured run by run and added up.
  int extent(const std::wstring& text) const {
    SIZE size{};
    GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
  }
  int ascent() const { return tm_.tmAscent; }
  // One row's step from the next, with no external leading added. Tests multiply it by a row
  // number to find that row.
  int height() const { return tm_.tmAscent + tm_.tmDescent; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ old_;
  TEXTMETRICW tm_{};
};

// ---- Pictures of the window ----------------------------------------------

struct Shot {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first
  // Rows lie one after another, so (5, 2) in a 300-pixel-wide shot is element 605. The top byte is
  // masked off because it holds no colour. Nothing checks the range: x and y must lie inside the
  // shot.
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
  // Anything not exactly white counts, so the faint edge pixels of a smoothed glyph, borders and
  // selection colour are ink too.
  bool ink(int x, int y) const { return at(x, y) != kWhite; }
  // Bands of pixel rows holding anything but the background, as [top, bottom).
  std::vector<std::pair<int, int>> bands(int left = 0, int right = -1) const {
    // The default of -1 stands for the full width.
    if (right < 0) right = width;
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < height; ++y) {
      bool any = false;
      for (int x = left; x < right && !any; ++x) any = ink(x, y);
      if (!any) continue;
      // A row that starts where the last band ended makes it longer; otherwise a new band opens.
      // Ink in rows 2, 3 and 6 gives [2, 4) and [6, 7).
      if (!out.empty() && out.back().second == y) out.back().second = y + 1;
      else out.emplace_back(y, y + 1);
    }
    return out;
  }
  // The box of the pixels of one colour; empty when there are none.
  RECT box_of(uint32_t colour) const {
    // Starts inside out, so the first match sets all four sides: a single pixel at (5, 7) gives
    // {5, 7, 6, 8}. Without a match, right stays 0 and left stays at the width, so the difference
    // is negative and no size check passes by accident.
    RECT r{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (at(x, y) == colour)
          r = RECT{std::min<LONG>(r.left, x), std::min<LONG>(r.top, y), std::max<LONG>(r.right, x + 1),
                   std::max<LONG>(r.bottom, y + 1)};
    return r;
  }
};

// A 32-bit top-down DIB section selected into a memory DC, white.
class Canvas32 {
 public:
  // Owns the DC and the bitmap and frees both at the end, so it is not to be copied.
  Canvas32(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, which is the order Shot::at counts in.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    old_ = SelectObject(dc_, bitmap_);
    // Places that nothing paints must read as background, because ink means any colour other than
    // white.
    std::fill_n(static_cast<uint32_t*>(bits_), static_cast<size_t>(width) * height, kWhite);
  }
  ~Canvas32() {
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  Shot shot() const {
    // GDI may hold drawing calls back in a batch; they must be finished before the bits are read
    // directly from memory.
    GdiFlush();
    auto* p = static_cast<const uint32_t*>(bits_);
    // The pixels are copied, so a Shot stays valid after its canvas is gone; shoot and
    // shoot_screen both return one that way.
    return Shot{width_, height_, std::vector<uint32_t>(p, p + static_cast<size_t>(width_) * height_)};
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

// Takes the client area alone, so positions in the Shot are the same client coordinates that mouse
// messages and TerHitTest use.
Shot shoot(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  Canvas32 canvas(r.right, r.bottom);
  PrintWindow(w, canvas.dc(), PW_CLIENTONLY);
  return canvas.shot();
}

// What the window's own painting put on the screen.
Shot shoot_screen(HWND w) {
  RECT r;
  GetClientRect(w, &r);
  // Marks the whole client area as needing paint, and UpdateWindow then paints it at once. Without
  // this pair the copy could take pixels from before the latest change.
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
  Canvas32 canvas(r.right, r.bottom);
  HDC dc = GetDC(w);
  BitBlt(canvas.dc(), 0, 0, r.right, r.bottom, dc, 0, 0, SRCCOPY);
  ReleaseDC(w, dc);
  return canvas.shot();
}

// ---- The fixture ---------------------------------------------------------

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own parent inside the shared host, so destroying it clears away the
    // test's controls while the host stays up.
    parent = CreateWindowExW(0, L"TerTestParent", L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 880, 660, host(),
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(parent, nullptr);
    w = make(300, 120);
    // Set after make returns, so notifications sent during creation do not read a control that is
    // still being built. The list is then cleared so that tests count from zero.
    g_control = w;
    g_notes.clear();
    g_answer = nullptr;
  }
  void TearDown() override {
    // Both globals go before the parent is destroyed: windows may still send messages on their way
    // out, and the answer's captured locals ended with the test body.
    g_control = nullptr;
    g_answer = nullptr;
    DestroyWindow(parent);
    // The keyboard state belongs to the thread, not to a window, so a Shift left down would carry
    // over into the next test.
    BYTE keys[256] = {};
    SetKeyboardState(keys);
  }

  // Makes another control in the same parent and leaves w alone. x and y place it clear of the
  // first one, which covers 300 by 120 pixels at the corner. The parent's destruction takes it
  // away.
  HWND make(int width, int height, int x = 0, int y = 0) {
    TerCreateRecord record{};
    record.rect = RECT{x, y, x + width, y + height};
    record.parent = parent;
    record.id = 101;
    record.style = WS_VISIBLE;
    record.fit_window = 1;
    return TerCreate(&record);
  }

  // An ASSERT in a helper leaves just the helper. If the insert fails, the test is marked failed
  // but its body runs on.
  void put(const std::string& text) { ASSERT_TRUE(TerInsertBuffer(w, text.c_str(), -1, 0, 0, 1)) << text; }

  // Joins the lines with "|", so "a||b" has an empty line in the middle and a trailing "|" means
  // an empty last line.
  std::string text() {
    std::string out;
    TerInfoBlock info{};
    TerGetInfo(w, &info);
    for (int l = 0; l < info.line_count; ++l) out += (l ? "|" : "") + read_line(w, l);
    return out;
  }
  std::pair<int, int> caret() {
    // Starts at -1 so that a call which sets nothing cannot pass for the position 0, 0.
    int line = -1, column = -1;
    TerGetCaret(w, &line, &column);
    return {line, column};
  }
  // The selection as "l:c-l:c", or "" when none.
  std::string selection() {
    TerInfoBlock info{};
    TerGetInfo(w, &info);
    // The mark decides. With no selection, the line and column fields are not looked at.
    if (!info.selection_mark) return "";
    return std::to_string(info.first_line) + ":" + std::to_string(info.first_column) + "-" +
           std::to_string(info.last_line) + ":" + std::to_string(info.last_column);
  }

  // Sends WM_KEYDOWN straight to the control, so no WM_CHAR follows as it would in a message loop.
  // Shift and Ctrl are set in the thread's keyboard state, where GetKeyState reads them, and
  // cleared again afterwards.
  void key(UINT vk, bool shift = false, bool ctrl = false) {
    BYTE keys[256] = {};
    // The high bit of a key's byte means that the key is down.
    if (shift) keys[VK_SHIFT] = 0x80;
    if (ctrl) keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(w, WM_KEYDOWN, vk, 1);
    BYTE none[256] = {};
    SetKeyboardState(none);
  }
  // Sends characters without the key presses before them and leaves the keyboard state as it is; a
  // test that needs Shift held must set it itself. Enter is L"\r".
  void type(const std::wstring& chars) {
    for (wchar_t c : chars) SendMessageW(w, WM_CHAR, c, 1);
  }
  void mouse(UINT message, int x, int y, WPARAM buttons = 0) { SendMessageW(w, message, buttons, MAKELPARAM(x, y)); }

  // A filtered copy in order of arrival, so it stays good after g_notes is cleared.
  std::vector<Note> notes(UINT message) const {
    std::vector<Note> out;
    for (const Note& n : g_notes)
      if (n.message == message) out.push_back(n);
    return out;
  }

  // A new file in the test's own folder holding the bytes; its path.
  std::string file_with(const std::string& bytes, const char* extension) {
    // The counter gives each file its own name, file1.bmp and then file2.htm, so a test can keep
    // several at once.
    return folder.write("file" + std::to_string(++files) + extension, bytes);
  }

  HWND parent = nullptr;
  HWND w = nullptr;
  TempFolder folder{"ter32_window"};
  int files = 0;
};

}  // namespace

// ---- Painting --------------------------------------------------------------

TEST_F(WindowTest, WrappedRowsBreakWhereTheFontSays) {
  // Works out the wrapping a second time from font widths alone and compares it with the ink and
  // with hit tests, so the expected breaks follow the installed font.
  const std::wstring words[] = {L"alpha", L"beta",  L"gamma", L"delta", L"epsilon", L"zeta",
                                L"eta",   L"theta", L"iota",  L"kappa", L"lambda",  L"mu"};
  HWND narrow = make(200, 200, 0, 130);
  std::wstring all;
  for (const std::wstring& word : words) all += (all.empty() ? L"" : L" ") + word;
  ASSERT_TRUE(TerInsertTextW(narrow, all.c_str(), -1, -1, 1));
  // The rows the text takes at 196 pixels: as many words as fit.
  Arial font;
  // The column at which each row starts. The first row starts at 0.
  std::vector<int> starts{0};
  std::wstring row;
  int column = 0;
  for (const std::wstring& word : words) {
    std::wstring longer = row.empty() ? word : row + L" " + word;
    // The text column is 200 - 2 * 2 = 196 pixels wide. A word that would go past it starts the
    // next row, but the first word of a row stays, however wide.
    if (!row.empty() && font.extent(longer) > 200 - 2 * kInset) {
      starts.push_back(column);
      longer = word;
    }
    row = longer;
    // One more for the space after the word: alpha starts at 0, beta at 6 and gamma at 11.
    column += static_cast<int>(word.size()) + 1;
  }
  // Three rows mean at least two breaks; fewer would leave little to check.
  ASSERT_GE(starts.size(), 3u);
  Shot shot = shoot(narrow);
  std::vector<std::pair<int, int>> bands = shot.bands();
  EXPECT_EQ(bands.size(), starts.size());
  for (size_t r = 0; r < starts.size(); ++r) {
    int line = -1, col = -1;
    // Aims at the left edge of the text, half-way down row r. The line is 0 for each row, since
    // wrapping splits the display and not the document's line; the column tells the rows apart.
    ASSERT_TRUE(
        TerHitTest(narrow, kInset, kInset + font.height() * static_cast<int>(r) + font.height() / 2, &line, &col));
    EXPECT_EQ(line, 0);
    EXPECT_EQ(col, starts[r]) << "row " << r;
  }
  // No ink past the wrap width.
  for (int y = 0; y < shot.height; ++y)
    for (int x = 200 - kInset; x < shot.width; ++x) ASSERT_FALSE(shot.ink(x, y)) << x << "," << y;
}

TEST_F(WindowTest, SelectionShowsInItsColourOverTheSelectedRuns) {
  // \fs20 is counted in half-points, so this is the 10-point size that the Arial helper measures.
  put("{\\rtf1\\fs20 plain {\\b bold} plain}");
  ASSERT_TRUE(TerSelect(w, 0, 2, 0, 9, 1));  // "ain bol"
  Arial normal;
  Arial heavy(true);
  // The highlight starts after the two unselected letters. Its right end adds a normal and a bold
  // width, because the selection runs from one font into the other.
  int left = kInset + normal.extent(L"pl");
  int right = kInset + normal.extent(L"plain ") + heavy.extent(L"bol");
  uint32_t highlight = rgb_of(GetSysColor(COLOR_HIGHLIGHT));
  Shot shot = shoot(w);
  // The top row of the line holds no glyph: the selection's colour alone.
  for (int x = left; x < right; ++x) ASSERT_EQ(shot.at(x, kInset), highlight) << x;
  // The pixels on either side must be white: the highlight covers [left, right).
  EXPECT_EQ(shot.at(left - 1, kInset), kWhite);
  EXPECT_EQ(shot.at(right, kInset), kWhite);
  // The selected glyphs are drawn over it in the selection's text colour.
  uint32_t text = rgb_of(GetSysColor(COLOR_HIGHLIGHTTEXT));
  bool glyph = false;
  for (int y = kInset; y < kInset + normal.height() && !glyph; ++y)
    for (int x = left; x < right && !glyph; ++x) glyph = shot.at(x, y) == text;
  EXPECT_TRUE(glyph);
  // The window paints for the screen what it paints for PrintWindow.
  EXPECT_EQ(shoot_screen(w).pixels, shot.pixels);
}

// Moves the focus by sending the messages directly, so the result does not depend on whether the
// desktop really lets this window take the focus.
TEST_F(WindowTest, CaretIsALineBeforeItsColumnWhileFocused) {
  put("abc");
  ASSERT_TRUE(TerSetCaret(w, 0, 2, 1));
  Arial font;
  int x = kInset + font.extent(L"ab");
  // The pixel column must be black over the full height of the row. Part of a letter may be black
  // there too, so one dark pixel proves nothing.
  auto full_column = [&](const Shot& shot) {
    for (int y = kInset; y < kInset + font.height(); ++y)
      if (shot.at(x, y) != 0) return false;
    return true;
  };
  EXPECT_FALSE(full_column(shoot(w)));
  SendMessageW(w, WM_SETFOCUS, 0, 0);
  EXPECT_TRUE(full_column(shoot(w)));
  SendMessageW(w, WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(full_column(shoot(w)));
}

TEST_F(WindowTest, TableCellsShowTheirEdges) {
  ASSERT_TRUE(TerCreateTable(w, 1, 2));
  ASSERT_TRUE(TerSelect(w, 2, 0, 0, 0, 0));  // both cells, the caret in the first
  ASSERT_TRUE(TerSetCellWidth(w, 1440));     // 96 pixels
  ASSERT_TRUE(TerSetBorders(w, TER_SCOPE_TABLE, 20, 20, 20, 20));
  // Colours are passed as COLORREF, where 0xFF is red; in a Shot the same red reads 0xFF0000.
  ASSERT_TRUE(TerSetBorderColours(w, TER_SCOPE_TABLE, 0xFF, 0xFF, 0xFF, 0xFF));
  ASSERT_TRUE(TerSetCaret(w, 0, 0, 1));
  Shot shot = shoot(w);
  const uint32_t red = 0xFF0000;
  // A few pixels below the top edge, so that the row being looked at crosses the vertical edges
  // and not the horizontal one.
  int mid = kInset + 6;
  // Each cell is 96 pixels wide, so the first covers offsets 0 to 95 and the second 96 to 191. The
  // edges are drawn in the first and last pixel column inside each cell; 192 is already outside.
  for (int x : {kInset, kInset + 95, kInset + 96, kInset + 191}) EXPECT_EQ(shot.at(x, mid), red) << x;
  for (int x : {kInset + 50, kInset + 150, kInset + 192}) EXPECT_NE(shot.at(x, mid), red) << x;
  EXPECT_EQ(shot.at(kInset + 50, kInset), red);  // the top edge
}

TEST_F(WindowTest, PictureShowsInItsBoxOnTheBaseline) {
  put("x");
  // Blue appears nowhere else in this black-on-white window, so box_of finds the picture and
  // nothing more.
  std::string file = file_with(solid_bmp(20, 10, 0x0000FF), ".bmp");
  ASSERT_GT(TerLoadPicture(w, file.c_str(), 0, 0, 1), 0);
  Arial font;
  RECT box = shoot(w).box_of(0x0000FF);
  int left = kInset + font.extent(L"x");
  EXPECT_EQ(box.left, left);
  EXPECT_EQ(box.right, left + 20);
  // Expects the text to set the baseline, so the picture must be no taller than the font's ascent.
  EXPECT_EQ(box.bottom, kInset + font.ascent());
  EXPECT_EQ(box.bottom - box.top, 10);
}

TEST_F(WindowTest, PagesPrintIntoADeviceContextAndAMetafile) {
  std::string lines;
  for (int i = 0; i < 100; ++i) lines += "Line " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(TerInsertText(w, lines.c_str(), -1, -1, 0));
  // A letter-size page at 96 pixels an inch, an inch of margin all round.
  RECT paper{0, 0, 816, 1056};
  Arial font;
  // Whole rows between the margins. With 16-pixel rows, 864 / 16 = 54 fit; then (101 + 53) / 54 =
  // 2 pages, the division rounding up.
  int rows = (1056 - 2 * 96) / font.height();
  int pages = (101 + rows - 1) / rows;  // 100 lines and the empty one after them
  Canvas32 first(816, 1056), second(816, 1056);
  // The result is the number of pages in the document, whichever page is asked for; the page
  // number counts from 0.
  EXPECT_EQ(TerPrintPage(w, first.dc(), &paper, 0), pages);
  EXPECT_EQ(TerPrintPage(w, second.dc(), &paper, 1), pages);
  Shot one = first.shot(), two = second.shot();
  std::vector<std::pair<int, int>> bands = one.bands();
  // One band for each row works because "Line" and the digits have no descenders, which leaves
  // white between neighbouring rows.
  ASSERT_EQ(bands.size(), static_cast<size_t>(rows));
  EXPECT_GE(bands.front().first, 96);
  EXPECT_LE(bands.back().second, 1056 - 96);
  for (int y = 0; y < 1056; ++y)
    for (int x = 0; x < 96; ++x) ASSERT_FALSE(one.ink(x, y));
  // The second page holds what is left of the 100 lines. The empty line at the end is laid out too
  // but leaves no ink.
  EXPECT_EQ(two.bands().size(), static_cast<size_t>(100 - rows));
  // The same page into a metafile, played back, shows the same rows.
  HDC screen = GetDC(nullptr);
  // A metafile frame is given in hundredths of a millimetre, 2540 to the inch: 816 pixels at 96 an
  // inch are 8.5 inches, or 21590.
  RECT frame{0, 0, MulDiv(816, 2540, 96), MulDiv(1056, 2540, 96)};
  HDC emf_dc = CreateEnhMetaFileW(screen, nullptr, &frame, nullptr);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(emf_dc, nullptr);
  EXPECT_EQ(TerPrintPage(w, emf_dc, &paper, 0), pages);
  HENHMETAFILE emf = CloseEnhMetaFile(emf_dc);
  Canvas32 played(816, 1056);
  // Played into the rectangle it was printed for, so rows keep their size and can be counted as on
  // the first canvas.
  PlayEnhMetaFile(played.dc(), emf, &paper);
  DeleteEnhMetaFile(emf);
  EXPECT_EQ(played.shot().bands().size(), static_cast<size_t>(rows));
  // No printer here: printing fails cleanly.
  EXPECT_FALSE(TerPrint(w, 1));
  // Without a device context there are no pages to report.
  EXPECT_EQ(TerPrintPage(w, nullptr, &paper, 0), 0);
}

// ---- Keys and the mouse ------------------------------------------------------

TEST_F(WindowTest, KeysEditAndMoveAsTheTableSays) {
  // One action of the user. When typed is not empty it is sent as characters and the key fields
  // are ignored.
  struct Step {
    std::wstring typed;  // characters, or else a key
    UINT key = 0;
    bool shift = false, ctrl = false;
  };
  auto chars = [](std::wstring s) { return Step{std::move(s)}; };
  auto vk = [](UINT k, bool shift = false, bool ctrl = false) { return Step{L"", k, shift, ctrl}; };
  // A starting document, a caret, the steps, and the text, caret and selection expected after
  // them. For example, from "abcd" with the caret at 1, Shift+Right twice selects "bc", and X
  // replaces it: "aXd" with the caret at 2.
  struct Case {
    const char* start;  // RTF or text
    int line, column;
    std::vector<Step> steps;
    const char* text;
    std::pair<int, int> caret;
    const char* selection;
  } cases[] = {
      {"", 0, 0, {chars(L"ab")}, "ab", {0, 2}, ""},
      {"abc\r\ndef", 1, 0, {vk(VK_BACK)}, "abcdef", {0, 3}, ""},
      {"abc\r\ndef", 0, 3, {vk(VK_DELETE)}, "abcdef", {0, 3}, ""},
      {"{\\rtf1 ab{\\b cd}ef}", 0, 3, {vk(VK_BACK), vk(VK_DELETE)}, "abef", {0, 2}, ""},
      {"ab", 0, 1, {chars(L"\r")}, "a|b", {1, 0}, ""},
      {"abcd", 0, 1, {vk(VK_RIGHT, true), vk(VK_RIGHT, true)}, "abcd", {0, 3}, "0:1-0:3"},
      {"abcd", 0, 1, {vk(VK_RIGHT, true), vk(VK_RIGHT, true), chars(L"X")}, "aXd", {0, 2}, ""},
      {"abc\r\ndef", 1, 0, {vk(VK_LEFT, true)}, "abc|def", {0, 3}, "0:3-1:0"},
      {"abc\r\ndef", 1, 1, {vk(VK_BACK), vk(VK_BACK)}, "abcef", {0, 3}, ""},
      {"one two\r\nthree", 0, 2, {vk(VK_END, false, true)}, "one two|three", {1, 5}, ""},
      {"one two\r\nthree", 1, 2, {vk(VK_HOME, false, true)}, "one two|three", {0, 0}, ""},
      {"one two\r\nthree", 0, 1, {vk(VK_END, true, true)}, "one two|three", {1, 5}, "0:1-1:5"},
      {"one two three", 0, 0, {vk(VK_RIGHT, false, true), vk(VK_RIGHT, false, true)}, "one two three", {0, 8}, ""},
      {"ab", 0, 2, {chars(L"cd"), vk('Z', false, true)}, "abc", {0, 3}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    // The cases share one control, so the last case's text must go first. A block holding a single
    // zero byte loads as an empty document, and the test frees the block itself.
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
    TerSetContent(w, empty, 1, 0, 1);
    GlobalFree(empty);
    // An empty start needs no insert; the control was just emptied.
    if (*c.start) put(c.start);
    ASSERT_TRUE(TerSetCaret(w, c.line, c.column, 1));
    for (const Step& s : c.steps) {
      if (!s.typed.empty()) type(s.typed);
      else key(s.key, s.shift, s.ctrl);
    }
    EXPECT_EQ(text(), c.text);
    EXPECT_EQ(caret(), c.caret);
    EXPECT_EQ(selection(), c.selection);
  }
}

TEST_F(WindowTest, MouseSelectsWordsAndDragsSelections) {
  put("one two three");
  Arial font;
  int y = kInset + font.height() / 2;
  // The x where the character after `before` begins. Adding 1 lands just inside that character,
  // nearer its left side, so the hit is the column in front of it.
  auto x_of = [&](const wchar_t* before) { return kInset + font.extent(before); };
  // A double click inside "two" takes the whole word: "one " fills columns 0 to 3, so the word is
  // 4 to 7.
  mouse(WM_LBUTTONDBLCLK, x_of(L"one t"), y);
  mouse(WM_LBUTTONUP, x_of(L"one t"), y);
  EXPECT_EQ(selection(), "0:4-0:7");
  mouse(WM_LBUTTONDOWN, x_of(L"o") + 1, y, MK_LBUTTON);
  // The move comes with the button flag, as in a real drag. It goes from after "o", column 1, to
  // after "one tw", column 6.
  mouse(WM_MOUSEMOVE, x_of(L"one tw") + 1, y, MK_LBUTTON);
  mouse(WM_LBUTTONUP, x_of(L"one tw") + 1, y);
  EXPECT_EQ(selection(), "0:1-0:6");
  // With Shift the old anchor at column 1 stays and the other end moves to 10, the length of "one
  // two th".
  mouse(WM_LBUTTONDOWN, x_of(L"one two th") + 1, y, MK_LBUTTON | MK_SHIFT);
  mouse(WM_LBUTTONUP, x_of(L"one two th") + 1, y);
  EXPECT_EQ(selection(), "0:1-0:10");
  // A plain click drops the selection and puts the caret where it landed.
  mouse(WM_LBUTTONDOWN, x_of(L"on") + 1, y, MK_LBUTTON);
  mouse(WM_LBUTTONUP, x_of(L"on") + 1, y);
  EXPECT_EQ(selection(), "");
  EXPECT_EQ(caret(), std::make_pair(0, 2));
}

TEST_F(WindowTest, ClipboardRoundTripsTextAndFormat) {
  put("{\\rtf1 plain {\\b bold} \\u20013?}");
  ASSERT_TRUE(TerSelect(w, 0, 6, 0, 12, 0));  // "bold " and the ideograph
  key('C', false, true);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // The handle stays the clipboard's: it is locked, read and unlocked before CloseClipboard, and
  // not freed.
  HANDLE unicode = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(unicode, nullptr);
  EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(unicode)), L"bold \u4E2D");
  GlobalUnlock(unicode);
  HANDLE rtf = GetClipboardData(RegisterClipboardFormatW(L"Rich Text Format"));
  ASSERT_NE(rtf, nullptr);
  EXPECT_NE(std::string(static_cast<const char*>(GlobalLock(rtf))).find("\\b"), std::string::npos);
  GlobalUnlock(rtf);
  CloseClipboard();
  // Formatted paste keeps bold; plain paste takes the current font.
  HWND other = make(300, 60, 0, 200);
  ASSERT_TRUE(TerCommand(other, TER_CMD_PASTE));
  // The line is read as narrow text, where the ideograph shows as "?".
  EXPECT_EQ(read_line(other, 0), "bold ?");
  char face[32];
  int points = 0;
  UINT style = 0;
  // Puts the caret inside the pasted word, so that the current font is the font of that text.
  TerSetCaret(other, 0, 1, 0);
  ASSERT_TRUE(TerGetFontData(other, TerGetCurrentFont(other), face, sizeof face, &points, &style));
  EXPECT_TRUE(style & TER_STYLE_BOLD);
  // Plain paste adds the same six characters after the first six, so column 8 lies inside them and
  // shows the font they were given.
  TerSetCaret(other, 0, 6, 0);
  ASSERT_TRUE(TerCommand(other, TER_CMD_PLAIN_PASTE));
  TerSetCaret(other, 0, 8, 0);
  TerGetFontData(other, TerGetCurrentFont(other), face, sizeof face, &points, &style);
  EXPECT_FALSE(style & TER_STYLE_BOLD);
  // Cut takes the text away; undo brings it back.
  key('X', false, true);
  // The selection made before copying still stands in w, since the pastes went to the other
  // control; Ctrl+X therefore cuts those same six characters.
  EXPECT_EQ(text(), "plain ");
  key('Z', false, true);
  EXPECT_EQ(text(), "plain bold ?");
}

TEST_F(WindowTest, ScrollingFollowsTheCaretAndTheScrollBar) {
  std::string lines;
  for (int i = 0; i < 60; ++i) lines += "row " + std::to_string(i) + "\r\n";
  ASSERT_TRUE(TerInsertText(w, lines.c_str(), -1, -1, 1));
  // The first visible line, found by a hit test one pixel into the top row.
  auto top_line = [&] {
    int line = -1, column = -1;
    TerHitTest(w, kInset, kInset + 1, &line, &column);
    return line;
  };
  key(VK_HOME, false, true);
  EXPECT_EQ(top_line(), 0);
  key(VK_END, false, true);
  // In a window 120 pixels high about seven 16-pixel rows fit, so with 61 lines the top one should
  // be near 54.
  EXPECT_GT(top_line(), 50);  // the caret's row is in sight
  SendMessageW(w, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(top_line(), 0);
  SendMessageW(w, WM_VSCROLL, SB_PAGEDOWN, 0);
  // The control is about seven rows high, so a page must move the view by more than three lines.
  EXPECT_GT(top_line(), 3);
  // A negative delta turns the wheel towards the user, which scrolls on down from where the page
  // step stopped.
  SendMessageW(w, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  EXPECT_GT(top_line(), 6);
}

// ---- Messages to the parent ---------------------------------------------------

TEST_F(WindowTest, KeysAndCharactersReachTheParentBeforeTheyAct) {
  // Makes the focus notification entry 0; the key press and the character then follow in a known
  // order.
  SendMessageW(w, WM_SETFOCUS, 0, 0);
  SendMessageW(w, WM_KEYDOWN, 'A', 1);
  SendMessageW(w, WM_CHAR, 'a', 1);
  // Must stop the test here if entries are missing, because the checks below index the first four.
  ASSERT_GE(g_notes.size(), 4u);
  EXPECT_EQ(g_notes[0].message, UINT(TERN_EVENT));
  EXPECT_EQ(g_notes[0].wparam, 12u);  // the focus
  EXPECT_EQ(g_notes[1].message, UINT(TERN_KEY_COMMAND));
  // A key that no accelerator claims is told with 4 and its virtual key code. One that matches is
  // told with 1 and the command, as the accelerator test checks.
  EXPECT_EQ(g_notes[1].wparam, 4u);
  EXPECT_EQ(g_notes[1].lparam, 'A');
  EXPECT_EQ(g_notes[2].message, UINT(TERN_EVENT));
  EXPECT_EQ(g_notes[2].wparam, 4u);
  EXPECT_EQ(g_notes[2].lparam, 'a');
  EXPECT_EQ(g_notes[2].caret_line, "");  // told before the character goes in
  EXPECT_EQ(g_notes[3].message, UINT(TERN_POSITION));
  // Sent once the character is in, so the caret's line already holds it, unlike in the entry
  // before.
  EXPECT_EQ(g_notes[3].caret_line, "a");
  // A right click tells its client point.
  g_notes.clear();
  mouse(WM_RBUTTONUP, 30, 12);
  ASSERT_EQ(notes(TERN_EVENT).size(), 1u);
  EXPECT_EQ(notes(TERN_EVENT)[0].wparam, 6u);
  EXPECT_EQ(notes(TERN_EVENT)[0].lparam, MAKELPARAM(30, 12));
}

TEST_F(WindowTest, AcceleratorKeysRunTheirCommandsAndTellThem) {
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'B', TER_CMD_BOLD},
                  {FVIRTKEY, VK_TAB, TER_CMD_TAB},
                  {FVIRTKEY | FCONTROL, VK_RETURN, 3001}};
  HACCEL table = CreateAcceleratorTableW(keys, 3);
  // The table remains the test's own: it has to last as long as keys are sent and is destroyed at
  // the end.
  ASSERT_TRUE(TerSetAccelerators(w, table));
  put("word");
  ASSERT_TRUE(TerSelect(w, 0, 0, 0, 4, 1));
  // Drops what inserting and selecting sent, so the counts below belong to the one key press.
  g_notes.clear();
  key('B', false, true);
  ASSERT_EQ(notes(TERN_KEY_COMMAND).size(), 1u);
  EXPECT_EQ(notes(TERN_KEY_COMMAND)[0].wparam, 1u);
  EXPECT_EQ(notes(TERN_KEY_COMMAND)[0].lparam, TER_CMD_BOLD);
  char face[32];
  int points = 0;
  UINT style = 0;
  // Moves the caret inside the word so that the current font tells whether the command took
  // effect.
  TerSetCaret(w, 0, 2, 0);
  TerGetFontData(w, TerGetCurrentFont(w), face, sizeof face, &points, &style);
  EXPECT_TRUE(style & TER_STYLE_BOLD);
  // Tab is the parent's to act on; a command of the parent's own too.
  g_notes.clear();
  key(VK_TAB);
  key(VK_RETURN, false, true);
  std::vector<Note> told = notes(TERN_KEY_COMMAND);
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0].lparam, TER_CMD_TAB);
  EXPECT_EQ(told[1].lparam, 3001);
  // Neither key may leave a tab or a line break in the text.
  EXPECT_EQ(text(), "word");
  DestroyAcceleratorTable(table);
}

TEST_F(WindowTest, ShiftEnterTheParentAnswersMakesOneBreak) {
  put("ab");
  TerSetCaret(w, 0, 1, 0);
  // Runs while the control is still handling the Enter character, before it acts on it. The break
  // made here must replace the control's own, or the text would be "a||b" at once.
  g_answer = [&](UINT message, WPARAM wparam, LPARAM lparam) -> LRESULT {
    if (message == TERN_EVENT && wparam == 4 && lparam == '\r' && GetKeyState(VK_SHIFT) < 0) TerShiftEnter(w);
    return 0;
  };
  // type() sets no modifiers, so Shift is put down here, where the answer's GetKeyState call sees
  // it as a negative value.
  BYTE keys[256] = {};
  keys[VK_SHIFT] = 0x80;
  SetKeyboardState(keys);
  type(L"\r");
  EXPECT_EQ(text(), "a|b");
  // Without the parent's answer Enter breaks the line itself.
  g_answer = nullptr;
  BYTE none[256] = {};
  // Shift must be up now, so that this is a plain Enter.
  SetKeyboardState(none);
  type(L"\r");
  // The caret stood at the start of the second line after the first break, so another one there
  // leaves an empty line between "a" and "b".
  EXPECT_EQ(text(), "a||b");
}

TEST_F(WindowTest, ReadOnlyBlocksTheUserButNotTheCaller) {
  ASSERT_TRUE(TerSetReadOnly(w, TRUE));
  ASSERT_TRUE(TerSetFlags6(w, TRUE, 0x80));
  // Succeeds although the control is already read-only: calls from the program go in, and the keys
  // sent below must change nothing.
  ASSERT_TRUE(TerInsertText(w, "shown", -1, -1, 1));
  TerSetCaret(w, 0, 5, 0);
  type(L"x");
  key(VK_BACK);
  key(VK_DELETE);
  key('X', false, true);
  EXPECT_EQ(text(), "shown");
  // One typed character makes one TERN_EVENT. The other three are key presses, which this message
  // does not count.
  EXPECT_EQ(notes(TERN_EVENT).size(), 1u);  // the character is still told
  ASSERT_TRUE(TerSelect(w, 0, 0, 0, 4, 0));
  // Copying changes no text, so it works in a read-only control.
  key('C', false, true);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_STREQ(static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT))), L"show");
  GlobalUnlock(GetClipboardData(CF_UNICODETEXT));
  CloseClipboard();
  // Moves the caret to the end, so the inserted page follows "shown" instead of landing where
  // "show" was selected.
  TerSetCaret(w, 0, 5, 0);
  ASSERT_TRUE(TerInsertBuffer(w, "{\\rtf1 page}", -1, 0, 0, 1));
  EXPECT_EQ(text(), "shownpage");
}

TEST_F(WindowTest, LinksTellTheParentByKind) {
  std::string picture = file_with(solid_bmp(10, 10, 0x00FF00), ".bmp");
  // The last argument is 0 here, while the tests that want the picture in the text pass 1. What
  // matters is the id, which the third link takes as its picture.
  int id = TerLoadPicture(w, picture.c_str(), 0, 0, 0);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(TerInsertLink(w, "site", "http://example.org/", 0, 0));
  ASSERT_TRUE(TerInsertText(w, " ", -1, -1, 0));
  ASSERT_TRUE(TerInsertLink(w, "file", "file:///C:/notes.txt", 0, 0));
  ASSERT_TRUE(TerInsertText(w, " ", -1, -1, 0));
  ASSERT_TRUE(TerInsertLink(w, "", "JUMP:pictures", id, 1));
  Arial font;
  int y = kInset + font.height() / 2;
  // Press and release at one point, with no move between them, which is what counts as following a
  // link.
  auto click = [&](int x) {
    mouse(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    mouse(WM_LBUTTONUP, x, y);
  };
  mouse(WM_MOUSEMOVE, kInset + 3, y);
  // Just moving over a link asks the parent about it, with the link's target as the text.
  ASSERT_EQ(notes(TERN_LINK_QUERY).size(), 1u);
  EXPECT_EQ(notes(TERN_LINK_QUERY)[0].text, "http://example.org/");
  click(kInset + 3);
  ASSERT_EQ(notes(TERN_LINK).size(), 1u);
  // parent_proc joins the record's target and its visible text with "|".
  EXPECT_EQ(notes(TERN_LINK)[0].text, "http://example.org/|site");
  // The message depends on the target: a web address gives TERN_LINK, a file address
  // TERN_FILE_LINK and this test's JUMP target TERN_LINK_TEXT. The x lies after "site f", inside
  // the second link.
  click(kInset + font.extent(L"site f"));
  ASSERT_EQ(notes(TERN_FILE_LINK).size(), 1u);
  EXPECT_EQ(notes(TERN_FILE_LINK)[0].text, "file:///C:/notes.txt");
  // The link's picture starts after "site file " and is 10 pixels wide, so 5 more hits its middle.
  click(kInset + font.extent(L"site file ") + 5);
  ASSERT_EQ(notes(TERN_LINK_TEXT).size(), 1u);
  EXPECT_EQ(notes(TERN_LINK_TEXT)[0].text, "JUMP:pictures");
  // A click that ends a drag selection follows nothing.
  g_notes.clear();
  mouse(WM_LBUTTONDOWN, kInset + 1, y, MK_LBUTTON);
  mouse(WM_MOUSEMOVE, kInset + 20, y, MK_LBUTTON);
  mouse(WM_LBUTTONUP, kInset + 20, y);
  EXPECT_TRUE(notes(TERN_LINK).empty());
}

TEST_F(WindowTest, PicturesAndObjectsAreAskedOfTheParent) {
  std::string blue = file_with(solid_bmp(16, 8, 0x0000FF), ".bmp");
  // The buffer arrives holding the name the document uses. The answer writes the path of a real
  // file over it and returns 1 to say so.
  g_answer = [&](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message != TERN_GET_PICTURE) return 0;  // no object file
    lstrcpyA(reinterpret_cast<char*>(lparam), blue.c_str());
    return 1;
  };
  put("{\\rtf1 a{\\field{\\*\\fldinst INCLUDEPICTURE \"logo.bmp\" \\\\d}{\\fldrslt "
      "}}b{\\*\\terobj\\terkind1\\teranum7}}");
  ASSERT_EQ(notes(TERN_GET_PICTURE).size(), 1u);
  // Still the name as asked, because parent_proc copied it before the answer replaced it.
  EXPECT_EQ(notes(TERN_GET_PICTURE)[0].text, "logo.bmp");
  ASSERT_EQ(notes(TERN_OBJECT_FILE).size(), 1u);
  // The number from \teranum7 arrives as text.
  EXPECT_EQ(notes(TERN_OBJECT_FILE)[0].text, "7");
  RECT box = shoot(w).box_of(0x0000FF);
  // The field gives no size, so the bitmap shows at its own 16 by 8 pixels.
  EXPECT_EQ(box.right - box.left, 16);
  EXPECT_EQ(box.bottom - box.top, 8);
  // The parent may destroy the control while it answers.
  g_answer = [&](UINT message, WPARAM, LPARAM) -> LRESULT {
    // The window goes while the insert is still on the stack. After the notification returns, the
    // insert must not use what belonged to the control.
    if (message == TERN_GET_PICTURE) DestroyWindow(w);
    return 0;
  };
  EXPECT_TRUE(
      TerInsertBuffer(w, "{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"other.bmp\"}{\\fldrslt }}}", -1, 0, 0, 1));
  EXPECT_FALSE(IsWindow(w));
  // A call on a window that no longer exists has to fail and return false.
  EXPECT_FALSE(TerInsertText(w, "gone", -1, -1, 0));
}

TEST_F(WindowTest, TheParentMayDestroyTheControlInsideAnyNotification) {
  for (UINT message : {UINT(TERN_KEY_COMMAND), UINT(TERN_EVENT), UINT(TERN_POSITION)}) {
    // A new control for each message, as the last one was destroyed. w stays alive, so g_control
    // remains valid throughout.
    HWND victim = make(200, 50, 0, 300);
    g_answer = [&](UINT m, WPARAM, LPARAM) -> LRESULT {
      if (m == message && IsWindow(victim)) DestroyWindow(victim);
      return 0;
    };
    SendMessageW(victim, WM_KEYDOWN, 'A', 1);
    // The key press alone sets off TERN_KEY_COMMAND, and then the window is already gone. For the
    // other two messages the character is needed: TERN_EVENT comes before it goes in and
    // TERN_POSITION after.
    if (IsWindow(victim)) SendMessageW(victim, WM_CHAR, 'a', 1);
    EXPECT_FALSE(IsWindow(victim)) << message;
  }
}

TEST_F(WindowTest, HelpPageFromTheResetEditorShows) {
  // Read-only comes first, so the reset and the insert below also show that the caller is not held
  // back by it.
  ASSERT_TRUE(TerSetReadOnly(w, TRUE));
  HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 1);
  ASSERT_TRUE(TerSetContent(w, empty, 1, 0, 1));
  GlobalFree(empty);
  std::string page =
      "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\f0\\fs28\\b Title\\par\\pard\\plain\\fs20 Body text.\\par"
      "{\\field{\\*\\fldinst INCLUDEPICTURE \"setup.gif\"}{\\fldrslt }}}";
  ASSERT_TRUE(TerInsertBuffer(w, page.c_str(), static_cast<long>(page.size()), 0, 0, 1));
  // Back to the top, so that the first band in the picture is the title.
  ASSERT_TRUE(TerSetCaret(w, 0, 0, 1));
  EXPECT_EQ(read_line(w, 0), "Title");
  ASSERT_EQ(notes(TERN_GET_PICTURE).size(), 1u);
  EXPECT_EQ(notes(TERN_GET_PICTURE)[0].text, "setup.gif");  // exactly as the page names it
  // The centred title's ink sits around the middle of the text column.
  Shot shot = shoot(w);
  std::vector<std::pair<int, int>> bands = shot.bands();
  ASSERT_GE(bands.size(), 2u);
  // Starts inside out and closes on the leftmost and rightmost ink of the first band.
  int left = shot.width, right = 0;
  for (int y = bands[0].first; y < bands[0].second; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (shot.ink(x, y)) left = std::min(left, x), right = std::max(right, x);
  int middle = (left + right) / 2;
  // The insets are equal on both sides, so the text column's middle is the window's, 150 of 300.
  // Four pixels allow for rounding and for the blank edges of the glyphs.
  EXPECT_NEAR(middle, shot.width / 2, 4);
}

TEST_F(WindowTest, HtmlPagePicturesComeThroughTheParent) {
  std::string blue = file_with(solid_bmp(12, 6, 0x0000FF), ".bmp");
  // The page asks for 24 by 12 while the bitmap is 12 by 6, so the size on screen shows which of
  // the two was used.
  std::string html = "<html><body><p>pic <img src=\"cid:part1\" width=\"24\" height=\"12\"> end</p></body></html>";
  std::string page = file_with(html, ".htm");
  bool allowed = true;
  // Sets the picture option during the notification itself, so the control has to look at the
  // option after the parent has answered, not before.
  g_answer = [&](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message != TERN_GET_PICTURE) return 0;
    // As the editor library does: the add-on's picture option first.
    HtsSetOptions(w, allowed ? FALSE : TRUE, HTS_NO_PICTURES);
    lstrcpyA(reinterpret_cast<char*>(lparam), blue.c_str());
    return 1;
  };
  ASSERT_TRUE(TerSetHtmlOption(w, TRUE));
  ASSERT_TRUE(TerLoadFile(w, page.c_str()));
  ASSERT_TRUE(TerSetHtmlOption(w, FALSE));
  // In a line read as text, a picture takes one place and reads "?".
  EXPECT_EQ(read_line(w, 0), "pic ? end");
  ASSERT_EQ(notes(TERN_GET_PICTURE).size(), 1u);
  EXPECT_EQ(notes(TERN_GET_PICTURE)[0].text, "cid:part1");
  RECT box = shoot(w).box_of(0x0000FF);
  EXPECT_EQ(box.right - box.left, 24);  // the size the page gives
  EXPECT_EQ(box.bottom - box.top, 12);
  // Taken in, the picture is the document's; saved as HTML it keeps its name.
  long size = 0;
  // The block belongs to the caller, which unlocks and frees it after reading.
  HGLOBAL content = TerGetContent(w, &size);
  // \pict marks picture data held in the document's own RTF.
  EXPECT_NE(std::string(static_cast<const char*>(GlobalLock(content))).find("\\pict"), std::string::npos);
  GlobalUnlock(content);
  GlobalFree(content);
  HGLOBAL out = nullptr;
  ASSERT_TRUE(HtsSave(w, 1, 0, &out, &size));
  std::string saved(static_cast<const char*>(GlobalLock(out)), static_cast<size_t>(size));
  GlobalUnlock(out);
  GlobalFree(out);
  EXPECT_NE(saved.find("<body>\n"), std::string::npos);
  EXPECT_NE(saved.find("src=\"cid:part1\""), std::string::npos);
  // With pictures not allowed the answer shows, and the document keeps
  // only the name.
  allowed = false;
  g_notes.clear();
  // Exactly as long as the text with no zero at the end, so the reader must go by the length it is
  // given.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, html.size());
  memcpy(GlobalLock(block), html.data(), html.size());
  GlobalUnlock(block);
  ASSERT_TRUE(HtsRead(w, 1, 0, block, static_cast<long>(html.size()), 0));
  GlobalFree(block);
  EXPECT_EQ(notes(TERN_GET_PICTURE).size(), 1u);
  // The picture is still shown at the page's size; the check below finds no picture data in the
  // content.
  EXPECT_EQ(shoot(w).box_of(0x0000FF).right - shoot(w).box_of(0x0000FF).left, 24);
  content = TerGetContent(w, &size);
  EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(content))).find("\\pict"), std::string::npos);
  GlobalUnlock(content);
  GlobalFree(content);
  // The last answer left the option on, so it is turned off again.
  HtsSetOptions(w, FALSE, HTS_NO_PICTURES);
}

TEST_F(WindowTest, ConverterRoundTripThroughTheHiddenEditor) {
  // As the HTML/RTF converter uses the pair: a hidden dialog owner, the
  // editor inside it, HTML in, RTF out, RTF in, HTML out.
  HWND owner = CreateWindowExW(0, L"#32770", L"", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND editor = TerCreateWindowAlt(0, 0, 400, 300, -1, owner, 513);
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(HtsInitialize(editor, owner));
  std::string html =
      "<p><b>Bold</b> and <a href=\"http://example.org/\">a link</a></p><ul><li>item</li></ul>"
      "<table border=\"1\"><tr><td>c1</td><td>c2</td></tr></table><p><img src=\"pic.gif\"></p>";
  // One byte more for the zero that lstrcpyA writes; the length passed to HtsRead leaves it out.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, html.size() + 1);
  lstrcpyA(static_cast<char*>(GlobalLock(block)), html.c_str());
  GlobalUnlock(block);
  ASSERT_TRUE(HtsRead(editor, 1, 0, block, static_cast<long>(html.size()), 0));
  GlobalFree(block);
  // The end lies far past the document, so the selection reaches to its last character, the
  // picture included.
  ASSERT_TRUE(SelectTerText(editor, 0, -1, 0x7FFFFFFF, -1, 0));
  long size = 0;
  HGLOBAL rtf_block = TerGetRtfSel(editor, &size);
  std::string rtf(static_cast<const char*>(GlobalLock(rtf_block)), static_cast<size_t>(size));
  GlobalUnlock(rtf_block);
  GlobalFree(rtf_block);
  // Removes the selected text after it was copied out. Otherwise the saved HTML would still hold
  // the first reading, and the checks at the end could pass without the RTF.
  TerDeleteBlock(editor, 0);
  EXPECT_NE(rtf.find("HYPERLINK"), std::string::npos);
  EXPECT_NE(rtf.find("\\cell"), std::string::npos);
  ASSERT_TRUE(InsertRtfBuf(editor, rtf.c_str(), static_cast<long>(rtf.size()), -1, -1, 0));
  HGLOBAL out = nullptr;
  ASSERT_TRUE(HtsSave(editor, 1, 0, &out, &size));
  std::string back(static_cast<const char*>(GlobalLock(out)), static_cast<size_t>(size));
  GlobalUnlock(out);
  GlobalFree(out);
  // One piece for each kind of content: bold, link, list, table and picture name. The exact markup
  // around them is left open.
  for (const char* part : {"<b>Bold", "href=\"http://example.org/\"", "<ul><li>item", "<td", "c2", "src=\"pic.gif\""})
    EXPECT_NE(back.find(part), std::string::npos) << part << "\n" << back;
  DestroyWindow(owner);
}

TEST_F(WindowTest, ExportWritesPicturesBesideThePage) {
  std::string dir = folder.folder("export");
  std::string picture = file_with(solid_bmp(5, 5, 0xFF0000), ".bmp");
  ASSERT_GT(TerLoadPicture(w, picture.c_str(), 0, 0, 1), 0);
  ASSERT_TRUE(HtsSetExportDir(dir.c_str()));
  ASSERT_TRUE(HtsSetExportName("..\\12-image"));  // a page name cannot leave the folder
  std::string page = dir + "\\12.tmp";
  // The format is chosen ahead of the save, because the page's name ends in .tmp and does not say
  // HTML.
  ASSERT_TRUE(TerSetOutputFormat(w, TER_FORMAT_HTML));
  ASSERT_TRUE(TerSaveFile(w, page.c_str()));
  TerSetOutputFormat(w, TER_FORMAT_DEFAULT);
  // The export folder is set without naming a window, so it is cleared here instead of being left
  // for later exports.
  HtsSetExportDir("");
  std::string saved = read_whole_file(page);
  // The backslash of the given name becomes "_", which keeps it a single file name; then come the
  // picture's number and the extension: "..\12-image" gives ".._12-image1.png".
  EXPECT_NE(saved.find("src=\".._12-image1.png\""), std::string::npos) << saved;
  std::string written = dir + "\\.._12-image1.png";
  EXPECT_NE(GetFileAttributesA(written.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(WindowTest, LargeDocumentLaysOutOnceAndAKeystrokeOnlyItsParagraph) {
  // About 2 MB of text in paragraphs of some 400 characters.
  std::string paragraph;
  while (paragraph.size() < 400) paragraph += "lorem ipsum dolor sit amet consectetur ";
  // Each round adds over 400 characters with a bold run and a \par, until the text passes two
  // million bytes.
  std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
  int paragraphs = 0;
  while (rtf.size() < 2'000'000) {
    rtf += paragraph + "{\\b bold} \\par\n";
    ++paragraphs;
  }
  rtf += "}";
  HWND big = make(600, 400, 0, 200);
  LARGE_INTEGER frequency, read, start, laid_out, painted;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&read);
  ASSERT_TRUE(TerInsertBuffer(big, rtf.c_str(), static_cast<long>(rtf.size()), 0, 0, 0));
  QueryPerformanceCounter(&start);
  int line = -1, column = -1;
  TerHitTest(big, 10, 1 << 30, &line, &column);  // the whole document laid out
  QueryPerformanceCounter(&laid_out);
  shoot(big);
  QueryPerformanceCounter(&painted);
  // Turns a difference in counter ticks into milliseconds.
  auto ms = [&](const LARGE_INTEGER& a, const LARGE_INTEGER& b) {
    return 1000.0 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(frequency.QuadPart);
  };
  // The times are printed and not checked, so a slow machine does not fail the test.
  printf("[ timing ] %d paragraphs, %zu bytes of RTF: read %.1f ms, layout %.1f ms, one paint %.1f ms\n", paragraphs,
         rtf.size(), ms(read, start), ms(start, laid_out), ms(laid_out, painted));
  EXPECT_EQ(line, paragraphs);  // the last, empty line
  // The count keeps growing, so the checks below look at the difference from here.
  int before = TerLayoutCount(big);
  EXPECT_GE(before, paragraphs);
  ASSERT_TRUE(TerSetCaret(big, paragraphs / 2, 10, 1));
  SendMessageW(big, WM_CHAR, 'x', 1);
  shoot(big);
  // One character in a middle paragraph may cost one layout, that of its own paragraph.
  EXPECT_EQ(TerLayoutCount(big) - before, 1);
  SendMessageW(big, WM_CHAR, '\r', 1);
  shoot(big);
  // Counted from the same start: one for the character and two for the halves that Enter made.
  EXPECT_EQ(TerLayoutCount(big) - before, 3);  // the paragraph split in two
}

namespace {

// The CRC that PNG chunks carry, taken bit by bit without a table. 0 - (crc & 1) is all ones when
// the low bit is set and zero otherwise, so the polynomial is mixed in just for set bits.
uint32_t crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// PNG stores the highest byte first: 40000, or 0x9C40, becomes 00 00 9C 40.
std::string big_endian(uint32_t v) {
  return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                     static_cast<char>(v)};
}

// A well-formed PNG that claims a picture of width x height and holds no
// pixels.
std::string claimed_png(uint32_t width, uint32_t height) {
  // The five bytes are bit depth 8, colour type 2 for RGB, and zeros for compression, filter and
  // interlace. The explicit length is needed because a plain literal would end at the first zero.
  std::string ihdr = "IHDR" + big_endian(width) + big_endian(height) + std::string("\x08\x02\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  // The length counts the data alone, 4 + 4 + 5 = 13, while the CRC covers the chunk's type as
  // well.
  png += big_endian(13) + ihdr + big_endian(crc32(ihdr));
  png += big_endian(0) + "IEND" + big_endian(crc32("IEND"));
  return png;
}

// Two digits a byte, the form in which RTF holds picture data. Bytes are taken as unsigned; a
// signed 0x89 would print as ffffff89 and be cut short.
std::string hex(const std::string& bytes) {
  std::string out;
  char two[3];
  for (unsigned char b : bytes) {
    snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

}  // namespace

TEST_F(WindowTest, PicturesClaimingHugeSizesAreRefusedNotDecoded) {
  // A gigapixel claim in a few bytes, as a file, inside RTF and as the
  // parent's answer: refused every way, the control goes on.
  std::string png = claimed_png(40000, 40000);
  // The first 54 bytes are the header, which leaves a file without pixel data.
  std::string bmp = solid_bmp(1, 1, 0).substr(0, 54);
  // Width and height stand at offsets 18 and 22, lowest byte first, so 0x9C40 is written 40 9C 00
  // 00.
  bmp.replace(18, 8, std::string("\x40\x9c\x00\x00\x40\x9c\x00\x00", 8));  // 40000 x 40000, no pixels
  std::string png_file = file_with(png, ".png"), bmp_file = file_with(bmp, ".bmp");
  // Loading returns an id above 0 when it works; 0 means that no picture was taken in.
  EXPECT_EQ(TerLoadPicture(w, png_file.c_str(), 0, 0, 1), 0);
  EXPECT_EQ(TerLoadPicture(w, bmp_file.c_str(), 0, 0, 1), 0);
  put("{\\rtf1 a{\\pict\\pngblip\\picw40000\\pich40000 " + hex(png) + "}b}");
  g_answer = [&](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message != TERN_GET_PICTURE) return 0;
    lstrcpyA(reinterpret_cast<char*>(lparam), png_file.c_str());
    return 6;
  };
  put("{\\rtf1 {\\field{\\*\\fldinst INCLUDEPICTURE \"huge.png\"}{\\fldrslt }}c}");
  EXPECT_EQ(notes(TERN_GET_PICTURE).size(), 1u);
  Shot shot = shoot(w);
  EXPECT_EQ(shot.width, 300);
  type(L"d");
  // Both refused pictures keep their place as "?", and the typed "d" at the end shows that the
  // control still takes input.
  EXPECT_EQ(text(), "a?b?cd");
}

TEST_F(WindowTest, OverDeepNestingReadsBestEffort) {
  // The word after the 5000 closed groups must come through; the text inside them is not checked,
  // so a reader may drop it.
  std::string rtf = "{\\rtf1 " + std::string(5000, '{') + "deep" + std::string(5000, '}') + " shallow}";
  put(rtf);
  EXPECT_NE(text().find("shallow"), std::string::npos);
  std::string tables;
  // The tables are opened 2000 deep and left unclosed, so the reader also has to finish at the end
  // of the input.
  for (int i = 0; i < 2000; ++i) tables += "<table><tr><td>";
  tables += "cell";
  std::string html = "<html><body>" + tables + "</body></html>";
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, html.size());
  memcpy(GlobalLock(block), html.data(), html.size());
  GlobalUnlock(block);
  ASSERT_TRUE(HtsRead(w, 1, 0, block, static_cast<long>(html.size()), 0));
  GlobalFree(block);
  EXPECT_NE(text().find("cell"), std::string::npos);
  // Painting has to cope with the result as well, and some of it must show.
  EXPECT_FALSE(shoot(w).bands().empty());
}

TEST_F(WindowTest, EmbeddedWindowsSitWhereTheirMarkIs) {
  put("ab");
  HWND button = TerInsertChildWindow(w, "BUTTON", WS_VISIBLE, 1200, 1200, 450);  // 80 x 30 pixels
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(TerInsertText(w, "cd", -1, -1, 1));
  // Taken for its effect: painting brings the layout up to date and moves the button to its place
  // before its rectangle is read.
  shoot(w);
  RECT r;
  GetWindowRect(button, &r);
  // A RECT is two points in a row, so both corners go from screen to client coordinates in one
  // call.
  MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
  Arial font;
  EXPECT_EQ(r.left, kInset + font.extent(L"ab"));
  EXPECT_EQ(r.right - r.left, 80);
  EXPECT_EQ(r.bottom - r.top, 30);
  EXPECT_EQ(r.top, kInset);  // the row is as high as the window, which stands on its baseline
  // Scrolled out of sight, the window goes with its row.
  std::string lines;
  for (int i = 0; i < 40; ++i) lines += "more\r\n";
  ASSERT_TRUE(TerInsertText(w, lines.c_str(), -1, -1, 1));
  shoot(w);
  GetWindowRect(button, &r);
  MapWindowPoints(nullptr, w, reinterpret_cast<POINT*>(&r), 2);
  // Inserting the lines with the caret following scrolls the first row out, and a bottom below
  // zero puts the whole button above the client area.
  EXPECT_LT(r.bottom, 0);
}
