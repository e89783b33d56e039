// VarnHtml's exports: CreateViewer, ViewerCommand and IsVarnWindow.
#include <windows.h>

#include <cstring>

#include "base/code_page_text.h"
#include "boundary/guard.h"
#include "interfaces/renderer_api.h"
#include "varnhtml/dialog_service.h"
#include "varnhtml/load_settings.h"
#include "varnhtml/tidy_file.h"
#include "varnhtml/varn_log.h"
#include "varnhtml/varn_settings.h"
#include "varnhtml/viewer_commands.h"
#include "varnhtml/viewer_form.h"

namespace {

// A directory from the host, else from the registry (short form), ending
// with "\"; empty (and the failure logged) when neither gives one.
std::string Directory(uint32_t slot, uint32_t which, const wchar_t* key, const char* blank, const char* failed) {
  // Emptied first, so a host that writes nothing is read as giving no directory, not as the
  // previous answer left in the shared buffer.
  varn_module().buffer[0] = 0;
  CallHostRaw(slot, CB_GET_DIRECTORY, which, varn_module().buffer);
  std::string dir = BufferText();
  if (dir.empty()) {
    LogLine(blank);
    HKEY k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) == ERROR_SUCCESS) {
      wchar_t value[MAX_PATH] = {};
      // One character is held back, so the zero-filled last element ends the string even if the
      // stored value has no terminator.
      DWORD size = sizeof value - sizeof(wchar_t);
      DWORD type = 0;
      if (RegQueryValueExW(k, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == ERROR_SUCCESS &&
          type == REG_SZ) {
        wchar_t brief[MAX_PATH];
        // The result is 0 on failure, such as a path that does not exist, and the needed size when
        // brief is too small; in both cases the registry's own text is used.
        const DWORD n = GetShortPathNameW(value, brief, MAX_PATH);
        dir = from_wide_text(n > 0 && n < MAX_PATH ? brief : value);
      }
      RegCloseKey(k);
    }
  }
  // Callers append file names directly, so a directory gets its closing backslash here, while an
  // empty one stays empty.
  if (dir.empty()) LogLine(failed);
  else if (dir.back() != '\\') dir += '\\';
  return dir;
}

void ReadLanguageFile(const std::string& home, const std::string& base, const std::string& code) {
  VarnModule& m = varn_module();
  // Cleared before the search, so texts of an earlier viewer's language do not remain when no file
  // is found.
  m.texts.Clear();
  for (const std::string& name : LanguageFileCandidates(home, base, code)) {
    // The first candidate that exists decides: if it cannot be opened, the search ends and later
    // names are not tried.
    if (GetFileAttributesA(name.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    HANDLE file = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      LogLine("2CV *** Language file unreadable: " + name + " ***");
      return;
    }
    LogLine("5CV Using Language file: " + name);
    std::string text;
    char block[4096];
    // At the end of the file ReadFile succeeds with got at 0, so the loop needs both conditions.
    DWORD got = 0;
    while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) text.append(block, got);
    CloseHandle(file);
    m.texts.Apply(text);
    LogLine("7Language processing: Done");
    return;
  }
  LogLine("3CV *** No Language file available ***");
}

