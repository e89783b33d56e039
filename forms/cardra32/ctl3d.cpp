/*
 * Binds CTL3D32 at run time and forwards the form's calls to it. ctl3d_bind fills one module-wide
 * table of function pointers, and each later call tests its own pointer. A missing library or
 * export therefore turns that call into a no-op or a null brush, and the form works on with plain
 * controls.
 */
#include "forms/cardra32/ctl3d.h"

namespace {

using register_fn = BOOL(WINAPI*)(HINSTANCE);
using subclass_dialog_fn = BOOL(WINAPI*)(HWND, DWORD);
using control_colour_fn = HBRUSH(WINAPI*)(UINT, WPARAM, LPARAM);

constexpr DWORD kAllControls = 0xFFFF;

struct Ctl3d {
  bool tried = false;
  HMODULE library = nullptr;
  register_fn do_register = nullptr;
  register_fn unregister = nullptr;
  register_fn auto_subclass = nullptr;
  subclass_dialog_fn subclass_dialog = nullptr;
  control_colour_fn control_colour = nullptr;
} ctl3d;

template <class F>
F bound(const char* name) {
  // Null when the library lacks the name. The cast checks nothing, so F must match the export's
  // parameters and calling convention.
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(ctl3d.library, name)));
}

}  // namespace

void ctl3d_bind(HINSTANCE module, HWND owner) {
  if (ctl3d.tried) return;
  // Set before the load: a failed load is not repeated, and a call arriving while the message box
  // below is open returns at once.
  ctl3d.tried = true;
  ctl3d.library = LoadLibraryA("CTL3D32.DLL");
  if (!ctl3d.library) return;  // the plain controls serve
  ctl3d.do_register = bound<register_fn>("Ctl3dRegister");
  ctl3d.unregister = bound<register_fn>("Ctl3dUnregister");
  ctl3d.auto_subclass = bound<register_fn>("Ctl3dAutoSubclass");
  ctl3d.subclass_dialog = bound<subclass_dialog_fn>("Ctl3dSubclassDlgEx");
  ctl3d.control_colour = bound<control_colour_fn>("Ctl3dCtlColorEx");
  if (!ctl3d.subclass_dialog) MessageBoxA(owner, "c3ex is NULL", "Telnote", MB_OK);
  // Registration comes before automatic subclassing, which works for a registered module.
  if (ctl3d.do_register) ctl3d.do_register(module);
  if (ctl3d.auto_subclass) ctl3d.auto_subclass(module);
}

bool ctl3d_loaded() { return ctl3d.library != nullptr; }

void ctl3d_subclass_dialog(HWND dialog) {
  if (ctl3d.subclass_dialog) ctl3d.subclass_dialog(dialog, kAllControls);
}

HBRUSH ctl3d_control_colour(UINT message, WPARAM wparam, LPARAM lparam) {
  return ctl3d.control_colour ? ctl3d.control_colour(message, wparam, lparam) : nullptr;
}

void ctl3d_unregister(HINSTANCE module) {
  if (ctl3d.library && ctl3d.unregister) ctl3d.unregister(module);
}
