// Clipline32 through the test host, with the remote-access stand-in in
// place of Wine's (loaded by the override rasapi32=n): which connections a
// pass hangs up, the countdown, the options and the registry, the version
// and network-mode refusals. The form's registry key is removed before and
// after every test.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/testing/test_dib.h"
#include "host/form_host.h"
#include "platform/rasapi32/ras_script.h"

namespace {

// Parent of the form's key. The tests delete this whole tree, so nothing below it survives a run.
constexpr char kCompany[] = "Software\\The Ostrel Group";
constexpr char kKey[] = "Software\\The Ostrel Group\\Clipline32";
constexpr DWORD kConnected = 0x2000, kDisconnected = 0x2001;
constexpr LPARAM kLoaded = 1, kReleased = 0;
// Sent as the wparam of WM_FM_EVENT, with kLoaded or kReleased as the lparam.
constexpr WPARAM kNetworkEvent = 29;

// clang-format off
enum : int {
  // Control ids of the form's two dialogs, the same numbers as in clipline32_ids.h: kPrompt and
  // kCounter belong to the countdown, the others to the options.
  kPrompt = 1002, kCounter = 1004, kSpin = 1005, kTimeOut = 1006, kDisable = 1008, kSupport = 1009, kNever = 1010,
  kAtOnce = 1011, kCountdown = 1012, kOnTop = 1014, kState = 1017, kSound = 1019, kHangUp = 1020, kRestore = 3,
};
// clang-format on

std::string text_of(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Stores a terminated REG_SZ, creating the key if needed. An empty subkey means the form's main
// key. FORMINIT reads the settings once, so values meant for a form have to be set before start.
void set_value(const char* subkey, const char* name, const char* text) {
  std::string path = kKey;
  if (*subkey) path += std::string("\\") + subkey;
  HKEY key;
  // A failed assertion here leaves this helper only; the calling test runs on and is marked as
  // failed.
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(strlen(text) + 1));
  RegCloseKey(key);
}

// Like set_value, but with type and byte count as given, so a test can store a string without its
// terminator or a value of another type.
void set_raw(const char* subkey, const char* name, DWORD type, const void* bytes, DWORD size) {
  const std::string path = std::string(kKey) + (*subkey ? std::string("\\") + subkey : "");
  HKEY key;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), size);
  RegCloseKey(key);
}

// Gives nothing for a missing key, a missing value and a type other than REG_SZ alike, so a test
// can tell "not written" from any written text.
std::optional<std::string> value_of(const char* subkey, const char* name) {
  const std::string path = std::string(kKey) + (*subkey ? std::string("\\") + subkey : "");
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char text[64] = {};
  // One byte is held back, so that the zeroed buffer ends the text even if the stored value does
  // not.
  DWORD type = 0, size = sizeof text - 1;
  const LONG result = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS || type != REG_SZ) return std::nullopt;
  return std::string(text);
}

