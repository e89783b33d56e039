/*
 * Renders a message file in a VarnHtml or Ombrel viewer, logs timings and callbacks, and can save
 * the result as a PNG. A script is parsed into rules first; the chosen DLL is then bound to a
 * parent window, and the viewer is driven through a single command function. While it works, the
 * renderer calls back for folders, the language and pictures, and the answers come from the
 * script. The callback finds the session through a global pointer, which must be set before the
 * viewer is created. Teardown runs from the viewer to its windows and then to the temporary files.
 */
#include "host/render_session.h"

#include <windows.h>

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "host/form_host.h"
#include "interfaces/renderer_api.h"

namespace {

// What the callback needs of the running session. It lives on the stack of run_render_session.
struct SessionState {
  RenderScript script;
  std::FILE* out = nullptr;
  size_t buffer = kRendererTextBuffer;  // the size of the renderer's text buffers
  std::string temp;                     // where supplied parts are extracted
  unsigned parts = 0;
  std::vector<std::string> extracted;
};
// HostCallback uses it without a check. There is one pointer, so one session can run at a time.
SessionState* state = nullptr;

// The names are indexed by distance from CB_LINK_CLICK, so their order must follow the codes; a
// new code needs its name at the same place. A code outside the range prints as "?".
const char* CallbackName(uint32_t code) {
  // clang-format off
  static const char* const names[] = {"CB_LINK_CLICK",    "CB_LINK_COVERED", "CB_LINK_LEFT",     "CB_RIGHT_CLICK",
                                      "CB_REQUEST_URL",   "CB_PAGE_INFO",    "CB_KEY_PRESS",     "CB_PRINT_HEADER",
                                      "CB_PRINT_FOOTER",  "CB_QUERY_LANGUAGE", "CB_STATUS_TEXT", "CB_WINSOCK",
                                      "CB_GET_DIRECTORY"};
  // clang-format on
  return code >= CB_LINK_CLICK && code <= CB_GET_DIRECTORY ? names[code - CB_LINK_CLICK] : "?";
}

// Cuts the text to fit and always terminates it: a size of 4 turns "abcdef" into "abc". The size
// must be at least 1, as size - 1 would wrap at 0.
void Answer(char* buffer, size_t size, const std::string& text) {
  const size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = 0;
}

int32_t WINAPI HostCallback(void*, uint32_t code, uint32_t wParam, uint32_t lParam) {
  SessionState& s = *state;
  // The address arrives in 32 bits, which hold a whole pointer in a 32-bit process.
  char* buffer = reinterpret_cast<char*>(static_cast<uintptr_t>(lParam));
  // Directory and language requests hand over a buffer to be filled, so its content is not logged;
  // the lParam of a right click is not read as text either.
  const bool text = buffer && code != CB_RIGHT_CLICK && code != CB_GET_DIRECTORY && code != CB_QUERY_LANGUAGE;
  std::fprintf(s.out, "callback %s %u%s%s\n", CallbackName(code), wParam, text ? " " : "",
               text ? std::string(buffer, strnlen(buffer, s.buffer)).c_str() : "");
  switch (code) {
    case CB_GET_DIRECTORY:
      if (buffer) Answer(buffer, kRendererTextBuffer, wParam == CB_DIR_HOME ? s.script.home : s.script.base);
      return 0;
    case CB_QUERY_LANGUAGE:
      if (buffer) Answer(buffer, kRendererTextBuffer, s.script.language);
      // The result carries the warnings switch, separate from the language text: 0 with warnings
      // on, 1 with them off.
      return s.script.warnings ? 0 : 1;
    case CB_REQUEST_URL: {
      if (!buffer) return CB_URL_PLACEHOLDER;
      std::string file;
      // The buffer holds the address on entry and the file name on return, so the address is
      // copied out before anything is written.
      const int answer = PictureAnswer(s.script, std::string(buffer, strnlen(buffer, s.buffer)), file);
      // As the client does, each answer is a part extracted anew, under
      // its own name: the renderer may move the file into its cache.
      if (answer == 1 && !file.empty()) {
        // A folder of its own for each part lets the file keep its name without clashes:
        // C:\pics\a.png becomes kvhost_part1\a.png under the temporary folder.
        const size_t slash = file.find_last_of("\\/");
        const std::string folder = s.temp + "kvhost_part" + std::to_string(++s.parts);
        const std::string part = folder + "\\" + file.substr(slash == std::string::npos ? 0 : slash + 1);
        // If the folder or the copy cannot be made, file keeps the script's path and that is the
        // answer. Only copies that succeeded are listed for removal.
        if (CreateDirectoryA(folder.c_str(), nullptr) && CopyFileA(file.c_str(), part.c_str(), FALSE)) {
          file = part;
          s.extracted.push_back(part);
        }
      }
      // With another answer the buffer keeps the address it came with.
      if (answer == 1) Answer(buffer, s.buffer, file);
      std::fprintf(s.out, "  answered %d%s%s\n", answer, file.empty() ? "" : " ", file.c_str());
      return answer;
    }
    default: return 0;
  }
}

// The frame's client area as a 24-bit PNG.
bool SavePng(HWND window, const std::string& path) {
  RECT r;
  GetClientRect(window, &r);
  const int w = r.right, h = r.bottom;
  if (w <= 0 || h <= 0) return false;
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info{};
  // The negative height puts the top row first, as PNG wants it, and 32 bits a pixel leave no
  // padding between rows.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PrintWindow(window, memory, PW_CLIENTONLY);
  BitBlt(memory, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  // GDI may still hold drawing calls back; they must be finished before the bits are read
  // directly.
  GdiFlush();
  std::vector<png_byte> rgb(static_cast<size_t>(w) * 3 * h);
  const auto* px = static_cast<const uint8_t*>(bits);
  // The bitmap stores blue, green, red and a spare byte, PNG wants red, green, blue: 10 20 30 0
  // becomes 30 20 10.
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    rgb[i * 3] = px[i * 4 + 2];
    rgb[i * 3 + 1] = px[i * 4 + 1];
    rgb[i * 3 + 2] = px[i * 4];
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, dc);

  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pinfo = png_create_info_struct(png);
  // libpng reports an error in the calls below by jumping back here. The pixel vector is built
  // before this point, so the jump skips no destructor.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &pinfo);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, pinfo, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, pinfo);
  for (int y = 0; y < h; ++y) png_write_row(png, rgb.data() + static_cast<size_t>(y) * w * 3);
  png_write_end(png, pinfo);
  png_destroy_write_struct(&png, &pinfo);
  return std::fclose(f) == 0;
}

void Pump(DWORD ms) {
  // The loop compares by signed difference, so a wrap of the tick counter does not upset it. The
  // queue is emptied at least once, even for 0 ms.
  const DWORD until = GetTickCount() + ms;
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(1);
  } while (static_cast<int32_t>(until - GetTickCount()) > 0);
}

