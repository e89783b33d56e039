// Ombrel.dll bound to the real VarnHtml.dll that lies beside the program,
// as the client has them before any form exists: every call goes on to
// VarnHtml, whose slot numbers, callbacks and results reach the client
// as VarnHtml gives them. VarnHtml's folders are a scratch folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "host/testing/test_process.h"
#include "interfaces/renderer_api.h"

namespace {

// The renderer interface carries pointers in 32-bit parameters. An address passed this way arrives
// whole only when it fits in 32 bits, as it does in a 32-bit process.
uint32_t Word(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

struct Call {
  void* ref;
  uint32_t code, wparam;
};
// Recorder appends to this list and never empties it. The test clears it before each phase, so
// that what it finds there was caused by that phase.
std::vector<Call> calls;
std::string scratch;  // VarnHtml's home and base folder, with a backslash

// Plays the client. It answers the folder and language questions by copying into the buffer that
// lparam points to, gives a placeholder for a requested URL so that no picture has to be supplied,
// and returns 0 for other codes. The buffer must be large enough for scratch, as strcpy checks no
// length.
int32_t WINAPI Recorder(void* ref, uint32_t code, uint32_t wparam, uint32_t lparam) {
  calls.push_back({ref, code, wparam});
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lparam));
  if (code == CB_GET_DIRECTORY && buffer) std::strcpy(buffer, scratch.c_str());
  if (code == CB_QUERY_LANGUAGE && buffer) std::strcpy(buffer, "en");
  return code == CB_REQUEST_URL ? CB_URL_PLACEHOLDER : 0;
}