// Opens without creating, as a look that made the key would prove nothing.
bool key_exists(const char* subkey) {
  const std::string path = std::string(kKey) + (*subkey ? std::string("\\") + subkey : "");
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The stand-in's script, from the rasapi32.dll the form loaded.
struct RasScript {
  ras_script_reset_fn reset = nullptr;
  ras_script_add_fn add = nullptr;
  ras_script_fail_enumeration_fn fail_enumeration = nullptr;
  ras_script_hangups_fn hangups_fn = nullptr;
  ras_script_status_calls_fn status_calls = nullptr;

  // Looks for a rasapi32.dll that is already loaded and does not load one, so the form's module
  // must come first. A library without the script's exports, such as the system's own, gives
  // false, and start then stops with its message about the override.
  bool bind() {
    HMODULE module = GetModuleHandleA("rasapi32.dll");
    if (!module) return false;
    reset = reinterpret_cast<ras_script_reset_fn>(GetProcAddress(module, "ras_script_reset"));
    add = reinterpret_cast<ras_script_add_fn>(GetProcAddress(module, "ras_script_add"));
    fail_enumeration =
        reinterpret_cast<ras_script_fail_enumeration_fn>(GetProcAddress(module, "ras_script_fail_enumeration"));
    hangups_fn = reinterpret_cast<ras_script_hangups_fn>(GetProcAddress(module, "ras_script_hangups"));
    status_calls = reinterpret_cast<ras_script_status_calls_fn>(GetProcAddress(module, "ras_script_status_calls"));
    return reset && add && fail_enumeration && hangups_fn && status_calls;
  }
  // Derives the names from the handle: connection(8) is "Entry8" on the "modem" device "COM8".
  void connection(DWORD handle, DWORD state = kConnected) {
    const std::string entry = "Entry" + std::to_string(handle);
    add(handle, entry.c_str(), "modem", ("COM" + std::to_string(handle)).c_str(), state);
  }
  std::vector<DWORD> hangups() const {
    DWORD handles[64] = {};
    const DWORD count = hangups_fn(handles, 64);
    return std::vector<DWORD>(handles, handles + (count < 64 ? count : 64));
  }
};

// What a countdown showed, seen once it runs, and how many ticks it gets
// (posted in place of the one-second timer's).
struct CountdownWatch {
  // Length of the whole count, the last tick included. It should equal the policy's time-out when
  // the count is meant to run out.
  int ticks = 0;
  std::vector<std::wstring> captions;
  std::vector<std::string> prompts, counters, counters_before_last;
  std::vector<LRESULT> default_ids;
  std::vector<int> focus_ids;
  std::vector<bool> topmost;
  HWND dialog = nullptr;
} watch;

// Second look at a countdown, shortly before it ends. It runs from a thread timer inside the
// dialog's own message loop; posted messages are fetched before timer messages, so the ticks
// posted by on_dialog have been counted by then.
void CALLBACK observe(HWND, UINT, UINT_PTR timer, DWORD) {
  // Makes the timer a single shot, as it would otherwise keep firing.
  KillTimer(nullptr, timer);
  // A countdown answered by a button may be gone already; then there is nothing to record.
  if (!IsWindow(watch.dialog)) return;
  watch.counters_before_last.push_back(text_of(GetDlgItem(watch.dialog, kCounter)));
  watch.focus_ids.push_back(GetDlgCtrlID(GetFocus()));
  watch.default_ids.push_back(LOWORD(SendMessageA(watch.dialog, DM_GETDEFID, 0, 0)));
  // The last tick, with the id of the form's own timer. It brings a count of 1 to 0 and ends the
  // dialog with the policy's default.
  PostMessageA(watch.dialog, WM_TIMER, 1, 0);
}

// Called by the test host for a dialog the form opens. It records what a countdown shows at its
// start and feeds it ticks, so no test waits for real seconds.
void on_dialog(HWND dialog) {
  // The counter control tells the two kinds apart: a message box has none and is closed with OK,
  // so that the form's modal call returns.
  if (!GetDlgItem(dialog, kCounter)) {  // a message box
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return;
  }
  wchar_t caption[128] = {};
  GetWindowTextW(dialog, caption, 128);
  watch.captions.push_back(caption);
  watch.prompts.push_back(text_of(GetDlgItem(dialog, kPrompt)));
  watch.counters.push_back(text_of(GetDlgItem(dialog, kCounter)));
  watch.topmost.push_back((GetWindowLongA(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
  watch.dialog = dialog;
  // All ticks but the last, then a look at the dialog still counting, then the last.
  for (int i = 0; i + 1 < watch.ticks; ++i) PostMessageA(dialog, WM_TIMER, 1, 0);
  // With a null window the system picks the timer id, which observe receives and uses to stop it.
  SetTimer(nullptr, 0, 1, observe);
}

// Clears the form's keys and the global watch around each test and offers the steps they share:
// loading the form, sending it network events and working its options. A test sets registry values
// first, calls start, and then plays a load event, new connections and a release event.
class ClipForm : public ::testing::Test {
 protected:
  void SetUp() override {
    RegDeleteTreeA(HKEY_CURRENT_USER, kCompany);
    // The watch is global because the timer callback and on_dialog are plain functions, so an
    // earlier test's records have to be dropped here.
    watch = CountdownWatch{};
  }
  void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kCompany); }

  // Loads the form into a fresh host with the stand-in's script reset.
  void start(FormHost& host, bool open_it = true) {
    ASSERT_TRUE(host.load("clipline32.dll"));
    // Follows the load, which is what brings rasapi32.dll into the process.
    ASSERT_TRUE(ras.bind()) << "rasapi32.dll is not the stand-in: the override rasapi32=n is missing";
    ras.reset();
    host.script.on_dialog = on_dialog;
    // 0x0100 is major version 1, the highest the form accepts.
    ASSERT_EQ(host.init(0x0100, 0, nullptr), 1);
    if (open_it) host.open();
  }
  void event(FormHost& host, LPARAM value) { host.send_form(WM_FM_EVENT, kNetworkEvent, value); }
  HWND item(FormHost& host, int id) { return GetDlgItem(host.form(), id); }
  // The frame is hidden first because the form ignores an activation while its frame is visible.
  void show_options(FormHost& host) {
    ShowWindow(host.frame(), SW_HIDE);
    host.send_form(WM_FM_ACTIVATE);
  }
  void click(FormHost& host, int id) {
    SendMessageA(item(host, id), BM_CLICK, 0, 0);
    host.pump();
  }
  // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE a user's choice would cause is sent
  // by hand. It makes the form take in the controls of the old state and show those of the new
  // one.
  void choose_state(FormHost& host, int state) {
    SendMessageA(item(host, kState), CB_SETCURSEL, state, 0);
    SendMessageA(host.form(), WM_COMMAND, MAKEWPARAM(kState, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(item(host, kState)));
  }

  RasScript ras;
};

TEST_F(ClipForm, StandInAnswersAsTheSystemDoes) {
  FormHost host;
  start(host, false);
  HMODULE module = GetModuleHandleA("rasapi32.dll");
  using Enum = DWORD(WINAPI*)(void*, DWORD*, DWORD*);
  using Status = DWORD(WINAPI*)(HANDLE, void*);
  using HangUp = DWORD(WINAPI*)(HANDLE);
  auto enumerate = reinterpret_cast<Enum>(GetProcAddress(module, "RasEnumConnectionsA"));
  auto status = reinterpret_cast<Status>(GetProcAddress(module, "RasGetConnectStatusA"));
  auto hang_up = reinterpret_cast<HangUp>(GetProcAddress(module, "RasHangUpA"));
  ras.connection(7);
  ras.connection(8);
  // Room for two records of 412 bytes: two 4-byte fields and texts of 257, 17 and 129 bytes make
  // 411, rounded up to a multiple of four.
  std::vector<unsigned char> buffer(2 * 412);
  DWORD size = 412, count = 0;
  *reinterpret_cast<DWORD*>(buffer.data()) = 411;
  // The unrounded size of 411 in the first field is refused as an invalid size.
  EXPECT_EQ(enumerate(buffer.data(), &size, &count), 632u);
  *reinterpret_cast<DWORD*>(buffer.data()) = 412;
  // Room for one record with two connections present: the call fails with "buffer too small" and
  // puts the needed 2 * 412 = 824 into size. The form's enumeration grows its buffer by this
  // answer.
  EXPECT_EQ(enumerate(buffer.data(), &size, &count), 603u);
  EXPECT_EQ(size, 824u);
  EXPECT_EQ(*reinterpret_cast<DWORD*>(buffer.data() + 4), 0u);  // nothing filled
  // size now holds 824 from the failed call, so the same buffer is enough.
  EXPECT_EQ(enumerate(buffer.data(), &size, &count), 0u);
  EXPECT_EQ(count, 2u);
  // Fields of the second record: the handle at 4, the entry name at 8, the device type at 8 + 257
  // = 265 and the device name at 265 + 17 = 282.
  EXPECT_EQ(*reinterpret_cast<DWORD*>(buffer.data() + 412 + 4), 8u);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + 412 + 8), "Entry8");
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + 412 + 265), "modem");
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer.data() + 412 + 282), "COM8");

  unsigned char record[288] = {};
  *reinterpret_cast<DWORD*>(record) = 288;
  // A larger status record of 288 bytes is refused; the 160 bytes set next are accepted.
  EXPECT_EQ(status(reinterpret_cast<HANDLE>(7), record), 632u);
  *reinterpret_cast<DWORD*>(record) = 160;
  EXPECT_EQ(status(reinterpret_cast<HANDLE>(7), record), 0u);
  EXPECT_EQ(*reinterpret_cast<DWORD*>(record + 4), kConnected);
  EXPECT_EQ(hang_up(reinterpret_cast<HANDLE>(7)), 0u);
  // The connection is gone after the first call, so the second finds no such handle and leaves no
  // further entry in the list of hang-ups.
  EXPECT_EQ(hang_up(reinterpret_cast<HANDLE>(7)), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(ras.hangups(), std::vector<DWORD>{7});
}

