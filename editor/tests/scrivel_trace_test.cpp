// Scrivel over the recording control: each export, message, command and
// control notification as the exact control calls it makes and the
// notifications its parent gets. The recording control and add-on are
// built from the real ones' .def files, so ordinals cannot drift.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/bitmap_button.h"
#include "base/toolbar.h"
#include "editor/scrivel_api.h"
#include "editor/tests/recording/recording.h"
#include "editor/tests/scrivel_test_window.h"
#include "platform/ter32/include/ter32_api.h"

namespace {

// A missing export comes back as null and is not reported here, so it shows up where the pointer
// is first checked or called.
template <class F>
F find(HMODULE module, const char* name) {
  return export_of<F>(module, name);
}

// Member order matters, because members are initialised from top to bottom. Scrivel.dll has to be
// loaded before the control is looked up, and both handles must be set before the lookups below
// use them.
struct Api {
  HMODULE scrivel = LoadLibraryA("Scrivel.dll");
  // GetModuleHandleA finds a module already in the process and loads nothing itself. The handle is
  // therefore non-null only if the control was brought in by then, which SetUp checks through
  // reset.
  HMODULE control = GetModuleHandleA("TER32.DLL");
  // SetUp calls reset before it creates an editor and clear afterwards. Tests call clear between
  // steps, so that each comparison sees just the calls of one step.
  RecordingReset reset = find<RecordingReset>(control, "recording_reset");
  RecordingReset clear = find<RecordingReset>(control, "recording_clear_trace");
  RecordingTrace trace = find<RecordingTrace>(control, "recording_trace");
  RecordingLines lines = find<RecordingLines>(control, "recording_set_lines");
  RecordingCaret caret = find<RecordingCaret>(control, "recording_set_caret");
  RecordingInfo info = find<RecordingInfo>(control, "recording_set_info");
  RecordingText selection = find<RecordingText>(control, "recording_set_selection");
  RecordingFont font = find<RecordingFont>(control, "recording_set_font");
  RecordingPara para = find<RecordingPara>(control, "recording_set_para");
  RecordingLink link = find<RecordingLink>(control, "recording_set_link");
  RecordingAnswer answer = find<RecordingAnswer>(control, "recording_set_answer");
  // The pointer types are taken from the declarations in scrivel_api.h, so a changed signature
  // there breaks these tests at compile time, while the address itself is found by name at run
  // time.
  decltype(&scrivel_by_rect) by_rect = find<decltype(&scrivel_by_rect)>(scrivel, "scrivel_by_rect");
  decltype(&tw_set_handler) set_handler = find<decltype(&tw_set_handler)>(scrivel, "tw_set_handler");
  decltype(&tw_insert_rule) insert_rule = find<decltype(&tw_insert_rule)>(scrivel, "tw_insert_rule");
  decltype(&tw_reset_editor) reset_editor = find<decltype(&tw_reset_editor)>(scrivel, "tw_reset_editor");
  decltype(&tw_insert_file) insert_file = find<decltype(&tw_insert_file)>(scrivel, "tw_insert_file");
  decltype(&tw_set_html_mode) html_mode = find<decltype(&tw_set_html_mode)>(scrivel, "tw_set_html_mode");
  decltype(&tw_get_line) get_line = find<decltype(&tw_get_line)>(scrivel, "tw_get_line");
  decltype(&tw_enable_pictures) pictures = find<decltype(&tw_enable_pictures)>(scrivel, "tw_enable_pictures");
  decltype(&tw_reformat_paragraph) reformat = find<decltype(&tw_reformat_paragraph)>(scrivel, "tw_reformat_paragraph");
};

// The modules are loaded and the exports looked up on the first call, once for the whole run, and
// the tests share the result. State set in the recording control would carry over between tests if
// SetUp did not reset it.
const Api& api() {
  static Api a;
  return a;
}

HWND host() { return test_frame(); }

// What the parent was told, "message wparam text" a line; the handler may
// answer and act.
std::vector<std::string> notes;
// While this is empty, note_handler answers 0. Tests assign lambdas that may capture their own
// locals by reference, so it must not stay set after the test body ends.
std::function<LRESULT(UINT, WPARAM, LPARAM)> on_note;

// The lparam is read as text just for the five messages listed, and for others it may be something
// else entirely. A clicked link with the text "Example" in editor 77 becomes "3328 77 Example",
// while an object request becomes "3240 9" with no text.
LRESULT CALLBACK note_handler(HWND, UINT message, WPARAM wparam, LPARAM lparam) {
  std::string note = std::to_string(message) + " " + std::to_string(wparam);
  if (message == TWN_LINK_CLICKED || message == TWN_LINK_FOLLOW || message == TWN_FILE_LINK ||
      message == TWN_GET_PICTURE || message == TWN_LINK_QUERY)
    note += std::string(" ") + reinterpret_cast<const char*>(lparam);
  // The note is stored before on_note runs, because on_note may overwrite the text behind lparam
  // or destroy the editor. The file link test relies on this: it still sees "c:/x" although its
  // handler replaces the path.
  notes.push_back(note);
  return on_note ? on_note(message, wparam, lparam) : 0;
}

void pump() { pump_messages(); }

// The control's queries are left out: the traces show what Scrivel does.
std::string actions(const std::string& trace) {
  // The opening bracket is part of each name, so a call whose name merely starts the same way is
  // kept.
  static const char* queries[] = {"TerGetInfo(",        "TerReadLine(",    "TerGetCaret(",   "TerGetFontData(",
                                  "TerGetCurrentFont(", "TerGetParaData(", "TerGetFontTag(", "TerInTable("};
  std::string out;
  size_t at = 0;
  while (at < trace.size()) {
    // Each trace line has to end in a newline, as the next line is taken to start at end + 1. An
    // empty trace skips the loop and gives an empty result.
    size_t end = trace.find('\n', at);
    std::string line = trace.substr(at, end - at);
    bool query = false;
    // Searching backwards from position 0 makes this a prefix test. A query's name inside a text
    // argument does not drop the line.
    for (const char* q : queries) query |= line.rfind(q, 0) == 0;
    if (!query) out += line + "\n";
    at = end + 1;
  }
  return out;
}

// Gives each test a fresh editor with the id 77, a handler that records notes, and an empty trace.
// Derived fixtures change how the editor is created by overriding options().
class TraceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(api().scrivel, nullptr);
    ASSERT_NE(api().reset, nullptr) << "Scrivel did not load the recording control";
    api().reset();
    RECT r{10, 10, 610, 410};
    // The 77 is the editor's id and comes back as the wparam of many expected notes. The virtual
    // options() reaches the derived fixture here because SetUp runs after construction is
    // complete.
    editor_ = api().by_rect(host(), &r, 77, options(), nullptr);
    ASSERT_NE(editor_, nullptr);
    api().set_handler(editor_, note_handler);
    control_ = GetDlgItem(editor_, 101);
    // Creating the editor makes control calls and may notify the parent, so both records are
    // emptied last. Tests can then compare whole traces without knowing what creation does.
    api().clear();
    notes.clear();
    on_note = nullptr;
  }
  // The handler is dropped first, since destroying the editor may still notify the parent and the
  // lambda's captured locals are gone by now. The IsWindow check covers tests in which the editor
  // has already been destroyed.
  void TearDown() override {
    on_note = nullptr;
    if (IsWindow(editor_)) DestroyWindow(editor_);
  }
  virtual DWORD options() const { return 0; }
  // Gives the trace without queries. Tests that must see the queries too, or prove that not even a
  // query was made, read api().trace() directly.
  std::string trace() const { return actions(api().trace()); }
  void lines(std::vector<const char*> text) { api().lines(text.data(), int(text.size())); }

  HWND editor_ = nullptr;
  HWND control_ = nullptr;
};

