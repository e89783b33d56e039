// The base library's window classes, registered once per module copy with
// the module the library is linked into (or the class module tools_init
// was given), and unregistered when that module unloads, so that two
// modules linking the library keep their classes apart.
#pragma once

#include <windows.h>

// The module (DLL or EXE) this copy of the library is linked into.
HINSTANCE base_own_module();
// Where the library registers its classes: tools_init's class module, else
// base_own_module().
HINSTANCE base_class_module();
// Registers the class with wc.hInstance (base_class_module() when NULL)
// unless this copy already did; returns the module it is registered with,
// NULL when registration failed.
HINSTANCE register_base_class(WNDCLASSA wc);
// The module a class of this copy is registered with; NULL when it is not.
HINSTANCE base_class_instance(const char* name);
void unregister_base_class(const char* name);
