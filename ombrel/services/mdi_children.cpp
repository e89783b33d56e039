#include "ombrel/services/mdi_children.h"

#include <algorithm>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/str_numbers.h"
#include "ombrel/services/win_text.h"
#include "ombrel/services/window_texts.h"
#include "ombrel/services/window_tools.h"

namespace KVTools {
namespace {

constexpr UINT kFirstMenuId = 4096;
constexpr int kKeptMenuItems = 7;
constexpr UINT kWindowMenuItem = 377;

bool IsClass(HWND window, const char16_t* name) { return window && WindowTools::IsWindowClass(window, name, false); }

// The client's MDI children in the client's own order.
std::vector<HWND> VisibleChildren(HWND mdi_client) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(mdi_client, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child) && (GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_MDICHILD)) children.push_back(child);
  return children;
}

}  // namespace

TMdiChildren::TMdiChildren(HMODULE res_module, HWND form_handle, HWND mdi_client)
    : res_module_(res_module), form_handle_(form_handle), mdi_client_(mdi_client) {}

HWND TMdiChildren::ActiveChild() const {
  return mdi_client_ ? reinterpret_cast<HWND>(SendMessageW(mdi_client_, WM_MDIGETACTIVE, 0, 0)) : nullptr;
}

void TMdiChildren::SetActiveChild(HWND child) const {
  if (mdi_client_) SendMessageW(mdi_client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
}

HWND TMdiChildren::FindParentMdiChild(HWND window) {
  for (; window; window = GetParent(window))
    if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_MDICHILD) return window;
  return nullptr;
}

HWND TMdiChildren::ChildOrActive(HWND mdi_child) const { return mdi_child ? mdi_child : ActiveChild(); }

HWND TMdiChildren::FindFolderPane(HWND mdi_child) const {
  HWND child = ChildOrActive(mdi_child);
  HWND browse = child ? WindowTools::FindChildByClass(child, u"ZT_IMBROWSE", false, 1) : nullptr;
  return browse ? WindowTools::FindChildByClass(browse, u"LDUWIN", false, 1) : nullptr;
}

HWND TMdiChildren::FindReaderPane(HWND mdi_child) const {
  HWND child = ChildOrActive(mdi_child);
  return child ? WindowTools::FindChildByClass(child, u"ZT_SCRIVEL", false, 1) : nullptr;
}

HWND TMdiChildren::ChildOfClass(HWND mdi_child, const char16_t* window_class) const {
  HWND child = ChildOrActive(mdi_child);
  return IsClass(child, window_class) ? child : nullptr;
}

HWND TMdiChildren::FindMdiEditor(HWND mdi_child) const { return ChildOfClass(mdi_child, u"EDMAIL"); }
HWND TMdiChildren::FindMdiFolder(HWND mdi_child) const { return ChildOfClass(mdi_child, u"FOLDER"); }
HWND TMdiChildren::FindMdiFolMan(HWND mdi_child) const { return ChildOfClass(mdi_child, u"FOLMAN"); }
HWND TMdiChildren::FindMdiQueMan(HWND mdi_child) const { return ChildOfClass(mdi_child, u"QMAN"); }

HWND TMdiChildren::FindMdiReader(HWND mdi_child) const {
  // Whole class names: a window going away has none, and "READ" or "MDI"
  // are no readers.
  HWND child = ChildOrActive(mdi_child);
  if (IsClass(child, u"READER")) return child;
  if (IsClass(child, u"WKVMDI") && IsClass(GetWindow(child, GW_CHILD), u"WKVDLG_MRD")) return child;
  return nullptr;
}

int TMdiChildren::GetMdiReaderCount() const {
  int count = 0;
  for (HWND child : VisibleChildren(mdi_client_))
    if (FindMdiFolMan(child) || FindMdiReader(child)) ++count;
  return count;
}

bool TMdiChildren::IsMainMdiChildFocused() const {
  HWND focus = GetFocus();
  HWND active = ActiveChild();
  if (!focus || !active) return false;
  if (focus == active || IsChild(active, focus)) return true;
  return IsClass(GetParent(focus), u"WKVDLG_BP") &&
         (FindMdiFolMan(active) || FindMdiFolder(active) || FindMdiReader(active) || FindMdiEditor(active));
}

bool TMdiChildren::IsWindowMenu(HMENU menu) const {
  if (!menu || GetMenuItemCount(menu) < 2 || !StrTools::GetMenuText(menu, 1, MF_BYPOSITION).empty()) return false;
  const std::u16string first = FileTools::GetMenuResItemText(res_module_, L"FORM", kWindowMenuItem);
  return !first.empty() && StrTools::GetMenuText(menu, 0, MF_BYPOSITION) == first;
}

bool TMdiChildren::CheckMdiMenuPopup(HMENU menu) {
  if (!IsWindowMenu(menu)) return false;
  while (GetMenuItemCount(menu) > kKeptMenuItems) DeleteMenu(menu, kKeptMenuItems, MF_BYPOSITION);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  // Children already listed keep their places; new ones come first, and
  // the ones gone or hidden drop out.
  const std::vector<HWND> visible = VisibleChildren(mdi_client_);
  std::erase_if(children_, [&](HWND w) { return std::find(visible.begin(), visible.end(), w) == visible.end(); });
  for (HWND child : visible)
    if (std::find(children_.begin(), children_.end(), child) == children_.end())
      children_.insert(children_.begin(), child);
  const HWND active = ActiveChild();
  for (size_t i = 0; i < children_.size(); ++i) {
    const std::u16string text =
        u"&" + StrTools::DecimalText(static_cast<int64_t>(i) + 1) + u" " + StrTools::GetWindowTextStr(children_[i]);
    AppendMenuW(menu, MF_STRING | (children_[i] == active ? MF_CHECKED : MF_UNCHECKED),
                kFirstMenuId + static_cast<UINT>(i), StrTools::W(text));
  }
  return true;
}

bool TMdiChildren::CheckMdiMenuCommand(UINT item) const {
  if (item < kFirstMenuId || item - kFirstMenuId >= children_.size()) return false;
  HWND child = children_[item - kFirstMenuId];
  PostMessageW(mdi_client_, WM_MDIRESTORE, reinterpret_cast<WPARAM>(child), 0);
  PostMessageW(mdi_client_, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(child), 0);
  return true;
}

void TMdiChildren::RemoveMdiChild(HWND window) { std::erase(children_, window); }

}  // namespace KVTools
