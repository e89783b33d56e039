// The renderer interface as Ombrel answers it: which calls go to VarnHtml,
// the live Ombrel viewers (one per host MDI child), and the commands that
// need no viewer. A command for a value that is not a live Ombrel viewer
// goes to VarnHtml, so a switch of renderer while viewers live never makes
// Ombrel read a VarnHtml slot number as one of its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "interfaces/renderer_api.h"
#include "ombrel/varn_api.h"

namespace Ombrel {

// The property on the host MDI child that holds its Ombrel viewer.
inline constexpr wchar_t kPropBrowserClass[] = L"PropBrowserClass";

struct TViewerArgs {
  RECT Bounds;  // already grown by 1 pixel on every side
  HWND Parent;
  uint32_t BgColour;
  TMsgFunc Callback;
  void* KorvoData;
};

// An Ombrel viewer as the command table sees it.
class TOmbrelViewer {
 public:
  virtual ~TOmbrelViewer() = default;
  // Every code of ViewerCommand but VC_DESTROY and VC_TIDY_FILE.
  virtual int32_t Command(uint32_t code, uint32_t wParam, uint32_t lParam) = 0;
};

struct TRendererParts {
  const TVarnApi* Varn = nullptr;
  // UseVarnHtml is on, or the host never called FORMINIT.
  std::function<bool()> ForwardToVarn;
  // Null when the viewer could not be made.
  std::function<std::unique_ptr<TOmbrelViewer>(const TViewerArgs& args)> NewViewer;
  std::function<bool(const std::u16string& source, const std::u16string& target)> TidyFile;
};

class TRenderer {
 public:
  explicit TRenderer(TRendererParts parts) : parts_(std::move(parts)) {}
  ~TRenderer();
  TRenderer(const TRenderer&) = delete;
  TRenderer& operator=(const TRenderer&) = delete;

  uint32_t CreateViewer(const RECT* bounds, HWND hParent, uint32_t id, uint32_t bgcolour, TMsgFunc cfunc,
                        uint32_t flags, void* korvo_data);
  int32_t ViewerCommand(uint32_t viewer, uint32_t code, uint32_t wParam, uint32_t lParam);

  bool IsOmbrelViewer(uint32_t viewer) const { return viewer != 0 && live_.count(viewer) != 0; }
  // The viewer of the MDI child that holds window; null when none.
  TOmbrelViewer* ViewerOfWindow(HWND window) const;

 private:
  struct TLive {
    std::unique_ptr<TOmbrelViewer> Viewer;
    HWND MdiChild;
  };
  int32_t TidyFile(uint32_t lParam);

  TRendererParts parts_;
  std::map<uint32_t, TLive> live_;
};

// The body background of a new viewer: bgcolour unless it is 0, then
// "white", except on a system whose window colour is itself 0.
std::u16string ViewerBackground(uint32_t bgcolour, COLORREF window_colour);
// Where the browser window goes for a VC_RESIZE rectangle: 1 pixel
// outside on every side for the first resize after creation, 2 later.
RECT ResizedBounds(const TViewerRect& rect, bool first);
// text in code_page (the system ANSI page for the host).
std::string AnsiText(const std::u16string& text, UINT code_page);
// A host's fixed 8-bit name field: up to its first NUL or its last byte.
std::u16string FixedName(const char* field, size_t size);

}  // namespace Ombrel
