// Test doubles for the engine's platform interfaces, installed for one
// scope and restored afterwards.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "htmlengine/engine_platform.h"
#include "htmlengine/portable_platform.h"

namespace htmlengine::testing {

class FakeScreen : public IScreen {
 public:
  int dpi = 96, bits = 32, planes = 1;
  bool noWide = false, win95 = false;
  int PixelsPerInch() override { return dpi; }
  int BitsPerPixel() override { return bits; }
  int Planes() override { return planes; }
  bool NoWideCharSupport() override { return noWide; }
  bool IsWin95() override { return win95; }
};

class FakeMapper : public ICharsetMapper {
 public:
  std::function<int(int)> map = [](int c) { return c; };
  int RealisedCharset(int charset) override { return map(charset); }
};

class FakeFonts : public IInstalledFonts {
 public:
  std::vector<std::string> names;
  std::string Find(std::string_view face) override {
    for (const auto& n : names)
      if (n.size() == face.size() && std::equal(n.begin(), n.end(), face.begin(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
          }))
        return n;
    return {};
  }
};

class FakeClipboard : public IClipboard {
 public:
  bool fail = false;
  std::u16string unicode;  // the whole block handed over
  std::string ansi;
  bool PutUnicodeText(const char16_t* text, std::size_t units) override {
    if (fail) return false;
    unicode.assign(text, units);
    return true;
  }
  bool PutAnsiText(const std::string& text) override {
    if (fail) return false;
    ansi = text;
    return true;
  }
};

// Installs the given fakes (null: the portable default) until destroyed.
class ScopedPlatform {
 public:
  ScopedPlatform(ICodePages* cp, IScreen* screen, ICharsetMapper* mapper = nullptr,
                 IInstalledFonts* fonts = nullptr, IClipboard* clip = nullptr)
      : saved_(EnginePlatform()) {
    EnginePlatform().clipboard = clip;
    SetEnginePlatform(cp ? cp : &PortableCodePages(), screen ? screen : &PortableScreen(),
                      mapper ? mapper : &PortableCharsetMapper(),
                      fonts ? fonts : &PortableInstalledFonts(), nullptr);
  }
  ~ScopedPlatform() {
    EnginePlatform() = saved_;
    SetEnginePlatform(nullptr, nullptr, nullptr, nullptr, nullptr);
  }

 private:
  TEnginePlatform saved_;
};

}  // namespace htmlengine::testing