// The rejected insert_file call and the html_mode calls are checked against the raw trace, so they
// must not even query the control.
TEST_F(TraceTest, Exports) {
  EXPECT_EQ(api().insert_rule(editor_, 0, 0, 0, 0), 1);
  EXPECT_EQ(trace(), "TerInsertRule(ctl, 0, -100, 6, 0, 0, 1, 1)\nTerCommand(ctl, 605)\n");
  api().clear();
  EXPECT_EQ(api().reset_editor(editor_), 1);
  EXPECT_EQ(trace(), "TerSetContent(ctl, &, 1, 0, 1)\n");
  api().clear();
  EXPECT_EQ(api().insert_file(editor_, "x.htm", 5, 0), -1);
  EXPECT_EQ(std::string(api().trace()), "");
  EXPECT_EQ(api().html_mode(editor_, 1), 1);
  EXPECT_EQ(api().html_mode(editor_, 1), 1);
  EXPECT_EQ(std::string(api().trace()), "") << "the first call and a repeat change nothing";
}

TEST_F(TraceTest, GetLinePassesTheCallersLength) {
  lines({"hello world"});
  char buffer[2000];
  EXPECT_EQ(api().get_line(editor_, 0, buffer, 10), 1);
  EXPECT_STREQ(buffer, "hello wor");
  EXPECT_EQ(std::string(api().trace()), "TerReadLine(ctl, 0, &, 10)\n");
  api().clear();
  EXPECT_EQ(api().get_line(editor_, -1, buffer, 2000), 11);
  EXPECT_EQ(std::string(api().trace()), "TerGetInfo(ctl, &)\nTerReadLine(ctl, 0, &, 2000)\n");
}

