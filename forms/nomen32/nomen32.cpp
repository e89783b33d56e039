// Nomen32: the PH look-up form extension. The module's entry registers
// the controls kit's classes and the form class; FORMINIT creates the form
// in the host's frame.
#include <windows.h>

#include "interfaces/form_api.h"
#include "forms/ctlkit/frame3d.h"
#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/nomen32/ph_form.h"
#include "boundary/guard.h"

namespace {
HINSTANCE module_instance = nullptr;
// What the module's entry could not register, and the system's error code.
// The entry shows nothing itself (UI under the loader lock can deadlock
// the host); FORMINIT reports it.
const char* class_failure = nullptr;
DWORD class_error = 0;
bool form_class_failed = false;

void show_system_error(HWND owner, DWORD error, const char* caption) {
  char text[512] = {};
  if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                      nullptr))
    wsprintfA(text, "Error %lu", error);
  MessageBoxA(owner, text, caption, MB_OK | MB_ICONERROR);
}
}  // namespace

extern "C" BOOL WINAPI WEP(int) {
  UnregisterClassA(kPhFormClass, module_instance);
  unregister_headctrl_class(module_instance);
  unregister_listselect_classes(module_instance);
  return 1;
}

extern "C" BOOL WINAPI enum_children(HWND child, LPARAM font) { return kit_enum_children(child, font); }

extern "C" WORD WINAPI FORMINIT(DWORD version, DWORD mode, HWND frame, LPCSTR data, HWND* window, LPSTR) {
  return boundary::Guard("FORMINIT", WORD(0), [&]() -> WORD {
    if (class_failure) {
      show_system_error(frame, class_error, class_failure);
      return 0;
    }
    if (form_class_failed) {
      // Reported once; the form cannot be made without its class.
      show_system_error(frame, class_error, "NOMEN32 startup error");
      form_class_failed = false;
    }
    if (form_major_version(version) > 1 || mode != 0) return 0;
    HWND form = ph_form_create(module_instance, frame, data);
    if (!form) return 0;
    if (window) *window = form;
    return 1;
  });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module_instance = instance;
    DisableThreadLibraryCalls(instance);
    if (!register_listselect_classes(instance)) {
      class_failure = "NOMEN32, List class error";
      class_error = GetLastError();
    } else if (!register_headctrl_class(instance)) {
      class_failure = "NOMEN32, Head class error";
      class_error = GetLastError();
    } else if (!ph_form_register(instance)) {
      form_class_failed = true;
      class_error = GetLastError();
    }
  } else if (reason == DLL_PROCESS_DETACH) {
    WEP(0);
  }
  return TRUE;
}
