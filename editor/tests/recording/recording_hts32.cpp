// The recording stand-in for the control's HTML add-on: its calls go into
// the recording control's trace, so one trace shows the order of both.
#define HTS32_BUILD
#include <windows.h>

#include <string>

#include "platform/ter32/include/ter32_api.h"

namespace {

// Each exported call turns its arguments into text with arg and hands them to record, which passes
// one finished line to recording_note in TER32.DLL and gives back the fixed answer. Nothing is
// kept here, so the order of lines comes from the control's single trace. Pointers and handles
// appear as markers, not addresses, which keeps traces equal from run to run.
std::string arg(const char* s) { return s ? "\"" + std::string(s) + "\"" : "0"; }
std::string arg(HWND w) { return w ? "hwnd" : "0"; }
template <class T>
std::string arg(T* p) {
  return p ? "&" : "0";
}
std::string arg(int v) { return std::to_string(v); }
std::string arg(long v) { return std::to_string(v); }
std::string arg(unsigned long v) { return std::to_string(v); }

long record(const char* name, std::initializer_list<std::string> args, long answer) {
  std::string line = std::string(name) + "(";
  bool first = true;
  for (const std::string& a : args) {
    line += (first ? "" : ", ") + a;
    first = false;
  }
  line += ")";
  using Note = void (*)(const char*);
  // Looked up by name on each call, so there is no link-time tie to the control. If the lookup
  // fails the line is dropped and the answer still goes back.
  if (auto note = reinterpret_cast<Note>(
          reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("TER32.DLL"), "recording_note"))))
    note(line.c_str());
  return answer;
}

}  // namespace

extern "C" {

// Plays a save that yields nothing: the handle is cleared, so a caller testing it finds no block
// to free, and *size is left as it was.
HTS_API BOOL WINAPI HtsSave(HWND editor, int a, int b, HGLOBAL* html, long* size) {
  record("HtsSave", {arg(editor), arg(a), arg(b), arg(html), arg(size)}, 0);
  if (html) *html = nullptr;
  return FALSE;
}

HTS_API BOOL WINAPI HtsGlobalInit(const char* temp_folder) {
  return BOOL(record("HtsGlobalInit", {arg(temp_folder)}, 1));
}
HTS_API BOOL WINAPI HtsSetOptions(HWND w, BOOL on, DWORD flags) {
  return BOOL(record("HtsSetOptions", {arg(w), arg(on), arg(flags)}, 1));
}
HTS_API BOOL WINAPI HtsSetOptions2(HWND w, BOOL on, DWORD flags) {
  return BOOL(record("HtsSetOptions2", {arg(w), arg(on), arg(flags)}, 1));
}
HTS_API BOOL WINAPI HtsSetExportDir(const char* dir) { return BOOL(record("HtsSetExportDir", {arg(dir)}, 1)); }
HTS_API BOOL WINAPI HtsSetExportName(const char* name) { return BOOL(record("HtsSetExportName", {arg(name)}, 1)); }
HTS_API BOOL WINAPI HtsInitialize(HWND editor, HWND owner) {
  return BOOL(record("HtsInitialize", {arg(editor), arg(owner)}, 1));
}
HTS_API BOOL WINAPI HtsRead(HWND editor, int a, int b, HGLOBAL html, long length, int c) {
  return BOOL(record("HtsRead", {arg(editor), arg(a), arg(b), arg(html), arg(length), arg(c)}, 1));
}
HTS_API BOOL WINAPI HtsSetPicture(HWND editor, int picture, const char* path) {
  return BOOL(record("HtsSetPicture", {arg(editor), arg(picture), arg(path)}, 1));
}
HTS_API DWORD WINAPI HtsGetOptions(HWND editor) { return DWORD(record("HtsGetOptions", {arg(editor)}, 1)); }

}  // extern "C"
