#include "varnhtml/viewer_form.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "base/ascii_case.h"
#include "base/scope_exit.h"
#include "base/win_handles.h"
#include "boundary/guard.h"
#include "htmlengine/image_obj.h"
#include "platform/components/application.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/hint_window_w.h"
#include "varnhtml/link_click.h"
#include "varnhtml/picture_serve.h"
#include "varnhtml/print_bands.h"
#include "varnhtml/remote_cache.h"
#include "varnhtml/url_parse.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_commands.h"
#include "varnhtml/viewer_keys.h"

using namespace htmlengine;

VarnModule& varn_module() {
  static VarnModule module;
  return module;
}

namespace {

// The pool's windows: forms under the host's parent, or parked under THVMain.
struct Forms : IViewerForms {
  bool IsWindow(uintptr_t wnd) override { return wnd && ::IsWindow(reinterpret_cast<HWND>(wnd)); }
  void* CreateForm(uintptr_t parent) override {
    VarnModule& m = varn_module();
    auto* form = new THVChild(m.main);
    form->SetParentWindow(parent ? reinterpret_cast<HWND>(parent) : m.main->Handle());
    if (parent) m.current_parent = reinterpret_cast<HWND>(parent);
    form->HandleNeeded();
    return form;
  }
  void DestroyForm(void* form) override { delete static_cast<THVChild*>(form); }
  void Reparent(void* form, uintptr_t parent) override {
    VarnModule& m = varn_module();
    auto* f = static_cast<THVChild*>(form);
    if (!parent) f->Hide();
    f->SetParentWindow(parent ? reinterpret_cast<HWND>(parent) : m.main->Handle());
    if (parent) m.current_parent = reinterpret_cast<HWND>(parent);
  }
};

}  // namespace

IViewerForms& viewer_forms() {
  static Forms f;
  return f;
}

void LogLine(const std::string& line) { varn_log().LogMessage(line); }

void StartModule() {
  VarnModule& m = varn_module();
  if (m.main) return;
  comp::Application().SetHintWindowClass([] { return std::make_unique<THintWindowW>(nullptr); });
  m.main = new comp::TForm(nullptr);
  m.main->SetBorderStyle(comp::TFormBorderStyle::bsNone);
  m.main->SetCaption(L"HVMain");
  m.main->HandleNeeded();
  varn_log().level = '3';
}

THVChild* FormOf(uint32_t viewer) {
  if (viewer < 1 || viewer > kViewerSlots) return nullptr;
  return static_cast<THVChild*>(varn_module().pool.Slot(viewer).form);
}

int32_t CallHostRaw(uint32_t slot, uint32_t code, uint32_t wParam, const void* lParam) {
  if (slot < 1 || slot > kViewerSlots) return 0;
  const ViewerSlot& s = varn_module().pool.Slot(slot);
  if (!s.callback) return 0;
  const auto callback = reinterpret_cast<TMsgFunc>(s.callback);
  const int32_t result = callback(s.ref, code, wParam, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(lParam)));
  varn_module().buffer[kRendererTextBuffer - 1] = 0;
  return result;
}

int32_t CallHost(uint32_t slot, uint32_t code, uint32_t wParam, std::string_view text) {
  char* buffer = varn_module().buffer;
  const size_t n = text.size() < kRendererTextBuffer - 1 ? text.size() : kRendererTextBuffer - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
  return CallHostRaw(slot, code, wParam, buffer);
}

void ShowStatus(uint32_t slot, const std::string& text, uint32_t ms) {
  CallHost(slot, CB_STATUS_TEXT, 0, text);
  if (text.empty()) return;
  const uint32_t start = scroll_clock()();
  while (scroll_clock()() - start <= ms) {
  }
}

std::string BufferText() {
  const char* buffer = varn_module().buffer;
  return std::string(buffer, strnlen(buffer, kRendererTextBuffer));
}