// One message to the editor with the answer SendMessage must return and the filtered trace it must
// leave. An empty trace means that the message must cause no action in the control.
struct MessageCase {
  const char* name;
  UINT message;
  WPARAM wparam;
  LPARAM lparam;
  LRESULT answer;
  const char* trace;
};

TEST_F(TraceTest, PrivateMessagesAndSubCommands) {
  static const char rtf[] = "{\\rtf1 x}";
  const MessageCase cases[] = {
      // clang-format off
      {"reserved", TWM_RESERVED, 0, 0, 0, ""},
      {"control query", TWM_CONTROL_QUERY, 0, 0, 1, "TerControlQuery(ctl)\n"},
      {"pass text", TWM_PASS_TEXT, 5, LPARAM("t"), 0, "TerPassText(ctl, \"t\", 5, 0, 0, 1)\n"},
      {"text colour", TWM_SET_TEXT_COLOUR, 1, 0xFF, 0, "TerSetColour(ctl, 255, 1)\n"},
      {"wrap width 0", TWM_SET_WRAP_WIDTH, 0, 1, 0, ""},
      {"wrap width mm", TWM_SET_WRAP_WIDTH, 100, 1, 1, "TerSetWrapWidth(ctl, 5669, 1)\n"},
      {"text width 0", TWM_SET_TEXT_WIDTH, 0, 0, 0, ""},
      {"print", TWM_PRINT, 0, 0, 0, "TerCommand(ctl, 645)\nTerPrint(ctl, 1)\n"},
      {"repaint", TWM_SET_REPAINT, 1, 0, 0, "TerSetRepaint(ctl, 1)\n"},
      {"read-only", TWM_SET_READ_ONLY, 1, 0, 0, "TerSetReadOnly(ctl, 1)\n"},
      {"control flag", TWM_SET_CONTROL_FLAG, 0, 0, 0, "TerSetControlFlag(ctl, 0)\n"},
      {"undo", TWM_COMMAND, 0, 0, 0, "TerCommand(ctl, 638)\n"},
      {"redo", TWM_COMMAND, 1, 0, 0, "TerCommand(ctl, 747)\n"},
      {"cut", TWM_COMMAND, 2, 0, 0, "TerCommand(ctl, 628)\n"},
      {"copy", TWM_COMMAND, 3, 0, 0, "TerCommand(ctl, 629)\n"},
      {"paste", TWM_COMMAND, 4, 0, 0, "TerProbe(ctl, 128)\nTerCommand(ctl, 630)\n"},
      {"page down", TWM_COMMAND, 6, 0, 0, "TerCommand(ctl, 601)\n"},
      {"seven", TWM_COMMAND, 7, 0, 0, ""},
      {"delete", TWM_COMMAND, 8, 0, 0, "TerCommand(ctl, 606)\n"},
      {"backspace", TWM_COMMAND, 10, 0, 0, "TerCommand(ctl, 604)\nTerCommand(ctl, 606)\n"},
      {"select all", TWM_COMMAND, 11, 0, 0, "TerSelect(ctl, 0, 0, 1, 3, 1)\n"},
      {"top", TWM_COMMAND, 12, 0, 0, "TerCommand(ctl, 612)\n"},
      {"end", TWM_COMMAND, 13, 0, 0, "TerCommand(ctl, 613)\n"},
      {"page up", TWM_COMMAND, 14, 0, 0, "TerCommand(ctl, 600)\n"},
      {"insert", TWM_COMMAND, 16, LPARAM(rtf), 0, "TerInsertBuffer(ctl, \"{\\rtf1 x}\", 9, 0, 0, 1)\nTerSetCaret(ctl, 0, 0, 1)\n"},
      {"rule at column 0", TWM_COMMAND, 17, 0, 0, "TerInsertRule(ctl, 0, -100, 6, 0, 0, 1, 1)\nTerSetRepaint(ctl, 1)\n"},
      {"end of line", TWM_COMMAND, 18, 0, 0, "TerCommand(ctl, 611)\n"},
      {"618", TWM_COMMAND, 19, 0, 0, "TerCommand(ctl, 618)\n"},
      {"twenty", TWM_COMMAND, 20, 0, 0, ""},
      {"delete last line", TWM_COMMAND, 5, 0, 0, "TerSelect(ctl, 0, 0, 0, 2, 0)\nTerDeleteSelection(ctl, 1)\nTerSetCaret(ctl, 0, 0, 1)\n"},
      // clang-format on
  };
  for (const MessageCase& c : cases) {
    // The text is set again for each case, because sub-command 5 below replaces it with a single
    // line.
    lines({"ab", "cde"});
    api().caret(c.message == TWM_COMMAND && c.wparam == 5 ? 1 : 0, 0);
    if (c.wparam == 5 && c.message == TWM_COMMAND) lines({"ab"}), api().caret(0, 0);
    api().clear();
    notes.clear();
    EXPECT_EQ(SendMessageA(editor_, c.message, c.wparam, c.lparam), c.answer) << c.name;
    EXPECT_EQ(trace(), c.trace) << c.name;
  }
  // The rule sub-command tells the parent about a rule.
  notes.clear();
  SendMessageA(editor_, TWM_COMMAND, 17, 0);
  EXPECT_EQ(notes, std::vector<std::string>{"3325 2"});
}

