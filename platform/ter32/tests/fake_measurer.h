// A measurer with round numbers: every character 10 pixels wide (a blank
// 5, a wide character 20), fonts 8 above and 2 below the baseline plus
// their size beyond 10 points, 96 pixels per inch; pictures show at their
// size in twips or 20 x 20, rules fill their column, 4 high.
#pragma once

#include "platform/ter32/layout/measurer.h"
#include "platform/ter32/model/document.h"

class FakeMeasurer : public ter::Measurer {
 public:
  explicit FakeMeasurer(const ter::Document* doc = nullptr) : doc_(doc) {}
  ter::FontMetrics metrics(const ter::Font& font) override;
  void advances(const ter::Font& font, std::u16string_view text, int32_t* out) override;
  ter::Size object_size(uint32_t id, const ter::InlineObject& object, int32_t column) override;
  int32_t dpi() const override { return 96; }

  int measured = 0;  // characters measured

 private:
  const ter::Document* doc_;
};
