// Merja32: the mail merge form extension. The module's entry registers the
// form class; FORMINIT creates the form in the host's frame.
#include <windows.h>

#include "boundary/guard.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/merja32/merge_form.h"
#include "interfaces/form_api.h"

extern "C" BOOL WINAPI WEP(int) {
  UnregisterClassA(kMergeFormClass, kit_instance);
  return 1;
}

extern "C" BOOL WINAPI enum_children(HWND child, LPARAM font) { return kit_enum_children(child, font); }

extern "C" WORD WINAPI FORMINIT(DWORD version, DWORD mode, HWND frame, LPCSTR, HWND* window, LPSTR) {
  return boundary::Guard("FORMINIT", WORD(0), [&]() -> WORD {
    kit_form_init();
    if (mode != 0) return 0;
    merge_font_acquire();
    // An older host still gets the form; only browsing needs the newer one.
    if ((version & 0xFFFF) < kMergeVersion) merge_message(frame, "VER");
    HWND form = merge_form_create(kit_instance, frame);
    if (!form) {
      merge_font_release();
      return 0;
    }
    if (window) *window = form;
    return 1;
  });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) kit_form_attach(instance, merge_form_register(instance));
  else if (reason == DLL_PROCESS_DETACH) WEP(0);
  return TRUE;
}
