#include "base/text_case437.h"

#include <cctype>

#include "base/text_find.h"

namespace {

// Lower-case byte, upper-case byte.
// clang-format off
constexpr unsigned char kPairs[25][2] = {
    {132, 142}, {130, 144}, {148, 153}, {129, 154}, {138, 69},  {164, 165}, {135, 128},
    {140, 73},  {134, 143}, {133, 65},  {160, 65},  {145, 146}, {136, 69},  {131, 65},
    {137, 69},  {139, 73},  {141, 73},  {147, 79},  {149, 79},  {150, 85},  {151, 85},
    {152, 89},  {161, 73},  {162, 79},  {163, 85}};
// clang-format on

bool is_ascii_range(int c) { return c >= 33 && c <= 127; }

}  // namespace

int char_upper_437(int c) {
  c &= 0xFF;
  if (is_ascii_range(c)) return std::toupper(c);
  for (const auto& pair : kPairs)
    if (pair[0] == c) return pair[1];
  return c;
}

int char_lower_437(int c) {
  c &= 0xFF;
  if (is_ascii_range(c)) return std::tolower(c);
  for (const auto& pair : kPairs)
    if (pair[1] == c) return pair[0];
  return c;
}

char* str_upper_437(char* text) {
  if (!text) return text;
  for (char* p = text; *p; ++p) *p = static_cast<char>(char_upper_437(static_cast<unsigned char>(*p)));
  return text;
}

const char* find_text_nocase(const char* text, const char* pattern) {
  return find_text_folded(text, pattern, char_upper_437);
}
