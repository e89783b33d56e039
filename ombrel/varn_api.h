// The second renderer, VarnHtml: where Ombrel finds it, the two entry
// points it binds by name, and the calls it hands over to them. The
// library is loaded once, at the first call that needs it (never in
// DllMain), and stays loaded until the process ends.
#pragma once

#include <windows.h>

#include "interfaces/renderer_api.h"

#include <cstdint>
#include <string>

namespace Ombrel {

// The host callback and the two entry points, as the renderer interface declares them.
using ::TCreateViewer;
using ::TMsgFunc;
using ::TViewerCommand;

struct TVarnApi {
  TCreateViewer CreateViewer = nullptr;
  TViewerCommand ViewerCommand = nullptr;
};

// The folder of the process's program file + "VarnHtml.dll".
std::u16string VarnLibraryPath();

// -1 when both entry points are already bound (nothing is loaded); the
// module handle when file_name loads, also when an entry point is missing
// (it stays null); 0 when it does not load.
intptr_t LoadVarnLibrary(const std::u16string& file_name, TVarnApi& api);

// Handed over to VarnHtml: the host callback goes into the one relay slot
// and VarnHtml gets the relay in its place; everything else and the result
// pass unchanged. A missing entry point gives 0.
uint32_t ForwardCreateViewer(const TVarnApi& api, const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour,
                             TMsgFunc cfunc, uint32_t flags, void* korvo_data);
int32_t ForwardViewerCommand(const TVarnApi& api, uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam);
// Calls the host callback of the most recent forwarded CreateViewer; 0
// before there is one.
int32_t WINAPI RelayVarnCallback(void* ref, uint32_t wMsg, uint32_t wParam, uint32_t lParam);

// Test seam: the loader (nullptr: LoadLibraryW).
using TLoadLibrary = HMODULE (*)(const wchar_t* file_name);
void SetVarnLoader(TLoadLibrary loader);

}  // namespace Ombrel
