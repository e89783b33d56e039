// Ombrel.dll as the mail client has it: a form extension first (FORMINIT
// and the form messages, answered by the test host's form side), then the
// renderer of the messages in the reader windows of the client's MDI
// frame, its callbacks answered and recorded here as the client's. Ombrel
// runs from a folder of its own with its interface texts beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/form_host.h"
#include "host/testing/script_server.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"
#include "host/testing/test_process.h"
#include "interfaces/form_api.h"
#include "interfaces/renderer_api.h"

namespace {

uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

// The client's side of the viewers' callbacks.
struct Call {
  void* ref;
  uint32_t code, wparam;
  std::string text;
};
std::vector<Call> calls;
// CB_REQUEST_URL: the address asked and the buffer to write a file name into.
std::function<int32_t(const std::string& url, char* buffer)> answer_request;

int32_t WINAPI ClientCallback(void* ref, uint32_t code, uint32_t wparam, uint32_t lparam) {
  auto* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lparam));
  std::string text;
  if (buffer && code == CB_REQUEST_URL) text.assign(buffer, strnlen(buffer, 2084));
  if (buffer && (code == CB_STATUS_TEXT || code == CB_LINK_CLICK)) text = buffer;
  calls.push_back({ref, code, wparam, text});
  if (code == CB_REQUEST_URL) return answer_request && buffer ? answer_request(text, buffer) : 2;
  return 0;
}

std::vector<Call> RequestsOf(void* ref) {
  std::vector<Call> found;
  for (const Call& call : calls)
    if (call.code == CB_REQUEST_URL && call.ref == ref) found.push_back(call);
  return found;
}

// How many pixels of the window, as the screen shows it, have the colour.
int PixelsOf(HWND window, COLORREF colour, const char* review_name) {
  RECT r;
  GetClientRect(window, &r);
  TestDib dib(r.right, r.bottom);
  dib.grab(window);
  dib.save_for_review(review_name);
  int n = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right; ++x) n += dib.at(x, y) == colour;
  return n;
}

// The names in folder (with its backslash) that match the pattern.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((folder + pattern).c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  while (FindNextFileA(find, &found));
  FindClose(find);
  return names;
}

void Pump(DWORD max_ms = 3000) { pump_until_idle(max_ms, 50); }

BOOL CALLBACK ListWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::set<HWND>*>(list)->insert(window);
  EnumChildWindows(window, ListWindow, list);
  return TRUE;
}
std::set<HWND> ThreadWindows() {
  std::set<HWND> windows;
  EnumThreadWindows(GetCurrentThreadId(), ListWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}
// The classes of the windows in after that were not in before.
std::string NewWindows(const std::set<HWND>& before, const std::set<HWND>& after) {
  std::string classes;
  for (HWND window : after) {
    if (before.count(window)) continue;
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    classes += std::string(classes.empty() ? "" : " ") + name;
  }
  return classes;
}

bool IsSlot(uint32_t viewer) { return viewer >= 1 && viewer <= 32; }

// A key as the user presses it: the modifiers in the keyboard state (a
// posted key leaves it alone), the key-down posted to window.
void PressKey(HWND window, WPARAM key, bool shift, bool ctrl) {
  BYTE keys[256] = {};
  if (shift) keys[VK_SHIFT] = 0x80;
  if (ctrl) keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  PostMessageA(window, WM_KEYDOWN, key, 1);
  pump_until_idle(500, 50);
  const BYTE none[256] = {};
  SetKeyboardState(const_cast<BYTE*>(none));
}

std::vector<std::string> StatusTexts() {
  std::vector<std::string> texts;
  for (const Call& call : calls)
    if (call.code == CB_STATUS_TEXT) texts.push_back(call.text);
  return texts;
}

// What the opening showed, step by step.
struct Opening {
  WORD forminit = 0;
  std::string proc_name;
  std::string windows_made_by_init;
  uint32_t viewer_before_show = 0, viewer_after_first_show = 0, viewer_after_second_show = 0;
  size_t buttons_after_first_show = 0, buttons_after_second_show = 0, buttons_after_third_show = 0;
  size_t form_children_before_init_message = 0, form_children_after = 0;
};

class Session {
 public:
  Session() {
    // Ombrel from a folder of its own, its interface texts beside it.
    const std::string own = folder.folder("module");
    CopyFileA(bin_path("Ombrel.dll").c_str(), (own + "\\Ombrel.dll").c_str(), FALSE);
    CopyFileA((std::string(SUITE_TEST_DATA) + "\\session\\VarnHlpIE-en.htm").c_str(),
              (own + "\\VarnHlpIE-en.htm").c_str(), FALSE);
    host.script.base_dir = folder.folder("base");
    host.script.newmail_dir = host.script.mailbox_dir = folder.folder("mail");
    host.script.temp_dir = folder.folder("temp");
    host.mdi();
    if (!host.load((own + "\\Ombrel.dll").c_str())) return;
    create = reinterpret_cast<TCreateViewer>(reinterpret_cast<void*>(GetProcAddress(host.module(), "CreateViewer")));
    command = reinterpret_cast<TViewerCommand>(reinterpret_cast<void*>(GetProcAddress(host.module(), "ViewerCommand")));
    if (!create || !command) return;
    Open();
  }

  uint32_t Create(HWND pane, void* ref) {
    RECT client;
    GetClientRect(pane, &client);
    const RECT bounds{0, 0, client.right - 1, client.bottom - 1};
    const uint32_t viewer = create(&bounds, pane, 0, 0, ClientCallback, 0, ref);
    // The client's setting for pictures; it answers each request itself.
    if (viewer) command(viewer, VC_SHOW_IMAGES, 1, 0);
    return viewer;
  }
  // A new reader window at a place of the MDI client; the pane in it that
  // holds the viewer.
  HWND Reader(const char* title, int x, int width = 320, int height = 300) {
    HWND child = host.add_mdi_child("READER", title);
    MoveWindow(child, x, 0, width, height, TRUE);
    RECT client;
    GetClientRect(child, &client);
    HWND pane = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                                client.bottom, child, nullptr, nullptr, nullptr);
    Pump(200);
    return pane;
  }
  size_t Buttons() const { return host.requests_of(WM_F_ADDTOOLBARBUTTON).size(); }
  // The module's cache folder, with its backslash: where the toolbar's bitmap lies.
  std::string Cache() const {
    if (host.toolbar_records.empty()) return {};
    const std::string bitmap = reinterpret_cast<const toolbar_button*>(host.toolbar_records[0].data())->bitmap_file;
    return bitmap.substr(0, bitmap.find_last_of('\\') + 1);
  }
  bool ready() const { return create && command && opening.forminit; }

  TempFolder folder{"ombrel_session"};
  FormHost host;
  TCreateViewer create = nullptr;
  TViewerCommand command = nullptr;
  Opening opening;

 private:
  // The client's order: FORMINIT; WM_FM_INIT, WM_FM_SIZE, ..., WM_FM_SHOW
  // when the form opens; WM_FM_SHOW again each time it is shown. A viewer
  // asked for between the steps tells which renderer the route picks.
  void Open() {
    Opening& o = opening;
    const std::set<HWND> before = ThreadWindows();
    o.forminit = host.init(0x250, 0, "");
    o.proc_name = host.proc_name();
    o.windows_made_by_init = NewWindows(before, ThreadWindows());
    HWND pane = Reader("opening", 0);
    auto probe = [&] {
      const uint32_t viewer = Create(pane, nullptr);
      if (viewer) command(viewer, VC_DESTROY, 0, 0);
      return viewer;
    };
    o.viewer_before_show = probe();
    o.form_children_before_init_message = host.frame_children();
    host.open();
    o.form_children_after = host.frame_children();
    o.buttons_after_first_show = Buttons();
    o.viewer_after_first_show = probe();
    host.send_form(WM_FM_SHOW);
    o.buttons_after_second_show = Buttons();
    o.viewer_after_second_show = probe();
    host.send_form(WM_FM_SHOW);
    o.buttons_after_third_show = Buttons();
    DestroyWindow(GetParent(pane));
    Pump(200);
  }
};

