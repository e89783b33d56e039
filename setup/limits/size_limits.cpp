#include "setup/limits/size_limits.h"

#include <charconv>

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::optional<int64_t> whole_number(std::string_view digits) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> parse_limit_input(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  return whole_number(text);
}

std::optional<int64_t> parse_stored_limit(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return whole_number(text);
}

std::string format_limit(int64_t value) {
  char text[24];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}