// The expected margins are half of what the text leaves of 12240 twips, with the text no wider
// than the window. For a client width of 600 pixels the window is 9000 twips, the text of 100 mm
// is 5669, and each margin is (12240 - 5669) / 2 = 3285.
TEST_F(TraceTest, TextWidthCentresTheTextInTheWindow) {
  RECT r{};
  GetClientRect(control_, &r);
  const int window_twips = MulDiv(r.right, 1440, 96);
  const int text = 100 * 14400 / 254;
  const int margin = (12240 - std::min(text, window_twips)) / 2;
  EXPECT_EQ(SendMessageA(editor_, TWM_SET_TEXT_WIDTH, 0, 100), 1);
  EXPECT_EQ(trace(), "TerGetPageGeometry(ctl, &, &)\nTerSetMargins(ctl, " + std::to_string(margin) + ", " +
                         std::to_string(margin) + ", 1)\n");
}

// The style and points describe the current font the control reports before the command runs.
// Trace and notes must both match exactly, so an empty list means that the parent is told nothing.
struct CommandCase {
  const char* name;
  int id;
  unsigned style;
  int points;
  const char* trace;
  std::vector<std::string> notes;
};

// The style commands switch the state of the current font, so bold is sent with 0 when the font is
// bold and with 1 when it is not. Size steps from 13 go to 14 or 12, while 120 and 6 are the ends,
// where neither a call nor a note follows. The id 2345 reaches the parent as a WM_COMMAND, which
// is 273.
TEST_F(TraceTest, Commands) {
  const CommandCase cases[] = {
      // clang-format off
      {"bold off", 901, TER_STYLE_BOLD, 10, "TerSetStyle(ctl, 2, 0, 1)\n", {"3325 0"}},
      {"bold on", 901, 0, 10, "TerSetStyle(ctl, 2, 1, 1)\n", {"3325 0"}},
      {"italic", 902, 0, 10, "TerSetStyle(ctl, 4, 1, 1)\n", {"3325 0"}},
      {"underline", 903, TER_STYLE_UNDERLINE, 10, "TerSetStyle(ctl, 1, 0, 1)\n", {"3325 0"}},
      {"bigger at 120", 904, 0, 120, "", {}},
      {"bigger at 13", 904, 0, 13, "TerSetSize(ctl, 14, 1)\n", {"3325 0"}},
      {"smaller at 6", 905, 0, 6, "", {}},
      {"smaller at 13", 905, 0, 13, "TerSetSize(ctl, 12, 1)\n", {"3325 0"}},
      {"left", 906, 0, 10, "TerSetAlignment(ctl, 1024, 1)\n", {}},
      {"centre", 907, 0, 10, "TerSetAlignment(ctl, 1, 1)\n", {}},
      {"right", 908, 0, 10, "TerSetAlignment(ctl, 2, 1)\n", {}},
      {"justify", 930, 0, 10, "TerSetAlignment(ctl, 2048, 1)\n", {"3325 0"}},
      {"spell", 910, 0, 10, "", {"3339 0"}},
      {"indent", 912, 0, 10, "TerIndentStep(ctl, 1, 1)\n", {}},
      {"outdent", 913, 0, 10, "TerIndentStep(ctl, 0, 1)\n", {}},
      {"hanging", 914, 0, 10, "TerHangingStep(ctl, 1, 1)\n", {}},
      {"bullet", 916, 0, 10, "TerCommand(ctl, 729)\n", {"3325 0"}},
      {"rule", 920, 0, 10, "TerInsertRule(ctl, 0, -100, 6, 0, 0, 1, 1)\nTerSetRepaint(ctl, 1)\nTerCommand(ctl, 605)\n", {"3325 2"}},
      {"row before", 922, 0, 10, "TerInsertRow(ctl, 1)\n", {}},
      {"row after", 923, 0, 10, "TerInsertRow(ctl, 0)\n", {}},
      {"delete row", 924, 0, 10, "TerDeleteCells(ctl, 3)\n", {}},
      {"column before", 925, 0, 10, "TerInsertColumn(ctl, 1)\n", {}},
      {"column after", 926, 0, 10, "TerInsertColumn(ctl, 0)\n", {}},
      {"delete column", 927, 0, 10, "TerDeleteCells(ctl, 2)\n", {}},
      {"135", 135, 0, 10, "", {}},
      {"999 writes nothing", 999, 0, 10, "", {}},
      {"forwarded", 2345, 0, 10, "", {"273 2345"}},
      // clang-format on
  };
  for (const CommandCase& c : cases) {
    api().font("Arial", c.points, c.style);
    api().clear();
    notes.clear();
    EXPECT_EQ(SendMessageA(editor_, WM_COMMAND, WPARAM(c.id), 0), 0) << c.name;
    EXPECT_EQ(trace(), c.trace) << c.name;
    EXPECT_EQ(notes, c.notes) << c.name;
  }
  // A notification code other than 0 is no command.
  api().clear();
  SendMessageA(editor_, WM_COMMAND, MAKEWPARAM(901, 1), 0);
  EXPECT_EQ(trace(), "");
  // INVALID_FILE_ATTRIBUTES here means that the file does not exist. It belongs to the case with
  // the id 999, and a file left there by something else would fail the test as well.
  EXPECT_EQ(GetFileAttributesA("C:\\FOO.HTM"), INVALID_FILE_ATTRIBUTES);
}