Session& TheSession() {
  // Made once, for the program's life: the module's opening happens once.
  static Session* session = new Session();
  return *session;
}

class OmbrelSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s.ready()) << "Ombrel.dll did not load or open";
    calls.clear();
    answer_request = nullptr;
  }
  void TearDown() override { answer_request = nullptr; }
  Session& s = TheSession();
};

TEST_F(OmbrelSession, OpeningMarksFirstThenInitialisesOnceAndRendersItselfOnlyAfterThat) {
  const Opening& o = s.opening;
  EXPECT_EQ(o.forminit, 1);
  EXPECT_EQ(o.proc_name, "FORMPROC");
  EXPECT_EQ(o.windows_made_by_init, "") << "FORMINIT made windows";
  // VarnHtml lies beside the program: until the options are read every
  // viewer is one of its slots.
  EXPECT_TRUE(IsSlot(o.viewer_before_show)) << o.viewer_before_show;
  EXPECT_TRUE(IsSlot(o.viewer_after_first_show)) << o.viewer_after_first_show;
  EXPECT_NE(o.viewer_after_second_show, 0u);
  EXPECT_FALSE(IsSlot(o.viewer_after_second_show)) << "the options say Ombrel renders";
  // The form window's browser host came with WM_FM_INIT.
  EXPECT_EQ(o.form_children_after, o.form_children_before_init_message + 1);
  EXPECT_EQ(o.buttons_after_first_show, 0u);
  EXPECT_EQ(o.buttons_after_second_show, 1u);
  EXPECT_EQ(o.buttons_after_third_show, 1u);
  // The button: the module's bitmap in its cache folder, its name and
  // version, and the toolbar menu's command.
  ASSERT_FALSE(s.host.toolbar_records.empty());
  toolbar_button button;
  std::memcpy(&button, s.host.toolbar_records[0].data(), sizeof button);
  const std::string bitmap = button.bitmap_file;
  char long_form[MAX_PATH] = {};
  GetLongPathNameA(bitmap.c_str(), long_form, MAX_PATH);
  EXPECT_NE(std::string(long_form).find("\\Velmora Mail\\ImageCache\\Test User\\Ombrel.bmp"), std::string::npos)
      << bitmap;
  EXPECT_EQ(read_whole_file(bitmap).substr(0, 2), "BM");
  EXPECT_EQ(std::string(button.title), "Ombrel 1.0.0.0");
  EXPECT_EQ(button.form_window, Word(s.host.frame()));
  EXPECT_EQ(button.message, static_cast<uint32_t>(WM_COMMAND));
  EXPECT_EQ(button.wparam, 1024u);
  EXPECT_EQ(button.lparam, 1024u);
}

