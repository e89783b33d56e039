// Pokey32 through the test host: FORMINIT's refusals, the placeholder
// button, the query over scripted and real TCP, layout and focus.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/form_host.h"
#include "host/testing/script_server.h"
#include "host/testing/test_dib.h"

namespace {

// The ids are repeated as numbers, not taken from pokey32_ids.h, so renumbering a control there
// shows up as a failure here.
constexpr int kHost = 101, kSearch = 102, kOutput = 103, kFrame = 104, kQueryButton = 139, kPlaceholder = 65534;

// Holds up to 4095 characters; longer texts would come back cut.
std::string text_of(HWND window) {
  char text[4096] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Gives each test its own host with the module loaded. open creates the form and shows it,
// script_lines prepares the host's answers, and query then runs the form through its real button.
class FingerForm : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes the test framework skip the test body, so no test runs without
  // the module.
  void SetUp() override { ASSERT_TRUE(host.load("pokey32.dll")); }

  void open(const char* data = "finger.example") {
    ASSERT_EQ(host.init(0x01FF, 0, data), 1);
    ASSERT_NE(host.form(), nullptr);
    host.open(400, 300);
  }
  HWND item(int id) const { return GetDlgItem(host.form(), id); }
  RECT rect_of(int id) const {
    RECT rect{};
    GetWindowRect(item(id), &rect);
    // Form coordinates let rectangles be compared across resizes and used directly as pixel
    // positions in a grabbed picture.
    MapWindowPoints(nullptr, host.form(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  void query(const char* search) {
    SetWindowTextA(item(kSearch), search);
    HWND button = host.placeholder_button(kQueryButton);
    ASSERT_NE(button, nullptr);
    // BM_CLICK makes the button send its BN_CLICKED to the form, and the call returns after the
    // query has run. The pump then takes care of posted messages.
    SendMessageA(button, BM_CLICK, 0, 0);
    host.pump();
  }
  void script_lines(std::initializer_list<const char*> lines) {
    TcpScript tcp;
    tcp.scripted = true;
    tcp.lines.assign(lines.begin(), lines.end());
    // The reset replaces the previous script, so a test can line up one answer after another on
    // the same open form.
    host.tcp.reset(tcp);
  }

  FormHost host;
};

struct InitCase {
  DWORD version;
  DWORD mode;
  WORD created;
};

TEST_F(FingerForm, VersionAndModeTable) {
  // The second lowest byte decides: 0x01FF and 0x0101 are major version 1 and pass, 0x0200 is 2
  // and fails. The high word does not count, as 0xFFFF01FF shows, and a mode other than 0 is
  // refused whatever the version.
  const InitCase cases[] = {
      {0x01FF, 0, 1}, {0x0101, 0, 1}, {0x0200, 0, 0}, {0x01FF, 1, 0}, {0x0200, 1, 0}, {0xFFFF01FF, 0, 1},
  };
  for (const InitCase& c : cases) {
    // A new host per row keeps the children and requests of one row out of the counts of the next.
    FormHost row;
    ASSERT_TRUE(row.load("pokey32.dll"));
    EXPECT_EQ(row.init(c.version, c.mode, nullptr), c.created) << std::hex << c.version << " mode " << c.mode;
    EXPECT_EQ(row.frame_children(), c.created ? 1u : 0u) << std::hex << c.version;  // a refusal creates nothing
    EXPECT_EQ(row.proc_name(), "");  // the name buffer is left alone: messages go to the window
    if (c.created) {
      auto prepare = row.requests_of(WM_F_PREPAREDIALOG);
      ASSERT_EQ(prepare.size(), 1u);
      EXPECT_EQ(prepare[0]->wparam, 0u);
      EXPECT_EQ(prepare[0]->lparam, reinterpret_cast<LPARAM>(row.form()));
    } else {
      // A refusal comes before the form is built, so the frame has not received a single request.
      EXPECT_TRUE(row.requests.empty());
    }
  }
}

TEST_F(FingerForm, PlaceholderBecomesTheQueryButton) {
  open("host.example");
  // The host turns the static with the text "BB:139 Finger,..." into a button: 139 becomes its id
  // and "Finger" its label.
  ASSERT_EQ(host.placeholders.size(), 1u);
  EXPECT_EQ(host.placeholders[0].id, kQueryButton);
  EXPECT_EQ(host.placeholders[0].label, "Finger");
  EXPECT_EQ(GetParent(host.placeholders[0].button), host.form());
  EXPECT_EQ(text_of(item(kHost)), "host.example");  // from the form data

  TcpScript tcp;
  tcp.scripted = true;
  tcp.lines = {"line one"};
  // The scripted host compares what the form sends with this list and counts differences in
  // send_mismatches, which is checked below.
  tcp.expected_sends = {"someone\r\n"};
  host.tcp.reset(tcp);
  query("someone");
  ASSERT_EQ(host.tcp.hosts.size(), 1u);
  EXPECT_EQ(host.tcp.hosts[0], "host.example");
  auto connects = host.requests_of(WM_F_TCPCONNECT);
  ASSERT_EQ(connects.size(), 1u);
  EXPECT_EQ(connects[0]->wparam, 79u);
  EXPECT_EQ(host.tcp.send_mismatches, 0);
  // The form adds the CR LF itself, since the host delivers lines without their ends. The query
  // stops when the script has no more lines.
  EXPECT_EQ(text_of(item(kOutput)), "line one\r\n");
  EXPECT_EQ(host.requests_of(WM_F_TCPCLOSE).size(), 1u);
  EXPECT_TRUE(IsWindowEnabled(item(kHost)));
  EXPECT_TRUE(IsWindowEnabled(item(kSearch)));
}

TEST_F(FingerForm, EmptySearchSendsBareCrLfAndEnterRunsTheQuery) {
  open();
  TcpScript tcp;
  tcp.scripted = true;
  tcp.lines = {"users"};
  tcp.expected_sends = {"\r\n"};
  host.tcp.reset(tcp);
  SetWindowTextA(item(kSearch), "");
  // The command goes straight to the form, without the button. SendMessageA returns when the query
  // is done, so the checks need no pump.
  SendMessageA(host.form(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);  // Enter: the hidden default button
  ASSERT_EQ(host.tcp.sends.size(), 1u);
  EXPECT_EQ(host.tcp.sends[0], "\r\n");
  EXPECT_EQ(host.tcp.send_mismatches, 0);
  EXPECT_EQ(text_of(item(kOutput)), "users\r\n");
}

TEST_F(FingerForm, EmptyLineEndsTheOutputAndNewOutputReplacesTheOld) {
  open();
  script_lines({"old"});
  query("x");
  EXPECT_EQ(text_of(item(kOutput)), "old\r\n");
  // The empty third line breaks the read loop, so the fourth is not read. The first line written
  // replaces "old", because the whole pane was selected before.
  script_lines({"first", "second", "", "never shown"});
  query("x");
  EXPECT_EQ(text_of(item(kOutput)), "first\r\nsecond\r\n");
}

TEST_F(FingerForm, FailedConnectionOrSendKeepsTheOldOutput) {
  open();
  script_lines({"old output"});
  query("x");
  ASSERT_EQ(text_of(item(kOutput)), "old output\r\n");

  TcpScript refused;
  refused.scripted = true;
  // The form takes only results above 0 as a connection, so 0 means refused and the query ends
  // before it touches the output pane.
  refused.connect_result = 0;
  refused.lines = {"never"};
  host.tcp.reset(refused);
  query("x");
  EXPECT_EQ(text_of(item(kOutput)), "old output\r\n");
  EXPECT_TRUE(host.tcp.sends.empty());        // nothing sent without a connection
  EXPECT_TRUE(IsWindowEnabled(item(kHost)));  // the edits come back after a refusal
  EXPECT_TRUE(IsWindowEnabled(item(kSearch)));

  TcpScript unsent;
  unsent.scripted = true;
  // The connection succeeds but the send fails. By then the old output is selected, but with no
  // line to write over it, it stays.
  unsent.send_results = {0};
  unsent.lines = {"never"};
  host.tcp.reset(unsent);
  // The first query has already made reads and the request log keeps them, so the count is
  // compared before and after, not with 0.
  size_t reads = host.requests_of(WM_F_TCPREADLINE).size();
  query("x");
  EXPECT_EQ(host.requests_of(WM_F_TCPREADLINE).size(), reads);  // no reads after a failed send
  EXPECT_EQ(text_of(item(kOutput)), "old output\r\n");
  EXPECT_FALSE(host.tcp.connected());  // closed all the same
}

// After every resize the output keeps its distances to the form's edges and
// the etched frame keeps its distances around the output; on the screen the
// frame's shadow lines lie there, nothing crosses the pane and only the
// background shows between the frame and the pane and outside the frame.
TEST_F(FingerForm, ResizeMovesTheOutputAndItsFrameTogether) {
  open();
  auto margins = [&] {
    RECT client;
    GetClientRect(host.form(), &client);
    const RECT output = rect_of(kOutput);
    return std::make_pair(client.right - output.right, client.bottom - output.bottom);
  };
  // The same four distances, in the same order, that the form measures at creation: left, top,
  // right and bottom.
  auto around = [&] {
    const RECT frame = rect_of(kFrame), output = rect_of(kOutput);
    return std::vector<LONG>{output.left - frame.left, output.top - frame.top, frame.right - output.right,
                             frame.bottom - output.bottom};
  };
  // The layout at this size is the reference for the ones that follow.
  host.resize(400, 300);
  const auto first = margins();
  const auto first_around = around();
  EXPECT_GT(first.first, 0);
  EXPECT_GT(first.second, 0);
  for (LONG distance : first_around) EXPECT_GT(distance, 2);  // room for both etched lines outside the pane

  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  // Grows, shrinks, changes the two directions in opposite ways and ends at the starting size, so
  // an error that adds up from one resize to the next would show.
  const SIZE sizes[] = {{640, 480}, {300, 220}, {500, 260}, {400, 300}};
  for (const SIZE& size : sizes) {
    SCOPED_TRACE(std::to_string(size.cx) + "x" + std::to_string(size.cy));
    host.resize(size.cx, size.cy);
    RECT client;
    GetClientRect(host.form(), &client);
    EXPECT_EQ(client.right, size.cx);
    EXPECT_EQ(client.bottom, size.cy);
    EXPECT_EQ(margins(), first);
    EXPECT_EQ(around(), first_around);

    TestDib shot(size.cx, size.cy);
    shot.grab(host.form());
    shot.save_for_review("finger-" + std::to_string(size.cx) + "x" + std::to_string(size.cy));
    const RECT frame = rect_of(kFrame), output = rect_of(kOutput);
    const int mid_x = (output.left + output.right) / 2, mid_y = (output.top + output.bottom) / 2;
    // An etched edge is two pixels wide with the dark line first, so on the right and at the
    // bottom the dark line lies two pixels before the exclusive edge.
    EXPECT_EQ(shot.at(frame.left, mid_y), shadow);
    EXPECT_EQ(shot.at(frame.right - 2, mid_y), shadow);
    EXPECT_EQ(shot.at(mid_x, frame.top), shadow);
    EXPECT_EQ(shot.at(mid_x, frame.bottom - 2), shadow);
    // The far corner lies outside the frame, so its colour serves as the background for the counts
    // below.
    const COLORREF background = shot.at(size.cx - 1, size.cy - 1);
    int stray = 0;
    // The first loop takes the strip right of the frame, including the corner below it; the second
    // takes the strip under the frame and stops at its right edge, so no pixel is counted twice.
    for (int y = frame.top; y < size.cy; ++y)
      for (int x = frame.right; x < size.cx; ++x) stray += shot.at(x, y) != background;
    for (int y = frame.bottom; y < size.cy; ++y)
      for (int x = 0; x < frame.right; ++x) stray += shot.at(x, y) != background;
    EXPECT_EQ(stray, 0) << "pixels right of or below the frame";
    // Inside the frame's lines and around the pane: background only, no
    // line of an earlier layout left there.
    int stale = 0;
    // Starts two pixels inside the frame on all sides to leave out its own etched lines.
    for (int y = frame.top + 2; y < frame.bottom - 2; ++y)
      for (int x = frame.left + 2; x < frame.right - 2; ++x) {
        // The right and bottom of a RECT are exclusive, hence the mix of >= and <.
        const bool in_pane = x >= output.left && x < output.right && y >= output.top && y < output.bottom;
        stale += !in_pane && shot.at(x, y) != background;
      }
    EXPECT_EQ(stale, 0) << "pixels between the frame and the pane";
    // The empty pane is one colour across, left of its scroll bar.
    const COLORREF pane = shot.at(output.left + 4, mid_y);
    int crossing = 0;
    // Four pixels are left out at both ends for the pane's border, and the width of a vertical
    // scroll bar on the right.
    for (int x = output.left + 4; x < output.right - GetSystemMetrics(SM_CXVSCROLL) - 4; ++x)
      crossing += shot.at(x, mid_y) != pane;
    EXPECT_EQ(crossing, 0) << "pixels across the output pane";
  }
}

// Each label's text fits its control in the font it is drawn with.
TEST_F(FingerForm, LabelsShowTheirWholeText) {
  open();
  std::vector<std::string> labels;
  for (HWND child = GetWindow(host.form(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char kind[16] = {};
    GetClassNameA(child, kind, sizeof kind);
    const std::string text = text_of(child);
    // Leaves out the hidden placeholder static and statics without text, neither of which shows a
    // label.
    if (lstrcmpiA(kind, "Static") != 0 || !IsWindowVisible(child) || text.empty()) continue;
    labels.push_back(text);
    RECT client;
    GetClientRect(child, &client);
    HDC dc = GetDC(child);
    // A fresh device context holds the system font, so measuring without this would give the
    // extent of a different font. The old font goes back in before the context is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(child, dc);
    EXPECT_LE(extent.cx, client.right) << text;
    EXPECT_LE(extent.cy, client.bottom) << text;
  }
  // Comparing the whole list also keeps the test from passing when the loop finds no labels at
  // all.
  EXPECT_EQ(labels, (std::vector<std::string>{"Host:", "Suche nach:"}));
}

// A host that leaves the "BB:" statics in place shows nothing of them.
TEST_F(FingerForm, PlaceholderStaticIsHidden) {
  // Must be set before open, because the host handles the placeholders while the form is being
  // created.
  host.script.replace_placeholders = false;
  open();
  ASSERT_TRUE(host.placeholders.empty());
  HWND placeholder = item(kPlaceholder);
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(text_of(placeholder), "BB:139 Finger,2504,100,-35,1139,0,100,70,0,Arial,12");
  EXPECT_FALSE(IsWindowVisible(placeholder));

  RECT client;
  GetClientRect(host.form(), &client);
  TestDib shot(client.right, client.bottom);
  shot.grab(host.form());
  shot.save_for_review("finger-placeholder");
  const RECT place = rect_of(kPlaceholder);
  // The top left pixel of the placeholder's place stands for the background. Any other colour
  // within the rectangle would be a visible trace of the static.
  const COLORREF background = shot.at(place.left, place.top);
  int marked = 0;
  for (int y = place.top; y < place.bottom; ++y)
    for (int x = place.left; x < place.right; ++x) marked += shot.at(x, y) != background;
  EXPECT_EQ(marked, 0);
}

TEST_F(FingerForm, ShowFocusesHostAndActivateRestoresTheLastEdit) {
  open();
  EXPECT_EQ(GetFocus(), item(kHost));
  EXPECT_EQ(host.send_form(WM_FM_GETFOCUSWND), reinterpret_cast<LRESULT>(item(kHost)));
  // The form stores the search edit when this notification arrives. Moving the focus to the frame
  // afterwards does not clear it, so both messages below still find the search edit.
  SetFocus(item(kSearch));  // EN_SETFOCUS tells the form
  SetFocus(host.frame());
  EXPECT_EQ(host.send_form(WM_FM_GETFOCUSWND), reinterpret_cast<LRESULT>(item(kSearch)));  // asking moves nothing
  EXPECT_EQ(GetFocus(), host.frame());
  host.send_form(WM_FM_ACTIVATE);
  EXPECT_EQ(GetFocus(), item(kSearch));
}

TEST_F(FingerForm, WithoutTcpIpItExplainsAndClosesTheFrame) {
  host.script.have_tcpip = 0;
  // FORMINIT succeeds even so: the form asks for TCP/IP at WM_FM_INIT, after it has been created.
  ASSERT_EQ(host.init(0x0100, 0, nullptr), 1);
  HWND form = host.form();
  host.open();
  ASSERT_EQ(host.message_boxes.size(), 1u);
  EXPECT_EQ(host.message_boxes[0],
            " Finger Client|This extension can only run on systems where WinKorvo has access to Winsock TCP/IP "
            "services.");
  // The form posts WM_CLOSE to the frame, so the frame may be gone already or may still be there
  // to close. In both cases the form has to be gone afterwards.
  EXPECT_TRUE(host.close() || !host.frame_alive());
  EXPECT_FALSE(IsWindow(form));
}

TEST_F(FingerForm, ClosedFormLeavesTheModuleReadyForTheNext) {
  open();
  HWND form = host.form();
  EXPECT_TRUE(host.close());
  EXPECT_FALSE(IsWindow(form));
  FormHost next;
  ASSERT_TRUE(next.load("pokey32.dll"));
  // The module keeps a single state for its form, which WM_DESTROY clears. A second form that
  // starts properly and shows its own data proves that nothing of the first is left.
  EXPECT_EQ(next.init(0x0100, 0, "again"), 1);
  EXPECT_EQ(text_of(GetDlgItem(next.form(), kHost)), "again");
}

TEST_F(FingerForm, ExportsAndDefaultProcessing) {
  HMODULE module = host.module();
  for (const char* name : {"FORMINIT", "FormProc", "WEP", "enum_children"})
    EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
  EXPECT_EQ(GetProcAddress(module, "FORMPROC"), nullptr);  // the case matters
  auto forminit = reinterpret_cast<FORMINIT_fn>(GetProcAddress(module, "FORMINIT"));
  HWND window = nullptr;
  char name[64] = {};
  // The handle is written only once a form exists, so window keeps its null after the refusal.
  EXPECT_EQ(forminit(0x0100, 0, nullptr, nullptr, &window, name), 0);  // no frame: nothing to create in
  EXPECT_EQ(window, nullptr);
  open();

  // The value -7 is a marker: if the form or the host wrote a position, it would no longer be
  // there.
  POINT position{-7, -7};  // no saved position: default processing, nothing written
  EXPECT_EQ(host.send_form(WM_FM_GETPOSITION, 0, reinterpret_cast<LPARAM>(&position)), 0);
  EXPECT_EQ(position.x, -7);
  EXPECT_EQ(position.y, -7);

  using EnumChildren = BOOL(WINAPI*)(HWND, LPARAM);
  auto enum_children = reinterpret_cast<EnumChildren>(GetProcAddress(module, "enum_children"));
  HFONT font = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  // A result of 1 lets a window enumeration go on. The call gives the search edit a different
  // font, which is why the shared font below is read from the host edit.
  EXPECT_EQ(enum_children(item(kSearch), reinterpret_cast<LPARAM>(font)), 1);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(item(kSearch), WM_GETFONT, 0, 0)), font);
  // The form's own font: the shared dialog font on every child.
  HFONT shared = reinterpret_cast<HFONT>(SendMessageA(item(kHost), WM_GETFONT, 0, 0));
  LOGFONTA logfont{};
  ASSERT_TRUE(GetObjectA(shared, sizeof logfont, &logfont));
  EXPECT_STREQ(logfont.lfFaceName, "MS Sans Serif");
  // A positive lfHeight is a cell height, a negative one a character height, so the sign matters
  // here.
  EXPECT_EQ(logfont.lfHeight, 13);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(host.placeholder_button(kQueryButton), WM_GETFONT, 0, 0)), shared);
}

TEST_F(FingerForm, HostCopiesOfControlTextsBalance) {
  open("copied.example");
  auto ask = [&](UINT message, WPARAM wparam, LPARAM lparam) {
    return SendMessageA(host.frame(), message, wparam, lparam);
  };
  // The host returns its own copy of the control's text, and the caller has to hand it back with
  // WM_F_FREETEXT.
  LRESULT copy = ask(WM_F_GETDLGITEMTEXT, kHost, 0);
  ASSERT_NE(copy, 0);
  EXPECT_STREQ(reinterpret_cast<const char*>(copy), "copied.example");
  EXPECT_EQ(ask(WM_F_GETDLGITEMTEXT, kSearch, 0), 0);  // empty control: no copy
  EXPECT_EQ(ask(WM_F_FREETEXT, 0, copy), 1);
  // The empty control gave no copy, so one text given and one freed makes the counts equal.
  EXPECT_EQ(host.texts_given, host.texts_freed);
}

// End to end: the form, the host's Winsock services and a real server.
TEST_F(FingerForm, QueriesALoopbackFingerServer) {
  ScriptServer server(FINGER_SERVER_SCRIPT, FINGER_RUN_DIR);
  ASSERT_TRUE(server.start());
  // The form still asks for port 79; the map sends that to whatever port the test server got, so
  // the test does not need the real one.
  host.script.tcp.port_map[79] = server.port();
  open("localhost");

  query("");
  EXPECT_EQ(text_of(item(kOutput)), "Login     Name\r\nalice     Alice Archer\r\nbob       Bob Baker\r\n");

  query("blank");  // the blank line ends the output although more follows
  EXPECT_EQ(text_of(item(kOutput)), "before the blank line\r\n");

  query("long");  // 300 bytes come as the host's read calls deliver them: 255, then the rest
  // The form's buffer of 256 bytes takes 255 characters and the terminating null. The 300
  // characters therefore arrive as 255 and 45, and the form ends both pieces with CR LF, which
  // splits the line in two.
  const std::string long_line = std::string(299, 'L') + "!";
  EXPECT_EQ(text_of(item(kOutput)),
            long_line.substr(0, 255) + "\r\n" + long_line.substr(255) + "\r\nafter the long line\r\n");

  // The server logs the raw bytes of a request. Three queries leave three entries, so none was
  // sent twice, and the empty search is a bare CR LF.
  const std::vector<std::string> expected = {"b'\\r\\n'", "b'blank\\r\\n'", "b'long\\r\\n'"};
  EXPECT_EQ(server.log_lines(), expected);
}

TEST_F(FingerForm, RefusedLoopbackConnectionKeepsTheOutput) {
  open("localhost");
  script_lines({"kept"});
  query("x");
  // A port nobody listens on: the connection is refused at once.
  TcpScript real;
  // Leaves scripted unset, unlike the script before it, so the host tries a real connection, with
  // port 79 mapped to port 1.
  real.port_map[79] = 1;
  host.tcp.reset(real);
  query("x");
  EXPECT_EQ(text_of(item(kOutput)), "kept\r\n");
  // The edits are disabled during the query and must come back on this path too.
  EXPECT_TRUE(IsWindowEnabled(item(kSearch)));
}

}  // namespace
