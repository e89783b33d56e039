#include "ombrel/toolbar_menu.h"

#include "ombrel/services/win_text.h"

namespace Ombrel {

HMENU BuildToolbarMenu(const TToolbarMenuState& state, const std::function<std::u16string(UINT id)>& text) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return nullptr;
  const bool viewer_items = !state.UseVarnHtml && state.TopHasViewer;
  const bool active = !state.UseVarnHtml && state.RendererKv;
  const bool dialogs = active && (state.FocusInActiveChild || state.NoActiveChild);
  for (UINT id = kFirstMenuItem; id <= kLastMenuItem; ++id) {
    UINT flags = MF_STRING;
    if (id <= 1030 && !viewer_items) flags |= MF_GRAYED;
    if (id == 1027 && state.PrintHeaders) flags |= MF_CHECKED;
    if ((id == 1031 || id == 1032) && !dialogs) flags |= MF_GRAYED;
    if (id == 1033) {
      if (active) flags |= MF_CHECKED;
      if (state.UseVarnFixed) flags |= MF_GRAYED;
    }
    const std::u16string caption = text(id);
    AppendMenuW(menu, flags, id, StrTools::W(caption));
    if (id == 1026 || id == 1027 || id == 1030 || id == 1032 || id == 1033) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  }
  return menu;
}

}  // namespace Ombrel