// A received message whose pictures come from the client (a cid: part),
// from the web (the client answers "none", Ombrel fetches it from a
// loopback server) and, when it is shown again, from the cache.
TEST_F(OmbrelSession, ReceivedMessageWithPicturesFromTheClientTheWebAndTheCache) {
  ScriptServer server(MESSAGE_SERVER_SCRIPT, SESSION_RUN_DIR);
  ASSERT_TRUE(server.start());
  const std::string web = "http://127.0.0.1:" + std::to_string(server.port()) + "/blue.bmp";
  const std::string message = s.folder.write(
      "received.htm",
      "<html><body><p>Minutes of the meeting</p><img src=\"cid:red@part\" width=60 height=60> <img src=\"" + web +
          "\" width=60 height=60></body></html>");
  const std::string red = solid_bitmap_file(16, 16, RGB(255, 0, 0));
  int parts = 0;
  answer_request = [&](const std::string& url, char* buffer) -> int32_t {
    if (url != "cid:red@part") return 2;
    // Extracted anew for each answer, as the client does.
    const std::string part = s.folder.write("part" + std::to_string(++parts) + ".bmp", red);
    std::strcpy(buffer, part.c_str());
    return 1;
  };
  HWND pane = s.Reader("received", 0, 400, 320);
  int ref = 0;
  const uint32_t viewer = s.Create(pane, &ref);
  ASSERT_FALSE(IsSlot(viewer)) << viewer;
  HWND browser = GetWindow(pane, GW_CHILD);
  ASSERT_NE(browser, nullptr);
  HWND reader = GetParent(pane);
  EXPECT_EQ(Word(GetPropW(reader, L"PropBrowserClass")), viewer);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first showing" : "shown again");
    calls.clear();
    EXPECT_EQ(s.command(viewer, VC_RENDER_FILE, Word("iso-8859-1"), Word(message.c_str())), 1);
    Pump();
    std::set<std::string> asked;
    for (const Call& call : RequestsOf(&ref)) asked.insert(call.text);
    EXPECT_EQ(asked, (std::set<std::string>{"cid:red@part", web}));
    EXPECT_GT(PixelsOf(pane, RGB(255, 0, 0), "ombrel_received_message"), 40 * 40) << "the client's picture";
    EXPECT_GT(PixelsOf(pane, RGB(0, 0, 255), "ombrel_received_message"), 40 * 40) << "the web's picture";
    // Fetched once; the second time it comes from the cache.
    EXPECT_EQ(server.log_lines().size(), 1u);
  }
  ASSERT_EQ(server.log_lines().size(), 1u);
  EXPECT_EQ(server.log_lines()[0].rfind("GET /blue.bmp HTTP/1.", 0), 0u) << server.log_lines()[0];

  // The prepared message lies in the cache, named after the viewer.
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%08X", viewer);
  const std::string cache = s.Cache();
  EXPECT_EQ(FilesIn(cache, std::string(prefix) + "*.htm").size(), 1u) << prefix << " in " << [&] {
    std::string names;
    for (const std::string& name : FilesIn(cache, "*")) names += " " + name;
    return names;
  }();
  EXPECT_EQ(s.command(viewer, VC_DESTROY, 0, 0), 1);
  Pump(300);
  EXPECT_FALSE(IsWindow(browser));
  EXPECT_EQ(GetPropW(reader, L"PropBrowserClass"), nullptr);
  EXPECT_TRUE(FilesIn(cache, std::string(prefix) + "*.htm").empty());
  // Gone from the route too: the value now goes on to VarnHtml, which has
  // no such slot.
  EXPECT_EQ(s.command(viewer, VC_SCROLL_DOWN, 0, 0), 0);
  DestroyWindow(reader);
}

// Two message windows at once: each viewer's requests carry the reference
// it was made with, and destroying one leaves the other working.
TEST_F(OmbrelSession, TwoViewersAtOnceKeepTheirOwnCallbacks) {
  HWND pane_a = s.Reader("first", 0), pane_b = s.Reader("second", 330);
  int ref_a = 0, ref_b = 0;
  const uint32_t a = s.Create(pane_a, &ref_a), b = s.Create(pane_b, &ref_b);
  ASSERT_FALSE(IsSlot(a));
  ASSERT_FALSE(IsSlot(b));
  ASSERT_NE(a, b);
  const struct {
    uint32_t viewer;
    const char* cid;
    COLORREF colour;
  } viewers[] = {{a, "cid:a@part", RGB(255, 0, 0)}, {b, "cid:b@part", RGB(0, 160, 0)}};
  int parts = 0;
  answer_request = [&](const std::string& url, char* buffer) -> int32_t {
    for (const auto& v : viewers)
      if (url == v.cid) {
        const std::string part =
            s.folder.write("two" + std::to_string(++parts) + ".bmp", solid_bitmap_file(8, 8, v.colour));
        std::strcpy(buffer, part.c_str());
        return 1;
      }
    return 4;
  };
  for (const auto& v : viewers) {
    const std::string file =
        s.folder.write(std::string(v.cid + 4, 1) + ".htm", std::string("<html><body><img src=\"") + v.cid +
                                                               "\" width=50 height=50><p>Hello</p></body></html>");
    EXPECT_EQ(s.command(v.viewer, VC_RENDER_FILE, 0, Word(file.c_str())), 1);
  }
  Pump();
  auto asked = [&](void* ref) {
    std::vector<std::string> urls;
    for (const Call& call : RequestsOf(ref)) urls.push_back(call.text);
    return urls;
  };
  EXPECT_EQ(asked(&ref_a), std::vector<std::string>{"cid:a@part"});
  EXPECT_EQ(asked(&ref_b), std::vector<std::string>{"cid:b@part"});
  EXPECT_GT(PixelsOf(pane_a, RGB(255, 0, 0), "ombrel_first_viewer"), 40 * 40);
  EXPECT_GT(PixelsOf(pane_b, RGB(0, 160, 0), "ombrel_second_viewer"), 40 * 40);
  EXPECT_EQ(s.command(a, VC_DESTROY, 0, 0), 1);
  calls.clear();
  EXPECT_EQ(s.command(b, VC_SELECT_ALL, 0, 0), 1);
  EXPECT_EQ(s.command(b, VC_GET_SELECTION, 1, 0), static_cast<int32_t>(std::strlen("Hello")));
  const std::string again = s.folder.write("again.htm", "<p><img src=\"cid:b@part\"></p>");
  s.command(b, VC_RENDER_FILE, 0, Word(again.c_str()));
  Pump();
  EXPECT_TRUE(RequestsOf(&ref_a).empty());
  EXPECT_EQ(RequestsOf(&ref_b).size(), 1u);
  EXPECT_EQ(s.command(b, VC_DESTROY, 0, 0), 1);
  DestroyWindow(GetParent(pane_a));
  DestroyWindow(GetParent(pane_b));
}

