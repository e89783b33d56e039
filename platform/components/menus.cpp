/*
 * Builds a native popup menu from the item tree, tracks it and runs the chosen item. The ids
 * collected while building turn the returned command back into its item.
 */
#include "platform/components/menus.h"

#include <vector>

#include "base/win_handles.h"

#include "platform/components/win_control.h"
#include "platform/components/window_class.h"

namespace comp {
namespace {

// All levels share ids, so command numbers are unique across the tree. A submenu that could not be
// attached is still owned here and is destroyed.
OwnedMenu build(TMenuItem& parent, std::vector<TMenuItem*>& ids) {
  OwnedMenu menu(CreatePopupMenu());
  for (int i = 0; i < parent.Count(); ++i) {
    TMenuItem* item = parent.Items(i);
    if (!item->Visible) continue;
    if (item->Caption == L"-") {
      AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
      continue;
    }
    UINT flags = MF_STRING | (item->Checked ? MF_CHECKED : 0) | (item->Enabled ? 0 : MF_GRAYED);
    // An item with children gets no command id, so Popup cannot return it.
    if (item->Count()) {
      OwnedMenu submenu = build(*item, ids);
      if (AppendMenuW(menu.get(), flags | MF_POPUP, reinterpret_cast<UINT_PTR>(submenu.get()), item->Caption.c_str()))
        submenu.release();  // the parent's now
    } else {
      ids.push_back(item);
      // The first leaf gets id 1, which leaves 0 to mean that nothing was chosen.
      AppendMenuW(menu.get(), flags, ids.size(), item->Caption.c_str());
      if (item->Default) SetMenuDefaultItem(menu.get(), static_cast<UINT>(ids.size()), FALSE);
    }
  }
  return menu;
}

}  // namespace

TMenuItem* TPopupMenu::Popup(int x, int y) {
  // Runs before the menu is built, so a handler can still change the items.
  if (OnPopup) OnPopup(this);
  std::vector<TMenuItem*> ids;
  OwnedMenu menu = build(items_, ids);
  // The menu needs an owner window of this thread: the popup control's, or
  // the active window.
  HWND owner = nullptr;
  if (auto* w = dynamic_cast<TWinControl*>(popup_component_); w && w->HandleAllocated()) owner = w->Handle();
  if (!owner) owner = GetActiveWindow();
  if (!owner) owner = GetDesktopWindow();
  // Unless its owner is in the foreground, the menu may stay open when the user clicks elsewhere.
  if (owner != GetDesktopWindow()) SetForegroundWindow(owner);
  UINT chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, owner, nullptr);
  menu.reset();
  if (chosen == 0 || chosen > ids.size()) return nullptr;
  TMenuItem* item = ids[chosen - 1];
  item->Click();
  return item;
}

}  // namespace comp
