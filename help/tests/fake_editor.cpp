// A recording fake of the editor library for the help viewer's tests: the
// five exports the viewer binds, an editor window that logs what it is
// sent, and test-only exports.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr UINT TWM_COMMAND = 3229, TWM_PRINT = 3233;
constexpr size_t BUFFER = 256, GUARD = 16;
constexpr char CLASS[] = "FakeScrivelEditor";

std::string g_log;
std::string g_content;  // what the editor shows: the last inserted RTF or loaded file
std::string g_save_text;
bool g_save_set = false;
int g_save_ok = 1;

void record(const std::string& line) { g_log += line + "\n"; }

LRESULT CALLBACK editor_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == TWM_COMMAND && wparam == 16) {
    g_content = reinterpret_cast<const char*>(lparam);
    record("command16 " + g_content);
    return 1;
  }
  if (message == TWM_PRINT) {
    record("print");
    return 1;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

extern "C" {

HWND WINAPI scrivel_by_rect(HWND parent, const RECT* rect, int id, DWORD options, const char* folder) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = editor_proc;
  wc.hInstance = GetModuleHandleA("Scrivel.dll");
  wc.lpszClassName = CLASS;
  RegisterClassA(&wc);
  char line[96];
  std::snprintf(line, sizeof line, "by_rect %d %lx %s", id, static_cast<unsigned long>(options),
                folder ? folder : "null");
  record(line);
  return CreateWindowExA(0, CLASS, "", WS_CHILD | WS_VISIBLE, rect->left, rect->top, rect->right - rect->left,
                         rect->bottom - rect->top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), wc.hInstance, nullptr);
}

int WINAPI tw_reset_editor(HWND) {
  g_content.clear();
  record("reset");
  return 1;
}

int WINAPI tw_load(HWND, const char* path, int format) {
  record(std::string("load ") + path + " " + std::to_string(format));
  g_content.clear();
  if (std::FILE* f = std::fopen(path, "rb")) {
    char chunk[1024];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) g_content.append(chunk, n);
    std::fclose(f);
    return 1;
  }
  return 0;
}

int WINAPI tw_save(HWND, const char* path, int format) {
  record(std::string("save ") + path + " " + std::to_string(format));
  if (!g_save_ok) return 0;
  std::string text = g_save_set ? g_save_text : "<html><body>" + g_content + "</body></html>";
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return 0;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
  return 1;
}

int WINAPI tw_set_export_data(int, const char* first, const char* second) {
  record(std::string("export ") + (first ? first : "null") + "|" + (second ? second : "null"));
  return 1;
}

int WINAPI fake_log(char* out, int size) {
  if (out && size > 0) {
    std::strncpy(out, g_log.c_str(), size_t(size) - 1);
    out[size - 1] = 0;
  }
  return int(g_log.size());
}

void WINAPI fake_clear() { g_log.clear(); }

void WINAPI fake_set_save(const char* text, int ok) {
  g_save_set = text != nullptr;
  g_save_text = text ? text : "";
  g_save_ok = ok;
}

// The text in a buffer of at least 256 bytes followed by guard bytes, as
// the editor library passes its requests.
LRESULT WINAPI fake_notify(HWND editor, UINT message, const char* text, char* out, int* guard_intact) {
  size_t size = std::strlen(text) + 1 > BUFFER ? std::strlen(text) + 1 : BUFFER;
  std::string buffer(size + GUARD, char(0x5A));
  std::memcpy(buffer.data(), text, std::strlen(text) + 1);
  LRESULT result =
      SendMessageA(GetParent(editor), message, GetDlgCtrlID(editor), reinterpret_cast<LPARAM>(buffer.data()));
  bool intact = true;
  for (size_t i = size; i < buffer.size(); ++i) intact &= buffer[i] == char(0x5A);
  if (guard_intact) *guard_intact = intact;
  if (out) {
    std::memcpy(out, buffer.data(), BUFFER);
    out[BUFFER - 1] = 0;
  }
  return result;
}

}  // extern "C"