struct TextSearch {
  const char* text;
  HWND found;
};
BOOL CALLBACK MatchText(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<TextSearch*>(data);
  char own[256] = {};
  GetWindowTextA(window, own, sizeof own);
  if (std::strcmp(own, search->text) != 0) return TRUE;
  search->found = window;
  return FALSE;
}
HWND FindChildWithText(HWND parent, const char* text) {
  TextSearch search{text, nullptr};
  EnumChildWindows(parent, MatchText, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The about box is a form of Ombrel's own: found by its class while it
// shows, and a window of it clicked.
const char* about_click = nullptr;
std::string about_caption, about_version;
void CALLBACK AnswerAbout(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA("TAboutDialog", nullptr);
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  char text[256] = {};
  GetWindowTextA(dialog, text, sizeof text);
  about_caption = text;
  about_version = FindChildWithText(dialog, "Ombrel 1.0.0.0") ? "shown" : "";
  HWND target = FindChildWithText(dialog, about_click);
  if (!target) return static_cast<void>(PostMessageA(dialog, WM_CLOSE, 0, 0));
  PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// The toolbar menu's about item: the box with the module's version; its
// address link writes a new message to the support address, its button
// closes it with nothing more.
TEST_F(OmbrelSession, AboutBoxFromTheFormWritesToTheSupportAddress) {
  const struct {
    const char* what;
    const char* click;  // the text of the window clicked
    bool message;
  } rows[] = {{"the address link", "Write to us", true}, {"the OK button", "OK", false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    about_click = row.click;
    about_caption = about_version = "";
    s.host.editor_fields.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, AnswerAbout);
    s.host.send_form(WM_FM_COMMAND, 1034, 0);
    KillTimer(nullptr, timer);
    Pump(300);
    EXPECT_EQ(about_caption, "About Ombrel...");
    EXPECT_EQ(about_version, "shown");
    std::map<unsigned, std::string> fields(s.host.editor_fields.begin(), s.host.editor_fields.end());
    if (!row.message) {
      EXPECT_TRUE(fields.empty());
      continue;
    }
    EXPECT_EQ(fields[EDF_TO], "support@ombrel.example");
    EXPECT_EQ(fields[EDF_SUBJECT], "Ombrel 1.0.0.0");
    const std::string& body = fields[EDF_BODY];
    EXPECT_EQ(body.size() >= 4 ? body.substr(body.size() - 4) : body, "\r\n\r\n") << body;
    EXPECT_NE(body.find("Internet Explorer"), std::string::npos) << body;
  }
}

// The form messages FORMPROC takes: the menu hints on the client's status
// bar, the form window's browser host going and coming with WM_FM_CLOSE
// and WM_FM_INIT, WM_DESTROY hiding the client's frame.
TEST_F(OmbrelSession, FormMessages) {
  auto status = [&] {
    const auto asked = s.host.requests_of(WM_F_SETSTATUS);
    return asked.empty() ? std::string("(none)") : asked.back()->text;
  };
  const struct {
    WPARAM wparam;
    const char* shown;
  } hints[] = {
      {MAKEWPARAM(1031, MF_STRING), "Opens the options of Ombrel"},
      {MAKEWPARAM(0, 0xFFFF), ""},
      {MAKEWPARAM(1034, MF_STRING), "Tells about Ombrel"},
      {MAKEWPARAM(1024, MF_STRING), "Tells about Ombrel"},  // not a menu item: left as it was
      {MAKEWPARAM(0, 0xFFFF), ""},
  };
  for (const auto& hint : hints) {
    s.host.send_form(WM_MENUSELECT, hint.wparam, 0);
    EXPECT_EQ(status(), hint.shown) << LOWORD(hint.wparam);
  }
  const size_t children = s.host.frame_children();
  EXPECT_EQ(s.host.send_form(WM_FM_CLOSE), 0);
  EXPECT_EQ(s.host.frame_children(), children - 1);
  s.host.send_form(WM_FM_INIT);
  EXPECT_EQ(s.host.frame_children(), children);
  s.host.send_form(WM_FM_EVENT, 31, 0);  // repaint with no viewer on top: nothing to do

  const HWND frame = s.host.mdi().frame;
  ASSERT_TRUE(IsWindowVisible(frame));
  s.host.send_form(WM_DESTROY);
  EXPECT_FALSE(IsWindowVisible(frame));
  ShowWindow(frame, SW_SHOWNA);
}

// The toolbar menu tracked at the cursor: its items and their states as
// the menu shows them, read while it is open.
struct MenuSeen {
  std::vector<std::pair<UINT, UINT>> items;  // (id, state)
};
MenuSeen menu_seen;
void CALLBACK ReadOpenMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND popup = FindWindowA("#32768", nullptr);
  if (!popup) return;
  KillTimer(nullptr, timer);
  auto menu = reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0));
  for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
    const UINT id = GetMenuItemID(menu, i);
    if (id != 0 && id != static_cast<UINT>(-1))
      menu_seen.items.push_back({id, GetMenuState(menu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_CHECKED)});
  }
  EndMenu();
}