// Travels through EnumChildWindows as its LPARAM: the first two fields go in, and found stays null
// when no child matches.
struct PanelSearch {
  TIsVarnWindow is_varn;
  uint32_t viewer;
  HWND found = nullptr;
};

BOOL CALLBACK FindPanel(HWND wnd, LPARAM data) {
  auto* search = reinterpret_cast<PanelSearch*>(data);
  // IsVarnWindow may be missing from the DLL; then nothing is found. Otherwise its answer is
  // compared with the viewer's number, and FALSE ends the enumeration at the first match.
  if (search->is_varn && search->is_varn(wnd) == search->viewer) {
    search->found = wnd;
    return FALSE;
  }
  return TRUE;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  // The frequency is in counts per second: 25,000 counts at 10,000,000 make 2.5 ms.
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

LRESULT CALLBACK FrameProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CLOSE) {
    // DefWindowProc would destroy the window here. It stays, so the frame's handle remains valid
    // until the session ends.
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(wnd, msg, wp, lp);
}

}  // namespace

// Reads one setting a line, a key and the rest of the line. Blank lines, lines starting with # and
// unknown keys are passed over, and a repeated key overwrites the earlier value, except that
// picture rules add up in order.
RenderScript ParseRenderScript(const std::string& text) {
  RenderScript script;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The script is read in binary mode, so lines ending in CR LF still carry their CR.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string key;
    if (!(words >> key) || key[0] == '#') continue;
    std::string rest;
    // A key alone leaves rest empty, so a bare "warnings" line turns warnings on, as anything but
    // "off" does.
    std::getline(words >> std::ws, rest);
    if (key == "home") script.home = rest;
    else if (key == "base") script.base = rest;
    else if (key == "language") script.language = rest;
    else if (key == "warnings") script.warnings = rest != "off";
    else if (key == "pictures") script.show_pictures = rest == "off" ? 0 : 1;
    else if (key == "picture") {
      PictureRule rule;
      std::istringstream parts(rest);
      // The file name is the remainder and may contain spaces: "cid: 1 C:\my pics\a.png" gives the
      // prefix "cid:", the answer 1 and the whole path.
      parts >> rule.prefix >> rule.answer;
      std::getline(parts >> std::ws, rule.file);
      script.pictures.push_back(rule);
    }
  }
  return script;
}

