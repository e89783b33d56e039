// Lodex32: the LDAP look-up form extension. The module's entry registers
// the controls kit's classes and the form class; FORMINIT creates the form
// in the host's frame.
#include <windows.h>

#include "interfaces/form_api.h"
#include "forms/ctlkit/frame3d.h"
#include "forms/ctlkit/headctrl.h"
#include "forms/ctlkit/kit_window.h"
#include "forms/lodex32/ldap_form.h"
#include "forms/lodex32/lodex32_ids.h"
#include "boundary/guard.h"

namespace {
HINSTANCE module_instance = nullptr;
// Set by the module's entry, which shows nothing itself: UI under the
// loader lock can deadlock the host. FORMINIT reports it.
bool classes_failed = false;
}  // namespace

extern "C" BOOL WINAPI WEP(int) {
  UnregisterClassA(kLdapFormClass, module_instance);
  unregister_headctrl_class(module_instance);
  unregister_listselect_classes(module_instance);
  return 1;
}

// The labels (7001-7050) keep the template's font.
extern "C" BOOL WINAPI enum_children(HWND child, LPARAM font) {
  const int id = GetDlgCtrlID(child);
  if (id >= IDC_LDAP_LABEL_FIRST && id <= IDC_LDAP_LABEL_FIRST + 49) return 1;
  return kit_enum_children(child, font);
}

extern "C" WORD WINAPI FORMINIT(DWORD version, DWORD mode, HWND frame, LPCSTR, HWND* window, LPSTR) {
  return boundary::Guard("FORMINIT", WORD(0), [&]() -> WORD {
    if (classes_failed) {
      MessageBoxA(frame, "Error registering classes.", kLdapCaption, MB_OK | MB_ICONERROR);
      return 0;
    }
    if (form_major_version(version) > 1 || mode != 0) return 0;
    HWND form = ldap_form_create(module_instance, frame);
    if (!form) {
      MessageBoxA(frame, "Dialog creation failure.", kLdapCaption, MB_OK | MB_ICONERROR);
      return 0;
    }
    if (window) *window = form;
    return 1;
  });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    module_instance = instance;
    DisableThreadLibraryCalls(instance);
    classes_failed =
        !register_listselect_classes(instance) || !register_headctrl_class(instance) || !ldap_form_register(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    WEP(0);
  }
  return TRUE;
}