TEST_F(OmbrelSession, ToolbarMenuStates) {
  const std::string marker = s.host.script.base_dir + "\\Renderer.kv";
  const struct {
    const char* what;
    bool renderer_kv, viewer_on_top;
    UINT zoom, options, switcher;  // states of 1025, 1031, 1033
  } rows[] = {
      {"no viewer, no Renderer.kv", false, false, MF_GRAYED, MF_GRAYED, 0},
      {"a viewer on top, Renderer.kv", true, true, 0, 0, MF_CHECKED},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.renderer_kv) s.folder.write("base\\Renderer.kv", "");
    else DeleteFileA(marker.c_str());
    HWND pane = nullptr;
    uint32_t viewer = 0;
    if (row.viewer_on_top) {
      pane = s.Reader("menu", 0);
      viewer = s.Create(pane, nullptr);
      ASSERT_FALSE(IsSlot(viewer));
      SetFocus(pane);
    }
    menu_seen = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, ReadOpenMenu);
    s.host.send_form(WM_FM_COMMAND, 0, 1024);
    KillTimer(nullptr, timer);
    std::map<UINT, UINT> states(menu_seen.items.begin(), menu_seen.items.end());
    ASSERT_EQ(states.size(), 10u);
    EXPECT_EQ(states.begin()->first, 1025u);
    EXPECT_EQ(states.rbegin()->first, 1034u);
    EXPECT_EQ(states[1025], row.zoom);
    EXPECT_EQ(states[1030], row.zoom);
    EXPECT_EQ(states[1027] & MF_CHECKED, static_cast<UINT>(MF_CHECKED)) << "PrintHeaders is on";
    EXPECT_EQ(states[1031], row.options);
    EXPECT_EQ(states[1033], row.switcher);
    EXPECT_EQ(states[1034], 0u);
    if (viewer) s.command(viewer, VC_DESTROY, 0, 0);
    if (pane) DestroyWindow(GetParent(pane));
  }
  DeleteFileA(marker.c_str());
}

// Boxes the module shows while the form runs a command: the host's hook
// answers the system's message boxes; any other captioned window of the
// thread that comes up is closed here, so a box of Ombrel's own makes
// no test wait.
int other_boxes = 0;
BOOL CALLBACK CloseIfOtherBox(HWND window, LPARAM) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  if (IsWindowVisible(window) && (style & WS_CAPTION) == WS_CAPTION && std::strcmp(name, "#32770") != 0 &&
      std::strncmp(name, "kvhost", 6) != 0) {
    ++other_boxes;
    PostMessageA(window, WM_CLOSE, 0, 0);
  }
  return TRUE;
}
void CALLBACK CloseOtherBoxes(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), CloseIfOtherBox, 0);
}

// The form's command 1033 switches the renderer: refused while a reader
// shows; then VarnHtml gets the new viewers while an Ombrel viewer made
// before keeps its own commands until its VC_DESTROY; then back.
TEST_F(OmbrelSession, RendererSwitchFromTheFormKeepsTheViewersThatLive) {
  s.folder.write("base\\Renderer.kv", "");
  HWND pane = s.Reader("before the switch", 0);
  const uint32_t before = s.Create(pane, nullptr);
  ASSERT_FALSE(IsSlot(before));
  const std::string page = s.folder.write("switch.htm", "<p>Kept</p>");
  s.command(before, VC_RENDER_FILE, 0, Word(page.c_str()));
  Pump();
  auto boxes = [&] { return s.host.message_boxes.size() + static_cast<size_t>(other_boxes); };
  auto switch_renderer = [&] {
    const size_t shown = boxes();
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, CloseOtherBoxes);
    s.host.send_form(WM_FM_COMMAND, 1033, 0);
    KillTimer(nullptr, timer);
    Pump(300);
    return boxes() - shown;
  };
  // A probe viewer in a reader of its own, gone again at once.
  auto probe = [&] {
    HWND other = s.Reader("probe", 330);
    const uint32_t viewer = s.Create(other, nullptr);
    if (viewer) s.command(viewer, VC_DESTROY, 0, 0);
    DestroyWindow(GetParent(other));
    Pump(200);
    return viewer;
  };

  EXPECT_GE(switch_renderer(), 1u) << "refused with a hint while readers show";
  EXPECT_FALSE(IsSlot(probe()));

  // Every reader and folder manager out of sight, as when the client closed them.
  std::vector<HWND> hidden;
  for (HWND child = GetWindow(s.host.mdi().client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) hidden.push_back(child);
  for (HWND child : hidden) ShowWindow(child, SW_HIDE);
  EXPECT_GE(switch_renderer(), 1u) << "the switch is told";
  const uint32_t after = probe();
  EXPECT_TRUE(IsSlot(after)) << after;
  EXPECT_NE(read_whole_file(s.host.script.newmail_dir + "\\Ombrel.ini").find("UseVarnHtml=YES"), std::string::npos)
      << "saved";
  // The viewer from before is still Ombrel's: its commands never reach VarnHtml.
  EXPECT_EQ(s.command(before, VC_SELECT_ALL, 0, 0), 1);
  EXPECT_EQ(s.command(before, VC_GET_SELECTION, 1, 0), 4);
  EXPECT_EQ(s.command(before, VC_DESTROY, 0, 0), 1);

  EXPECT_GE(switch_renderer(), 1u);
  EXPECT_FALSE(IsSlot(probe())) << "Ombrel again";
  for (HWND child : hidden) ShowWindow(child, SW_SHOWNA);
  DestroyWindow(GetParent(pane));
  DeleteFileA((s.host.script.base_dir + "\\Renderer.kv").c_str());
  Pump(200);
}

