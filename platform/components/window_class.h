// Window classes of this module: registered once under the control's class
// name with this module's instance (never as global classes, so several
// modules carrying the layer live in one process) and unregistered when
// the module unloads.
#pragma once

#include <windows.h>

#include <string>

namespace comp {

HINSTANCE ModuleInstance();  // the module this copy of the layer is linked into
// Registers the class when needed; returns the default window procedure
// of the class (the system class's for a superclass).
WNDPROC RegisterControlClass(const std::wstring& name, const std::wstring& system_class, UINT style,
                             WNDPROC window_proc);
// Makes sure the class registry exists; whatever calls this first is
// destroyed after it at unload (the application object does, so its
// windows are gone before the classes are unregistered).
void EnsureClassRegistry();
// The window property under which this module's layer keeps its object.
const wchar_t* ControlProperty();

}  // namespace comp