// One pass each: what exists at 29/1, what comes after, the policy, what is
// hung up and how many countdowns ran. The test host's main window is
// hidden, so the form sees the host in the background.
TEST_F(ClipForm, PassTable) {
  // An empty background list leaves the default policy, a countdown of 10 that ends in a hang-up.
  // A null disable writes no value, and loaded_event false leaves out the snapshot.
  struct Case {
    const char* what;
    std::vector<DWORD> before, after;
    std::vector<std::pair<const char*, const char*>> background;  // registry values of the state
    const char* disable;
    bool loaded_event;
    int ticks;  // 0: the countdown is answered "hang up"
    std::vector<DWORD> hung;
    size_t countdowns;
  };
  // clang-format off
  const Case cases[] = {
      {"a connection of before is never offered", {1}, {2}, {}, nullptr, true, 0, {2}, 1},
      {"at once", {1}, {2, 3}, {{"TimeOut", "0"}}, nullptr, true, 0, {2, 3}, 0},
      {"countdown left to its default, hang up", {}, {4}, {{"TimeOut", "5"}}, nullptr, true, 5, {4}, 1},
      {"countdown left to its default, stay", {}, {4}, {{"TimeOut", "5"}, {"HangUp", "0"}}, nullptr, true, 5, {}, 1},
      {"never", {}, {4}, {{"TimeOut", "-1"}}, nullptr, true, 0, {}, 0},
      {"any negative time-out is never", {}, {4}, {{"TimeOut", "-7"}}, nullptr, true, 0, {}, 0},
      {"disabled", {}, {4}, {{"TimeOut", "0"}}, "1", true, 0, {}, 0},
      {"no snapshot: the form was opened with the stack loaded", {1}, {2}, {{"TimeOut", "0"}}, nullptr, false, 0, {}, 0},
      {"ten new, eight examined", {}, {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {{"TimeOut", "0"}}, nullptr, true, 0,
       {11, 12, 13, 14, 15, 16, 17, 18}, 0},
      {"ten of before, one new", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {21}, {{"TimeOut", "0"}}, nullptr, true, 0, {21}, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from an empty registry, or the values of the row before would still count.
    RegDeleteTreeA(HKEY_CURRENT_USER, kCompany);
    // Only the background policy is set, the one in force for a hidden main window.
    for (const auto& [name, text] : c.background) set_value("Background", name, text);
    if (c.disable) set_value("", "Disable", c.disable);
    watch = CountdownWatch{};
    watch.ticks = c.ticks;
    FormHost host;
    start(host);
    // Added before the load event, so they enter the snapshot; those of c.after come later and
    // count as new.
    for (DWORD handle : c.before) ras.connection(handle);
    if (c.loaded_event) event(host, kLoaded);
    for (DWORD handle : c.after) ras.connection(handle);
    // IDOK has the id of the countdown's hang-up button. Rows that never show a countdown are not
    // affected by it.
    if (c.ticks == 0) host.script.dialog_button = IDOK;
    event(host, kReleased);
    EXPECT_EQ(ras.hangups(), c.hung);
    EXPECT_EQ(watch.prompts.size(), c.countdowns);
    // The form asks the status once per connection it examines and examines at most eight in a
    // pass.
    EXPECT_LE(ras.status_calls(), 8u);
  }
}

// Both connections are new and the status of both is asked, yet the disconnected one is passed
// over without a hang-up.
TEST_F(ClipForm, OnlyConnectedConnectionsAreOffered) {
  set_value("Background", "TimeOut", "0");
  FormHost host;
  start(host);
  event(host, kLoaded);
  ras.connection(5, kDisconnected);
  ras.connection(6);
  event(host, kReleased);
  EXPECT_EQ(ras.status_calls(), 2u);
  EXPECT_EQ(ras.hangups(), std::vector<DWORD>{6});
}

// A snapshot that could not be taken must not count as an empty one, or the next release would
// hang up connections that were there before.
TEST_F(ClipForm, FailedSnapshotOffersNothing) {
  set_value("Background", "TimeOut", "0");
  FormHost host;
  start(host);
  ras.connection(1);
  // An error other than "buffer too small" ends the enumeration without another attempt.
  ras.fail_enumeration(ERROR_NOT_ENOUGH_MEMORY);
  event(host, kLoaded);
  ras.fail_enumeration(0);
  ras.connection(2);
  event(host, kReleased);
  EXPECT_TRUE(ras.hangups().empty());
  // No status was asked either: the pass ended before looking at a connection.
  EXPECT_EQ(ras.status_calls(), 0u);
  // This snapshot holds 1 and 2, which leaves 3 as the one new connection.
  event(host, kLoaded);  // a good snapshot later serves again
  ras.connection(3);
  event(host, kReleased);
  EXPECT_EQ(ras.hangups(), std::vector<DWORD>{3});
}

// Runs the count out under two opposite policies and checks what the dialog showed as well as what
// came of it.
TEST_F(ClipForm, CountdownShowsThePolicy) {
  struct Case {
    const char* hang_up;
    const char* sound;
    const char* on_top;
    int default_id;
    int beeps;
    bool topmost;
  };
  // Default id 1 is the button that hangs up, 2 the one that stays connected. The first row has
  // all switches on, the second all off.
  const Case cases[] = {{"1", "1", "1", 1, 1, true}, {"0", "0", "0", 2, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hang_up);
    RegDeleteTreeA(HKEY_CURRENT_USER, kCompany);
    set_value("Background", "TimeOut", "5");
    set_value("Background", "HangUp", c.hang_up);
    set_value("Background", "Sound", c.sound);
    set_value("Background", "OnTop", c.on_top);
    watch = CountdownWatch{};
    // As many ticks as the time-out of 5, so the count ends by itself.
    watch.ticks = 5;
    FormHost host;
    start(host);
    event(host, kLoaded);
    // Added with names of its own, since the next check compares the full prompt.
    ras.add(9, "Office", "modem", "COM1", kConnected);
    event(host, kReleased);
    ASSERT_EQ(watch.prompts.size(), 1u);
    EXPECT_EQ(watch.prompts[0], "Terminate Office (modem connection on COM1)?");
    EXPECT_EQ(watch.counters[0], "5");
    ASSERT_EQ(watch.counters_before_last.size(), 1u);
    EXPECT_EQ(watch.counters_before_last[0], "1");  // four ticks counted, the fifth ends it
    EXPECT_EQ(watch.default_ids[0], c.default_id);
    // Checked for this case alone, because the dialog sets the focus itself only when staying is
    // the default.
    if (c.default_id == 2) {
      EXPECT_EQ(watch.focus_ids[0], 2);
    }
    EXPECT_EQ(watch.topmost[0], c.topmost);
    // The one possible source here is the countdown's sound, as the network check passes without a
    // beep.
    EXPECT_EQ(host.beeps, c.beeps);
    EXPECT_NE(watch.captions[0].find(L'\x0151'), std::wstring::npos);  // "ő", kept in UTF-16
    EXPECT_EQ(ras.hangups().size(), c.default_id == 1 ? 1u : 0u);
  }
}

// A button ends the countdown whatever the policy's default is: IDOK shares its number with the
// hang-up button, IDCANCEL with the one that stays.
TEST_F(ClipForm, AnsweredCountdownDecides) {
  set_value("Background", "TimeOut", "30");
  for (int answer : {IDOK, IDCANCEL}) {
    FormHost host;
    start(host);
    // Leaves the answer to dialog_button, with no ticks posted; a count of 30 does not run out
    // before that.
    host.script.on_dialog = nullptr;
    host.script.dialog_button = answer;
    event(host, kLoaded);
    ras.connection(3);
    event(host, kReleased);
    EXPECT_EQ(ras.hangups().size(), answer == IDOK ? 1u : 0u) << answer;
  }
}

// The state comes from the host's real main window: in the foreground it
// keeps the connection here, minimised it hangs up at once.
TEST_F(ClipForm, RealMainWindowStates) {
  // "Never" in both other states, so a hang-up can come only from the minimised state.
  set_value("Foreground", "TimeOut", "-1");
  set_value("Background", "TimeOut", "-1");
  FormHost host;
  start(host);
  HWND main = host.main_window();
  ShowWindow(main, SW_SHOW);
  SetForegroundWindow(main);
  host.pump();
  // The system may refuse to bring a window to the foreground, so this part is checked only when
  // it did.
  if (GetForegroundWindow() == main) {
    event(host, kLoaded);
    ras.connection(1);
    event(host, kReleased);
    EXPECT_TRUE(ras.hangups().empty());
  }
  ShowWindow(main, SW_MINIMIZE);
  host.pump();
  ASSERT_TRUE(IsIconic(main));
  // The new snapshot takes in connection 1 if it was added above, so 2 is the only new one in
  // either case.
  event(host, kLoaded);
  ras.connection(2);
  event(host, kReleased);
  EXPECT_EQ(ras.hangups(), std::vector<DWORD>{2});  // the default for a minimised host: at once
  EXPECT_TRUE(watch.prompts.empty());
}

// Covers what FORMINIT leaves behind: a hidden child that fills the frame, a frame without its
// boxes, the subkeys created by reading, and no box shown to the user.
TEST_F(ClipForm, FormInitSetsUpTheHiddenOptions) {
  // A value directly under the main key, which reading the settings removes.
  set_value("", "TimeOut", "5");
  FormHost host;
  // Fills the buffer beforehand, so that an empty name afterwards shows that the form cleared it.
  host.script.name_buffer_fill = "untouched";
  start(host, false);
  EXPECT_EQ(host.proc_name(), "");
  HWND options = host.form();
  EXPECT_EQ(GetParent(options), host.frame());
  EXPECT_FALSE(IsWindowVisible(options));
  RECT client, own;
  GetClientRect(host.frame(), &client);
  GetClientRect(options, &own);
  EXPECT_EQ(own.right, client.right);
  EXPECT_EQ(own.bottom, client.bottom);
  const LONG style = GetWindowLongA(host.frame(), GWL_STYLE);
  EXPECT_EQ(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0);
  EXPECT_TRUE(host.requests_of(WM_F_PREPAREDIALOG).empty());
  EXPECT_FALSE(value_of("", "TimeOut"));  // deleted
  // Present although nothing was saved: reading opens the subkeys with a call that creates them.
  for (const char* state : {"Foreground", "Background", "Minimized"}) EXPECT_TRUE(key_exists(state)) << state;
  EXPECT_FALSE(value_of("", "Disable"));  // created, not written
  host.open();
  EXPECT_FALSE(IsWindowVisible(options));  // activated while the frame shows: nothing
  EXPECT_TRUE(host.message_boxes.empty());
}

// Each row gives the version passed to FORMINIT, the host's own version, the expected return value
// and the box, if one is expected. A minor version of any size passes, as 0x01FF shows.
TEST_F(ClipForm, VersionTable) {
  struct Case {
    DWORD version;
    unsigned host_version;
    WORD created;
    const char* box;
  };
  const Case cases[] = {
      {0x0200, 0x250, 0,
       "Hangup Connection|You need an updated version of the CLIPLINE32 to work with this version "
       "of WinKorvo!"},
      {0x0100, 0x24F, 0,
       "Hangup Connection|Version 2.4f of WinKorvo detected. You need at least version 2.50 of "
       "WinKorvo to be able to use CLIPLINE32!"},
      {0x0100, 0x250, 1, nullptr},
      {0x01FF, 0x10250, 1, nullptr},  // the low word counts
  };
  for (const Case& c : cases) {
    FormHost host;
    // Works without start, which insists on a successful FORMINIT.
    ASSERT_TRUE(host.load("clipline32.dll"));
    host.script.host_version = c.host_version;
    host.script.name_buffer_fill = "untouched";
    EXPECT_EQ(host.init(c.version, 1, nullptr), c.created) << std::hex << c.version << " " << c.host_version;
    EXPECT_EQ(host.proc_name(), "");
    // A refusal comes before the options window is created, so the frame stays without a child.
    EXPECT_EQ(host.frame_children(), c.created ? 1u : 0u);
    if (c.box) {
      ASSERT_EQ(host.message_boxes.size(), 1u);
      EXPECT_EQ(host.message_boxes[0], c.box);
    } else {
      EXPECT_TRUE(host.message_boxes.empty());
    }
  }
}

TEST_F(ClipForm, NetworkModeNotOnDemandDisablesUntilReopened) {
  // The two ways to fail: setting 61 lacks the 0x40 bit, or it has the bit while setting 62 says
  // the network is already loaded.
  const std::vector<std::pair<unsigned, int>> settings[] = {{{61, 0}, {62, 0}}, {{61, 0x40}, {62, 1}}};
  for (const auto& table : settings) {
    FormHost host;
    for (const auto& [number, value] : table) host.script.settings[number] = value;
    start(host);
    ASSERT_EQ(host.message_boxes.size(), 1u);
    EXPECT_EQ(host.message_boxes[0],
              "Hangup Connection|Extennsion disabled because Velmora Mail is not set to load WINSOCK 'On demand "
              "only' in Advanced settings!");
    EXPECT_EQ(host.beeps, 1);
    event(host, kLoaded);
    ras.connection(4);
    event(host, kReleased);
    EXPECT_TRUE(ras.hangups().empty());
    // The verdict stays in memory, so the next form, under a host with the right mode, starts
    // enabled.
    EXPECT_FALSE(value_of("", "Disable"));  // not saved
  }
  FormHost again;  // the host now loads on demand: the form works
  start(again);
  EXPECT_TRUE(again.message_boxes.empty());
  set_value("Minimized", "TimeOut", "0");
  event(again, kLoaded);
  ras.connection(5);
  // Minimises without activating, which puts the policy for the minimised state in force.
  ShowWindow(again.main_window(), SW_SHOWMINNOACTIVE);
  event(again, kReleased);
  EXPECT_EQ(ras.hangups(), std::vector<DWORD>{5});
}

// Looks at the values through the options: each state is selected in turn and its controls show
// what the form made of the registry.
TEST_F(ClipForm, RegistryReadsSafely) {
  set_raw("Background", "TimeOut", REG_SZ, "0000000000000003", 16);  // sixteen bytes, no terminator
  const DWORD zero = 0;
  set_raw("Foreground", "TimeOut", REG_DWORD, &zero, sizeof zero);  // another type: the default stays
  set_value("Foreground", "Sound", "7");                            // any non-zero number is on
  set_value("Minimized", "TimeOut", "12345678901234567");           // longer than 16 bytes: the default stays
  FormHost host;
  start(host);
  show_options(host);
  choose_state(host, 0);
  // Had the zero of the wrong type been read, "at once" would be checked here.
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kCountdown), 1u);
  EXPECT_EQ(text_of(item(host, kTimeOut)), "10");
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kSound), 1u);
  choose_state(host, 1);
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kCountdown), 1u);
  // All sixteen digits were read and the missing terminator did no harm: the number is 3.
  EXPECT_EQ(text_of(item(host, kTimeOut)), "3");
  choose_state(host, 2);
  // The 17 digits were refused, so the minimised state keeps its default time-out of 0.
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kAtOnce), 1u);
}

