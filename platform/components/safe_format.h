// A printf-like formatter for texts that come from files (help pages,
// language files): %s, %d, %u, %x and %% with optional '-', '0' and a width.
// A missing argument formats as empty, an argument of the other kind is
// converted, an unknown conversion is copied as it stands: no format string
// can make it read outside its arguments.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace comp {

class TFormatArg {
 public:
  TFormatArg(const std::u16string& s) : text_(s), is_text_(true) {}
  TFormatArg(const char16_t* s) : text_(s ? s : u""), is_text_(true) {}
  TFormatArg(int64_t n) : number_(n) {}
  TFormatArg(int n) : number_(n) {}
  TFormatArg(unsigned n) : number_(n) {}
  bool IsText() const { return is_text_; }
  const std::u16string& Text() const { return text_; }
  int64_t Number() const { return number_; }

 private:
  std::u16string text_;
  int64_t number_ = 0;
  bool is_text_ = false;
};

std::u16string safe_format(const std::u16string& format, std::initializer_list<TFormatArg> args);
std::u16string safe_format(const std::u16string& format, const TFormatArg* args, size_t count);

}  // namespace comp
