/*
 * Loads the VarnHtml library, binds its entry points into the caller's TVarnApi and forwards
 * viewer calls to them. Creating a viewer puts the host's callback into one process-wide atomic
 * slot and hands the library the relay, which reads the slot at each call. A later viewer's
 * callback thus serves the earlier viewers too.
 */
#include "ombrel/varn_api.h"

#include <atomic>
#include <vector>

#include "boundary/guard.h"
#include "ombrel/services/module_entry.h"

namespace Ombrel {

namespace {

std::atomic<TLoadLibrary> loader{nullptr};
// One slot for every forwarded viewer: VarnHtml keeps one callback for all.
std::atomic<TMsgFunc> relay_slot{nullptr};

}  // namespace

void SetVarnLoader(TLoadLibrary l) { loader.store(l); }

std::u16string VarnLibraryPath() {
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return u"VarnHtml.dll";
    // A path that does not fit fills the whole buffer, so n equal to the size means cut off, and
    // the buffer doubles: 260, 520 and so on.
    if (n < buffer.size()) {
      std::u16string path(buffer.begin(), buffer.begin() + n);
      return path.substr(0, path.find_last_of(u"\\/") + 1) + u"VarnHtml.dll";
    }
    buffer.resize(buffer.size() * 2);
  }
}

intptr_t LoadVarnLibrary(const std::u16string& file_name, TVarnApi& api) {
  // -1 is not zero, so callers that compare the result with 0 count a bound library as loaded.
  if (api.CreateViewer && api.ViewerCommand) return -1;
  std::wstring wide(file_name.begin(), file_name.end());
  TLoadLibrary load = loader.load();
  HMODULE module = load ? load(wide.c_str()) : LoadLibraryW(wide.c_str());
  if (!module) return 0;
  api.CreateViewer = StrTools::ModuleEntry<TCreateViewer>(module, "CreateViewer");
  api.ViewerCommand = StrTools::ModuleEntry<TViewerCommand>(module, "ViewerCommand");
  return reinterpret_cast<intptr_t>(module);
}

uint32_t ForwardCreateViewer(const TVarnApi& api, const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour,
                             TMsgFunc cfunc, uint32_t flags, void* korvo_data) {
  // Stored before the call, so a callback that arrives during creation already finds its host
  // function.
  relay_slot.store(cfunc);
  if (!api.CreateViewer) return 0;
  return api.CreateViewer(bounds, hParent, id, bgcolour, &RelayVarnCallback, flags, korvo_data);
}

int32_t ForwardViewerCommand(const TVarnApi& api, uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam) {
  return api.ViewerCommand ? api.ViewerCommand(viewer, code, wParam, lParam) : 0;
}

int32_t WINAPI RelayVarnCallback(void* ref, uint32_t wMsg, uint32_t wParam, uint32_t lParam) {
  return boundary::Guard("RelayVarnCallback", 0, [&] {
    TMsgFunc host = relay_slot.load();
    return host ? host(ref, wMsg, wParam, lParam) : 0;
  });
}

}  // namespace Ombrel
