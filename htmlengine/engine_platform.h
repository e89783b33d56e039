// What the portable engine needs of the platform, behind small interfaces:
// code-page conversion, screen facts, the font mapper's charset, installed
// font names, text extents and the clipboard. The Windows build installs
// Win32 implementations (win32/win_platform.h); the native build runs on
// the portable defaults or on fakes that tests install.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace htmlengine {

class ICodePages {
 public:
  virtual ~ICodePages() = default;
  // Empty when the conversion yields nothing.
  virtual std::u16string ToWide(int codePage, std::string_view bytes) = 0;
  virtual std::string FromWide(int codePage, std::u16string_view text) = 0;
  // Bytes from p to the next character in that code page, 0 when none.
  virtual int NextCharDistance(int codePage, const char* p, const char* end) = 0;
  virtual int SystemCodePage() = 0;
  virtual std::u16string UpperCase(std::u16string_view text) = 0;
  virtual std::u16string LowerCase(std::u16string_view text) = 0;
};

class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual int PixelsPerInch() = 0;
  virtual int BitsPerPixel() = 0;
  virtual int Planes() = 0;
  // A system without full wide-character support (the 9x family), and
  // Windows 95 itself.
  virtual bool NoWideCharSupport() = 0;
  virtual bool IsWin95() = 0;
};

class ICharsetMapper {
 public:
  virtual ~ICharsetMapper() = default;
  // The charset the font mapper chooses for a font of that charset.
  virtual int RealisedCharset(int charset) = 0;
};

class IInstalledFonts {
 public:
  virtual ~IInstalledFonts() = default;
  // The installed face's own spelling when installed (compared without
  // regard to case), else empty.
  virtual std::string Find(std::string_view face) = 0;
};

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  virtual int Extent(const char16_t* text, int count) = 0;
  // The platform's extent-array call: how many characters fit and their
  // width; false when the platform has none.
  virtual bool FitExtent(const char16_t* text, int count, int width, int& fit, int& fitWidth) = 0;
  // extents[i]: the width of the first i + 1 characters (the platform's
  // partial extents). The fallback adds up the single characters.
  virtual void PartialExtents(const char16_t* text, int count, int32_t* extents);
};

class IClipboard {
 public:
  virtual ~IClipboard() = default;
  // text is the whole buffer, terminator included, of units characters;
  // false when the clipboard did not take it.
  virtual bool PutUnicodeText(const char16_t* text, std::size_t units) = 0;
  virtual bool PutAnsiText(const std::string& text) = 0;
};

// Process-wide platform access; only the clipboard may be null.
struct TEnginePlatform {
  ICodePages* codePages;
  IScreen* screen;
  ICharsetMapper* charsetMapper;
  IInstalledFonts* installedFonts;
  IClipboard* clipboard;  // null: no clipboard
};

TEnginePlatform& EnginePlatform();
// Installs implementations (null keeps the current one) and recomputes the
// screen facts.
void SetEnginePlatform(ICodePages* codePages, IScreen* screen, ICharsetMapper* mapper, IInstalledFonts* fonts,
                       IClipboard* clipboard);

// Screen facts derived when the platform is set.
struct TScreenFacts {
  int pixelsPerInch;
  int colorBits;         // bits per pixel times planes, rounded up to 4, 8 or 24
  uint32_t paletteFlag;  // 0x02000000 at 8 colour bits or fewer
  bool usePalette;       // the engine palette exists only at 8 colour bits
  bool noWideCharSupport;
  bool win95;
};
const TScreenFacts& ScreenFacts();
int ColorBitsFor(int bitsPerPixel, int planes);

}  // namespace htmlengine