// The client handles its wrap toggles (169 reformat, 361 word wrap) in
// the window the menu command goes to: the setting flips there.
WNDPROC reader_proc = nullptr;
std::function<void(UINT id)> on_reader_command;
LRESULT CALLBACK ReaderWithToggles(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && on_reader_command) on_reader_command(LOWORD(wparam));
  return CallWindowProcA(reader_proc, window, message, wparam, lparam);
}

// The viewer reads the client's wrap settings once the client has
// handled its toggle, so it reads the new value.
TEST_F(OmbrelSession, WrapTogglesAreReadAfterTheClientHandledThem) {
  HWND pane = s.Reader("wrap", 0);
  const uint32_t viewer = s.Create(pane, nullptr);
  ASSERT_FALSE(IsSlot(viewer));
  HWND reader = GetParent(pane);
  reader_proc =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(reader, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ReaderWithToggles)));
  const struct {
    UINT command;
    unsigned setting;
  } toggles[] = {{361, 60}, {169, 53}};
  for (const auto& toggle : toggles) {
    SCOPED_TRACE(toggle.command);
    s.host.script.settings[53] = s.host.script.settings[60] = 0;
    size_t toggled_at = SIZE_MAX;
    on_reader_command = [&](UINT id) {
      if (id != toggle.command) return;
      s.host.script.settings[toggle.setting] = 1;
      toggled_at = s.host.requests.size();
    };
    const size_t before = s.host.requests.size();
    PostMessageA(reader, WM_COMMAND, toggle.command, 0);
    Pump(500);
    ASSERT_NE(toggled_at, SIZE_MAX) << "the client's window got its command";
    std::vector<std::pair<size_t, LRESULT>> reads;  // (request index, answer)
    for (size_t i = before; i < s.host.requests.size(); ++i) {
      const FormRequest& request = s.host.requests[i];
      if (request.message == WM_F_GETSETTING && (request.wparam == 53 || request.wparam == 60))
        reads.push_back({i, request.result});
    }
    ASSERT_FALSE(reads.empty()) << "the viewer read no wrap setting";
    for (const auto& read : reads) EXPECT_GE(read.first, toggled_at) << "read before the client's toggle";
    EXPECT_EQ(reads.back().second, 1);
  }
  on_reader_command = nullptr;
  SetWindowLongPtrA(reader, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(reader_proc));
  s.host.script.settings.erase(53);
  s.host.script.settings.erase(60);
  s.command(viewer, VC_DESTROY, 0, 0);
  DestroyWindow(reader);
}

