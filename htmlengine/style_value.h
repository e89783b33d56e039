// One style value: empty, integer, real or text, kept apart (an integer 0
// is not empty; a real 12.0 is not the text "12").
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace htmlengine {

class TStyleValue {
 public:
  TStyleValue() = default;
  static TStyleValue Int(int32_t v) { return TStyleValue(Store(std::in_place_index<1>, v)); }
  static TStyleValue Real(double v) { return TStyleValue(Store(std::in_place_index<2>, v)); }
  static TStyleValue Text(std::string v) {
    return TStyleValue(Store(std::in_place_index<3>, std::make_shared<const std::string>(std::move(v))));
  }
  // Colours are 32-bit references kept in the integer kind.
  static TStyleValue Color(uint32_t c) { return Int(static_cast<int32_t>(c)); }

  bool IsEmpty() const { return v_.index() == 0; }
  bool IsInt() const { return v_.index() == 1; }
  bool IsReal() const { return v_.index() == 2; }
  bool IsText() const { return v_.index() == 3; }
  int32_t AsInt() const { return std::get<1>(v_); }
  uint32_t AsColor() const { return static_cast<uint32_t>(std::get<1>(v_)); }
  double AsReal() const { return std::get<2>(v_); }
  const std::string& AsText() const { return *std::get<3>(v_); }
  bool IsTextEqual(const char* s) const { return IsText() && AsText() == s; }
  // Numbers written with "." for the conversions; empty for no value.
  std::string ToText() const;
  void Clear() { v_ = {}; }
  bool operator==(const TStyleValue& other) const {
    if (v_.index() != other.v_.index()) return false;
    if (IsText()) return AsText() == other.AsText();
    return v_ == other.v_;
  }

 private:
  // Texts are shared, never changed: every element inherits most of its
  // values, and a copy must not copy the text (memory and time per element).
  using Store = std::variant<std::monostate, int32_t, double, std::shared_ptr<const std::string>>;
  explicit TStyleValue(Store v) : v_(std::move(v)) {}
  Store v_;
};

}  // namespace htmlengine
