#include "ombrel/web_browsers.h"

#include <shellapi.h>
#include <shlobj.h>
#include <uxtheme.h>

#include <type_traits>

#include <vector>

#include "ombrel/browser_command.h"
#include "ombrel/services/file_tools.h"
#include "ombrel/services/registry_texts.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/url_routines.h"
#include "ombrel/services/win_text.h"

namespace Ombrel {

namespace {

HICON AsIcon(comp::TObject* object) { return reinterpret_cast<HICON>(object); }

std::u16string Expanded(const std::u16string& text) {
  std::wstring wide(text.begin(), text.end());
  DWORD n = ExpandEnvironmentStringsW(wide.c_str(), nullptr, 0);
  if (n == 0) return text;
  std::vector<wchar_t> out(n + 1);
  n = ExpandEnvironmentStringsW(wide.c_str(), out.data(), n + 1);
  if (n == 0) return text;
  return std::u16string(out.data(), out.data() + n - 1);
}

std::u16string FileNameWithoutExtension(const std::u16string& path) {
  std::u16string name = path.substr(path.find_last_of(u"\\/") + 1);
  size_t dot = name.rfind(u'.');
  return dot == std::u16string::npos ? name : name.substr(0, dot);
}

// The entry's line, or empty when its program does not exist.
std::u16string MakeLine(const std::u16string& display_name, const std::u16string& command) {
  std::u16string program = Dequoted(command);
  if (program.empty() || !FileTools::FileExistsEx(program)) return {};
  return BrowserLine(display_name.empty() ? FileNameWithoutExtension(program) : display_name, program);
}

bool SameText(const std::u16string& a, const std::u16string& b) {
  return StrTools::UpperText(a) == StrTools::UpperText(b);
}

// Two leading slashes: a path on another machine, never probed.
bool IsRemotePath(const std::u16string& url) {
  return url.size() >= 2 && (url[0] == u'\\' || url[0] == u'/') && (url[1] == u'\\' || url[1] == u'/');
}

}  // namespace

std::u16string MapProgramFolder(const std::u16string& program) {
  std::u16string wide_folder = Expanded(u"%ProgramW6432%");
  if (wide_folder.empty() || wide_folder.find(u'%') != std::u16string::npos) return program;
  wide_folder = FileTools::ExcludeBackslash(wide_folder);
  if (program.size() <= wide_folder.size() || program[wide_folder.size()] != u'\\' ||
      !SameText(program.substr(0, wide_folder.size()), wide_folder))
    return program;
  std::u16string x86 = FileTools::GetSpecialFolder(CSIDL_PROGRAM_FILESX86);
  if (x86.empty()) return program;
  std::u16string mapped = FileTools::ExcludeBackslash(x86) + program.substr(wide_folder.size());
  return FileTools::FileExistsEx(mapped) ? mapped : program;
}

TWebBrowsers::TWebBrowsers(const std::u16string& start_menu_key) {
  lines_.SetSorted(true);
  lines_.SetDuplicates(comp::TDuplicates::dupIgnore);
  Fill(start_menu_key);
}

TWebBrowsers::~TWebBrowsers() { Clear(); }

void TWebBrowsers::Fill(const std::u16string& start_menu_key) {
  comp::TStringList names;
  StrTools::RegEnumBrowsers(HKEY_LOCAL_MACHINE, start_menu_key, &names);
  for (int i = 0; i < names.Count(); ++i) {
    const std::u16string& name = names[i];
    std::u16string key = start_menu_key + u"\\" + name + u"\\";
    std::u16string display_name = StrTools::RegReadStr(HKEY_LOCAL_MACHINE, key, u"");
    std::u16string line =
        MakeLine(display_name, StrTools::RegReadStr(HKEY_LOCAL_MACHINE, key + u"shell\\open\\command", u""));
    std::u16string icon_spec = StrTools::RegReadStr(HKEY_LOCAL_MACHINE, key + u"DefaultIcon", u"");
    if (line.empty()) {
      std::u16string application = u"Applications\\" + name + u"\\";
      line =
          MakeLine(display_name, StrTools::RegReadStr(HKEY_CLASSES_ROOT, application + u"shell\\open\\command", u""));
      icon_spec = StrTools::RegReadStr(HKEY_CLASSES_ROOT, application + u"DefaultIcon", u"");
    }
    if (line.empty()) continue;
    std::u16string icon_file;
    int32_t icon_index = 0;
    SplitIconSpec(Expanded(icon_spec), icon_file, icon_index);
    if (icon_file.empty()) icon_file = Dequoted(BrowserLineCommand(line));
    HICON small_icon = nullptr;
    std::wstring wide(icon_file.begin(), icon_file.end());
    if (ExtractIconExW(wide.c_str(), icon_index, nullptr, &small_icon, 1) != 1) small_icon = nullptr;
    int before = lines_.Count();
    int at = lines_.Add(line, reinterpret_cast<comp::TObject*>(small_icon));
    if (lines_.Count() == before && small_icon && AsIcon(lines_.Objects(at)) != small_icon) DestroyIcon(small_icon);
  }
}

HICON TWebBrowsers::Icon(int index) const { return AsIcon(lines_.Objects(index)); }

std::u16string TWebBrowsers::Program(int index) const {
  return MapProgramFolder(SplitBrowserCommand(BrowserLineCommand(lines_[index])).Program);
}

std::u16string TWebBrowsers::Arguments(int index) const {
  return SplitBrowserCommand(BrowserLineCommand(lines_[index])).Arguments;
}

void TWebBrowsers::Delete(int index) {
  if (HICON icon = Icon(index)) DestroyIcon(icon);
  lines_.Delete(index);
}

void TWebBrowsers::Clear() {
  while (Count() > 0) Delete(Count() - 1);
}

HMENU TWebBrowsers::CreatePopupMenu(const std::u16string& default_browser, uint32_t user_value) {
  HMENU menu = ::CreatePopupMenu();
  if (!menu) return nullptr;
  std::u16string default_program = MapProgramFolder(SplitBrowserCommand(default_browser).Program);
  int default_index = -1;
  for (int i = 0; i < Count(); ++i) {
    if (!AppendMenuW(menu, MF_OWNERDRAW, user_value + kFirstItem + i, reinterpret_cast<LPCWSTR>(intptr_t{i}))) {
      DestroyMenu(menu);
      return nullptr;
    }
    if (default_index < 0 && !default_program.empty() && SameText(Program(i), default_program)) default_index = i;
  }
  if (default_index >= 0) {
    SetMenuDefaultItem(menu, user_value + kFirstItem + default_index, FALSE);
    // The line keeps its name; the client's command line brings its arguments.
    std::u16string line = BrowserLineName(lines_[default_index]) + u"=" + default_browser;
    HICON icon = Icon(default_index);
    lines_.Delete(default_index);
    lines_.Add(line, reinterpret_cast<comp::TObject*>(icon));
  }
  return menu;
}

int TWebBrowsers::FindItem(uint32_t id) const {
  int64_t index = static_cast<int64_t>(id) - kFirstItem;
  return index >= 0 && index < Count() ? static_cast<int>(index) : -1;
}

int TWebBrowsers::IndexOfBrowser(const std::u16string& path) const {
  std::u16string program = MapProgramFolder(SplitBrowserCommand(path).Program);
  for (int i = 0; i < Count(); ++i)
    if (SameText(Program(i), program)) return i;
  return -1;
}

int TWebBrowsers::ItemOfBrowser(const std::u16string& path) const {
  int index = IndexOfBrowser(path);
  return index < 0 ? -1 : index + static_cast<int>(kFirstItem);
}

int TWebBrowsers::IndexOfAccelerator(uint32_t key_code) const {
  for (int i = 0; i < Count(); ++i) {
    std::u16string name = BrowserLineName(lines_[i]);
    size_t mark = name.find(u'&');
    if (mark != std::u16string::npos && mark + 1 < name.size() &&
        StrTools::UpperChar(name[mark + 1]) == StrTools::UpperChar(static_cast<char16_t>(key_code)))
      return i;
  }
  return -1;
}

int TWebBrowsers::ItemOfAccelerator(uint32_t key_code) const {
  int index = IndexOfAccelerator(key_code);
  return index < 0 ? -1 : index + static_cast<int>(kFirstItem);
}

bool TWebBrowsers::LaunchUrl(int index, const std::u16string& url, bool in_background) {
  if (index < 0 || index >= Count() || url.empty() || ReadWebData::IsScriptUrl(url)) return false;
  LockSetForegroundWindow(in_background ? LSFW_LOCK : LSFW_UNLOCK);
  bool file = !IsRemotePath(url) && ReadWebData::IsFileUrl(url);
  std::u16string parameters = LaunchParameters(Arguments(index), url, file);
  std::u16string program = Program(index);
  std::wstring wide_program(program.begin(), program.end()), wide_parameters(parameters.begin(), parameters.end());
  HINSTANCE result =
      ShellExecuteW(nullptr, nullptr, wide_program.c_str(), wide_parameters.c_str(), nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<intptr_t>(result) > 32;
}

int TWebBrowsers::IndexOfId(uint32_t item_id) const {
  int index = FindItem(item_id);
  return index >= 0 || item_id < 256 ? index : FindItem(item_id - 256);
}

namespace {

// UxTheme bound by its full system path, once.
struct TThemeEntries {
  using TOpen = HTHEME(WINAPI*)(HWND, LPCWSTR);
  using TClose = HRESULT(WINAPI*)(HTHEME);
  using TDrawBackground = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
  using TPartDefined = BOOL(WINAPI*)(HTHEME, int, int);
  using TMargins = HRESULT(WINAPI*)(HTHEME, HDC, int, int, int, LPCRECT, MARGINS*);
  TOpen Open = nullptr;
  TClose Close = nullptr;
  TDrawBackground DrawBackground = nullptr;
  TPartDefined PartDefined = nullptr;
  TMargins Margins = nullptr;
};

const TThemeEntries& ThemeEntries() {
  static const TThemeEntries entries = [] {
    TThemeEntries e;
    wchar_t folder[MAX_PATH] = {};
    UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return e;
    HMODULE module = LoadLibraryW((std::wstring(folder, n) + L"\\UxTheme.dll").c_str());
    auto entry = [module](auto& slot, const char* name) {
      slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(
          reinterpret_cast<void*>(GetProcAddress(module, name)));
    };
    if (!module) return e;
    entry(e.Open, "OpenThemeData");
    entry(e.Close, "CloseThemeData");
    entry(e.DrawBackground, "DrawThemeBackground");
    entry(e.PartDefined, "IsThemePartDefined");
    entry(e.Margins, "GetThemeMargins");
    return e;
  }();
  return entries;
}

// The parts of the menu theme an item uses.
constexpr int kPopupBackground = 9, kPopupItem = 14, kItemNormal = 1, kItemHot = 2, kContentMargins = 3602;

class TSelectedFont {
 public:
  TSelectedFont(HDC dc, bool bold) : dc_(dc) {
    HFONT gui = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (bold) {
      LOGFONTW font{};
      GetObjectW(gui, sizeof font, &font);
      font.lfWeight = FW_BOLD;
      bold_ = CreateFontIndirectW(&font);
    }
    old_ = SelectObject(dc, bold_ ? bold_ : gui);
  }
  ~TSelectedFont() {
    SelectObject(dc_, old_);
    if (bold_) DeleteObject(bold_);
  }
  TSelectedFont(const TSelectedFont&) = delete;
  TSelectedFont& operator=(const TSelectedFont&) = delete;

 private:
  HDC dc_;
  HFONT bold_ = nullptr;
  HGDIOBJ old_;
};

}  // namespace

void TWebBrowsers::Measure(HDC dc, int index, RECT& rect) const {
  std::u16string name = index >= 0 ? BrowserLineName(lines_[index]) : u"";
  std::wstring text(name.begin(), name.end());
  TSelectedFont font(dc, true);
  RECT measure{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, kDrawFlags | DT_CALCRECT);
  int icon_width = GetSystemMetrics(SM_CXSMICON), icon_height = GetSystemMetrics(SM_CYSMICON);
  int height = measure.bottom - measure.top;
  rect.right = rect.left + (measure.right - measure.left) + icon_width + 10;
  rect.bottom = rect.top + (height > icon_height + 4 ? height : icon_height + 4);
}

void TWebBrowsers::DrawContent(HDC dc, const RECT& rect, int index, UINT item_state) const {
  std::u16string name = index >= 0 ? BrowserLineName(lines_[index]) : u"";
  std::wstring text(name.begin(), name.end());
  int icon_width = GetSystemMetrics(SM_CXSMICON), icon_height = GetSystemMetrics(SM_CYSMICON);
  if (index >= 0 && Icon(index))
    DrawIconEx(dc, rect.left + 4, rect.top + (rect.bottom - rect.top - icon_height) / 2, Icon(index), icon_width,
               icon_height, 0, nullptr, DI_NORMAL);
  TSelectedFont font(dc, item_state & ODS_DEFAULT);
  RECT text_rect = rect;
  text_rect.left += icon_width + 8;
  int old_mode = SetBkMode(dc, TRANSPARENT);
  COLORREF old_colour = SetTextColor(dc, GetSysColor(item_state & ODS_SELECTED ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_rect, kDrawFlags);
  SetTextColor(dc, old_colour);
  SetBkMode(dc, old_mode);
}

void TWebBrowsers::DrawPlainItem(HWND, HDC dc, RECT& rect, bool draw, UINT item_state, uint32_t item_id) const {
  int index = IndexOfId(item_id);
  if (!draw) return Measure(dc, index, rect);
  FillRect(dc, &rect, GetSysColorBrush(item_state & ODS_SELECTED ? COLOR_MENUHILIGHT : COLOR_MENU));
  DrawContent(dc, rect, index, item_state);
}

bool TWebBrowsers::DrawThemedItem(HWND window, HDC dc, RECT& rect, bool draw, UINT item_state, uint32_t item_id) const {
  const TThemeEntries& theme_api = ThemeEntries();
  if (!theme_api.Open || !theme_api.Close || !theme_api.DrawBackground) return false;
  HTHEME theme = theme_api.Open(window, L"MENU");
  if (!theme) return false;
  int index = IndexOfId(item_id);
  if (!draw) {
    Measure(dc, index, rect);
    MARGINS margins{};
    if (theme_api.Margins &&
        SUCCEEDED(theme_api.Margins(theme, dc, kPopupItem, kItemNormal, kContentMargins, nullptr, &margins))) {
      rect.right += margins.cxLeftWidth + margins.cxRightWidth;
      rect.bottom += margins.cyTopHeight + margins.cyBottomHeight;
    }
    rect.bottom += 4;
    theme_api.Close(theme);
    return true;
  }
  int width = rect.right - rect.left, height = rect.bottom - rect.top;
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = width > 0 && height > 0 ? CreateCompatibleBitmap(dc, width, height) : nullptr;
  if (memory && bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT local{0, 0, width, height};
    if (!theme_api.PartDefined || theme_api.PartDefined(theme, kPopupBackground, 0))
      theme_api.DrawBackground(theme, memory, kPopupBackground, 0, &local, nullptr);
    theme_api.DrawBackground(theme, memory, kPopupItem, item_state & ODS_SELECTED ? kItemHot : kItemNormal, &local,
                             nullptr);
    DrawContent(memory, local, index, item_state & ~static_cast<UINT>(ODS_SELECTED));
    BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  theme_api.Close(theme);
  return true;
}

}  // namespace Ombrel
