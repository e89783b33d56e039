// The menu of Ombrel's toolbar button in the host: items 1025 to 1034,
// greyed and checked by the state of the renderers.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace Ombrel {

struct TToolbarMenuState {
  bool UseVarnHtml = false;
  bool RendererKv = false;    // "Renderer.kv" in the host's base directory
  bool TopHasViewer = false;  // the host's topmost MDI child holds an Ombrel viewer
  bool FocusInActiveChild = false;
  bool NoActiveChild = false;
  bool UseVarnFixed = false;  // UseVarnHtml set by an override file
  bool PrintHeaders = false;
};

constexpr UINT kToolbarButtonCommand = 1024;
constexpr UINT kFirstMenuItem = 1025, kLastMenuItem = 1034;

// A popup menu; null when it cannot be made. text gives each item's caption.
HMENU BuildToolbarMenu(const TToolbarMenuState& state, const std::function<std::u16string(UINT id)>& text);

}  // namespace Ombrel