// These ids end in the same control commands as the TWM_COMMAND sub-commands 1, 0, 2 and 3. The
// trace must stay empty until the messages are pumped, which tells a posted command from one that
// is sent.
TEST_F(TraceTest, MenuCommandsPostSubCommands) {
  const struct {
    int id;
    const char* trace;
  } cases[] = {{130, "TerCommand(ctl, 747)\n"},
               {131, "TerCommand(ctl, 638)\n"},
               {132, "TerCommand(ctl, 628)\n"},
               {133, "TerCommand(ctl, 629)\n"}};
  for (const auto& c : cases) {
    api().clear();
    SendMessageA(editor_, WM_COMMAND, WPARAM(c.id), 0);
    EXPECT_EQ(trace(), "") << "posted, not run at once";
    pump();
    EXPECT_EQ(trace(), c.trace) << c.id;
  }
}

// A link leads to two notes in a fixed order, first the click with the link's text and then the
// follow with its target. A link that is plain text uses the same string for both.
TEST_F(TraceTest, LinkNotifications) {
  TerLinkRecord record{};
  lstrcpyA(record.target, "http://example.com/t");
  lstrcpyA(record.text, "Example");
  EXPECT_EQ(SendMessageA(editor_, TERN_LINK, 0, LPARAM(&record)), 1);
  EXPECT_EQ(notes, (std::vector<std::string>{"3328 77 Example", "3338 77 http://example.com/t"}));
  // Local addresses are answered with 0 and the parent hears nothing, whether they are written as
  // a host name, an IP address, a share or a file URL.
  for (const char* local : {"http://localhost/x", "http://127.0.0.1/", "\\\\server\\share", "file:///c:/x"}) {
    notes.clear();
    EXPECT_EQ(SendMessageA(editor_, TERN_LINK_TEXT, 0, LPARAM(local)), 0) << local;
    EXPECT_TRUE(notes.empty()) << local;
  }
  notes.clear();
  EXPECT_EQ(SendMessageA(editor_, TERN_LINK_TEXT, 0, LPARAM("http://example.org/")), 1);
  EXPECT_EQ(notes, (std::vector<std::string>{"3328 77 http://example.org/", "3338 77 http://example.org/"}));
  notes.clear();
  // The wparam names the window that asks. A query from the editor's own control is passed to the
  // parent, and one from another window is not, so a single note remains.
  EXPECT_EQ(SendMessageA(editor_, TERN_LINK_QUERY, WPARAM(control_), LPARAM("http://q/")), 0);
  EXPECT_EQ(SendMessageA(editor_, TERN_LINK_QUERY, WPARAM(host()), LPARAM("http://other/")), 0);
  EXPECT_EQ(notes, std::vector<std::string>{"3337 77 http://q/"});
}

// The parent writes its path into the same buffer the control passed in, and its answer of 1
// becomes the answer to the control. The note holds no text because note_handler does not read the
// lparam of this message.
TEST_F(TraceTest, ObjectRequestsAreRelayedWithTheParentsAnswer) {
  on_note = [](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message != TWN_RELAY) return 0;
    lstrcpyA(reinterpret_cast<char*>(lparam), "c:\\objects\\3.dat");
    return 1;
  };
  char buffer[MAX_PATH] = "3";
  EXPECT_EQ(SendMessageA(editor_, TERN_OBJECT_FILE, 9, LPARAM(buffer)), 1);
  EXPECT_EQ(notes, std::vector<std::string>{"3240 9"}) << "wParam passed on unchanged";
  EXPECT_STREQ(buffer, "c:\\objects\\3.dat");
  EXPECT_EQ(trace(), "");
}

