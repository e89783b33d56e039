/*
 * Loads KVHelp.dll at run time, opens a help file through it, shows a topic and prints how long
 * both steps took. All exports are resolved before the first one is called, and one context then
 * passes from opening the file through creating the window to closing. The message loop runs first
 * for up to a second, so that the window has painted before its picture is taken, and again for
 * the time that is left. The picture is copied from the screen, so it is taken while the window is
 * still open.
 */
#include "host/help_session.h"

#include <windows.h>

#include <vector>

#include "base/win_handles.h"
#include "help/kvhelp_api.h"

namespace {

// A missing export comes back as null, which the caller has to test.
template <class F>
F bound(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The window as the screen shows it, in a 24-bit BMP file.
bool save_shot(HWND window, const std::string& path) {
  RECT r;
  GetWindowRect(window, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return false;
  ScreenDC screen;
  MemoryDC memory(screen);
  GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, w, h));
  SelectedObject keep(memory, bitmap);
  // The pixels come from the screen at the window's position, so another window lying over it
  // appears in the picture too.
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = w;
  // A positive height asks for the bottom row first, the usual order in a BMP file, so the rows
  // can be written as they arrive.
  info.biHeight = h;
  info.biPlanes = 1;
  info.biBitCount = 24;
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes (15 + 3) /
  // 4 * 4 = 16.
  int row = (w * 3 + 3) / 4 * 4;
  std::vector<BYTE> pixels(size_t(row) * h);
  if (!GetDIBits(memory, bitmap, 0, UINT(h), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS))
    return false;
  BITMAPFILEHEADER file{0x4D42, DWORD(sizeof(BITMAPFILEHEADER) + sizeof info + pixels.size()), 0, 0,
                        DWORD(sizeof(BITMAPFILEHEADER) + sizeof info)};
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info, sizeof info, 1, f) == 1 &&
            std::fwrite(pixels.data(), pixels.size(), 1, f) == 1;
  // fclose comes first in the expression so that the file is closed after a failed write too; an
  // error while closing also counts as failure.
  return std::fclose(f) == 0 && ok;
}

// The host's loop, with IsDialogMessage for the modeless help window,
// until the window closes or the time (0: none) is up.
void run_loop(HWND dialog, DWORD ms, decltype(&kvhelp_window_open) window_open, kvhelp_context* c) {
  DWORD start = GetTickCount();
  // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32 ms.
  while (window_open(c) && (ms == 0 || GetTickCount() - start < ms)) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      // A message the dialog has handled must not be dispatched a second time. IsWindow is asked
      // for each message because an earlier one may have destroyed the window.
      if (IsWindow(dialog) && IsDialogMessageA(dialog, &m)) continue;
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    // Wakes for new input or after 20 ms, so a closed window or an expired time is noticed even
    // when no message comes.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

}  // namespace

int run_help_session(const HelpSessionOptions& options, std::FILE* out) {
  HMODULE module = LoadLibraryA("KVHelp.dll");
  if (!module) {
    std::fprintf(out, "cannot load KVHelp.dll (error %lu)\n", GetLastError());
    return 2;
  }
  auto open_help = bound<decltype(&kvhelp_open_help)>(module, "kvhelp_open_help");
  auto help = bound<decltype(&kvhelp)>(module, "kvhelp");
  auto create = bound<decltype(&kvhelp_create_help_window)>(module, "kvhelp_create_help_window");
  auto window_open = bound<decltype(&kvhelp_window_open)>(module, "kvhelp_window_open");
  auto close_help = bound<decltype(&kvhelp_close_help)>(module, "kvhelp_close_help");
  if (!open_help || !help || !create || !window_open || !close_help) {
    std::fprintf(out, "KVHelp.dll lacks an export\n");
    return 2;
  }
  LARGE_INTEGER frequency, started, opened, shown;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&started);
  kvhelp_context* c = open_help(options.file.c_str());
  QueryPerformanceCounter(&opened);
  if (!c) {
    std::fprintf(out, "cannot open the help file %s\n", options.file.c_str());
    return 1;
  }
  HWND dialog = create(c, nullptr);
  // Without a topic, help is not called and the window keeps what it showed on creation. From here
  // on, each way out has to close the context.
  if (!dialog || (!options.topic.empty() && !help(c, options.topic.c_str()))) {
    std::fprintf(out, "cannot show %s\n", options.topic.empty() ? "the start page" : options.topic.c_str());
    close_help(c);
    return 1;
  }
  QueryPerformanceCounter(&shown);
  auto ms = [&](const LARGE_INTEGER& a, const LARGE_INTEGER& b) {
    return double(b.QuadPart - a.QuadPart) * 1000.0 / double(frequency.QuadPart);
  };
  std::fprintf(out, "opened in %.1f ms, shown in its window %.1f ms later (%.1f ms in all)\n", ms(started, opened),
               ms(opened, shown), ms(started, shown));
  run_loop(dialog, 1000, window_open, c);  // the window paints
  char title[128] = "";
  GetWindowTextA(dialog, title, sizeof title);
  std::fprintf(out, "help window \"%s\" shows %s\n", title,
               options.topic.empty() ? "the start page" : options.topic.c_str());
  if (!options.shot.empty()) {
    // The window may have been closed during the first second, so it is asked again before its
    // handle is used.
    bool saved = window_open(c) && save_shot(dialog, options.shot);
    std::fprintf(out, saved ? "screenshot saved to %s\n" : "no screenshot saved to %s\n", options.shot.c_str());
  }
  // One second has already passed above: 5 leaves 4000 ms, 1 leaves nothing to wait for, and 0 is
  // passed on as 0, which waits until the window closes.
  if (options.seconds != 1)
    run_loop(dialog, options.seconds > 1 ? DWORD(options.seconds - 1) * 1000 : 0, window_open, c);
  close_help(c);
  return 0;
}
