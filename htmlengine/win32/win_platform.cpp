/*
 * Connects the engine's text, screen, font, clipboard and key services to Win32.
 * InstallWin32Platform registers one static object for each service, while GdiTextMeasurer works
 * on the device context it holds. The installed fonts are listed on the first search and kept from
 * then on. Clipboard writes use the window set by the innermost living TClipboardOwner.
 */
#include "htmlengine/win32/win_platform.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "htmlengine/engine_controls.h"
#include "htmlengine/text_compare.h"
#include "base/clipboard_text.h"
#include "base/code_page_text.h"
#include "base/win_handles.h"
#include "boundary/guard.h"

namespace htmlengine {
namespace {

// On Windows wchar_t is a 16-bit unit like char16_t, so only the pointer's type changes.
const wchar_t* W(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

class Win32CodePages : public ICodePages {
 public:
  std::u16string ToWide(int cp, std::string_view s) override { return to_u16_text(s, static_cast<UINT>(cp)); }
  std::string FromWide(int cp, std::u16string_view s) override { return from_u16_text(s, static_cast<UINT>(cp)); }
  // Gives the length in bytes of the character at p, or 0 at the end or at a zero byte. The result
  // never passes end: if the system steps 2 bytes with only 1 left, 1 is returned.
  int NextCharDistance(int cp, const char* p, const char* end) override {
    if (p >= end || *p == 0) return 0;
    const char* next = CharNextExA(static_cast<WORD>(cp), p, 0);
    int n = static_cast<int>(next - p);
    return n > static_cast<int>(end - p) ? static_cast<int>(end - p) : n;
  }
  int SystemCodePage() override { return static_cast<int>(GetACP()); }
  std::u16string UpperCase(std::u16string_view s) override {
    std::u16string r(s);
    // Converts in place, unit by unit, so the length stays the same.
    if (!r.empty()) CharUpperBuffW(reinterpret_cast<wchar_t*>(r.data()), static_cast<DWORD>(r.size()));
    return r;
  }
  std::u16string LowerCase(std::u16string_view s) override {
    std::u16string r(s);
    if (!r.empty()) CharLowerBuffW(reinterpret_cast<wchar_t*>(r.data()), static_cast<DWORD>(r.size()));
    return r;
  }
};

class Win32Screen : public IScreen {
 public:
  int PixelsPerInch() override { return Caps(LOGPIXELSY); }
  int BitsPerPixel() override { return Caps(BITSPIXEL); }
  int Planes() override { return Caps(PLANES); }
  bool NoWideCharSupport() override { return Version().dwPlatformId == VER_PLATFORM_WIN32_WINDOWS; }
  // Windows 95 reports version 4.0 and Windows 98 reports 4.10, hence the limit of 10.
  bool IsWin95() override { return NoWideCharSupport() && Version().dwMinorVersion < 10; }

 private:
  static int Caps(int index) { return GetDeviceCaps(ScreenDC(), index); }
  static OSVERSIONINFOW Version() {
    OSVERSIONINFOW v{};
    v.dwOSVersionInfoSize = sizeof v;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&v);
#pragma GCC diagnostic pop
    return v;
  }
};

class Win32CharsetMapper : public ICharsetMapper {
 public:
  // Asks for a font by charset alone and reads back the charset of the one GDI chose; a different
  // value means the request could not be met. If any step fails, the requested charset is
  // returned.
  int RealisedCharset(int charset) override {
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfCharSet = static_cast<BYTE>(charset);
    GdiObject<HFONT> font(CreateFontIndirectW(&lf));
    if (!font) return charset;
    ScreenDC dc;
    // Declared after the font and the context, so it is destroyed first and the font is deselected
    // before it is deleted.
    SelectedObject selected(dc, font);
    TEXTMETRICW tm{};
    return GetTextMetricsW(dc, &tm) ? tm.tmCharSet : charset;
  }
};

class Win32InstalledFonts : public IInstalledFonts {
 public:
  // Ignores ASCII case and returns the name as the system spells it, so "arial" finds "Arial".
  // Empty when the face is not installed.
  std::string Find(std::string_view face) override {
    if (!loaded_) Load();
    auto it = names_.find(std::string(face));
    return it == names_.end() ? std::string() : *it;
  }