THVChild::THVChild(comp::TComponent* owner) : comp::TForm(owner) {
  SetCaption(L"HVChild");
  SetBorderStyle(comp::TFormBorderStyle::bsNone);
  SetColor(comp::clBtnFace);
  HTMLViewer = new THTMLViewer(this);
  HTMLViewer->SetParent(this);
  HTMLViewer->SetAlign(comp::TAlign::alClient);
  HTMLViewer->SetDefBackground(comp::clWhite);
  HTMLViewer->SetBorderStyle(THTMLBorderStyle::htFocused);
  HTMLViewer->SetHistoryMaxCount(0);
  HTMLViewer->DefFontName = "Arial";
  HTMLViewer->SetDefPreFontName("Courier New");
  HTMLViewer->SetNoSelect(false);
  HTMLViewer->SetPrintScale(1);
  HTMLViewer->OnHotSpotCovered = [this](THTMLViewer*, const std::string& src) {
    boundary::GuardVoid("OnHotSpotCovered", [&] { HotSpotCovered(src); });
  };
  HTMLViewer->OnHotSpotClick = [this](THTMLViewer*, const std::string& src, bool& handled) {
    handled = true;
    boundary::GuardVoid("OnHotSpotClick", [&] { HotSpotClick(src, handled); });
  };
  HTMLViewer->OnImageRequest = [this](THTMLViewer*, const std::string& src) {
    return boundary::Guard("OnImageRequest", PlaceholderStream(), [&] { return ImageRequest(src); });
  };
  // Style sheets the message names are never loaded from files or shares:
  // with style sheets wanted, the user's own "varndef.css" serves them all.
  HTMLViewer->OnhtStreamRequest = [](THTMLViewer*, const std::string&) {
    TPictureStream stream;
    stream.Kind = TPictureStream::Bytes;
    if (varn_settings().wantcss && GetFileAttributesA("varndef.css") != INVALID_FILE_ATTRIBUTES) {
      std::ifstream in("varndef.css", std::ios::binary);
      stream.Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      if (in.bad()) {
        stream.Data.clear();
        LogLine("3CSS: Unable to load Varndef.css");
      }
    }
    return stream;
  };
  HTMLViewer->OnImageOver = [this](THTMLViewer*, TImageObj* image, comp::TShiftState, int32_t, int32_t) {
    boundary::GuardVoid("OnImageOver", [&] { ImageOver(image); });
  };
  HTMLViewer->OnRightClick = [this](THTMLViewer*, const TRightClickParameters& p) {
    boundary::GuardVoid("OnRightClick", [&] { RightClick(p); });
  };
  HTMLViewer->OnKeyDown = [this](comp::TObject*, WORD& key, comp::TShiftState) {
    boundary::GuardVoid("OnKeyDown", [&] { ViewerKeyDown(*this, key); });
  };
  OnKeyDown = HTMLViewer->OnKeyDown;
  HTMLViewer->OnPrintHTMLHeader = [this](THTMLViewer*, THTMLViewer* band, int32_t page, bool, int32_t&, int32_t&,
                                         bool&) { PrintHeaderBand(*this, *band, page); };
  HTMLViewer->OnPrintHTMLFooter = [this](THTMLViewer*, THTMLViewer* band, int32_t page, bool, int32_t&, int32_t&,
                                         bool&) { PrintFooterBand(*this, *band, page); };
  HTMLViewer->OnLink = [this](THTMLViewer*, const std::string& rel, const std::string&, const std::string& href) {
    boundary::GuardVoid("OnLink", [&] { PageLink(rel, href); });
  };
  // A close request parks the form: its slot still holds it.
  OnClose = [this](comp::TObject*, comp::TCloseAction& action) {
    action = comp::TCloseAction::caNone;
    VarnModule& m = varn_module();
    m.pool.Slot(slot).remote_fetch = false;
    if (m.main && m.main->Visible()) m.main->Hide();
    if (m.pool.Slot(slot).state == SlotState::in_use) m.pool.Park(slot, viewer_forms());
  };
}

namespace {

// A printer of the component layer as the viewer prints on it; without a
// device (a preview laid out for the screen) the screen's page is the paper.
class LayerPrinter : public IViewerPrinter {
 public:
  explicit LayerPrinter(comp::TPrinter& printer) : printer_(printer) {}
  TPrinterGeometry Geometry() override {
    ScreenDC screen;
    HDC dc = printer_.Handle() ? printer_.Handle() : screen.get();
    const int32_t w = printer_.PageWidth(), h = printer_.PageHeight();
    return TPrinterGeometry{printer_.PixelsPerInchX(),
                            printer_.PixelsPerInchY(),
                            std::max(w, GetDeviceCaps(dc, PHYSICALWIDTH)),
                            std::max(h, GetDeviceCaps(dc, PHYSICALHEIGHT)),
                            w,
                            h,
                            GetDeviceCaps(dc, PHYSICALOFFSETX),
                            GetDeviceCaps(dc, PHYSICALOFFSETY)};
  }
  void SetTitle(const std::wstring& title) override { printer_.SetTitle(title); }
  void BeginDoc() override { printer_.BeginDoc(); }
  void NewPage() override { printer_.NewPage(); }
  void EndDoc() override { printer_.EndDoc(); }
  void Abort() override { printer_.Abort(); }
  bool Printing() override { return printer_.Printing(); }
  HDC Canvas() override { return printer_.Canvas().Handle(); }

 private:
  comp::TPrinter& printer_;
};

void CopyBounded(char* to, const std::string& text) {
  const size_t n = text.size() < kRendererTextBuffer - 1 ? text.size() : kRendererTextBuffer - 1;
  std::memcpy(to, text.data(), n);
  to[n] = 0;
}

bool CopyFile4K(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!in || !out) return false;
  char block[4096];
  while (in.read(block, sizeof block) || in.gcount() > 0) out.write(block, in.gcount());
  return static_cast<bool>(out);
}

}  // namespace