uint32_t DoCreateViewer(const RECT* bounds, HWND parent, uint32_t bgcolour, TMsgFunc callback, void* ref) {
  VarnModule& m = varn_module();
  std::vector<std::string> log;
  const uint32_t n = m.pool.Acquire(reinterpret_cast<uintptr_t>(parent), reinterpret_cast<uintptr_t>(callback), ref,
                                    viewer_forms(), log);
  // Written before the test of n, so the pool's messages reach the log even when no slot was
  // given.
  for (const std::string& line : log) LogLine(line);
  if (!n) return 0;
  THVChild& form = *static_cast<THVChild*>(m.pool.Slot(n).form);
  form.slot = n;
  // Without a callback the host cannot be asked for directories or language, so the whole set-up
  // below is left out; the caller still gets the number of the slot it acquired.
  if (!callback) {
    LogLine("2CV *** callback function pointer is Nil ***");
    dialog_service().message_box(nullptr, "CV Fatal error:  Callback function pointer is Nil", "Stop Velmora Mail",
                                 MB_OK);
    return n;
  }
  // The log goes to the user's home before its first line.
  const std::string home =
      Directory(n, CB_DIR_HOME, L"Software\\Velmora Mail\\NewMail", "7GI HomeDir blank", "5CV Get Homedir crash");
  varn_log().home = home;
  const std::string base =
      Directory(n, CB_DIR_BASE, L"Software\\Velmora Mail\\Basedir", "7GI BaseDir blank", "5CV basedir crash");
  if (!m.settings_loaded) {
    // Set before the load, so settings are read for the first viewer that gets this far and not
    // again, even if loading throws. Later viewers only replace the directories.
    m.settings_loaded = true;
    LogLine("3Tidy Errors reporting in: Varnhtml.log");
    LogLine("5WinInet unloading disabled by default");
    LoadSettings(home, base);
  } else {
    module_directories() = {home, base};
  }
  // The buffer still holds the reply to the directory calls; without this a silent host would seem
  // to report a path as its language.
  m.buffer[0] = 0;
  CallHostRaw(n, CB_QUERY_LANGUAGE, 0, m.buffer);
  std::string language = BufferText();
  if (language.empty()) language = "en";
  LogLine("5CV Language reported: " + language);
  ReadLanguageFile(home, base, language);
  if (varn_log().active) LogLine("7CV Viewer reference " + std::to_string(reinterpret_cast<uintptr_t>(ref)));
  // The right and bottom edges are inclusive: left 0 and right 99 give a width of 100. Without
  // bounds the form keeps the size it has.
  if (bounds)
    form.SetBounds(bounds->left, bounds->top, bounds->right - bounds->left + 1, bounds->bottom - bounds->top + 1);
  SetUpViewer(form, bgcolour);
  m.stop = false;
  m.charset.clear();
  form.HTMLViewer->Clear();
  // Language "de" looks for "varnhlp-de.htm" in the base directory. The English name is the
  // fallback and is stored without a check that the file exists.
  const std::string page = base + "varnhlp-" + language + ".htm";
  m.help_page = GetFileAttributesA(page.c_str()) != INVALID_FILE_ATTRIBUTES ? page : base + "varnhlp-en.htm";
  return n;
}

}  // namespace

extern "C" {

uint32_t WINAPI CreateViewer(const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour, TMsgFunc cfunc,
                             uint32_t flags, void* korvo_data) {
  return boundary::Guard("CreateViewer", 0u, [&] {
    // Comes before the module's state is used, here and in ViewerCommand, as either may be the
    // host's first call.
    StartModule();
    return DoCreateViewer(bounds, hParent, bgcolour, cfunc, korvo_data);
  });
}

int32_t WINAPI ViewerCommand(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam) {
  return boundary::Guard("ViewerCommand", 0, [&] {
    StartModule();
    return RunViewerCommand(viewer, code, wParam, lParam);
  });
}

uint32_t WINAPI IsVarnWindow(HWND wnd) {
  return boundary::Guard("IsVarnWindow", 0u, [&]() -> uint32_t {
    if (!wnd || !IsWindow(wnd)) return 0;
    VarnModule& m = varn_module();
    // Slots count from 1, which leaves 0 free to mean that the window belongs to no viewer.
    for (uint32_t n = 1; n <= kViewerSlots; ++n) {
      if (m.pool.Check(n) != ViewerEntry::ok) continue;
      THVChild* form = FormOf(n);
      // HandleAllocated is asked first, so Handle is not called on a panel that has no window yet.
      if (form && form->HTMLViewer->PaintPanel().HandleAllocated() && form->HTMLViewer->PaintPanel().Handle() == wnd)
        return n;
    }
    return 0;
  });
}

}  // extern "C"