// The handler destroys the editor during the first of the two link notes. The second must then not
// be sent, and the message must still return 1 to its sender.
TEST_F(TraceTest, AHandlerThatDestroysTheEditorStopsTheWork) {
  on_note = [&](UINT message, WPARAM, LPARAM) -> LRESULT {
    if (message == TWN_LINK_CLICKED) DestroyWindow(editor_);
    return 0;
  };
  TerLinkRecord record{};
  lstrcpyA(record.target, "http://example.com/");
  lstrcpyA(record.text, "x");
  EXPECT_EQ(SendMessageA(editor_, TERN_LINK, 0, LPARAM(&record)), 1);
  EXPECT_EQ(notes, std::vector<std::string>{"3328 77 x"});
  EXPECT_FALSE(IsWindow(editor_));
}

// The scheme is written in capitals to show that its case does not matter. The parent is given
// "c:/x", and what it writes in its place must arrive in the caller's own buffer.
TEST_F(TraceTest, FileLinksLoseTheirScheme) {
  char path[255] = "FILE:///c:/x";
  on_note = [](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message == TWN_FILE_LINK) lstrcpyA(reinterpret_cast<char*>(lparam), "c:\\other");
    return 0;
  };
  EXPECT_EQ(SendMessageA(editor_, TERN_FILE_LINK, 0, LPARAM(path)), 0);
  EXPECT_EQ(notes, std::vector<std::string>{"3332 256 c:/x"});
  EXPECT_STREQ(path, "c:\\other");
}

class PictureTest : public TraceTest {
 protected:
  // The placeholder picture is expected beside Scrivel.dll. Keeping the path up to and including
  // the last backslash turns "C:\t\Scrivel.dll" into "C:\t\DEFAULT.BMP".
  std::string placeholder() const {
    char path[MAX_PATH];
    GetModuleFileNameA(api().scrivel, path, MAX_PATH);
    std::string p = path;
    return p.substr(0, p.find_last_of('\\') + 1) + "DEFAULT.BMP";
  }
  // The buffer carries the request in and the answer out, so it has to hold the longest path a
  // handler may write, not just the name.
  LRESULT ask(const char* name, char* buffer) {
    lstrcpyA(buffer, name);
    return SendMessageA(editor_, TERN_GET_PICTURE, 0, LPARAM(buffer));
  }
};

// The answer depends on the path found: 2 for the supplied .gif and 0 for a supplied path without
// an extension. When the parent supplies nothing, it is 1 if the placeholder exists and 7 if it
// does not. With pictures enabled, the same unanswered request gives 0.
TEST_F(PictureTest, AnswersByExtensionAndPlaceholder) {
  char buffer[256];
  const char* supplied = nullptr;
  on_note = [&](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message != TWN_GET_PICTURE || !supplied) return 0;
    lstrcpyA(reinterpret_cast<char*>(lparam), supplied);
    return 1;
  };
  supplied = "c:\\pics\\a.gif";
  EXPECT_EQ(ask("a.gif", buffer), 2);
  EXPECT_STREQ(buffer, "c:\\pics\\a.gif");
  EXPECT_EQ(trace(), "HtsSetOptions(hwnd, 1, 16384)\n") << "pictures are not allowed";
  supplied = "c:\\pics\\noext";
  EXPECT_EQ(ask("x", buffer), 0);
  supplied = nullptr;
  // A placeholder left from an earlier run would turn the expected 7 into 1.
  DeleteFileA(placeholder().c_str());
  EXPECT_EQ(ask("y.png", buffer), 7);
  // An empty file is enough, as the answer is expected to depend on the file being there and not
  // on its content.
  HANDLE file = CreateFileA(placeholder().c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(file);
  EXPECT_EQ(ask("y.png", buffer), 1);
  EXPECT_EQ(std::string(buffer), placeholder());
  DeleteFileA(placeholder().c_str());
  api().pictures(editor_, 1);
  api().clear();
  EXPECT_EQ(ask("y.png", buffer), 0);
  EXPECT_EQ(trace(), "HtsSetOptions(hwnd, 0, 16384)\n");
}

// The supplied path has 3 + 250 + 4 = 257 characters. The result must be cut to 255 and a
// terminator, which fills bytes 0 to 255. The larger buffer is filled with '#' so that a write to
// byte 256 would show.
TEST_F(PictureTest, ALongPathFromTheParentIsCutToTheControlsBuffer) {
  on_note = [](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    if (message == TWN_GET_PICTURE) {
      std::string path = "c:\\" + std::string(250, 'p') + ".bmp";
      lstrcpyA(reinterpret_cast<char*>(lparam), path.c_str());
      return 1;
    }
    return 0;
  };
  char buffer[300];
  std::memset(buffer, '#', sizeof buffer);
  ask("a.bmp", buffer);
  EXPECT_EQ(std::strlen(buffer), 255u);
  EXPECT_EQ(buffer[256], '#');
}

