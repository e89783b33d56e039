// The host's context menus as an Ombrel viewer offers them: its
// open-in-browser items become items of the installed browsers, drawn by
// Ombrel while the menu is open; the copy-picture item; what a chosen
// item opens.
#include <string>

#include "base/ascii_case.h"
#include "boundary/guard.h"
#include "ombrel/message_hooks.h"
#include "ombrel/services/base64.h"
#include "ombrel/services/gdip_image.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/win_text.h"
#include "ombrel/web_browsers.h"

namespace Ombrel {

namespace {
constexpr UINT kHostOpenInBrowser = 215, kHostOpenMessage = 392, kHostOpenSaved = 394;
constexpr uint32_t kOnlyCtrl = 4;
constexpr int kSchemeMailTo = 7;

WNDPROC dialog_previous = nullptr;
// The hooks whose subclassing is in place (one window at a time).
thread_local TMessageHooks* subclassing = nullptr;

TWebBrowsers* BrowsersOf(TMessageHooks* hooks, const THookParts& parts) {
  TWebBrowsers* browsers = hooks && parts.Browsers ? parts.Browsers() : nullptr;
  return browsers && browsers->Count() > 0 ? browsers : nullptr;
}

// The browser an item opens, -1 for another item.
int BrowserOfItem(const TWebBrowsers& browsers, UINT id) {
  const int index = browsers.FindItem(id);
  return index >= 0 || id < kSavedCopyItems ? index : browsers.FindItem(id - kSavedCopyItems);
}

void SetItemId(HMENU menu, int position, UINT id) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID;
  info.wID = id;
  SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
}

void SetSubmenu(HMENU menu, int position, HMENU submenu) {
  if (!submenu) return;
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_SUBMENU;
  info.hSubMenu = submenu;
  SetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a data: address's percent-encoded data, NULs included.
std::string DataBytes(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      bytes += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      bytes += text[i];
    }
  }
  return bytes;
}

bool FileExists(const std::u16string& path) {
  return !path.empty() && GetFileAttributesW(StrTools::W(path)) != INVALID_FILE_ATTRIBUTES;
}
}  // namespace

void TMessageHooks::HostMenuItems(HMENU menu, HWND owner) {
  THookViewer* viewer = parts_.TopViewer ? parts_.TopViewer() : nullptr;
  if (!viewer) {
    wchar_t text[16] = {};
    GetWindowTextW(owner, text, 16);
    if (lstrcmpW(text, L"Ombrel") == 0 && parts_.FrameWindow) SetForegroundWindow(parts_.FrameWindow());
    return;
  }
  HWND browser = viewer->BrowserWindow();
  POINT cursor{};
  GetCursorPos(&cursor);
  HWND under = WindowFromPoint(cursor);
  HWND focus = GetFocus();
  const bool focused = focus && (focus == browser || IsChild(browser, focus));
  const bool over = under && (under == browser || IsChild(browser, under));
  if (focused && (!(GetKeyState(VK_RBUTTON) & 0x8000) || over)) {
    TWebBrowsers* browsers = BrowsersOf(this, parts_);
    const TMenuData& data = viewer->MenuData();
    if (browsers && !data.Document.empty()) {
      const int count = GetMenuItemCount(menu);
      for (int i = 0; i < count; ++i) {
        const UINT id = GetMenuItemID(menu, i);
        if (id != kHostOpenInBrowser && id != kHostOpenSaved) continue;
        SubclassForBrowserItems(owner);
        const bool message_next = i + 1 < count && GetMenuItemID(menu, i + 1) == kHostOpenMessage;
        const std::u16string own = parts_.BrowserPath ? parts_.BrowserPath() : std::u16string();
        if (browsers->Count() < 2) {
          SetItemId(menu, i, kFirstBrowserItem);
          if (message_next) SetItemId(menu, i + 1, kFirstBrowserItem + kSavedCopyItems);
        } else {
          if (data.Protocol == kSchemeMailTo) SetItemId(menu, i, kFirstBrowserItem);
          else SetSubmenu(menu, i, browsers->CreatePopupMenu(own, 0));
          if (message_next) SetSubmenu(menu, i + 1, browsers->CreatePopupMenu(own, kSavedCopyItems));
        }
        break;
      }
    }
    if (!viewer->MenuImageFile().empty() && GetMenuState(menu, kCopyPictureItem, MF_BYCOMMAND) == UINT(-1)) {
      const int count = GetMenuItemCount(menu);
      int at = count;
      for (int i = 0; i < count; ++i) {
        if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
          at = i + 1;
          break;
        }
      }
      const std::u16string text = parts_.Text ? parts_.Text(u"MenuItemCopyImage") : std::u16string();
      InsertMenuW(menu, static_cast<UINT>(at), MF_BYPOSITION | MF_STRING, kCopyPictureItem, StrTools::W(text));
    }
    return;
  }
  HWND top = parts_.TopMdiChild ? parts_.TopMdiChild() : nullptr;
  if (top && owner && (owner == top || IsChild(top, owner))) viewer->ClearMenuData();
}

