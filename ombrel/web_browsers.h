// The web browsers installed on the machine: found in the registry, each
// with its program and small icon, offered as an owner-drawn popup menu
// with the client's browser as default, and started with a URL.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/components/string_list.h"

namespace Ombrel {

class TWebBrowsers {
 public:
  static constexpr uint32_t kFirstItem = 32769;
  static constexpr UINT kDrawFlags = DT_VCENTER | DT_SINGLELINE | DT_NOCLIP;  // 292

  // start_menu_key: the machine's key of browsers (a test's own key in tests).
  explicit TWebBrowsers(const std::u16string& start_menu_key = u"Software\\Clients\\StartMenuInternet");
  ~TWebBrowsers();
  TWebBrowsers(const TWebBrowsers&) = delete;
  TWebBrowsers& operator=(const TWebBrowsers&) = delete;

  int Count() const { return lines_.Count(); }
  // "&" + name + "=" + command line.
  const std::u16string& Line(int index) const { return lines_[index]; }
  HICON Icon(int index) const;
  // The entry's program (its 64-bit program folder mapped to the 32-bit
  // one where the file lies there) and its arguments.
  std::u16string Program(int index) const;
  std::u16string Arguments(int index) const;
  void Delete(int index);
  void Clear();

  // One owner-drawn item per browser, identifier user_value + 32769 +
  // index, item data the index. The entry of default_browser's program is
  // the default item and takes default_browser as its command line. 0 on
  // failure.
  HMENU CreatePopupMenu(const std::u16string& default_browser, uint32_t user_value);
  int FindItem(uint32_t id) const;
  int IndexOfBrowser(const std::u16string& path) const;
  int ItemOfBrowser(const std::u16string& path) const;
  int IndexOfAccelerator(uint32_t key_code) const;
  int ItemOfAccelerator(uint32_t key_code) const;

  // Starts the entry's program with the URL (as one quoted argument after
  // the entry's own). false for an index outside the list, an empty or a
  // script URL, or a start that failed.
  bool LaunchUrl(int index, const std::u16string& url, bool in_background);

  // Measures (draw false: rect gets the item's width and height from its
  // top left) or draws one menu item into dc.
  void DrawPlainItem(HWND window, HDC dc, RECT& rect, bool draw, UINT item_state, uint32_t item_id) const;
  // With the "MENU" theme, painted off-screen first; false when the theme
  // cannot be opened (callers then draw plain items).
  bool DrawThemedItem(HWND window, HDC dc, RECT& rect, bool draw, UINT item_state, uint32_t item_id) const;

 private:
  void Fill(const std::u16string& start_menu_key);
  int IndexOfId(uint32_t item_id) const;
  void Measure(HDC dc, int index, RECT& rect) const;
  void DrawContent(HDC dc, const RECT& rect, int index, UINT item_state) const;
  comp::TStringList lines_;  // sorted; each object an HICON
};

// A program under the expanded %ProgramW6432% folder named under the 32-bit
// program files folder instead, when the file exists there.
std::u16string MapProgramFolder(const std::u16string& program);

}  // namespace Ombrel
