// VarnHtml.dll loaded by name as a host loads it: the exports' ABI, the
// pool with real parent windows, every command code's entry rules, the
// log's location, and picture requests against a loopback trap.
#include <winsock2.h>

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/testing/temp_folder.h"
#include "interfaces/renderer_api.h"
#include "varnhtml/tests/viewer_host.h"

namespace {

struct Call {
  void* ref;
  uint32_t code, wParam;
  std::string text;
};

struct Host {
  HMODULE module = nullptr;
  TCreateViewer create = nullptr;
  TViewerCommand command = nullptr;
  TIsVarnWindow is_varn = nullptr;
  HWND frame = nullptr;
  TempFolder home_folder{"varnhome"};
  viewer_tests::BaseIconv iconv{home_folder.path()};  // the home is the base too
  TempFolder cwd_folder{"varncwd"};
  std::string home, base;
  std::vector<Call> calls;
  int32_t url_answer = 4;
};

Host& host() {
  static Host h;
  return h;
}

bool TextCode(uint32_t code) {
  return code == CB_LINK_CLICK || code == CB_LINK_COVERED || code == CB_REQUEST_URL || code == CB_STATUS_TEXT;
}

int32_t WINAPI Record(void* ref, uint32_t code, uint32_t wParam, uint32_t lParam) {
  Host& h = host();
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  h.calls.push_back({ref, code, wParam, buffer && TextCode(code) ? std::string(buffer) : std::string()});
  if (code == CB_GET_DIRECTORY && buffer) std::strcpy(buffer, (wParam == CB_DIR_HOME ? h.home : h.base).c_str());
  if (code == CB_QUERY_LANGUAGE) {
    if (buffer) std::strcpy(buffer, "en");
    return 0;
  }
  if (code == CB_REQUEST_URL) return h.url_answer;
  return 0;
}

HWND NewParent() {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, host().frame, nullptr, nullptr,
                         nullptr);
}

void Pump() {
  MSG msg;
  for (int i = 0; i < 5; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(1);
  }
}

class VarnHtmlDll : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Host& h = host();
    if (h.module) return;
    h.home = h.home_folder.path() + "\\";
    h.base = h.home;
    std::ofstream(h.home + "varnhtml.log").close();
    std::ofstream(h.home + "varnhtml.ini") << "loglevel=7\r\n";
    // The log must not land in the current directory before the home is known.
    SetCurrentDirectoryA(h.cwd_folder.path().c_str());
    std::ofstream(h.cwd_folder.path() + "\\varnhtml.log").close();
    h.frame = CreateWindowExW(0, L"STATIC", L"frame", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                              nullptr);
    h.module = LoadLibraryW(L"VarnHtml.dll");
    ASSERT_NE(h.module, nullptr);
    h.create = reinterpret_cast<TCreateViewer>(GetProcAddress(h.module, "CreateViewer"));
    h.command = reinterpret_cast<TViewerCommand>(GetProcAddress(h.module, "ViewerCommand"));
    h.is_varn = reinterpret_cast<TIsVarnWindow>(GetProcAddress(h.module, "IsVarnWindow"));
    ASSERT_TRUE(h.create && h.command && h.is_varn);
  }
  uint32_t Create(HWND parent, void* ref, TMsgFunc callback = Record) {
    RECT r{0, 0, 299, 199};
    return host().create(&r, parent, 0, 0, callback, 0, ref);
  }
  std::string Log() {
    std::ifstream in(host().home + "varnhtml.log", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
};

// The names a module's export table holds.
std::vector<std::string> ExportNames(HMODULE module) {
  auto* base = reinterpret_cast<const uint8_t*>(module);
  auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto* names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  std::vector<std::string> out;
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) out.emplace_back(reinterpret_cast<const char*>(base + names[i]));
  return out;
}

uint32_t ReadEsp() {
  uint32_t esp;
  asm volatile("movl %%esp, %0" : "=r"(esp));
  return esp;
}