template <class T>
T Entry(HMODULE module, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Runs ten rounds, at least about 50 ms in all, and does not stop early when the queue is empty.
// Messages that arrive between two rounds are therefore still dispatched.
void Pump() {
  MSG msg;
  for (int i = 0; i < 10; ++i) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
}

class VarnBinding : public ::testing::Test {
 protected:
  // Runs once for the suite. The scratch path is set before any viewer exists, because VarnHtml
  // asks for its folders during creation. Only Ombrel.dll is loaded here, since the test first
  // checks that this alone does not bring in VarnHtml.dll.
  static void SetUpTestSuite() {
    scratch = folder().path() + "\\";
    ombrel = LoadLibraryA(bin_path("Ombrel.dll").c_str());
    ASSERT_NE(ombrel, nullptr);
    create = Entry<TCreateViewer>(ombrel, "CreateViewer");
    command = Entry<TViewerCommand>(ombrel, "ViewerCommand");
    ASSERT_TRUE(create && command);
    parent = CreateWindowExW(0, L"STATIC", L"client", WS_POPUP | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr, nullptr,
                             nullptr);
  }
  // Made on first use and kept until the process ends, so the folder outlives the fixture objects
  // and stays there for the loaded modules.
  static TempFolder& folder() {
    static TempFolder f("varn_binding");
    return f;
  }
  uint32_t Create(void* ref) {
    RECT bounds{0, 0, 399, 299};
    return create(&bounds, parent, 0, 0, Recorder, 0, ref);
  }
  static HMODULE ombrel;
  static TCreateViewer create;
  static TViewerCommand command;
  static HWND parent;
};
HMODULE VarnBinding::ombrel = nullptr;
TCreateViewer VarnBinding::create = nullptr;
TViewerCommand VarnBinding::command = nullptr;
HWND VarnBinding::parent = nullptr;

TEST_F(VarnBinding, SlotsCallbacksAndResultsAreVarnHtmlsOwn) {
  // GetModuleHandleW finds a module without loading it, so the check does not disturb what it
  // measures. It needs to run before anything else in the process has used VarnHtml.
  EXPECT_EQ(GetModuleHandleW(L"VarnHtml.dll"), nullptr) << "loaded with Ombrel, before its first call";
  int ref = 0;
  calls.clear();
  const uint32_t viewer = Create(&ref);
  ASSERT_GE(viewer, 1u);
  ASSERT_LE(viewer, 32u);
  // Ombrel loaded VarnHtml from the program's folder at its first call.
  HMODULE varn = GetModuleHandleW(L"VarnHtml.dll");
  ASSERT_NE(varn, nullptr);
  char path[MAX_PATH];
  GetModuleFileNameA(varn, path, MAX_PATH);
  EXPECT_EQ(_stricmp(path, bin_path("VarnHtml.dll").c_str()), 0) << path;
  // The real library's own entry point. The calls below go both ways, through Ombrel and directly,
  // and have to agree.
  auto varn_command = Entry<TViewerCommand>(varn, "ViewerCommand");
  ASSERT_NE(varn_command, nullptr);
  // VarnHtml asked for its folders through the relay, with the client's reference.
  bool asked_home = false;
  for (const Call& call : calls) {
    EXPECT_EQ(call.ref, &ref) << call.code;
    asked_home = asked_home || (call.code == CB_GET_DIRECTORY && call.wparam == CB_DIR_HOME);
  }
  EXPECT_TRUE(asked_home);

  // The picture with a cid: address makes the renderer ask the client for a URL, which is the
  // callback looked for after the rendering.
  const std::string message =
      folder().write("m.htm", "<html><body><p>Hello world</p><img src=\"cid:pic@x\"></body></html>");
  calls.clear();
  EXPECT_EQ(command(viewer, VC_RENDER_FILE, 0, Word(message.c_str())), 1);
  Pump();
  bool requested = false;
  for (const Call& call : calls) {
    EXPECT_EQ(call.ref, &ref) << call.code;
    requested = requested || call.code == CB_REQUEST_URL;
  }
  EXPECT_TRUE(requested);
  EXPECT_EQ(command(viewer, VC_SELECT_ALL, 0, 0), 1);
  // With wparam 1 the command returns the length of the selected text and with 0 it copies the
  // text, so the length has to be asked for first to size the buffers.
  const int32_t length = command(viewer, VC_GET_SELECTION, 1, 0);
  EXPECT_EQ(length, varn_command(viewer, VC_GET_SELECTION, 1, 0));
  EXPECT_GE(length, static_cast<int32_t>(std::strlen("Hello world")));
  // One byte more than the length leaves room for the closing zero. The '#' filling keeps
  // untouched bytes apart from that zero.
  std::vector<char> text(static_cast<size_t>(length) + 1, '#'), direct(text);
  EXPECT_EQ(command(viewer, VC_GET_SELECTION, 0, Word(text.data())),
            varn_command(viewer, VC_GET_SELECTION, 0, Word(direct.data())));
  EXPECT_NE(std::string(text.data()).find("Hello world"), std::string::npos) << text.data();
  EXPECT_EQ(std::string(text.data()), std::string(direct.data()));

  // VC_TIDY_FILE needs no viewer: clean, repaired with errors, aborted.
  const struct {
    const char* what;
    std::string source;  // "" names a file that is not there
    int32_t result;
  } tidies[] = {
      {"clean", "<!DOCTYPE html><html><head><title>Re</title></head><body><p>Reply</p></body></html>", 1},
      {"errors", "<html><body><p>a<zzz>b</zzz></p></body></html>", 2},
      {"no source", "", 3},
  };
  for (const auto& t : tidies) {
    SCOPED_TRACE(t.what);
    TTidyRecord record{};
    const std::string source =
        t.source.empty() ? folder().file("missing.htm") : folder().write(std::string(t.what) + ".htm", t.source);
    std::strcpy(record.source, source.c_str());
    std::strcpy(record.target, folder().file(std::string(t.what) + ".out.htm").c_str());
    // Both calls get the same record and write the same target file, the direct one after the one
    // through Ombrel. Equal results show that Ombrel passes the code on as it is, also for viewer
    // 0.
    const int32_t through_ombrel = command(0, VC_TIDY_FILE, 0, Word(&record));
    EXPECT_EQ(through_ombrel, varn_command(0, VC_TIDY_FILE, 0, Word(&record)));
    EXPECT_EQ(through_ombrel, t.result);
  }

  // Destroying comes last, because the next command needs a slot number that was valid and is no
  // longer in use.
  EXPECT_EQ(command(viewer, VC_DESTROY, 0, 0), 1);
  // A parked slot: VarnHtml's answer, passed on.
  EXPECT_EQ(command(viewer, VC_SCROLL_DOWN, 0, 0), 0);
}

}  // namespace
