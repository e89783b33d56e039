/*
 * Turns a charset label taken from markup into a font character set number by substring search
 * over a fixed table. TranslateCharset walks the table in order and stops at the first name that
 * Occurs accepts, so when a value holds two names the earlier table entry decides, not the earlier
 * position in the text. The output number is written only on a match.
 */
#include "htmlengine/charsets.h"

#include <string>

#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace {

// clang-format off
constexpr XRec kCharsets[] = {
    {"1252", 0},        {"8859-1", 0},      {"1253", 161},      {"8859-7", 161},
    {"1250", 238},      {"8859-2", 31},     {"1251", 204},      {"8859-5", 204},
    {"koi", 204},       {"866", 204},       {"1254", 162},      {"8859-3", 162},
    {"8859-9", 162},    {"1257", 186},      {"8859-4", 186},    {"932", 128},
    {"949", 129},       {"936", 134},       {"950", 136},       {"1255", 177},
    {"1256", 178},      {"1258", 163},      {"874", 222},       {"ansi", 0},
    {"default", 1},     {"symbol", 2},      {"shiftjis", 128},  {"shift_jis", 128},
    {"x-sjis", 128},    {"hangeul", 129},   {"gb2312", 134},    {"big5", 136},
    {"oem", 255},       {"johab", 130},     {"hebrew", 177},    {"arabic", 178},
    {"greek", 161},     {"turkish", 162},   {"vietnamese", 163}, {"thai", 222},
    {"easteurope", 238}, {"russian", 204},  {"euc-kr", 129},    {"5601", 129},
    {"euc-jp", 30},     {"8859-13", 186},   {"8859-15", 0},     {"tis-620", 222},
};
// clang-format on

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Occurs(const std::string& value, std::string_view name) {
  // Reads the last character, so a table name must not be empty.
  bool digitEnd = IsDigit(name.back());
  for (std::size_t p = value.find(name); p != std::string::npos; p = value.find(name, p + 1)) {
    std::size_t after = p + name.size();
    // A rejected hit does not end the search: in "8859-15 8859-1" the first hit for "8859-1" is
    // followed by 5, the second ends the value and counts.
    if (!digitEnd || after >= value.size() || !IsDigit(value[after])) return true;
  }
  return false;
}

}  // namespace

bool TranslateCharset(std::string_view value, int& charset, const std::function<void()>& convertEucJp) {
  std::string v = LowerCase(value);
  for (const auto& x : kCharsets) {
    if (!Occurs(v, x.name)) continue;
    charset = x.charset;
    if (charset == kEucJpCharset) {
      if (convertEucJp) convertEucJp();
      charset = 128;
    }
    return true;
  }
  return false;
}

}  // namespace htmlengine
