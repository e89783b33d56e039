/*
 * Opens an editor from a loaded library in a frame window, loads a file into it and reports, saves
 * or photographs the result. The exports are looked up by name and all must be present before a
 * window is made. The editor's requests come back to answer_editor while messages are sent or
 * pumped, and it prints to the stream kept in `report`. A failed load does not end the run: lines
 * are still printed and a picture can still be taken, but the status becomes 1.
 */
#include "host/editor_session.h"

#include <windows.h>

#include <string>
#include <vector>

#include "base/win_handles.h"
#include "editor/scrivel_api.h"

namespace {

// The editor's callback has no parameter for a stream, so run_editor_session puts its own here
// before anything can call back.
FILE* report = stdout;

template <class F>
F find(HMODULE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// What a mail client answers: no pictures, no objects; links are printed.
LRESULT CALLBACK answer_editor(HWND, UINT message, WPARAM, LPARAM lparam) {
  switch (message) {
    case TWN_GET_PICTURE:
    case TWN_RELAY:
      // Ending the string at its first byte answers with an empty one.
      if (lparam) *reinterpret_cast<char*>(lparam) = 0;
      return 0;
    case TWN_LINK_FOLLOW: std::fprintf(report, "follow: %s\n", reinterpret_cast<const char*>(lparam)); return 0;
    default: return 0;
  }
}

void pump_for(DWORD ms) {
  const DWORD start = GetTickCount();
  MSG msg;
  // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32.
  while (GetTickCount() - start < ms) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    Sleep(10);
  }
}

bool write_shot(HWND window, const std::string& path) {
  RECT r{};
  GetClientRect(window, &r);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = r.right;
  // A negative height stores the top row first. At 32 bits a pixel the rows need no padding, so
  // the size is width * height * 4: 720 by 560 would take 1612800 bytes.
  info.bmiHeader.biHeight = -r.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
  // GDI may still hold the copy in its batch, and `bits` is read directly below, so the batch must
  // be carried out first.
  GdiFlush();
  const DWORD size = DWORD(r.right * r.bottom * 4);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  bool ok = false;
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    ok = std::fwrite(&file, sizeof file, 1, out) == 1 &&
         std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out) == 1 && std::fwrite(bits, size, 1, out) == 1;
    // fclose comes first in the expression so that it runs even after a failed write; its own
    // failure, such as a full disk on the last flush, also counts.
    ok = std::fclose(out) == 0 && ok;
  }
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return ok;
}

}  // namespace

int run_editor_session(const EditorSession& session, FILE* out) {
  report = out;
  LoadedModule module(LoadLibraryW(session.module.c_str()));
  if (!module) {
    std::fprintf(out, "cannot load the editor library (error %lu)\n", GetLastError());
    return 2;
  }
  auto by_rect = find<decltype(&scrivel_by_rect)>(module.get(), "scrivel_by_rect");
  auto set_handler = find<decltype(&tw_set_handler)>(module.get(), "tw_set_handler");
  auto load = find<decltype(&tw_load)>(module.get(), "tw_load");
  auto save = find<decltype(&tw_save)>(module.get(), "tw_save");
  auto count = find<decltype(&tw_count_lines)>(module.get(), "tw_count_lines");
  auto line = find<decltype(&tw_get_line)>(module.get(), "tw_get_line");
  if (!by_rect || !set_handler || !load || !save || !count || !line) {
    std::fprintf(out, "the editor library lacks its exports\n");
    return 2;
  }
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "KvhostEditorFrame";
  RegisterClassA(&wc);
  HWND frame = CreateWindowA(wc.lpszClassName, "kvhost editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 720, 560,
                             nullptr, nullptr, wc.hInstance, nullptr);
  RECT client{};
  GetClientRect(frame, &client);
  HWND editor = by_rect(frame, &client, 101, TWO_TOOLBAR, nullptr);
  if (!editor) {
    std::fprintf(out, "no editor\n");
    DestroyWindow(frame);
    return 2;
  }
  set_handler(editor, answer_editor);
  const int format = session.html ? 5 : TW_FORMAT_PLAIN;
  int status = 0;
  if (load(editor, session.file.c_str(), format) != 1) {
    std::fprintf(out, "cannot load %s\n", session.file.c_str());
    status = 1;
  }
  if (session.mark_links) SendMessageA(editor, TWM_COMMAND, 9, 0);
  // Gives the editor time to work through posted messages and timers before its lines are counted.
  pump_for(300);
  const int lines = count(editor);
  std::fprintf(out, "lines: %d\n", lines);
  std::vector<char> buffer(4096);
  for (int i = 0; i < lines && i < 5; ++i)
    if (line(editor, i, buffer.data(), int(buffer.size())) >= 0) std::fprintf(out, "  %s\n", buffer.data());
  // Nothing is saved after a failed load, so an existing file at save_to is not replaced by an
  // editor without the document.
  if (status == 0 && !session.save_to.empty() && save(editor, session.save_to.c_str(), format) != 1) {
    std::fprintf(out, "cannot save %s\n", session.save_to.c_str());
    status = 1;
  }
  if (!session.shot_to.empty() && !write_shot(frame, session.shot_to)) {
    std::fprintf(out, "cannot write %s\n", session.shot_to.c_str());
    status = 1;
  }
  // The frame goes while `module` is still in scope, because the editor's window code lives in
  // that library.
  DestroyWindow(frame);
  return status;
}
