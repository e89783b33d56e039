// Cardra32: the business card reader form extension. The module's entry
// registers the styled text and form classes; CTL3D32 is bound at the
// first FORMINIT, which creates the form for the current message.
#include <windows.h>

#include "boundary/guard.h"
#include "forms/cardra32/card_form.h"
#include "forms/cardra32/ctl3d.h"
#include "forms/cardra32/stxt.h"
#include "forms/ctlkit/kit_window.h"
#include "interfaces/form_api.h"

extern "C" BOOL WINAPI WEP(int) {
  card_form_unregister(kit_instance);
  stxt_unregister(kit_instance);
  return 1;
}

extern "C" BOOL WINAPI enum_children(HWND child, LPARAM font) { return kit_enum_children(child, font); }

extern "C" WORD WINAPI FORMINIT(DWORD version, DWORD mode, HWND frame, LPCSTR, HWND* window, LPSTR) {
  return boundary::Guard("FORMINIT", WORD(0), [&]() -> WORD {
    kit_form_init();
    if (form_major_version(version) > 1 || mode != 1 || !frame) return 0;
    ctl3d_bind(kit_instance, frame);
    HWND form = card_form_create(kit_instance, frame);
    if (!form) return 0;
    if (window) *window = form;
    return 1;
  });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The cards' texts cannot be shown without their class: no module.
    if (!stxt_register(instance)) return FALSE;
    kit_form_attach(instance, card_form_register(instance));
  } else if (reason == DLL_PROCESS_DETACH) {
    // At process exit CTL3D32 may be gone already; only a FreeLibrary undoes it.
    if (!reserved) ctl3d_unregister(kit_instance);
    WEP(0);
  }
  return TRUE;
}