// Shift+Ctrl+Y wipes the cache: the status line says so when no file due
// to go stayed, also when there was nothing to wipe.
TEST_F(OmbrelSession, WipeShortcutSaysSoUnlessAFileStayed) {
  HWND pane = s.Reader("wipe", 0);
  const uint32_t viewer = s.Create(pane, nullptr);
  ASSERT_FALSE(IsSlot(viewer));
  HWND browser = GetWindow(pane, GW_CHILD);
  const std::string cache = s.Cache();
  ASSERT_FALSE(cache.empty());
  PressKey(browser, 'Y', true, true);  // whatever earlier tests left
  const struct {
    const char* what;
    const char* file;  // in the cache
    bool held;         // open without delete sharing while the wipe runs
    bool said;
  } rows[] = {
      {"nothing to wipe", nullptr, false, true},
      {"a page", "page.htm", false, true},
      {"a page held open", "held.htm", true, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    HANDLE held = INVALID_HANDLE_VALUE;
    const std::string file = row.file ? cache + row.file : std::string();
    if (row.file) {
      HANDLE made = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
      ASSERT_NE(made, INVALID_HANDLE_VALUE);
      if (row.held) held = made;
      else CloseHandle(made);
    }
    calls.clear();
    PressKey(browser, 'Y', true, true);
    const std::vector<std::string> said = StatusTexts();
    EXPECT_EQ(said, row.said ? std::vector<std::string>{"The cache is wiped."} : std::vector<std::string>{});
    if (row.file) EXPECT_EQ(GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES, row.held);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    if (row.file) DeleteFileA(file.c_str());
  }
  // The toolbar menu's item is the same shortcut.
  const std::string page = cache + "menu.htm";
  CloseHandle(CreateFileA(page.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  calls.clear();
  s.host.send_form(WM_FM_COMMAND, 1030, 0);
  EXPECT_EQ(StatusTexts(), std::vector<std::string>{"The cache is wiped."});
  EXPECT_EQ(GetFileAttributesA(page.c_str()), INVALID_FILE_ATTRIBUTES);
  s.command(viewer, VC_DESTROY, 0, 0);
  DestroyWindow(GetParent(pane));
}

// Dialogs of Ombrel's own that come up while a command runs: what each
// showed, read while it is up, then closed as its close box would.
struct DialogSeen {
  std::string class_name, caption;
  std::string texts;  // its child windows' texts, each followed by "|"
  HWND owner = nullptr;
};
std::vector<DialogSeen> dialogs_seen;
std::set<HWND> dialogs_closed;
const char* dialog_answer = nullptr;  // the text of the button clicked; null: the close box
BOOL CALLBACK AppendText(HWND child, LPARAM texts) {
  char text[1024] = {};
  GetWindowTextA(child, text, sizeof text);
  if (*text) *reinterpret_cast<std::string*>(texts) += std::string(text) + "|";
  return TRUE;
}
void CALLBACK WatchDialogs(HWND, UINT, UINT_PTR, DWORD) {
  for (const char* name : {"TOptionsDialog", "THelpDialog", "TMessageDialog"}) {
    HWND dialog = FindWindowA(name, nullptr);
    if (!dialog || !IsWindowVisible(dialog) || dialogs_closed.count(dialog)) continue;
    DialogSeen seen;
    seen.class_name = name;
    char caption[256] = {};
    GetWindowTextA(dialog, caption, sizeof caption);
    seen.caption = caption;
    seen.owner = GetWindow(dialog, GW_OWNER);
    EnumChildWindows(dialog, AppendText, reinterpret_cast<LPARAM>(&seen.texts));
    dialogs_seen.push_back(seen);
    dialogs_closed.insert(dialog);
    HWND button = dialog_answer ? FindChildWithText(dialog, dialog_answer) : nullptr;
    if (!button) {
      PostMessageA(dialog, WM_CLOSE, 0, 0);
      continue;
    }
    PostMessageA(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageA(button, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  }
}
std::vector<DialogSeen> DialogsWhile(const std::function<void()>& run) {
  dialogs_seen.clear();
  dialogs_closed.clear();
  const UINT_PTR timer = SetTimer(nullptr, 0, 100, WatchDialogs);
  run();
  Pump(300);
  KillTimer(nullptr, timer);
  return dialogs_seen;
}

// The form's commands for the options and the help, as the client sends
// them and as Ombrel's own F1 shortcuts post them to the form window,
// which the client passes on: each dialog over the client's window.
TEST_F(OmbrelSession, FormCommandsShowTheOptionsAndTheHelp) {
  s.folder.write("base\\Renderer.kv", "");
  HWND pane = s.Reader("dialogs", 0);
  const uint32_t viewer = s.Create(pane, nullptr);
  ASSERT_FALSE(IsSlot(viewer));
  HWND browser = GetWindow(pane, GW_CHILD);
  const struct {
    const char* what;
    LPARAM command;  // sent as the client does; 0: the key below
    bool ctrl;       // with Shift+F1
    const char* dialog;
  } rows[] = {
      {"options from the form", -1, false, "TOptionsDialog"},
      {"help from the form", -4, false, "THelpDialog"},
      {"Shift+Ctrl+F1", 0, true, "TOptionsDialog"},
      {"Shift+F1", 0, false, "THelpDialog"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The dialogs open over the client only while it works in a window of its own.
    SetFocus(pane);
    const std::vector<DialogSeen> seen = DialogsWhile([&] {
      if (row.command) s.host.send_form(WM_FM_COMMAND, 1024, row.command);
      else PressKey(browser, VK_F1, true, row.ctrl);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].class_name, row.dialog);
    // Owned by the window that holds the client's frame (a child window owns nothing).
    EXPECT_EQ(seen[0].owner, GetAncestor(s.host.mdi().frame, GA_ROOT));
    EXPECT_EQ(seen[0].caption, "Ombrel 1.0.0.0");
  }
  s.command(viewer, VC_DESTROY, 0, 0);
  DestroyWindow(GetParent(pane));
  DeleteFileA((s.host.script.base_dir + "\\Renderer.kv").c_str());
}

// The about box's update link peeks at the update address of the help
// page; what it cannot tell goes to an error box with the reason.
TEST_F(OmbrelSession, AboutBoxUpdateLinkReportsWhatTheUpdateAddressAnswered) {
  ScriptServer server(MESSAGE_SERVER_SCRIPT, SESSION_RUN_DIR);
  ASSERT_TRUE(server.start());
  const std::string own_page = s.folder.path() + "\\module\\VarnHlpIE-en.htm";
  const std::string page = read_whole_file(own_page);
  const std::string shipped = "http://127.0.0.1:1/ombrel.dll";
  ASSERT_NE(page.find(shipped), std::string::npos);
  const struct {
    const char* what;
    std::string url;
    const char* reason;
    size_t requests;
  } rows[] = {
      {"a file the server does not have", "http://127.0.0.1:" + std::to_string(server.port()) + "/ombrel.dll",
       "Not Here (404).", 1},
      {"nothing listens there", shipped, "(12029).", 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::string with_url = page;
    with_url.replace(with_url.find(shipped), shipped.size(), row.url);
    s.folder.write("module\\VarnHlpIE-en.htm", with_url);
    s.host.send_form(WM_FM_SHOW);  // the texts are read again
    const size_t logged = server.log_lines().size();
    about_click = "Look for updates";
    const std::vector<DialogSeen> seen = DialogsWhile([&] {
      const UINT_PTR timer = SetTimer(nullptr, 0, 100, AnswerAbout);
      s.host.send_form(WM_FM_COMMAND, 1034, 0);
      KillTimer(nullptr, timer);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].class_name, "TMessageDialog");
    EXPECT_NE(seen[0].texts.find("The update could not be looked up."), std::string::npos) << seen[0].texts;
    EXPECT_NE(seen[0].texts.find(row.reason), std::string::npos) << seen[0].texts;
    const std::vector<std::string> lines = server.log_lines();
    ASSERT_EQ(lines.size() - logged, row.requests);
    if (row.requests) EXPECT_EQ(lines.back().rfind("GET /ombrel.dll HTTP/1.", 0), 0u) << lines.back();
  }
  s.folder.write("module\\VarnHlpIE-en.htm", page);
  s.host.send_form(WM_FM_SHOW);
}

// A click where the user clicks: at a point of window's client area, on
// whatever window lies there.
void ClickAt(HWND window, POINT at) {
  ClientToScreen(window, &at);
  HWND target = WindowFromPoint(at);
  ScreenToClient(target, &at);
  PostMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageA(target, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// A reader showing a message that is one link, large enough to be hit at
// (60, 60) of its browser window.
struct LinkMessage {
  HWND pane = nullptr, browser = nullptr;
  uint32_t viewer = 0;
};
LinkMessage ShowLink(Session& s, const std::string& name, const std::string& href) {
  LinkMessage shown;
  shown.pane = s.Reader(name.c_str(), 0, 400, 320);
  shown.viewer = s.Create(shown.pane, nullptr);
  shown.browser = GetWindow(shown.pane, GW_CHILD);
  const std::string message =
      s.folder.write(name + ".htm", "<html><body style=\"margin:0\"><a href=\"" + href +
                                        "\" style=\"display:block; font-size:120px\">Link</a></body></html>");
  s.command(shown.viewer, VC_RENDER_FILE, 0, Word(message.c_str()));
  Pump();
  return shown;
}
void CloseLink(Session& s, const LinkMessage& shown) {
  s.command(shown.viewer, VC_DESTROY, 0, 0);
  DestroyWindow(GetParent(shown.pane));
}
// The click's own time (500 ms once it is done) runs out before the next.
void WaitOutTheClick() {
  for (const DWORD until = GetTickCount() + 700; static_cast<int32_t>(until - GetTickCount()) > 0;) Pump(100);
}

// A mail link clicked in a message: the hidden copy it names is asked
// about once, and only Yes keeps it; the new message is the client's.
TEST_F(OmbrelSession, ClickedMailLinkKeepsItsHiddenCopyOnlyOnYes) {
  const LinkMessage shown = ShowLink(s, "mail_link", "mailto:ann@example.org?subject=Hi&amp;bcc=hidden@example.org");
  ASSERT_FALSE(IsSlot(shown.viewer));
  const struct {
    const char* answer;  // the button of the question; null: its close box
    const char* bcc;
  } rows[] = {{nullptr, ""}, {"&No", ""}, {"&Yes", "hidden@example.org"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer ? row.answer : "closed");
    s.host.editor_fields.clear();
    dialog_answer = row.answer;
    const std::vector<DialogSeen> seen = DialogsWhile([&] { ClickAt(shown.browser, {60, 60}); });
    dialog_answer = nullptr;
    ASSERT_EQ(seen.size(), 1u) << "the hidden copy is asked about once";
    EXPECT_EQ(seen[0].class_name, "TMessageDialog");
    EXPECT_NE(seen[0].texts.find("hidden@example.org"), std::string::npos) << seen[0].texts;
    std::map<unsigned, std::string> fields(s.host.editor_fields.begin(), s.host.editor_fields.end());
    EXPECT_EQ(fields[EDF_TO], "ann@example.org");
    EXPECT_EQ(fields[EDF_SUBJECT], "Hi");
    EXPECT_EQ(fields[EDF_BCC], row.bcc);
    WaitOutTheClick();
  }
  CloseLink(s, shown);
}

// A clicked link that hides where it leads is asked about before anything
// opens: No opens nothing (and the next click asks again), Yes opens it
// in the client's browser.
TEST_F(OmbrelSession, ClickedFraudLinkIsAskedAboutBeforeTheBrowserOpensIt) {
  const std::string options_file = s.host.script.newmail_dir + "\\Ombrel.ini";
  const std::string options = read_whole_file(options_file);
  std::string with_checks = options;
  const size_t key = with_checks.find("WantFraudChecks=");
  if (key != std::string::npos) with_checks.erase(key, with_checks.find("\r\n", key) + 2 - key);
  s.folder.write("mail\\Ombrel.ini", with_checks + "WantFraudChecks=YES\r\n");
  s.host.send_form(WM_FM_SHOW);
  const std::string browser = s.folder.path() + "\\browser.exe", out = s.folder.path() + "\\browser.txt";
  ASSERT_TRUE(CopyFileA(bin_path("fake_browser_probe.exe").c_str(), browser.c_str(), FALSE));
  s.host.script.text_settings[87] = browser;
  SetEnvironmentVariableA("FAKE_BROWSER_OUT", out.c_str());

  const LinkMessage shown = ShowLink(s, "fraud_link", "http://127.0.0.1:1/login");
  ASSERT_FALSE(IsSlot(shown.viewer));
  const struct {
    const char* answer;
    bool opened;
  } rows[] = {{"&No", false}, {"&No", false}, {"&Yes", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.answer);
    DeleteFileA(out.c_str());
    dialog_answer = row.answer;
    const std::vector<DialogSeen> seen = DialogsWhile([&] { ClickAt(shown.browser, {60, 60}); });
    dialog_answer = nullptr;
    ASSERT_EQ(seen.size(), 1u) << "asked at every click until followed";
    EXPECT_NE(seen[0].texts.find("The link leads to"), std::string::npos) << seen[0].texts;
    EXPECT_NE(seen[0].texts.find("numeric address"), std::string::npos) << seen[0].texts;
    for (int i = 0; row.opened && i < 100 && GetFileAttributesA(out.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) Pump(50);
    EXPECT_EQ(read_whole_file(out), row.opened ? "http://127.0.0.1:1/login\n" : "");
    WaitOutTheClick();
  }
  SetEnvironmentVariableA("FAKE_BROWSER_OUT", nullptr);
  s.host.script.text_settings.erase(87);
  CloseLink(s, shown);
  s.folder.write("mail\\Ombrel.ini", options);
  s.host.send_form(WM_FM_SHOW);
}

}  // namespace