TEST_F(TraceTest, KeysAndTyping) {
  // Typing in a quoted paragraph posts the default font back.
  api().para(0, 4660);
  api().caret(0, 1);
  SendMessageA(editor_, TERN_KEY_COMMAND, 4, 'a');
  EXPECT_EQ(notes, std::vector<std::string>{"3330 4"});
  api().clear();
  // The font change is posted, so it appears in the trace after the queue has been run. The
  // paragraph change for Enter below is there as soon as SendMessageA returns.
  pump();
  EXPECT_NE(trace().find("TerSetCurrentFont(ctl, 1)"), std::string::npos) << trace();
  // Enter in a paragraph with attributes gives it the default paragraph.
  api().para(16, 0);
  api().clear();
  SendMessageA(editor_, TERN_KEY_COMMAND, 4, 13);
  EXPECT_EQ(trace(), "TerApplyPara(ctl, 1, 0)\nTerRelayout(ctl)\n");
  // Tab at column 2 after "*" makes a bullet.
  lines({"*x"});
  api().caret(0, 2);
  api().clear();
  notes.clear();
  SendMessageA(editor_, TERN_KEY_COMMAND, 1, TER_CMD_TAB);
  // Both characters before the caret, columns 0 to 2, are removed before the bullet is made with
  // 729, the same command that the bullet id 916 sends.
  EXPECT_EQ(trace(), "TerSelect(ctl, 0, 0, 0, 2, 0)\nTerDeleteSelection(ctl, 1)\nTerCommand(ctl, 729)\n");
  EXPECT_EQ(notes, (std::vector<std::string>{"3325 0", "3330 1"}));
  // Escape presses the parent's cancel.
  notes.clear();
  SendMessageA(editor_, TERN_KEY_COMMAND, 4, 27);
  EXPECT_EQ(notes, std::vector<std::string>{"273 2"});
}

// The fixture's editor starts without the toolbar option, and two create messages then ask for
// one. The children are counted by id, 350 for the toolbar and 101 for the control, since
// GetDlgItem would find one match and hide a second.
TEST_F(TraceTest, RepeatedCreateKeepsOneToolbarAndOneControl) {
  SendMessageA(editor_, TWM_CREATE, TWO_TOOLBAR, 0);
  SendMessageA(editor_, TWM_CREATE, TWO_TOOLBAR, 0);
  int toolbars = 0, controls = 0;
  for (HWND c = GetWindow(editor_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    toolbars += GetDlgCtrlID(c) == 350;
    controls += GetDlgCtrlID(c) == 101;
  }
  EXPECT_EQ(toolbars, 1);
  EXPECT_EQ(controls, 1);
}

TEST_F(TraceTest, ReflowGoesThroughTheControlsLineCalls) {
  lines({"> aaa bbb ccc"});
  api().selection("> aaa bbb ccc");
  api().caret(0, 0);
  // The two answers differ so that they can be followed: the font 8 and the paragraph 9 must turn
  // up, in that order, as arguments of TerInsertText.
  api().answer("TerMakePara", 9);
  api().answer("TerMakeFont", 8);
  EXPECT_EQ(api().reformat(editor_), 1);
  std::string t = trace();
  EXPECT_NE(t.find("TerSelect(ctl, 0, 0, 0, 13, 0)\nTerGetSelectionText(ctl, &)\nTerDeleteSelection(ctl, 0)\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("TerMakePara(ctl, -1, 1, 0, 0, 0, 0, 0, 4660, 0, 16, 0, 0, 0, 0)"), std::string::npos) << t;
  // At the editor's wrap column (72) the paragraph is one quoted line.
  EXPECT_NE(t.find("TerInsertText(ctl, \"> aaa bbb ccc\\r\\n\", 8, 9, 0)\n"), std::string::npos) << t;
}

TEST_F(TraceTest, DefaultFontOnTheCaretLineCoversTheWholeLine) {
  const std::string long_line(5000, 'q');
  lines({long_line.c_str()});
  api().caret(0, 1);
  SendMessageA(editor_, TWM_APPLY_DEFAULT_FONT, 0, 0);
  EXPECT_EQ(
      trace(),
      "TerApplyPara(ctl, 1, 0)\nTerClearParaAttribute(ctl, 16, 0)\nTerSelect(ctl, 0, 0, 0, 5000, 0)\n"
      "TerSetFace(ctl, \"Arial\", 0)\nTerSetSize(ctl, 10, 0)\nTerSetColour(ctl, 0, 0)\nTerSetStyle(ctl, 7, 0, 0)\n"
      "TerMakeFont(ctl, -1, 1, \"Arial\", 10, 0, 0, 16777215, 0, 0)\nTerSetCurrentFont(ctl, 1)\n"
      "TerSetInfo(ctl, modified=1)\nTerSetCaret(ctl, 0, 1, 1)\n");
}

TEST_F(TraceTest, RightClicksAndContextMenus) {
  SendMessageA(editor_, TERN_EVENT, 6, MAKELPARAM(30, 40));
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0], "3324 77") << "no link there: the context menu";
  notes.clear();
  api().link("Example", "http://example.com/");
  const char* seen = nullptr;
  on_note = [&](UINT message, WPARAM, LPARAM lparam) -> LRESULT {
    // The lparam points to an array of string pointers, of which the fifth is taken. After the
    // handler returns, the pointer is just compared with null and never read through, so the
    // string need not outlive the call.
    if (message == TWN_LINK_MENU) seen = reinterpret_cast<const char* const*>(lparam)[4];
    return 0;
  };
  SendMessageA(editor_, TERN_EVENT, 6, MAKELPARAM(30, 40));
  EXPECT_EQ(notes, std::vector<std::string>{"3329 77"});
  ASSERT_NE(seen, nullptr);
  notes.clear();
  SendMessageA(editor_, WM_CONTEXTMENU, WPARAM(editor_), 0);
  POINT at{45, 45};
  ClientToScreen(control_, &at);
  EXPECT_EQ(notes, std::vector<std::string>{"3324 77"});
  // Typed punctuation runs the autoreplacement, Shift+Enter the control's 209.
  api().clear();
  SendMessageA(editor_, TERN_EVENT, 12, 0);
  EXPECT_EQ(notes.back(), "3326 0");
}

class ToolbarTraceTest : public TraceTest {
  DWORD options() const override { return TWO_TOOLBAR; }
};

// The style buttons are told the current font's bold, italic and
// underline where their state differs.
std::vector<std::string> checks;
// One variable holds the previous procedure for all three buttons, which works as long as they
// share the same one.
WNDPROC button_proc;
// Records the check messages and passes everything on to the button's own procedure, so the
// buttons keep working while they are watched.
LRESULT CALLBACK watch_button(HWND button, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == BBM_SETCHECK) checks.push_back(std::to_string(GetDlgCtrlID(button)) + " " + std::to_string(wparam));
  return CallWindowProcA(button_proc, button, message, wparam, lparam);
}