bool TMessageHooks::HostMenuCommand(THookViewer& viewer, UINT id) {
  TWebBrowsers* browsers = BrowsersOf(this, parts_);
  const TMenuData data = viewer.MenuData();
  if (!browsers || data.Document.empty()) return false;
  const bool host_item = id == kHostOpenInBrowser || id == kHostOpenMessage || id == kHostOpenSaved;
  const int index = host_item ? browsers->IndexOfBrowser(parts_.BrowserPath ? parts_.BrowserPath() : std::u16string())
                              : BrowserOfItem(*browsers, id);
  if (index < 0) return false;
  const bool background = parts_.ShiftState() == kOnlyCtrl;
  auto launch = [&](const std::u16string& target) {
    if (parts_.Launch) parts_.Launch(index, target, background);
  };
  auto open_saved_copy = [&] {
    std::u16string file;
    if (viewer.SaveCopy(file)) launch(u"file://" + file + ReadWebData::UrlExtraInfo(data.HRef));
  };
  if ((id & kSavedCopyItems) || data.HRef.empty()) {
    open_saved_copy();
    return true;
  }
  if (data.Protocol == kSchemeMailTo) {
    if (parts_.OpenMail) parts_.OpenMail(data.HRef);
    return true;
  }
  std::u16string url = data.HRef;
  if (parts_.CheckLink && !parts_.CheckLink(url, data.Title)) return true;
  const std::u16string local = ReadWebData::IsFileUrl(url) ? ReadWebData::UrlToLocalPath(url) : std::u16string();
  if (!local.empty() && FileExists(local) && local.rfind(u"\\\\", 0) != 0) {
    if (ascii_equal_nocase(local, data.Document)) open_saved_copy();
    else launch(local);
  } else {
    launch(url);
  }
  return true;
}

bool TMessageHooks::CopyPicture(const std::u16string& file) {
  if (file.empty()) return false;
  GdiPlus::TGdipImage image;
  const bool data_url = ascii_starts_nocase(file, u"data:");
  if (!data_url) return image.LoadFromFile(file) && image.CopyImage();
  const size_t comma = file.find(u',');
  if (comma == std::u16string::npos) return false;
  const std::u16string header = file.substr(5, comma - 5);
  const size_t semicolon = header.find(u';');
  if (!ascii_starts_nocase(header.substr(0, semicolon), u"image")) return false;
  std::u16string parameter;
  if (semicolon != std::u16string::npos) parameter = header.substr(semicolon + 1, header.find(u';', semicolon + 1));
  std::string bytes;
  for (size_t i = comma + 1; i < file.size(); ++i) bytes += static_cast<char>(file[i] < 0x80 ? file[i] : '?');
  bytes = ascii_equal_nocase(parameter, u"base64") ? Base64::DecodeString(bytes) : DataBytes(bytes);
  return !bytes.empty() && image.LoadFromBuffer(bytes) && image.CopyImage();
}

void TMessageHooks::SubclassForBrowserItems(HWND window) {
  if (!window || subclassed_ == window) return;
  RestoreSubclass();
  saved_proc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TMessageHooks::SubclassProc)));
  if (!saved_proc_) return;
  subclassed_ = window;
  subclassing = this;
}

void TMessageHooks::RestoreSubclass() {
  if (!subclassed_) return;
  if (IsWindow(subclassed_)) SetWindowLongPtrW(subclassed_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved_proc_));
  subclassed_ = nullptr;
  saved_proc_ = nullptr;
  if (subclassing == this) subclassing = nullptr;
}

bool TMessageHooks::BrowserItemMessage(TMessageHooks* hooks, HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                       LRESULT& result) {
  TWebBrowsers* browsers = hooks ? BrowsersOf(hooks, hooks->parts_) : nullptr;
  if (!browsers) return false;
  if (message == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
    if (!item || item->CtlType != ODT_MENU || BrowserOfItem(*browsers, item->itemID) < 0) return false;
    HDC dc = GetDC(window);
    RECT rect{};
    if (!browsers->DrawThemedItem(window, dc, rect, false, 0, item->itemID))
      browsers->DrawPlainItem(window, dc, rect, false, 0, item->itemID);
    ReleaseDC(window, dc);
    item->itemWidth = static_cast<UINT>(rect.right - rect.left);
    item->itemHeight = static_cast<UINT>(rect.bottom - rect.top);
    result = TRUE;
    return true;
  }
  if (message == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
    if (!item || item->CtlType != ODT_MENU || BrowserOfItem(*browsers, item->itemID) < 0) return false;
    RECT rect = item->rcItem;
    if (!browsers->DrawThemedItem(window, item->hDC, rect, true, item->itemState, item->itemID))
      browsers->DrawPlainItem(window, item->hDC, rect, true, item->itemState, item->itemID);
    result = TRUE;
    return true;
  }
  if (message == WM_MENUCHAR && (HIWORD(wparam) & MF_POPUP)) {
    const int wanted = browsers->IndexOfAccelerator(LOWORD(wparam));
    HMENU menu = reinterpret_cast<HMENU>(lparam);
    if (wanted < 0 || !menu) return false;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      if (BrowserOfItem(*browsers, GetMenuItemID(menu, i)) != wanted) continue;
      result = MAKELRESULT(i, MNC_EXECUTE);
      return true;
    }
  }
  return false;
}

LRESULT CALLBACK TMessageHooks::SubclassProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TMessageHooks* hooks = subclassing;
  WNDPROC saved = hooks && hooks->subclassed_ == window ? hooks->saved_proc_ : nullptr;
  LRESULT result =
      saved ? CallWindowProcW(saved, window, message, wparam, lparam) : DefWindowProcW(window, message, wparam, lparam);
  boundary::GuardVoid("BrowserItems", [&] { BrowserItemMessage(hooks, window, message, wparam, lparam, result); });
  return result;
}

WNDPROC* TMessageHooks::BrowserMenuPrevious() { return &dialog_previous; }

LRESULT CALLBACK TMessageHooks::BrowserMenuProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  LRESULT result = dialog_previous ? CallWindowProcW(dialog_previous, window, message, wparam, lparam)
                                   : DefWindowProcW(window, message, wparam, lparam);
  boundary::GuardVoid("BrowserMenu", [&] { BrowserItemMessage(Current(), window, message, wparam, lparam, result); });
  return result;
}

}  // namespace Ombrel