int PictureAnswer(const RenderScript& script, const std::string& url, std::string& file) {
  // The first matching rule wins, so a "*" rule hides those after it. An address shorter than the
  // prefix does not match, and file is left alone when no rule does.
  for (const PictureRule& rule : script.pictures) {
    if (rule.prefix == "*" || url.compare(0, rule.prefix.size(), rule.prefix) == 0) {
      file = rule.file;
      return rule.answer;
    }
  }
  return CB_URL_PLACEHOLDER;
}

namespace {

// The renderer as the client sees it: its entry points and the windows its
// viewer lives in.
struct Binding {
  TCreateViewer create = nullptr;
  TViewerCommand command = nullptr;
  TIsVarnWindow is_varn = nullptr;
  HWND parent = nullptr;  // the viewer's parent, the window the picture shows
  // Set by BindOmbrel alone; the teardown tests it to tell the two renderers apart.
  std::unique_ptr<FormHost> form;
  HWND frame = nullptr;  // VarnHtml's own frame
};

template <class T>
T Entry(HMODULE module, const char* name) {
  return reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool BindVarnHtml(Binding& b, std::FILE* out) {
  HMODULE module = LoadLibraryW(L"VarnHtml.dll");
  if (!module) {
    std::fprintf(out, "cannot load VarnHtml.dll (error %lu)\n", GetLastError());
    return false;
  }
  b.create = Entry<TCreateViewer>(module, "CreateViewer");
  b.command = Entry<TViewerCommand>(module, "ViewerCommand");
  // Not required below, since FindPanel copes with null.
  b.is_varn = Entry<TIsVarnWindow>(module, "IsVarnWindow");
  if (!b.create || !b.command) {
    std::fprintf(out, "VarnHtml.dll lacks its exports\n");
    return false;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = FrameProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // Windows takes a system colour plus one in place of a brush handle.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"KvhostRenderFrame";
  RegisterClassW(&wc);
  b.frame = CreateWindowExW(0, wc.lpszClassName, L"kvhost: message", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE,
                            0, 0, 700, 820, nullptr, nullptr, wc.hInstance, nullptr);
  b.parent = b.frame;
  return true;
}

// Ombrel is the client's form extension before it renders: FORMINIT binds
// it to the form window, and the second WM_FM_SHOW has it read its options
// (until then every viewer would be VarnHtml's). Its viewer goes into a
// reader window, maximised in the client's MDI frame.
bool BindOmbrel(Binding& b, const SessionState& s, std::FILE* out) {
  b.form = std::make_unique<FormHost>();
  FormHost& form = *b.form;
  // The home folder has been filled in by now, from the temporary folder if the script names none.
  form.script.base_dir = s.script.base.empty() ? s.script.home : s.script.base;
  form.script.newmail_dir = form.script.mailbox_dir = s.script.home;
  form.script.temp_dir = s.temp;
  if (!form.load("Ombrel.dll")) {
    std::fprintf(out, "cannot load Ombrel.dll (error %lu)\n", GetLastError());
    return false;
  }
  b.create = Entry<TCreateViewer>(form.module(), "CreateViewer");
  b.command = Entry<TViewerCommand>(form.module(), "ViewerCommand");
  if (!b.create || !b.command) {
    std::fprintf(out, "Ombrel.dll lacks its exports\n");
    return false;
  }
  const FormHost::MdiFixture& mdi = form.mdi();
  const WORD made = form.init(0x250, 0, "");
  std::fprintf(out, "FORMINIT %u %s\n", made, form.proc_name().c_str());
  if (!made) return false;
  form.open();
  form.send_form(WM_FM_SHOW);
  form.pump();
  constexpr int kWidth = 700, kHeight = 820;
  SetWindowPos(mdi.frame, HWND_TOP, 0, 0, kWidth, kHeight, 0);
  // Leaves 30 pixels free above and below: 820 - 60 = 760 high, starting at 30.
  MoveWindow(mdi.client, 0, 30, kWidth, kHeight - 60, TRUE);
  HWND reader = form.add_mdi_child("READER", "kvhost: message");
  SendMessageA(mdi.client, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(reader), 0);
  // Measured after maximising, so that the viewer's parent fills the reader at its final size.
  RECT client;
  GetClientRect(reader, &client);
  b.parent = CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, client.right,
                             client.bottom, reader, nullptr, GetModuleHandleA(nullptr), nullptr);
  form.pump();
  return true;
}

}  // namespace

// Returns 2 when the script, the renderer's name, the copy or the binding fails, 1 when there is
// no viewer or the last rendering answered 0, and otherwise 0.
int run_render_session(const RenderSession& session, std::FILE* out) {
  SessionState s;
  s.out = out;
  if (!session.script.empty()) {
    std::ifstream in(session.script, std::ios::binary);
    if (!in) {
      std::fprintf(out, "cannot read the script %s\n", session.script.c_str());
      return 2;
    }
    s.script = ParseRenderScript(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  const bool ombrel = session.renderer == "ombrel";
  if (!ombrel && session.renderer != "varnhtml") {
    std::fprintf(out, "no renderer %s (varnhtml or ombrel)\n", session.renderer.c_str());
    return 2;
  }
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  s.temp = temp;
  // Has to come before the binding, which takes Ombrel's folders from it.
  if (s.script.home.empty()) s.script.home = temp;
  // Ombrel's buffer for an address and the file name that answers it.
  if (ombrel) s.buffer = 2084;
  state = &s;

  // The renderer rewrites the file it is given: it gets a copy.
  const std::string copy = std::string(temp) + "kvhost_render.htm";
  if (!CopyFileA(session.file.c_str(), copy.c_str(), FALSE)) {
    std::fprintf(out, "cannot copy %s\n", session.file.c_str());
    return 2;
  }
  Binding b;
  if (!(ombrel ? BindOmbrel(b, s, out) : BindVarnHtml(b, out))) {
    DeleteFileA(copy.c_str());
    state = nullptr;
    return 2;
  }
  RECT client;
  GetClientRect(b.parent, &client);
  // The bounds name the last pixel inside: a client area 700 wide gives 0 to 699.
  const RECT bounds{0, 0, client.right - 1, client.bottom - 1};
  const uint32_t viewer = b.create(&bounds, b.parent, 0, 0, HostCallback, 0, b.parent);
  std::fprintf(out, "viewer %u\n", viewer);
  int32_t rendered = 0;
  // A value below 0 sends no command and leaves the renderer's own setting in place.
  if (viewer && s.script.show_pictures >= 0)
    std::fprintf(out, "VC_SHOW_IMAGES %d: %d\n", s.script.show_pictures,
                 b.command(viewer, VC_SHOW_IMAGES, static_cast<uint32_t>(s.script.show_pictures), 0));
  if (viewer) {
    for (int round = 0; round < session.repeat; ++round) {
      // The previous round may have changed the copy, so each further round starts from the
      // original. If copying fails, the rounds end and the last result stands.
      if (round > 0 && !CopyFileA(session.file.c_str(), copy.c_str(), FALSE)) break;
      LARGE_INTEGER t0, t1, t2;
      QueryPerformanceCounter(&t0);
      rendered = b.command(viewer, VC_RENDER_FILE, reinterpret_cast<uintptr_t>(session.charset.c_str()),
                           reinterpret_cast<uintptr_t>(copy.c_str()));
      QueryPerformanceCounter(&t1);
      if (ombrel) {
        // Its control loads the prepared message through its own queue.
        pump_until_idle(10000, 30);
        // Paints at once instead of through the queue, so that the time taken next includes the
        // painting; UpdateWindow does the same for VarnHtml's panel.
        RedrawWindow(b.parent, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
      } else {
        PanelSearch search{b.is_varn, viewer};
        EnumChildWindows(b.frame, FindPanel, reinterpret_cast<LPARAM>(&search));
        if (search.found) UpdateWindow(search.found);
      }
      QueryPerformanceCounter(&t2);
      // Both times count from t0, so the second includes the first.
      std::fprintf(out, "VC_RENDER_FILE %d: %.1f ms, first paint after %.1f ms\n", rendered, Milliseconds(t0, t1),
                   Milliseconds(t0, t2));
      Pump(200);
    }
    if (!session.shot.empty()) {
      // Taken before VC_DESTROY, while the viewer can still be seen.
      const bool saved = SavePng(b.parent, session.shot);
      std::fprintf(out, saved ? "picture saved to %s\n" : "no picture saved to %s\n", session.shot.c_str());
    }
    if (session.seconds > 0) Pump(static_cast<DWORD>(session.seconds) * 1000);
    const int32_t destroyed = b.command(viewer, VC_DESTROY, 0, 0);
    std::fprintf(out, "VC_DESTROY %d\n", destroyed);
  }
  if (b.form) {
    b.form->send_form(WM_FM_CLOSE);
    b.form->close();
    b.form.reset();  // unloads Ombrel: its hooks and its cache go with it
    // GetModuleHandle adds no reference, so asking does not keep the DLL loaded.
    std::fprintf(out, "Ombrel.dll %s\n", GetModuleHandleW(L"Ombrel.dll") ? "still loaded" : "unloaded");
  }
  if (b.frame) DestroyWindow(b.frame);
  DeleteFileA(copy.c_str());
  // The file goes first, because a folder must be empty to be removed. If the renderer has moved
  // the file away, the delete fails and the folder can still go.
  for (const std::string& part : s.extracted) {
    DeleteFileA(part.c_str());
    RemoveDirectoryA(part.substr(0, part.find_last_of('\\')).c_str());
  }
  state = nullptr;
  return viewer && rendered ? 0 : 1;
}
