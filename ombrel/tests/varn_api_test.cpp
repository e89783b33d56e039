// The binding of the second renderer against fake VarnHtml modules: one
// with both entry points, one without ViewerCommand, one with neither, and
// no module at all. A counting loader shows that a bound library is never
// loaded again.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "host/testing/test_process.h"
#include "ombrel/tests/fake_varnhtml.h"
#include "ombrel/varn_api.h"

using namespace Ombrel;

namespace {

// CountingLoad raises this and SetUp clears it, so a test's expected count starts from 0 and does
// not depend on the test before it.
int loads = 0;
// The count goes up before the load is tried, so a failed attempt counts too. That is how two
// tries at a missing file come to 2.
HMODULE CountingLoad(const wchar_t* file) {
  ++loads;
  return LoadLibraryW(file);
}

// Each byte of the path becomes one UTF-16 unit, so the folder of the test binaries must have a
// plain ASCII path.
std::u16string Bin(const char* file) {
  std::string path = bin_path(file);
  return std::u16string(path.begin(), path.end());
}

// Asks the loaded fake for its own record through the function it exports. The result refers to
// memory inside that module, so a reference taken once goes on showing later calls. The argument
// must be a real module handle, not the 0 or -1 that LoadVarnLibrary can also return.
const FakeVarnCalls& Record(intptr_t module) {
  using TRecord = const FakeVarnCalls*(WINAPI*)();
  auto record = reinterpret_cast<TRecord>(
      reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(module), "FakeVarnRecord")));
  return *record();
}

struct HostCalls {
  void* ref = nullptr;
  uint32_t msg = 0, wparam = 0, lparam = 0;
  int count = 0;
};
HostCalls first_host, second_host;
int32_t WINAPI FirstHost(void* ref, uint32_t msg, uint32_t wparam, uint32_t lparam) {
  // The old count is read before the assignment replaces the struct, so it survives while the
  // other fields take the newest call. The results 11 and 22 tell which host callback answered.
  first_host = {ref, msg, wparam, lparam, first_host.count + 1};
  return 11;
}
int32_t WINAPI SecondHost(void* ref, uint32_t msg, uint32_t wparam, uint32_t lparam) {
  second_host = {ref, msg, wparam, lparam, second_host.count + 1};
  return 22;
}

class VarnBinding : public testing::Test {
 protected:
  void SetUp() override {
    loads = 0;
    SetVarnLoader(&CountingLoad);
  }
  void TearDown() override { SetVarnLoader(nullptr); }
};

TEST_F(VarnBinding, TheLibraryBesideTheProgram) {
  std::string program = program_path();
  // Cutting after the last separator keeps the backslash: C:\bin\test.exe gives
  // C:\bin\VarnHtml.dll.
  std::string expected = program.substr(0, program.find_last_of("\\/") + 1) + "VarnHtml.dll";
  std::u16string path = VarnLibraryPath();
  EXPECT_EQ(std::string(path.begin(), path.end()), expected);
}

TEST_F(VarnBinding, NoLibraryGivesZeroAndForwardedCallsGiveZero) {
  TVarnApi api;
  EXPECT_EQ(LoadVarnLibrary(Bin("no_such_varnhtml.dll"), api), 0);
  EXPECT_EQ(api.CreateViewer, nullptr);
  EXPECT_EQ(api.ViewerCommand, nullptr);
  RECT bounds{1, 2, 3, 4};
  // The arguments are ordinary usable values, so the zero comes from the null entry point and not
  // from a refused argument.
  EXPECT_EQ(ForwardCreateViewer(api, &bounds, nullptr, 1, 2, &FirstHost, 3, nullptr), 0u);
  EXPECT_EQ(ForwardViewerCommand(api, 5, 3699, 0, 0), 0);
  // Not bound, so the next attempt loads again.
  EXPECT_EQ(LoadVarnLibrary(Bin("no_such_varnhtml.dll"), api), 0);
  EXPECT_EQ(loads, 2);
}