// Follows the options through a whole use: defaults on the first showing, edits in two states, OK,
// the values in the registry, and a second form that reads them.
TEST_F(ClipForm, OptionsShowDefaultsAndWriteAllThreePolicies) {
  FormHost host;
  start(host);
  show_options(host);
  EXPECT_TRUE(IsWindowVisible(host.frame()));
  EXPECT_TRUE(IsWindowVisible(host.form()));
  HWND states = item(host, kState);
  EXPECT_EQ(GetFocus(), states);
  std::vector<std::string> labels;
  for (int i = 0; i < SendMessageA(states, CB_GETCOUNT, 0, 0); ++i) {
    char label[32] = {};
    SendMessageA(states, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(label));
    labels.push_back(label);
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"FOREGROUND", "BACKGROUND", "MINIMIZED"}));
  EXPECT_EQ(SendMessageA(states, CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kCountdown), 1u);
  EXPECT_EQ(text_of(item(host, kTimeOut)), "10");
  for (int id : {kSound, kHangUp, kOnTop}) EXPECT_EQ(IsDlgButtonChecked(host.form(), id), 1u) << id;
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kDisable), 0u);
  // The low word holds the upper bound, the high word the lower one.
  EXPECT_EQ(SendMessageA(item(host, kSpin), UDM_GETRANGE, 0, 0), MAKELONG(600, 1));
  TestDib shot(400, 300);
  shot.grab(host.form());
  shot.save_for_review("clipline-options");
  choose_state(host, 2);
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kAtOnce), 1u);
  EXPECT_EQ(text_of(item(host, kTimeOut)), "10");  // shown when not counting

  // Foreground: never; Background: 45 s, quiet, stay; Minimized: as it was.
  choose_state(host, 0);
  // Changes the button without telling the form, which learns of it when choose_state makes it
  // take in the controls.
  CheckRadioButton(host.form(), kNever, kCountdown, kNever);
  // Stores "never" for Foreground before it shows Background.
  choose_state(host, 1);
  SetFocus(item(host, kTimeOut));  // focusing the count selects "Hang up in"
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kCountdown), 1u);
  SetWindowTextA(item(host, kTimeOut), "45");
  CheckDlgButton(host.form(), kSound, BST_UNCHECKED);
  CheckDlgButton(host.form(), kHangUp, BST_UNCHECKED);
  // Takes in Background, the state on screen, and writes all three.
  click(host, IDOK);
  EXPECT_FALSE(IsWindowVisible(host.form()));
  EXPECT_FALSE(IsWindowVisible(host.frame()));
  // Values in the order time-out, sound, hang-up, on top. Minimized keeps its 0 although the count
  // field showed 10, because the "at once" button decides.
  const std::vector<std::pair<std::string, std::vector<const char*>>> written = {{"Foreground", {"-1", "1", "1", "1"}},
                                                                                 {"Background", {"45", "0", "0", "1"}},
                                                                                 {"Minimized", {"0", "1", "1", "1"}}};
  for (const auto& [state, values] : written) {
    const char* names[] = {"TimeOut", "Sound", "HangUp", "OnTop"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(value_of(state.c_str(), names[i]), values[i]) << state << " " << names[i];
  }
  EXPECT_EQ(value_of("", "Disable"), "0");

  // Read back by the next form: the options show what was written.
  FormHost next;
  start(next);
  show_options(next);
  EXPECT_EQ(SendMessageA(item(next, kState), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(IsDlgButtonChecked(next.form(), kNever), 1u);
  choose_state(next, 1);
  EXPECT_EQ(text_of(item(next, kTimeOut)), "45");
  EXPECT_EQ(IsDlgButtonChecked(next.form(), kSound), 0u);
  EXPECT_EQ(IsDlgButtonChecked(next.form(), kOnTop), 1u);
}

// Cancel has to undo edits of a state no longer on screen, and restoring defaults has to refresh
// the controls at once without closing the options.
TEST_F(ClipForm, CancelForgetsAndRestoreDefaultsRefreshes) {
  FormHost host;
  start(host);
  show_options(host);
  CheckRadioButton(host.form(), kNever, kCountdown, kNever);
  choose_state(host, 1);  // the change to Foreground is taken in...
  click(host, IDCANCEL);  // ...and forgotten
  EXPECT_FALSE(IsWindowVisible(host.frame()));
  // Cancel writes nothing, so the value does not exist.
  EXPECT_FALSE(value_of("Foreground", "TimeOut"));
  show_options(host);
  EXPECT_EQ(SendMessageA(item(host, kState), CB_GETCOUNT, 0, 0), 3);  // filled once
  // The options reopen on Background, the state chosen before Cancel, so Foreground is selected
  // again to see its policy.
  choose_state(host, 0);
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kCountdown), 1u);

  CheckRadioButton(host.form(), kNever, kCountdown, kNever);
  CheckDlgButton(host.form(), kSound, BST_UNCHECKED);
  click(host, kRestore);
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kCountdown), 1u);
  EXPECT_EQ(IsDlgButtonChecked(host.form(), kSound), 1u);
  // Checked after the restore; OK reads the box and saves it together with the restored policies.
  CheckDlgButton(host.form(), kDisable, BST_CHECKED);
  click(host, IDOK);
  EXPECT_EQ(value_of("", "Disable"), "1");
  EXPECT_EQ(value_of("Foreground", "TimeOut"), "10");
  set_value("Background", "TimeOut", "0");  // disabled: even "at once" does nothing
  event(host, kLoaded);
  ras.connection(8);
  event(host, kReleased);
  EXPECT_TRUE(ras.hangups().empty());
}

