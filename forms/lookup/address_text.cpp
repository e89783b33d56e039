/*
 * Fits text into fixed-size fields and a length-limited edit line; what does not fit is left out
 * and no error is reported.
 */
#include "forms/lookup/address_text.h"

#include <cstring>

void copy_cut(char* field, size_t size, std::string_view text, size_t max_chars) {
  if (!field || size == 0) return;
  std::memset(field, 0, size);
  size_t length = text.size();
  if (length > max_chars) length = max_chars;
  if (length > size - 1) length = size - 1;
  std::memcpy(field, text.data(), length);
}

std::string abook_key_from_name(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (key.size() == 8) break;
    if (c == '\t' || c == ' ' || c == ':' || c == ';' || c == ',') continue;
    key.push_back(c);
  }
  return key;
}

std::string join_addresses_for_line(size_t line_length, const std::vector<std::string>& addresses, size_t limit) {
  std::string out;
  for (const std::string& address : addresses) {
    if (address.empty()) continue;
    const size_t added = (out.empty() ? 0 : 2) + address.size();
    // With 170 characters on the line and a limit of 179, a first address of 9 just fits; a second
    // is refused, its separator counting 2 more.
    if (line_length + out.size() + added > limit) break;
    if (!out.empty()) out += ", ";
    out += address;
  }
  return out;
}
