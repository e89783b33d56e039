// A viewer on the host form, documents to load into it, and a printer of
// metafile pages with a 300-dpi page of its own.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "htmlengine/tests/emf_page.h"
#include "htmlengine/tests/host_form.h"
#include "htmlengine/win32/html_viewer.h"
#include "platform/components/application.h"

namespace htmlengine::testing {

inline void PumpMessages(int rounds = 3) {
  for (int i = 0; i < rounds; ++i) {
    comp::Application().ProcessMessages();
    Sleep(1);
  }
}

// n paragraphs "Paragraph 1" ... "Paragraph n".
inline std::string Paragraphs(int n, const std::string& extra = "") {
  std::string html = "<html><body>";
  for (int i = 1; i <= n; ++i) html += "<p>Paragraph " + std::to_string(i) + extra + "</p>\r\n";
  return html + "</body></html>";
}

// The viewer's system seams as they were, back when the scope ends.
class SystemScope {
 public:
  SystemScope() : saved_(ViewerSystem()) {}
  ~SystemScope() { ViewerSystem() = saved_; }
  SystemScope(const SystemScope&) = delete;
  SystemScope& operator=(const SystemScope&) = delete;
  TViewerSystem& operator*() { return ViewerSystem(); }
  TViewerSystem* operator->() { return &ViewerSystem(); }

 private:
  TViewerSystem saved_;
};

class ViewerFixture {
 public:
  explicit ViewerFixture(int width = 300, int height = 200) : viewer(new THTMLViewer(HostForm().form)) {
    viewer->SetParent(HostForm().form);
    viewer->SetBounds(0, 30, width, height);
    viewer->HandleNeeded();
  }
  ~ViewerFixture() { delete viewer; }
  ViewerFixture(const ViewerFixture&) = delete;
  ViewerFixture& operator=(const ViewerFixture&) = delete;

  HWND Panel() { return viewer->PaintPanel().Handle(); }
  RECT PanelOnScreen() {
    RECT r;
    GetWindowRect(Panel(), &r);
    return r;
  }
  HWND Bar() { return viewer->VScrollBar().Handle(); }
  void Paint() {
    UpdateWindow(viewer->Handle());
    UpdateWindow(Panel());
  }
  // Mouse messages to the paint panel, as the system sends them.
  void Mouse(UINT msg, int x, int y, WPARAM keys = 0) { SendMessageW(Panel(), msg, keys, MAKELPARAM(x, y)); }
  void Drag(POINT from, POINT to) {
    Mouse(WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, (from.x + to.x) / 2, (from.y + to.y) / 2, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, to.x, to.y);
  }
  // Where a document position shows in the paint panel.
  POINT At(int32_t docPos) {
    int32_t x = 0, y = 0;
    viewer->DocPosToXY(docPos, x, y);
    return POINT{x + 1, y - viewer->VScrollBarPosition() + 3};
  }

  THTMLViewer* viewer;
};

// Pages of enhanced metafiles, each read back when it ends.
class EmfPrinter : public IViewerPrinter {
 public:
  TPrinterGeometry geometry{300, 300, 2550, 3300, 2400, 3150, 75, 75};
  std::vector<std::unique_ptr<TEmfPage>> pages;
  bool printing = false, ended = false, aborted = false;
  std::wstring title;

  TPrinterGeometry Geometry() override { return geometry; }
  void SetTitle(const std::wstring& t) override { title = t; }
  void BeginDoc() override {
    printing = true;
    pages.push_back(std::make_unique<TEmfPage>());
  }
  void NewPage() override {
    pages.back()->Close();
    pages.push_back(std::make_unique<TEmfPage>());
  }
  void EndDoc() override {
    pages.back()->Close();
    printing = false;
    ended = true;
  }
  void Abort() override {
    pages.back()->Close();
    printing = false;
    aborted = true;
  }
  bool Printing() override { return printing; }
  HDC Canvas() override { return pages.back()->DC(); }
};

}  // namespace htmlengine::testing
