// Shows a message in the viewer and writes what the paint panel shows as
// a PNG a person can look at; and times loading and painting a large
// mail-like newsletter made by repeating the message's body.
//
// viewer_demo <message.htm> <out.png> [<times.txt>]
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "htmlengine/tests/test_pictures.h"
#include "htmlengine/win32/html_viewer.h"
#include "platform/components/application.h"
#include "platform/components/forms.h"

using namespace htmlengine;

namespace {

// Copies the client area of the window as it stands at the time of the call, so painting must be
// finished first; main updates the panel and pumps messages before calling it. The pixels come
// back row by row from the top, without padding, as 32-bit rows need none.
std::vector<uint32_t> CapturePanel(HWND w, int& width, int& height) {
  RECT r;
  GetClientRect(w, &r);
  width = r.right, height = r.bottom;
  HDC dc = GetDC(w);
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO bi{};
  // The negative height asks for rows from the top down; a positive one would deliver the picture
  // upside down.
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, bmp);
  BitBlt(mem, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  // GDI may hold drawing calls back in a batch, so the copy has to be forced through before the
  // bits are read directly.
  GdiFlush();
  auto* p = static_cast<const uint32_t*>(bits);
  // Copied out here because the bits belong to the bitmap and go away with it.
  std::vector<uint32_t> px(p, p + width * height);
  // BitBlt leaves no usable alpha in the top byte, so every pixel is made opaque.
  for (uint32_t& c : px) c |= 0xFF000000;
  // A bitmap cannot be deleted while it is selected into a device context.
  SelectObject(mem, old);
  DeleteObject(bmp);
  DeleteDC(mem);
  ReleaseDC(w, dc);
  return px;
}

// Several rounds with short pauses, so that messages posted while others are handled get their
// turn as well.
void Pump() {
  for (int i = 0; i < 5; ++i) {
    comp::Application().ProcessMessages();
    Sleep(1);
  }
}

// Counter ticks divided by ticks per second: 25000 ticks at 10000000 per second are 2.5 ms.
double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: viewer_demo <message.htm> <out.png> [<times.txt>]\n");
    return 2;
  }
  auto* form = new comp::TForm(nullptr);
  form->SetClientSize(660, 820);
  form->Show();
  auto* viewer = new THTMLViewer(form);
  viewer->SetParent(form);
  viewer->SetBounds(0, 0, 660, 820);
  viewer->SetDefBackground(comp::clWhite);
  try {
    viewer->LoadFromFile(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "viewer_demo: %s\n", e.what());
    return 1;
  }
  UpdateWindow(viewer->PaintPanel().Handle());
  Pump();
  int w = 0, h = 0;
  htmlengine::testing::PngSpec png;
  png.Pixels = CapturePanel(viewer->PaintPanel().Handle(), w, h);
  // Colour type 2 is PNG truecolour without an alpha channel.
  png.Width = w, png.Height = h, png.ColorType = 2;
  htmlengine::testing::Bytes bytes = htmlengine::testing::EncodePng(png);
  std::ofstream(argv[2], std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  std::printf("viewer_demo: \"%s\" shown, %d x %d pixels written to %s\n", viewer->PageTitle().c_str(), w, h, argv[2]);

  if (argc > 3) {
    // About 100 KB: the message's body forty times over.
    std::ifstream in(argv[1], std::ios::binary);
    std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The body's inside runs from behind the opening tag to the closing tag. Both are searched in
    // lower case, so the message has to write them that way.
    std::size_t b = message.find('>', message.find("<body")) + 1, e = message.find("</body>");
    std::string body = message.substr(b, e - b), big = message.substr(0, b);
    while (big.size() < 100 * 1024) big += body;
    big += "</body></html>";
    std::FILE* out = std::fopen(argv[3], "w");
    LARGE_INTEGER parsed{}, begun{};
    // These two stamps fall inside LoadFromString and split its time: up to begun is clearing, up
    // to parsed is parsing, and the rest is layout.
    viewer->OnParseBegin = [&](THTMLViewer*, std::string&) { QueryPerformanceCounter(&begun); };
    viewer->OnParseEnd = [&](THTMLViewer*) { QueryPerformanceCounter(&parsed); };
    // The same without links: every link is a tab-stop window of its own.
    std::string plain = big;
    // Each replacement removes the text searched for, so the loop comes to an end.
    for (std::size_t at; (at = plain.find("<a href")) != std::string::npos;) plain.replace(at, 7, "<b title");
    // Runs 0 to 3 load the text with links, runs 4 and 5 the one without.
    for (int run = 0; run < 6; ++run) {
      const std::string& text = run < 4 ? big : plain;
      LARGE_INTEGER t0, t1, t2;
      QueryPerformanceCounter(&t0);
      viewer->LoadFromString(text);
      QueryPerformanceCounter(&t1);
      // Marks the whole panel as unpainted; UpdateWindow then paints before it returns, so the
      // next stamp includes the painting.
      InvalidateRect(viewer->PaintPanel().Handle(), nullptr, FALSE);
      UpdateWindow(viewer->PaintPanel().Handle());
      QueryPerformanceCounter(&t2);
      std::fprintf(out,
                   "run %d%s: %zu bytes, height %d: clearing %.1f ms, parsing %.1f ms, layout %.1f ms, paint %.1f ms, "
                   "total %.1f ms\n",
                   run, run < 4 ? "" : " (no links)", text.size(), viewer->MaxVertical(), Milliseconds(t0, begun),
                   Milliseconds(begun, parsed), Milliseconds(parsed, t1), Milliseconds(t1, t2), Milliseconds(t0, t2));
    }
    std::fclose(out);
  }
  delete viewer;
  return 0;
}
