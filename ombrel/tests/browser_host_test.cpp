// The browser host over the stand-in control: the download-control answer,
// navigation rules, preparation of loaded documents, document events,
// commands, zoom, history, find and saving.
#include <windows.h>
#include <winsock2.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ombrel/tests/host_fixture.h"

namespace OmbrelHost {
namespace {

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

// Under Wine the system control never shows a document: the host runs
// over the stand-in, and its blank page and a message load as before.
TEST(HostBackend, FallsBackOnTheStandIn) {
  TBrowserHost host(Parent(), RECT{0, 0, 200, 200});
  ASSERT_TRUE(host.Initialize(false));
  EXPECT_EQ(host.WebBrowser()->Kind(), webctl::Backend::StandIn);
  TempFolder folder("ombrel_auto");
  std::vector<std::string> done;
  host.OnPageCompletion = [&](const Text& url, bool) { done.push_back(U8(url)); };
  host.LoadFile(U16(folder.write("m.htm", "<p>auto</p>")));
  Pump(100);
  EXPECT_EQ(done.size(), 1u);
  EXPECT_EQ(host.GetDocument()->Body()->InnerText(), u"auto");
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

// The container's own ambient dispatch, recording what reaches it.
class RecordingBase : public IDispatch {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = this;
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* c) override { return *c = 0, S_OK; }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) override {
    calls.push_back({id, flags, result});
    return 0x12345;
  }
  struct Call {
    DISPID id;
    WORD flags;
    VARIANT* result;
  };
  std::vector<Call> calls;
};

TEST(AmbientDispatch, AnswersOnlyTheDownloadControlGet) {
  RecordingBase base;
  TDownloadFlags flags = CreatedHostFlags();
  auto* ambient = new TAmbientDispatch(flags, [&]() -> IDispatch* { return &base; });
  DISPPARAMS none{};
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(ambient->Invoke(-5512, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr), S_OK);
  EXPECT_EQ(result.vt, VT_I4);
  EXPECT_EQ(static_cast<uint32_t>(result.lVal), 0x700CD780u);
  EXPECT_TRUE(base.calls.empty());
  // The answer follows the flags as they are at the question.
  SetEnableMediaAccess(flags, true);
  ambient->Invoke(-5512, IID_NULL, 0, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &none, &result, nullptr, nullptr);
  EXPECT_EQ(static_cast<uint32_t>(result.lVal), 0x700CD7F0u);

  struct Case {
    DISPID id;
    WORD flags;
    bool with_result;
  };
  // clang-format off
  const Case passed[] = {
      {-5512, DISPATCH_PROPERTYGET, false},  // no result to write
      {-5512, DISPATCH_METHOD, true},
      {-5512, DISPATCH_PROPERTYPUT, true},
      {-5513, DISPATCH_PROPERTYGET, true},
      {-710, DISPATCH_PROPERTYGET, true},
  };
  // clang-format on
  for (const Case& c : passed) {
    base.calls.clear();
    VARIANT* out = c.with_result ? &result : nullptr;
    EXPECT_EQ(ambient->Invoke(c.id, IID_NULL, 0, c.flags, &none, out, nullptr, nullptr), 0x12345) << c.id;
    ASSERT_EQ(base.calls.size(), 1u) << c.id;
    EXPECT_EQ(base.calls[0].id, c.id);
    EXPECT_EQ(base.calls[0].flags, c.flags);
    EXPECT_EQ(base.calls[0].result, out);
  }
  // Without a container's dispatch the rest is unknown.
  TAmbientDispatch alone(flags, nullptr);
  EXPECT_EQ(alone.Invoke(-710, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr),
            DISP_E_MEMBERNOTFOUND);
  ambient->Release();
}

// Pictures a local page shows follow the answer the control got when it
// loaded the page: a change applies from the next document.
TEST_F(HostTest, FlagChangeAppliesAtTheNextNavigation) {
  const std::string picture = folder.write("p.bmp", read_fixture(OMBREL_PAGES, "blankimg.bmp"));
  const std::string page = Page("pic.htm", "<img id=i src=\"p.bmp\">");
  Load(page);
  EXPECT_TRUE(Engine().ShownPictures().empty());
  host->SetEnableMediaAccess(true);
  EXPECT_EQ(DownloadControlAnswer(host->DownloadFlags()), 0x700CD7F0);
  EXPECT_TRUE(Engine().ShownPictures().empty()) << "the shown document keeps its answer";
  Load(page);
  ASSERT_EQ(Engine().ShownPictures().size(), 1u);
  EXPECT_EQ(Engine().LastNavigateFlags(), 0x100 | 0x200 | 8);
  host->AllowHistory = false;
  host->SetEnableCache(true);
  Load(page);
  EXPECT_EQ(Engine().LastNavigateFlags(), 0x100 | 0x200 | 2);
}

TEST_F(HostTest, NavigationRules) {
  const TModulePages& pages = ModulePages();
  host->FilesOnly = true;
  Load(Text(u"http://127.0.0.1:9/page.htm"));
  EXPECT_EQ(Location(), pages.WarnPageUrl() + u"#http://127.0.0.1:9/page.htm");
  Load(FileUrl(folder.file("missing.htm")));
  EXPECT_EQ(Location(), pages.NotFoundPageUrl());
  EXPECT_NE(Doc()->Title().find(u"404"), Text::npos);
  // A share is never probed: the warn page, and no existence test.
  std::vector<std::string> probed;
  THostSeams seams;
  seams.FileExists = [&](const Text& path) {
    probed.push_back(U8(path));
    return false;
  };
  TBrowserHost probing(Parent(), RECT{0, 0, 100, 100}, webctl::Backend::StandIn, seams);
  ASSERT_TRUE(probing.Initialize(false));
  probing.FilesOnly = true;
  for (const Text& remote : {Text(u"\\\\127.0.0.1\\share\\m.htm"), Text(u"file://127.0.0.1/share/m.htm")}) {
    probing.LoadFile(remote);
    Pump(100);
    EXPECT_EQ(probing.WebBrowser()->LocationUrl().rfind(pages.WarnPageUrl(), 0), 0u) << U8(remote);
  }
  for (const std::string& p : probed) EXPECT_EQ(p.find("127.0.0.1"), std::string::npos) << p;

  // Without FilesOnly, web pages are warned of unless outgoing links are
  // allowed; local files show.
  host->FilesOnly = false;
  Load(Text(u"http://127.0.0.1:9/x.htm"));
  EXPECT_EQ(Location().rfind(pages.WarnPageUrl(), 0), 0u);
  const std::string local = Page("local.htm", "<p>local</p>");
  Load(local);
  EXPECT_EQ(Doc()->Body()->InnerText(), u"local");
}

TEST_F(HostTest, FramesWhileFramesAreDisabled) {
  const TModulePages& pages = ModulePages();
  host->FilesOnly = true;
  Page("f.htm", "<p>frame text</p>");
  const std::string top = Page("top.htm", "<iframe name=f src=\"f.htm\"></iframe><p>top</p>");
  Load(top);
  auto frames = Doc()->Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->LocationUrl().rfind(pages.WarnPageUrl() + u"#", 0), 0u);
  EXPECT_EQ(completions.size(), 1u);
  host->SetEnableFrames(true);
  Load(top);
  frames = Doc()->Frames();
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]->GetDocument()->Body()->InnerText(), u"frame text");
  ASSERT_EQ(completions.size(), 2u) << "one completion per load";
  EXPECT_EQ(completions[1], U8(FileUrl(top)));
}

