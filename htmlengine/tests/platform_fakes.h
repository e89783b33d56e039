// Test doubles for the engine's platform interfaces, installed for one
// scope and restored afterwards.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/engine_fonts.h"
#include "htmlengine/engine_platform.h"
#include "htmlengine/portable_fonts.h"
#include "htmlengine/portable_platform.h"

namespace htmlengine::testing {

// Stands in for the screen, charset mapper, installed fonts, clipboard and font system with
// objects whose answers are public fields a test sets. The fakes do nothing until a scope object
// puts them in the engine's global state; its destructor puts the earlier state back. The scopes
// hold bare pointers, so a fake must outlive its scope, and nested scopes must end in reverse
// order.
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
  // Ignores case but returns the installed spelling: "courier new" finds "Courier New". No match
  // gives an empty string.
  std::string Find(std::string_view face) override {
    for (const auto& n : names)
      if (n.size() == face.size() && std::equal(n.begin(), n.end(), face.begin(), [](char a, char b) {
            // tolower is undefined for negative values, which a plain char above 0x7F may be.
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
    // Copies by count, not up to a terminator, so zero units stay visible to the test.
    unicode.assign(text, units);
    return true;
  }
  bool PutAnsiText(const std::string& text) override {
    if (fail) return false;
    ansi = text;
    return true;
  }
};

// Fonts with metrics from a function (the portable ones by default),
// recording the specs realised.
class FakeFontSystem : public IFontSystem {
 public:
  std::function<TFontMetrics(const TFontSpec&)> metrics = PortableFontMetrics;
  std::vector<TFontSpec> realised;  // first requests, in order
  // Metrics are computed once per distinct spec; replacing the function later leaves fonts already
  // held unchanged.
  IRealisedFont& Realise(const TFontSpec& spec) override {
    for (auto& f : fonts_)
      if (f->spec == spec) return *f;
    realised.push_back(spec);
    fonts_.push_back(std::make_unique<Font>(spec, metrics(spec)));
    return *fonts_.back();
  }
  // Ends every reference Realise gave out. The record in realised stays, so a spec asked for again
  // is listed twice.
  void Clear() override { fonts_.clear(); }
  std::size_t Count() const override { return fonts_.size(); }

 private:
  struct Font : IRealisedFont {
    Font(const TFontSpec& s, const TFontMetrics& m) : spec(s), m(m) {}
    const TFontMetrics& Metrics() const override { return m; }
    TFontSpec spec;
    TFontMetrics m;
  };
  // Held by pointer so that returned references survive the vector's growth.
  std::vector<std::unique_ptr<Font>> fonts_;
};

class ScopedFonts {
 public:
  // The initializer reads the current system before the body replaces it.
  explicit ScopedFonts(IFontSystem* fonts) : saved_(&EngineFonts()) { SetEngineFonts(fonts); }
  ~ScopedFonts() { SetEngineFonts(saved_); }

 private:
  IFontSystem* saved_;
};

// Installs the given fakes (null: the portable default) until destroyed.
class ScopedPlatform {
 public:
  ScopedPlatform(ICodePages* cp, IScreen* screen, ICharsetMapper* mapper = nullptr, IInstalledFonts* fonts = nullptr,
                 IClipboard* clip = nullptr)
      : saved_(EnginePlatform()) {
    // Unlike the other arguments, a null clip is stored as null, with no portable default.
    EnginePlatform().clipboard = clip;
    SetEnginePlatform(cp ? cp : &PortableCodePages(), screen ? screen : &PortableScreen(),
                      mapper ? mapper : &PortableCharsetMapper(), fonts ? fonts : &PortableInstalledFonts(), nullptr);
  }
  ~ScopedPlatform() {
    EnginePlatform() = saved_;
    SetEnginePlatform(nullptr, nullptr, nullptr, nullptr, nullptr);
  }

 private:
  TEnginePlatform saved_;
};

}  // namespace htmlengine::testing