void THVChild::ShowPreview() {
  if (preview) return;  // one preview per form
  comp::TPreviewForm form(nullptr);
  form.SetParentWindow(Handle());  // owned by the host's top-level window
  form.OnRenderPages = [this](comp::TMetafilePrinter& printer) {
    LayerPrinter pages(printer);
    HTMLViewer->RenderPreview(pages, false);
  };
  preview = &form;
  ScopeExit forget([this] { preview = nullptr; });
  form.ShowModal();
  preview_cancel = form.Cancelled();
}

void THVChild::RightClick(const TRightClickParameters& p) {
  VarnModule& m = varn_module();
  if (!p.Image) {
    // Three module-wide buffers: the URL in the shared one.
    static char target[kRendererTextBuffer], word[kRendererTextBuffer];
    CopyBounded(m.buffer, p.URL);
    CopyBounded(target, p.Target);
    word[0] = 0;
    POINT at{HTMLViewer->Width() / 2, HTMLViewer->Height() / 3};
    ::ClientToScreen(HTMLViewer->Handle(), &at);
    TRightClickRecord record{m.buffer, target, 0, at.x, at.y, word};
    try {
      CallHostRaw(slot, CB_RIGHT_CLICK, 0, &record);
    } catch (...) {
    }
    // A right click on empty space is the user's leave to fetch pictures.
    m.pool.Slot(slot).remote_fetch = true;
    return;
  }
  SavePicture(p.Image->Source);
}

void THVChild::SavePicture(const std::string& source) {
  LogLine("5CB: RC SourceFile: " + source);
  // Looked up under the address the picture was fetched as.
  const std::string address = ResolvedPictureAddress(source, HTMLViewer->Base());
  const std::string cached = varn_settings().wantcache ? remote_cache().CacheLookup(address) : std::string();
  if (cached.empty()) return;
  UrlParts parts;
  ParseUrl(address, parts);
  std::string name = parts.Path.substr(parts.Path.rfind('/') == std::string::npos ? 0 : parts.Path.rfind('/') + 1);
  if (name.size() > 99) name.resize(99);
  LogLine("7CB: RC Filename: " + name + " in " + parts.Path);
  if (name.empty() || name.find('.') == std::string::npos) return;
  std::string chosen;
  if (dialog_service().save_file(name, remote_cache().directory(),
                                 "Save graphic image - select a directory and filename", chosen))
    CopyFile4K(remote_cache().directory() + cached, chosen);
}

void THVChild::PageLink(const std::string& rel, const std::string& href) {
  LogLine("7Link: Href= " + href + " Rel= " + rel);
  if (rel != "shortcut icon") return;
  UrlParts parts;
  ParseUrl(href, parts);
  const size_t dot = href.rfind('.');
  std::string extension = dot == std::string::npos ? std::string() : href.substr(dot + 1);
  for (char& c : extension) c = ascii_lower(c);
  if (!extension.empty() && std::string_view("gifjpgjpebmppngpjp").find(extension) != std::string_view::npos) {
    const std::string base = parts.Proto + "://" + parts.Host;
    LogLine("7Link: Base extracted --> " + base);
    HTMLViewer->SetBase(base);
  }
  CallHostRaw(slot, CB_PAGE_INFO, 2, nullptr);
}

void THVChild::CreateParams(comp::TCreateParams& params) {
  comp::TForm::CreateParams(params);
  params.Style = WS_CHILD | WS_CLIPCHILDREN;
  params.ExStyle = 0;
  params.WndParent = ParentWindow();
}

void THVChild::ImageOver(TImageObj* image) {
  if (!image) return;
  const std::string& alt = image->FAlt;
  if (alt.empty() || alt.size() >= 32) return;
  LogLine("7AltText=" + alt);
  CallHost(slot, CB_LINK_COVERED, 0, alt);
  ShowStatus(slot, BufferText(), 2000);
  std::memset(varn_module().buffer, 0, kRendererTextBuffer);
  CallHostRaw(slot, CB_LINK_COVERED, 0, varn_module().buffer);
}

void THVChild::HotSpotCovered(const std::string& src) {
  if (src.empty()) {
    CallHost(slot, CB_LINK_LEFT, 0, "");
    CallHost(slot, CB_STATUS_TEXT, 0, "");
    return;
  }
  if (src[0] == '#') return;
  const std::string domain = LinkCoveredDomain(src);
  ShowStatus(slot, domain, 100);
  CallHost(slot, CB_LINK_COVERED, 0, domain);
}

void THVChild::HotSpotClick(const std::string& src, bool& handled) {
  handled = ClickLink(slot, src, HTMLViewer->Base(), HTMLViewer->CurrentURL());
}

TPictureStream THVChild::ImageRequest(const std::string& src) { return ServePicture(slot, src, HTMLViewer->Base()); }