TEST_F(VarnHtmlDll, ExportsByPlainNameKeepTheStack) {
  Host& h = host();
  EXPECT_EQ(ExportNames(h.module), (std::vector<std::string>{"CreateViewer", "IsVarnWindow", "ViewerCommand"}));
  HWND parent = NewParent();
  for (int i = 0; i < 3; ++i) {
    RECT r{0, 0, 99, 99};
    uint32_t before = ReadEsp();
    const uint32_t n = h.create(&r, parent, 0, 0, Record, 0, &h);
    uint32_t after = ReadEsp();
    EXPECT_EQ(before, after);
    before = ReadEsp();
    h.command(n, VC_SHOW, 0, 0);
    after = ReadEsp();
    EXPECT_EQ(before, after);
    before = ReadEsp();
    h.is_varn(parent);
    after = ReadEsp();
    EXPECT_EQ(before, after);
    h.command(n, VC_DESTROY, 0, 0);
  }
  DestroyWindow(parent);
}

TEST_F(VarnHtmlDll, LogGoesToTheHomeNeverToTheCurrentDirectory) {
  HWND parent = NewParent();
  const uint32_t n = Create(parent, nullptr);
  ASSERT_NE(n, 0u);
  EXPECT_EQ(std::filesystem::file_size(host().cwd_folder.path() + "\\varnhtml.log"), 0u);
  EXPECT_NE(Log().find("Tidy Errors reporting in: Varnhtml.log"), std::string::npos);
  host().command(n, VC_DESTROY, 0, 0);
  DestroyWindow(parent);
}

TEST_F(VarnHtmlDll, EntryRulesForEveryKindOfViewerNumber) {
  Host& h = host();
  HWND parent = NewParent();
  const uint32_t in_use = Create(parent, nullptr);
  const uint32_t parked = Create(parent, nullptr);
  h.command(parked, VC_DESTROY, 0, 0);
  // VC_TIDY_FILE needs no viewer: the same answer whatever the number.
  TempFolder files("varntidy");
  const std::string source = files.path() + "\\in.htm", target = files.path() + "\\out.htm";
  std::ofstream(source, std::ios::binary) << "<html><body><p>Reply</p></body></html>";
  TTidyRecord record{};
  std::strcpy(record.source, source.c_str());
  std::strcpy(record.target, target.c_str());
  const int32_t tidy = h.command(0, VC_TIDY_FILE, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&record)));
  EXPECT_TRUE(tidy == 1 || tidy == 2) << tidy;
  const struct {
    uint32_t viewer;
    int32_t result_3703, result_3684, result_3690, result_9999;
  } cases[] = {
      {0, tidy, 0, 0, 0},  {in_use, tidy, 1, 1, 1}, {parked, tidy, 0, 0, 0},
      {31, tidy, 0, 0, 0}, {33, tidy, 0, 0, 0},     {0xFFFFFFFFu, tidy, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(h.command(c.viewer, VC_TIDY_FILE, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&record))),
              c.result_3703)
        << c.viewer;
    TViewerRect r{0, 0, 99, 99};
    EXPECT_EQ(h.command(c.viewer, VC_RESIZE, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&r))), c.result_3684)
        << c.viewer;
    EXPECT_EQ(h.command(c.viewer, 3690, 0, 0), c.result_3690) << c.viewer;
    EXPECT_EQ(h.command(c.viewer, 9999, 0, 0), c.result_9999) << c.viewer;
  }
  const std::string log = Log();
  EXPECT_NE(log.find("VC window # out of range 4294967295"), std::string::npos);
  EXPECT_NE(log.find("VC window # Not in use " + std::to_string(parked)), std::string::npos);
  EXPECT_EQ(h.command(in_use, VC_SET_FOCUS, 0, 0) != 0, true);
  h.command(in_use, VC_DESTROY, 0, 0);
  DestroyWindow(parent);
}

