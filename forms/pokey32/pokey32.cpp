// Pokey32: the Finger form extension. The module's entry registers the
// form class; FORMINIT creates the form in the host's frame.
#include <windows.h>

#include "forms/pokey32/finger_form.h"
#include "interfaces/form_api.h"
#include "forms/ctlkit/kit_window.h"
#include "boundary/guard.h"

extern "C" BOOL WINAPI WEP(int) {
  UnregisterClassA(kFingerFormClass, kit_instance);
  return 1;
}

extern "C" BOOL WINAPI enum_children(HWND child, LPARAM font) { return kit_enum_children(child, font); }

extern "C" WORD WINAPI FORMINIT(DWORD version, DWORD mode, HWND frame, LPCSTR data, HWND* window, LPSTR) {
  return boundary::Guard("FORMINIT", WORD(0), [&]() -> WORD {
    kit_form_init();
    if (form_major_version(version) > 1 || mode != 0) return 0;
    HWND form = finger_form_create(kit_instance, frame, data);
    if (!form) return 0;
    if (window) *window = form;
    return 1;
  });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) kit_form_attach(instance, finger_form_register(instance));
  else if (reason == DLL_PROCESS_DETACH) WEP(0);
  return TRUE;
}
