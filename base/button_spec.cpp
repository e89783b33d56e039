#include "base/button_spec.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Decimal signed integer as the C library's atoi reads it, held to 32 bits.
int32_t read_int(const std::string& field) {
  size_t i = 0;
  while (i < field.size() && (field[i] == ' ' || field[i] == '\t')) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  long long value = 0;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
    if (value > INT_MAX) {
      value = static_cast<long long>(INT_MAX) + 1;
      break;
    }
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int32_t>(value);
}

void copy_text(char* out, size_t size, const std::string& field) {
  const std::string text = field == "-" ? std::string() : field;
  const size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

}  // namespace

void parse_button_spec(const char* text, ButtonSpec* spec) {
  if (!spec) return;
  std::memset(spec, 0, sizeof *spec);
  spec->style = BBS_DEFAULT_STYLE;
  spec->font_height = BUTTON_DEFAULT_FONT_HEIGHT;
  std::vector<std::string> fields;
  if (text) {
    const std::string source(text, strnlen(text, BUTTON_SPEC_MAX));
    size_t start = 0;
    while (start <= source.size()) {
      size_t end = source.find(',', start);
      if (end == std::string::npos) end = source.size();
      if (end > start) fields.push_back(source.substr(start, end - start));  // ",," is one separator
      start = end + 1;
    }
  }
  auto number = [&](size_t index) { return index < fields.size() ? read_int(fields[index]) : 0; };
  if (!fields.empty()) copy_text(spec->label, sizeof spec->label, fields[0]);
  if (fields.size() > 1) {
    spec->style = static_cast<uint32_t>(read_int(fields[1]));
    if (!(spec->style & BBS_AS_GIVEN)) spec->style |= BBS_DEFAULT_ADDED;
  }
  spec->cx = number(2);
  spec->cy = number(3);
  spec->bitmap_id = number(4);
  spec->disabled_bitmap_id = number(5);
  if (!spec->disabled_bitmap_id) spec->disabled_bitmap_id = button_id_plus(spec->bitmap_id, BUTTON_DISABLED_OFFSET);
  spec->bx = number(6);
  spec->by = number(7);
  spec->tip_id = number(8);
  if (fields.size() > 9) copy_text(spec->font_name, sizeof spec->font_name, fields[9]);
  const int32_t height = number(10);
  spec->font_height = static_cast<uint8_t>(height <= 0 ? BUTTON_DEFAULT_FONT_HEIGHT : height > 255 ? 255 : height);
  spec->font_style = static_cast<uint32_t>(number(11));
}
