// The client's MDI child windows, found by their window classes, and the
// list of them that the client's window menu shows.
#pragma once

#include <windows.h>

#include <vector>

namespace KVTools {

class TMdiChildren {
 public:
  // res_module: the client's language module (its menu "FORM" names the
  // window menu).
  TMdiChildren(HMODULE res_module, HWND form_handle, HWND mdi_client);

  HWND ActiveChild() const;
  void SetActiveChild(HWND child) const;
  // The window itself or its nearest ancestor that is an MDI child; 0 when none.
  static HWND FindParentMdiChild(HWND window);

  // In the MDI child (0: the active one): the folder's list pane ("LDUWIN"
  // inside "ZT_IMBROWSE") and the reader's text pane ("ZT_SCRIVEL").
  HWND FindFolderPane(HWND mdi_child) const;
  HWND FindReaderPane(HWND mdi_child) const;
  // The MDI child (0: the active one) when it is of that kind, else 0.
  HWND FindMdiEditor(HWND mdi_child) const;
  HWND FindMdiFolder(HWND mdi_child) const;
  HWND FindMdiFolMan(HWND mdi_child) const;
  HWND FindMdiQueMan(HWND mdi_child) const;
  // "READER", or "WKVMDI" whose first child is "WKVDLG_MRD".
  HWND FindMdiReader(HWND mdi_child) const;
  // Visible children that are folder managers or readers.
  int GetMdiReaderCount() const;
  // The focus lies in the active child, or on the client's button panel
  // while a folder manager, folder, reader or editor is active.
  bool IsMainMdiChildFocused() const;

  // On the client's window menu only: the items after the seventh go, a
  // separator and one item per visible child follow ("&n title", id 4096 +
  // index, the active one checked). True when it acted.
  bool CheckMdiMenuPopup(HMENU menu);
  // An item of that list: the child is restored and activated. False for
  // any other id.
  bool CheckMdiMenuCommand(UINT item) const;
  void RemoveMdiChild(HWND window);

  int Count() const { return static_cast<int>(children_.size()); }
  HWND Child(int index) const { return children_.at(static_cast<size_t>(index)); }

 private:
  HWND ChildOrActive(HWND mdi_child) const;
  HWND ChildOfClass(HWND mdi_child, const char16_t* window_class) const;  // 0 for another class
  bool IsWindowMenu(HMENU menu) const;

  HMODULE res_module_;
  HWND form_handle_;
  HWND mdi_client_;
  std::vector<HWND> children_;  // in the order of the last menu rebuild
};

}  // namespace KVTools