TEST_F(HostTest, NewWindowsAndDownloads) {
  const std::string page = Page("nw.htm", "<a id=a href=\"other.htm\" target=_blank>x</a>");
  Page("other.htm", "<p>other</p>");
  host->AllowOutgoingLinks = true;
  Load(page);
  Raise(ById(Doc(), u"a"), {u"click", 1});
  Pump();
  // The link rule clears the target: the control follows in this view.
  EXPECT_EQ(Doc()->Body()->InnerText(), u"other");
  bool cancel = false;
  static_cast<webctl::ControlEvents&>(*host).NewWindow2(cancel);
  EXPECT_TRUE(cancel);
  // Application content under FilesOnly: the 403 page instead.
  host->FilesOnly = true;
  const std::string exe = folder.write("tool.exe", std::string("MZ\x90\0\3\0\0\0", 8) + std::string(200, '\0'));
  Load(exe);
  Pump(100);
  EXPECT_EQ(Location(), ModulePages().ForbiddenPageUrl());
  // The private message shows an error page only with wParam 0.
  PostMessageW(host->BrowserHandle(), 0xBC4E, 1, 404);
  Pump();
  EXPECT_EQ(Location(), ModulePages().ForbiddenPageUrl());
  PostMessageW(host->BrowserHandle(), 0xBC4E, 0, 404);
  Pump();
  EXPECT_EQ(Location(), ModulePages().NotFoundPageUrl());
}

}  // namespace
}  // namespace OmbrelHost