// The font is bold and underlined but not italic. Buttons 901 and 903 must therefore be checked,
// while 902 already has the right state and must receive no message.
TEST_F(ToolbarTraceTest, PositionSetsTheStyleButtons) {
  HWND toolbar = GetDlgItem(editor_, 350);
  ASSERT_NE(toolbar, nullptr);
  for (int id : {901, 902, 903}) {
    HWND button = reinterpret_cast<HWND>(SendMessageA(toolbar, NTBM_GETBUTTON, id, 0));
    ASSERT_NE(button, nullptr) << id;
    button_proc =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watch_button)));
  }
  api().font("Arial", 10, TER_STYLE_BOLD | TER_STYLE_UNDERLINE);
  checks.clear();
  SendMessageA(editor_, TERN_POSITION, 0, 0);
  EXPECT_EQ(checks, (std::vector<std::string>{"901 1", "903 1"}));
}

class PlainTraceTest : public TraceTest {
  DWORD options() const override { return TWO_PLAIN; }
};

// Repeats the expected width calculation with the same integer steps, because a different order
// would round differently. With an average character of 6 pixels at 96 dpi, 10 * 6 * 144 / 96 is
// 90 and nine tenths of that is 81, so 72 characters give 5832.
TEST_F(PlainTraceTest, WrapWidthCountsCharactersOfTheDefaultFont) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontA(-MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
                           0, 0, 0, DEFAULT_PITCH, "Arial");
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  // The old font goes back into the device context first, since a font must not be deleted while
  // it is selected.
  SelectObject(dc, old);
  DeleteObject(font);
  const int per_char = (10 * tm.tmAveCharWidth * 144 / GetDeviceCaps(dc, LOGPIXELSX)) * 9 / 10;
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(SendMessageA(editor_, TWM_SET_WRAP_WIDTH, 72, 0), 1);
  EXPECT_EQ(trace(), "TerSetWrapWidth(ctl, " + std::to_string(72 * per_char) + ", 0)\n");
  api().clear();
  // In a plain editor the text width goes straight to the control as 76, without the page geometry
  // and margins used for the default editor.
  EXPECT_EQ(SendMessageA(editor_, TWM_SET_TEXT_WIDTH, 0, 76), 1);
  EXPECT_EQ(trace(), "TerSetTextWidth(ctl, 76, 1)\n");
  api().clear();
  SendMessageA(editor_, TWM_COMMAND, 4, 0);
  EXPECT_EQ(trace(), "TerCommand(ctl, 787)\n") << "plain paste";
}

}  // namespace
