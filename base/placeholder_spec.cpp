#include "base/placeholder_spec.h"

#include <cstddef>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_code(char c) { return (c >= 'A' && c <= 'Z') || is_digit(c); }  // "F3", "F8"...

// Leading digits with an optional sign, held to 32 bits; 0 without digits.
int32_t lenient_number(std::string_view field) {
  size_t i = 0;
  while (i < field.size() && is_blank(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
  int64_t value = 0;
  for (; i < field.size() && is_digit(field[i]); ++i)
    if (value <= INT32_MAX) value = value * 10 + (field[i] - '0');
  if (negative) value = -value;
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
}

std::vector<std::string_view> split(std::string_view text, char separator, bool keep_empty) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    const std::string_view part =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (keep_empty || !part.empty()) parts.push_back(part);
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

bool parse_placeholder(std::string_view text, Placeholder* out) {
  if (!out || text.size() < 4 || text.size() > static_cast<size_t>(PLACEHOLDER_TEXT_MAX)) return false;
  if (!is_code(text[0]) || !is_code(text[1]) || text[2] != ':') return false;
  size_t i = 3;
  int32_t id = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    id = id * 10 + (text[i] - '0');
    if (id > 65535) return false;
  }
  if (i == 3 || (i < text.size() && !is_blank(text[i]))) return false;
  std::string_view spec = text.substr(i);
  while (!spec.empty() && is_blank(spec.front())) spec.remove_prefix(1);
  for (std::string_view item : split(spec, ';', true))
    if (item.size() > static_cast<size_t>(PLACEHOLDER_ITEM_MAX)) return false;
  out->code[0] = text[0];
  out->code[1] = text[1];
  out->code[2] = 0;
  out->id = id;
  out->spec = spec;
  return true;
}

std::vector<std::string_view> placeholder_items(std::string_view spec) { return split(spec, ';', false); }

std::vector<HeaderColumnSpec> parse_header_columns(std::string_view spec, bool dash_empty) {
  std::vector<HeaderColumnSpec> columns;
  for (std::string_view item : placeholder_items(spec)) {
    const std::vector<std::string_view> fields = split(item, ',', true);
    if (fields.size() < 3) continue;
    HeaderColumnSpec column;
    column.name = dash_empty && fields[0] == "-" ? std::string() : std::string(fields[0]);
    column.width = lenient_number(fields[1]);
    column.flags = lenient_number(fields[2]);
    columns.push_back(std::move(column));
  }
  return columns;
}
