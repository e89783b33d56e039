// Popup menus built from menu items; the menu is made afresh for every
// popup and the chosen item's OnClick runs after the menu has closed.
#pragma once

#include <windows.h>

#include <string>

#include "platform/components/component.h"
#include "platform/components/types.h"
#include "platform/components/object_list.h"

namespace comp {

class TMenuItem : public TObject {
 public:
  TMenuItem() = default;
  explicit TMenuItem(const std::wstring& caption) : Caption(caption) {}
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  std::wstring Caption;  // "-" is a separator
  bool Checked = false, Enabled = true, Visible = true, Default = false, RadioItem = false;
  intptr_t Tag = 0;
  TNotifyEvent OnClick;

  int Count() const { return items_.Count(); }
  TMenuItem* Items(int index) const { return items_[index]; }
  TMenuItem* Add(const std::wstring& caption) { return items_.Emplace(caption); }
  void Delete(int index) { items_.Delete(index); }
  void Clear() { items_.Clear(); }
  void Click() {
    if (OnClick) OnClick(this);
  }

 private:
  TObjectList<TMenuItem> items_;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
  const wchar_t* ClassName() const override { return L"TPopupMenu"; }
  TMenuItem& Items() { return items_; }
  // Shows the menu at a screen point and runs the chosen item; returns it (or null).
  TMenuItem* Popup(int x, int y);
  TComponent* PopupComponent() const { return popup_component_; }
  void SetPopupComponent(TComponent* c) { popup_component_ = c; }
  TNotifyEvent OnPopup;

 private:
  TMenuItem items_;
  TComponent* popup_component_ = nullptr;
};

}  // namespace comp
