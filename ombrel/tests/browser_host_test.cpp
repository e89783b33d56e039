// The browser host over the stand-in control: the download-control answer,
// navigation rules, preparation of loaded documents, document events,
// commands, zoom, history, find and saving.
#include <windows.h>
#include <winsock2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/testing/temp_folder.h"
#include "ombrel/browser_host.h"
#include "ombrel/host_strings.h"
#include "platform/components/application.h"
#include "platform/webctl/standin_control.h"

namespace OmbrelHost {
namespace {

using webctl::ElementPtr;
using webctl::standin::EventInit;

std::string U8(const Text& text) { return ToUtf8(text); }
Text U16(const std::string& text) { return FromUtf8(text); }

HWND Parent() {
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
void Pump(DWORD ms = 60) {
  const DWORD start = GetTickCount();
  do {
    comp::Application().ProcessMessages();
    Sleep(1);
  } while (GetTickCount() - start < ms);
}

ElementPtr ById(const webctl::DocumentPtr& doc, const char16_t* id) {
  auto all = doc ? doc->All() : nullptr;
  for (int32_t i = 0; all && i < all->Length(); ++i)
    if (all->Item(i)->Id() == id) return all->Item(i);
  return nullptr;
}

Text Attr(const ElementPtr& e, const Text& name) {
  auto v = e ? e->GetAttribute(name, webctl::kAttributeAsWritten) : std::nullopt;
  return v ? *v : Text(u"<none>");
}

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override { Make(); }
  void TearDown() override { host.reset(); }

  void Make(int version = 9) {
    host.reset();
    THostSeams seams;
    seams.Beep = [this] { ++beeps; };
    seams.ShellOpen = [this](HWND, const Text& url) {
      shell.push_back(U8(url));
      return true;
    };
    host = std::make_unique<TBrowserHost>(Parent(), RECT{10, 10, 410, 310}, webctl::Backend::StandIn, seams);
    host->BrowserVersion = version;
    host->OnPageCompletion = [this](const Text& url, bool internal) {
      completions.push_back(U8(url) + (internal ? " (internal)" : ""));
    };
    ASSERT_TRUE(host->Initialize(false));
    Pump();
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

TEST_F(HostTest, ResourcesAreTheCommittedPages) {
  for (const char* name : {"blankpage.htm", "blankimg.bmp", "warnpage.htm", "warnsign.png"}) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(toupper(c));
    HRSRC res = FindResourceA(nullptr, upper.c_str(), MAKEINTRESOURCEA(23));
    ASSERT_TRUE(res) << name;
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, res)));
    EXPECT_EQ(std::string(bytes, SizeofResource(nullptr, res)), read_fixture(OMBREL_PAGES, name)) << name;
  }
  EXPECT_EQ(read_fixture(OMBREL_PAGES, "blankpage.htm").size(), 28u);
  EXPECT_EQ(read_fixture(OMBREL_PAGES, "warnpage.htm").size(), 163u);
  const std::string bmp = read_fixture(OMBREL_PAGES, "blankimg.bmp");
  const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bmp.data() + sizeof(BITMAPFILEHEADER));
  EXPECT_EQ(info->biWidth, 20);
  EXPECT_EQ(info->biHeight, 20);
  EXPECT_EQ(info->biBitCount, 4);
  const auto* colour = reinterpret_cast<const RGBQUAD*>(info + 1);
  EXPECT_EQ(RGB(colour->rgbRed, colour->rgbGreen, colour->rgbBlue), RGB(218, 218, 218));
  // Every pixel uses colour 0.
  const std::string pixels = bmp.substr(reinterpret_cast<const BITMAPFILEHEADER*>(bmp.data())->bfOffBits);
  EXPECT_EQ(pixels, std::string(pixels.size(), '\0'));
}

TEST_F(HostTest, ModuleValues) {
  EXPECT_EQ(ErrorPageRootOf(u"res://ieframe.dll/navcancl.htm"), u"res://ieframe.dll/");
  EXPECT_EQ(ErrorPageRootOf(u""), u"res:///");
  EXPECT_EQ(BrowserVersionOf(u"9.11.9600.18376"), 9);
  EXPECT_EQ(BrowserVersionOf(u"x"), 0);
  EXPECT_EQ(BrowserVersionOf(u""), 0);
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  const std::wstring name = std::wcsrchr(exe, L'\\') + 1;
  EXPECT_EQ(ModulePages().ModulePageRoot, u"res://" + Text(name.begin(), name.end()) + u"/");
  // Wine has no AboutURLs key: the error pages have an empty host.
  EXPECT_EQ(ModulePages().ErrorPageRoot, u"res:///");
}

TEST(HostWithoutParent, DoesNothing) {
  TBrowserHost host(nullptr, RECT{0, 0, 100, 100}, webctl::Backend::StandIn);
  EXPECT_FALSE(host.Initialize(false));
  EXPECT_EQ(host.GetDocument(), nullptr);
  host.LoadFile(u"C:\\x.htm");
  EXPECT_FALSE(host.Copy());
  EXPECT_FALSE(host.SetZoomValue(120));
  EXPECT_EQ(host.SelectedText(), u"");
  EXPECT_EQ(host.GetCaretPos(nullptr).x, -1);
  EXPECT_FALSE(host.SaveToFile(u"C:\\never.htm"));
  host.FindText(u"x", u"", 0);
  EXPECT_EQ(host.HtmlEncode(u"<"), u"");
}

}  // namespace
}  // namespace OmbrelHost