// First the good case, with both fields filled and the editor shown, then a host that cannot
// create the message.
TEST_F(ClipForm, SupportMessage) {
  FormHost host;
  start(host);
  show_options(host);
  click(host, kSupport);
  auto creates = host.requests_of(WM_F_CREATEMESSAGE);
  ASSERT_EQ(creates.size(), 1u);
  EXPECT_EQ(creates[0]->wparam, 255u);
  const std::vector<std::pair<unsigned, std::string>> fields = {{EDF_TO, "clipline32-support@ostrel.example"},
                                                                {EDF_SUBJECT, "CLIPLINE32"}};
  EXPECT_EQ(host.editor_fields, fields);
  EXPECT_EQ(host.editor_shows, std::vector<int>{SW_SHOW});

  host.script.create_message_fails = true;
  click(host, kSupport);
  EXPECT_EQ(host.beeps, 1);
  ASSERT_EQ(host.message_boxes.size(), 1u);
  EXPECT_EQ(host.message_boxes[0], "Hangup Connection|Attempt to create new message failed!");
  // Still the two fields of the first message: after the failure the form sends nothing to an
  // editor.
  EXPECT_EQ(host.editor_fields.size(), 2u);
}

// Three cases: a visible frame within the limits is pinned, one outside them is not, and a hidden
// frame is left alone.
TEST_F(ClipForm, SizeIsPinnedWhileTheFrameShows) {
  FormHost host;
  start(host);
  RECT frame;
  GetWindowRect(host.frame(), &frame);
  MINMAXINFO limits{};
  // The minimum stays 0 by 0, so the frame's present size lies between the two limits.
  limits.ptMaxTrackSize = {4000, 4000};
  host.send_form(WM_FM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  // Minimum and maximum both become the present size, which leaves the user nothing to drag.
  EXPECT_EQ(limits.ptMinTrackSize.x, frame.right - frame.left);
  EXPECT_EQ(limits.ptMinTrackSize.y, frame.bottom - frame.top);
  EXPECT_EQ(limits.ptMaxTrackSize.x, frame.right - frame.left);
  EXPECT_EQ(limits.ptMaxTrackSize.y, frame.bottom - frame.top);

  MINMAXINFO outside{};
  outside.ptMaxTrackSize = {100, 100};  // the frame is larger: left alone
  host.send_form(WM_FM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&outside));
  EXPECT_EQ(outside.ptMaxTrackSize.x, 100);
  ShowWindow(host.frame(), SW_HIDE);
  MINMAXINFO hidden{};
  hidden.ptMaxTrackSize = {4000, 4000};
  host.send_form(WM_FM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&hidden));
  EXPECT_EQ(hidden.ptMaxTrackSize.x, 4000);
  EXPECT_EQ(hidden.ptMinTrackSize.x, 0);
}

}  // namespace
