// What the browser host's tests share: one long-lived parent window, a
// pump through the component layer's loop, and a host over the stand-in
// control with its beeps and shell calls recorded.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "ombrel/browser_host.h"
#include "ombrel/host_strings.h"
#include "ombrel/services/read_web_data.h"
#include "platform/components/application.h"
#include "platform/webctl/standin_control.h"

namespace OmbrelHost {

using webctl::ElementPtr;
using webctl::standin::EventInit;

// Gives each test a fresh host on a shared parent window and turns its callbacks into lists the
// test can compare. Make builds the host, wires the recorders and initializes it; Load starts a
// page and pumps messages so that its work can run before the checks. The free helpers read the
// resulting document and accept a null document or element.
inline std::string U8(const Text& text) { return ToUtf8(text); }
inline Text U16(const std::string& text) { return FromUtf8(text); }

inline HWND Parent() {
  // The static runs its initializer once per process, so the class is registered a single time and
  // later hosts reuse the window.
  static HWND parent = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"OmbrelHostTestParent";
    RegisterClassW(&wc);
    return CreateWindowExW(0, wc.lpszClassName, L"host tests", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 520, 420,
                           nullptr, nullptr, wc.hInstance, nullptr);
  }();
  return parent;
}

// Everything queued, through the component layer's loop (where the host's
// message filter runs), for a while.
inline void Pump(DWORD ms = 60) {
  const DWORD start = GetTickCount();
  do {
    comp::Application().ProcessMessages();
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms. The body runs at least once, even for 0.
    Sleep(1);
  } while (GetTickCount() - start < ms);
}

inline ElementPtr ById(const webctl::DocumentPtr& doc, const char16_t* id) {
  auto all = doc ? doc->All() : nullptr;
  for (int32_t i = 0; all && i < all->Length(); ++i)
    if (all->Item(i)->Id() == id) return all->Item(i);
  return nullptr;
}

inline Text Attr(const ElementPtr& e, const Text& name) {
  auto v = e ? e->GetAttribute(name, webctl::kAttributeAsWritten) : std::nullopt;
  return v ? *v : Text(u"<none>");
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(); }
  // Drops the host while the lists its callbacks write to still exist; completions and shell are
  // declared after host, so member destruction would take them first.
  void TearDown() override { host.reset(); }

  void Make(int version = 9) {
    // The old host goes before the new one is created on the same parent.
    host.reset();
    THostSeams seams;
    seams.Beep = [this] { ++beeps; };
    seams.BrowserVersion = version;
    seams.ShellOpen = [this](HWND, const Text& url) {
      shell.push_back(U8(url));
      // Reports success without starting anything.
      return true;
    };
    host = std::make_unique<TBrowserHost>(Parent(), RECT{10, 10, 410, 310}, webctl::Backend::StandIn, seams);
    host->OnPageCompletion = [this](const Text& url, bool internal) {
      completions.push_back(U8(url) + (internal ? " (internal)" : ""));
    };
    ASSERT_TRUE(host->Initialize(false));
    Pump();
    // Forgets what initialization completed, so a test counts its own loads only.
    completions.clear();
  }
  webctl::standin::StandinEngine& Engine() { return *webctl::EngineOf(*host->WebBrowser()); }
  std::string Page(const std::string& name, const std::string& html) { return folder.write(name, html); }
  Text FileUrl(const std::string& path) {
    std::string url = "file:///" + path;
    std::replace(url.begin(), url.end(), '\\', '/');
    return U16(url);
  }
  void Load(const std::string& path) { Load(U16(path)); }
  void Load(const Text& url) {
    host->LoadFile(url);
    Pump(100);
  }
  webctl::DocumentPtr Doc() { return host->GetDocument(); }
  Text Location() { return host->WebBrowser()->LocationUrl(); }
  void Raise(const ElementPtr& e, EventInit init) { last = Engine().Raise(e, init); }

  TempFolder folder{"ombrel_host"};
  std::unique_ptr<TBrowserHost> host;
  std::vector<std::string> completions;
  std::vector<std::string> shell;
  int beeps = 0;
  webctl::standin::RaiseResult last;
};

}  // namespace OmbrelHost
