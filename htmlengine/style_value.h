// One style value: empty, integer, real or text, kept apart (an integer 0
// is not empty; a real 12.0 is not the text "12").
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace htmlengine {

class TStyleValue {
 public:
  TStyleValue() = default;
  TStyleValue(const TStyleValue& other) : kind_(other.kind_), u_(other.u_) {
    if (kind_ == kText) ++u_.text->refs;
  }
  TStyleValue(TStyleValue&& other) noexcept : kind_(other.kind_), u_(other.u_) { other.kind_ = kEmpty; }
  TStyleValue& operator=(const TStyleValue& other) {
    if (other.kind_ == kText) ++other.u_.text->refs;
    Release();
    kind_ = other.kind_;
    u_ = other.u_;
    return *this;
  }
  TStyleValue& operator=(TStyleValue&& other) noexcept {
    if (this != &other) {
      Release();
      kind_ = other.kind_;
      u_ = other.u_;
      other.kind_ = kEmpty;
    }
    return *this;
  }
  ~TStyleValue() { Release(); }

  static TStyleValue Int(int32_t v) {
    TStyleValue r;
    r.kind_ = kInt;
    r.u_.i = v;
    return r;
  }
  static TStyleValue Real(double v) {
    TStyleValue r;
    r.kind_ = kReal;
    r.u_.d = v;
    return r;
  }
  static TStyleValue Text(std::string v) {
    TStyleValue r;
    r.u_.text = new SharedText{1, std::move(v)};
    r.kind_ = kText;
    return r;
  }
  // Colours are 32-bit references kept in the integer kind.
  static TStyleValue Color(uint32_t c) { return Int(static_cast<int32_t>(c)); }

  bool IsEmpty() const { return kind_ == kEmpty; }
  bool IsInt() const { return kind_ == kInt; }
  bool IsReal() const { return kind_ == kReal; }
  bool IsText() const { return kind_ == kText; }
  int32_t AsInt() const { return u_.i; }
  uint32_t AsColor() const { return static_cast<uint32_t>(u_.i); }
  double AsReal() const { return u_.d; }
  const std::string& AsText() const { return u_.text->text; }
  bool IsTextEqual(const char* s) const { return IsText() && AsText() == s; }
  // Numbers written with "." for the conversions; empty for no value.
  std::string ToText() const;
  void Clear() {
    Release();
    kind_ = kEmpty;
  }
  // The same as assigning Int(v), without the made value.
  void SetInt(int32_t v) {
    Release();
    kind_ = kInt;
    u_.i = v;
  }
  bool operator==(const TStyleValue& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
      case kInt: return u_.i == other.u_.i;
      case kReal: return u_.d == other.u_.d;
      case kText: return AsText() == other.AsText();
      default: return true;
    }
  }

 private:
  // Texts are shared, never changed: every element inherits most of its
  // values, and a copy must not copy the text (memory and time per element).
  // The count is not atomic: style values live on the one thread that parses
  // and shows documents.
  struct SharedText {
    int32_t refs;
    std::string text;
  };
  enum Kind : uint8_t { kEmpty, kInt, kReal, kText };
  void Release() {
    if (kind_ == kText && --u_.text->refs == 0) delete u_.text;
  }
  Kind kind_ = kEmpty;
  union Payload {
    int32_t i;
    double d;
    SharedText* text;
  } u_{};
};

}  // namespace htmlengine