// Two message windows at once: each viewer's picture requests reach its
// own host reference, and destroying one window's viewer leaves the other.
TEST_F(VarnHtmlDll, TwoViewersCallTheirOwnHosts) {
  Host& h = host();
  TempFolder messages("varnmsg");
  HWND pa = NewParent(), pb = NewParent();
  int ref_a = 0, ref_b = 0;
  const uint32_t a = Create(pa, &ref_a);
  const uint32_t b = Create(pb, &ref_b);
  ASSERT_NE(a, b);
  for (auto [n, name] : {std::pair{a, "a.htm"}, std::pair{b, "b.htm"}}) {
    const std::string file = messages.path() + "\\" + name;
    std::ofstream(file, std::ios::binary) << "<html><body><p>Hello</p><img src=\"cid:" << name << "\"></body></html>";
    h.calls.clear();
    h.url_answer = 4;
    EXPECT_EQ(h.command(n, VC_RENDER_FILE, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(file.c_str()))), 1);
    Pump();
    bool asked = false;
    for (const Call& c : h.calls) {
      if (c.code != CB_REQUEST_URL) continue;
      asked = true;
      EXPECT_EQ(c.ref, n == a ? static_cast<void*>(&ref_a) : static_cast<void*>(&ref_b));
      EXPECT_EQ(c.text, std::string("cid:") + name);
    }
    EXPECT_TRUE(asked) << name;
  }
  EXPECT_NE(h.is_varn(FindWindowExW(pa, nullptr, nullptr, nullptr)), a);  // the form is not the paint panel
  h.command(a, VC_DESTROY, 0, 0);
  EXPECT_EQ(h.command(b, 9999, 0, 0), 1);
  h.command(b, VC_DESTROY, 0, 0);
  DestroyWindow(pa);
  DestroyWindow(pb);
}

// A listener on loopback that counts connections and answers each with a
// small GIF.
class Trap {
 public:
  Trap() {
    WSADATA data;
    WSAStartup(0x0202, &data);
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int size = sizeof a;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &size);
    port_ = ntohs(a.sin_port);
    listen(listener_, 8);
    thread_ = std::thread([this] {
      for (;;) {
        SOCKET s = accept(listener_, nullptr, nullptr);
        if (s == INVALID_SOCKET) return;
        ++connections;
        char request[2048];
        recv(s, request, sizeof request, 0);
        static const char gif[] = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
        std::string answer =
            "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: " + std::to_string(sizeof gif - 1) +
            "\r\n\r\n" + std::string(gif, sizeof gif - 1);
        send(s, answer.data(), static_cast<int>(answer.size()), 0);
        closesocket(s);
      }
    });
  }
  ~Trap() {
    closesocket(listener_);
    thread_.join();
  }
  int port() const { return port_; }
  std::atomic<int> connections{0};

 private:
  SOCKET listener_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(VarnHtmlDll, RemotePicturesOffMakeNoConnection) {
  Host& h = host();
  Trap trap;
  TempFolder messages("varnmsg");
  const std::string at = "127.0.0.1:" + std::to_string(trap.port());
  const std::string file = messages.path() + "\\m.htm";
  std::ofstream(file, std::ios::binary) << "<html><body style=\"background: url(http://" << at << "/bg.gif)\">"
                                        << "<table background=\"http://" << at << "/t.gif\"><tr><td>x</td></tr></table>"
                                        << "<img src=\"http://" << at
                                        << "/a.gif\"><img src=\"\\\\127.0.0.1\\s\\b.gif\">"
                                        << "<link rel=\"stylesheet\" href=\"\\\\127.0.0.1\\s\\x.css\"></body></html>";
  HWND parent = NewParent();
  const uint32_t n = Create(parent, nullptr);
  h.url_answer = 4;
  h.command(n, VC_RENDER_FILE, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(file.c_str())));
  Pump();
  Sleep(200);
  EXPECT_EQ(trap.connections.load(), 0);

  // With the host's consent the picture is fetched and cached.
  std::ofstream(file, std::ios::binary) << "<html><body><img src=\"http://" << at << "/a.gif\"></body></html>";
  h.url_answer = 2;
  h.calls.clear();
  h.command(n, VC_RENDER_FILE, 0, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(file.c_str())));
  Pump();
  EXPECT_EQ(trap.connections.load(), 1);
  bool counted = false;
  for (const Call& c : h.calls) counted = counted || c.text == "Cache-hits: 0 Downloads: 1 Total: 1";
  EXPECT_TRUE(counted);
  h.command(n, VC_DESTROY, 0, 0);
  DestroyWindow(parent);
}

}  // namespace
