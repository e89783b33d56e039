// Test doubles for the graphics platform, installed for one scope.
#pragma once

#include <map>

#include "htmlengine/picture_platform.h"

namespace htmlengine::testing {

// Swaps the global graphics platform for the length of one scope: ScopedGraphics keeps a copy of
// the whole platform record and writes it back on destruction, so nested scopes unwind in order.
// FakeSystemColors answers from a table that a test may edit, giving 0 for an index it lacks.
class FakeSystemColors : public ISystemColors {
 public:
  std::map<int, uint32_t> colors = {{5, 0xFFFFFF}, {15, 0xC8D0D4}, {16, 0x808080}, {20, 0xFFFFFF}};
  uint32_t SysColor(int index) override {
    auto it = colors.find(index);
    return it == colors.end() ? 0 : it->second;
  }
  void StaticPaletteEntries(uint32_t (&e)[20]) override { PortableSystemColors().StaticPaletteEntries(e); }
};

class ScopedGraphics {
 public:
  ScopedGraphics(IPictureCodecs* codecs, ISystemColors* colors, IRegionMaker* regions = nullptr,
                 IStockPictures* stock = nullptr)
      : saved_(GraphicsPlatform()) {
    // The initializer list has already copied the old platform, so this call can't disturb what
    // the destructor restores.
    SetGraphicsPlatform(codecs, colors, regions, stock);
  }
  ~ScopedGraphics() { GraphicsPlatform() = saved_; }

 private:
  TGraphicsPlatform saved_;
};

}  // namespace htmlengine::testing