 private:
  static int CALLBACK Add(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM param) {
    // A failure ends the enumeration with the faces listed so far.
    return boundary::Guard("font enumeration", 0, [&] {
      auto* self = reinterpret_cast<Win32InstalledFonts*>(param);
      std::string name = from_wide_text(lf->lfFaceName);
      // The enumeration can report one face several times, once for each charset; the set keeps a
      // single entry.
      if (!name.empty()) self->names_.insert(std::move(name));
      return 1;
    });
  }
  void Load() {
    loaded_ = true;
    ScreenDC dc;
    LOGFONTW lf{};
    // With the default charset and an empty face name, the faces of all charsets are listed.
    lf.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(dc, &lf, reinterpret_cast<FONTENUMPROCW>(&Add), reinterpret_cast<LPARAM>(this), 0);
  }
  bool loaded_ = false;
  std::set<std::string, AsciiCaseLess> names_;
};

HWND clipboardOwner = nullptr;

class Win32Clipboard : public IClipboard {
 public:
  bool PutUnicodeText(const char16_t* text, std::size_t units) override {
    return Put(CF_UNICODETEXT, text, units * sizeof(char16_t));
  }
  // The size includes the closing zero, which CF_TEXT needs to mark its end.
  bool PutAnsiText(const std::string& text) override { return Put(CF_TEXT, text.c_str(), text.size() + 1); }

 private:
  static bool Put(UINT format, const void* data, std::size_t bytes) {
    return put_clipboard(clipboardOwner, format, data, bytes);
  }
};

}  // namespace

// Keeps the previous owner for the destructor to restore, so nested scopes must end in reverse
// order.
TClipboardOwner::TClipboardOwner(HWND owner) : old_(clipboardOwner) { clipboardOwner = owner; }
TClipboardOwner::~TClipboardOwner() { clipboardOwner = old_; }

int GdiTextMeasurer::Extent(const char16_t* text, int count) {
  // Zeroed first, so a failed call measures 0.
  SIZE size{};
  GetTextExtentPoint32W(dc_, W(text), count, &size);
  return size.cx;
}

bool GdiTextMeasurer::FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) {
  if (ScreenFacts().noWideCharSupport) return false;
  std::vector<int> dx(static_cast<std::size_t>(count));
  SIZE size{};
  INT n = 0;
  if (!GetTextExtentExPointW(dc_, W(text), count, width, &n, dx.data(), &size)) return false;
  fit = n;
  // The entries of dx are running totals: with 7, 14, 21, 28 and a width of 25, n is 3 and the
  // fitting width is dx[2] = 21. When not even one character fits, it is 0.
  fitWidth = n > 0 ? dx[static_cast<std::size_t>(n - 1)] : 0;
  return true;
}

void GdiTextMeasurer::PartialExtents(const char16_t* text, int count, int32_t* extents) {
  if (count <= 0) return;
  SIZE size{};
  static_assert(sizeof(INT) == sizeof(int32_t));
  // With no fit count asked for, the width limit is ignored and all count extents are filled in.
  // If GDI fails, the base class measures instead.
  if (!GetTextExtentExPointW(dc_, W(text), count, 0, nullptr, reinterpret_cast<INT*>(extents), &size))
    ITextMeasurer::PartialExtents(text, count, extents);
}

namespace {

class Win32KeyState : public IKeyState {
 public:
  // The high bit of the state marks a key held down, which makes the signed result negative.
  bool TabDown() override { return GetKeyState(VK_TAB) < 0; }
};

}  // namespace

void InstallWin32Platform() {
  static Win32KeyState keys;
  SetEngineKeyState(&keys);
  static Win32CodePages codePages;
  static Win32Screen screen;
  static Win32CharsetMapper mapper;
  static Win32InstalledFonts fonts;
  static Win32Clipboard clipboard;
  SetEnginePlatform(&codePages, &screen, &mapper, &fonts, &clipboard);
}

}  // namespace htmlengine