TEST_F(VarnBinding, BoundOnceAndCallsPassUnchanged) {
  TVarnApi api;
  intptr_t module = LoadVarnLibrary(Bin("fake_varnhtml_probe.dll"), api);
  ASSERT_NE(module, 0);
  ASSERT_NE(module, -1);
  // A first successful load returns the module handle itself. The later attempts below return -1
  // for a library already bound, and 0 is left for a failed load.
  EXPECT_EQ(reinterpret_cast<HMODULE>(module), GetModuleHandleW(L"fake_varnhtml_probe.dll"));
  ASSERT_NE(api.CreateViewer, nullptr);
  ASSERT_NE(api.ViewerCommand, nullptr);
  // Every further attempt, as at each renderer switch, loads nothing.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LoadVarnLibrary(Bin("fake_varnhtml_probe.dll"), api), -1);
  EXPECT_EQ(loads, 1);

  const FakeVarnCalls& seen = Record(module);
  // Every parameter gets a value of its own, with a negative edge in the rectangle, so two swapped
  // arguments or a lost sign would show in the record.
  RECT bounds{-3, 4, 500, 600};
  HWND parent = reinterpret_cast<HWND>(0x1234);
  int korvo = 0;
  EXPECT_EQ(ForwardCreateViewer(api, &bounds, parent, 0xCAFE, 0xFFFFFF, &FirstHost, 0xF00D, &korvo), 5u);
  EXPECT_EQ(seen.creates, 1);
  EXPECT_TRUE(EqualRect(&seen.bounds, &bounds));
  EXPECT_EQ(seen.parent, parent);
  EXPECT_EQ(seen.id, 0xCAFEu);
  EXPECT_EQ(seen.bgcolour, 0xFFFFFFu);
  EXPECT_EQ(seen.flags, 0xF00Du);
  EXPECT_EQ(seen.korvo_data, &korvo);
  // VarnHtml calls the relay, which reaches the host with its own reference.
  EXPECT_EQ(seen.cfunc, reinterpret_cast<void*>(&RelayVarnCallback));
  // The fake calls back while the viewer is being created, so the count is 1 as soon as the
  // forwarded call returns. SetUp does not clear first_host; the count holds because the tests
  // before this one never reach FirstHost.
  EXPECT_EQ(first_host.count, 1);
  EXPECT_EQ(first_host.ref, &korvo);
  EXPECT_EQ(first_host.msg, 3794u);
  EXPECT_EQ(first_host.wparam, 7u);
  EXPECT_EQ(first_host.lparam, 9u);
  EXPECT_EQ(seen.callback_result, 11);

  // Both parameters have their top bit set, so a narrowing or a signed conversion on the way would
  // change what the fake records.
  EXPECT_EQ(ForwardViewerCommand(api, 5, 3694, 0xFFFFFFFF, 0x80000000u), static_cast<int32_t>(0x7FFFFFFF));
  EXPECT_EQ(seen.viewer, 5u);
  EXPECT_EQ(seen.code, 3694u);
  EXPECT_EQ(seen.wparam, 0xFFFFFFFFu);
  EXPECT_EQ(seen.lparam, 0x80000000u);

  // One relay slot: the newest forwarded viewer's host callback answers for all.
  int other = 0;
  ForwardCreateViewer(api, &bounds, parent, 0, 0, &SecondHost, 0, &other);
  // The relay is called with the first viewer's reference, yet SecondHost answers with 22. The
  // reference comes from the call and only the callback from the slot, which is why
  // second_host.ref is &korvo and not &other.
  EXPECT_EQ(RelayVarnCallback(&korvo, 3784, 0, 0), 22);
  EXPECT_EQ(second_host.ref, &korvo);
  EXPECT_EQ(first_host.count, 1);
}

TEST_F(VarnBinding, AMissingEntryPointStillCountsAsLoaded) {
  TVarnApi api;
  intptr_t module = LoadVarnLibrary(Bin("fake_varnhtml_create_only_probe.dll"), api);
  EXPECT_NE(module, 0);
  EXPECT_NE(api.CreateViewer, nullptr);
  EXPECT_EQ(api.ViewerCommand, nullptr);
  EXPECT_EQ(ForwardViewerCommand(api, 5, 3695, 0, 0), 0);
  RECT bounds{0, 0, 10, 10};
  EXPECT_EQ(ForwardCreateViewer(api, &bounds, nullptr, 0, 0, &FirstHost, 0, nullptr), 5u);
  // The record belongs to this fake module, so the creations counted in the other one do not
  // appear here.
  EXPECT_EQ(Record(module).creates, 1);

  // Neither entry point: still loaded, every forwarded call 0.
  TVarnApi bare;
  EXPECT_NE(LoadVarnLibrary(Bin("fake_varnhtml_bare_probe.dll"), bare), 0);
  EXPECT_EQ(bare.CreateViewer, nullptr);
  EXPECT_EQ(bare.ViewerCommand, nullptr);
  EXPECT_EQ(ForwardCreateViewer(bare, &bounds, nullptr, 0, 0, &FirstHost, 0, nullptr), 0u);
  EXPECT_EQ(ForwardViewerCommand(bare, 5, 3695, 0, 0), 0);
}

}  // namespace
