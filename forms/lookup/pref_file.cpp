/*
 * Converts between the text of a preference file and its parts, without touching the disk.
 * pref_read cuts the text into lines, has pref_parse_line split each into key and value, and files
 * the values by key, passing over keys it does not know. pref_write produces the reverse and
 * expects Directory values in the form pref_directory_value gives them.
 */
#include "forms/lookup/pref_file.h"

#include <cstdlib>

#include "base/ascii_case.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// "top left": two decimal numbers separated by blanks.
bool read_two(std::string_view value, int& first, int& second) {
  // strtol needs a terminated string, which a view does not promise.
  std::string text(value);
  char* end = nullptr;
  const long a = std::strtol(text.c_str(), &end, 10);
  // Without digits strtol leaves end where it started. The outputs are set only when both numbers
  // were read, and text after the second is ignored: "12 30 x" gives 12 and 30.
  if (end == text.c_str()) return false;
  char* rest = end;
  const long b = std::strtol(rest, &end, 10);
  if (end == rest) return false;
  first = static_cast<int>(a);
  second = static_cast<int>(b);
  return true;
}

}  // namespace

bool pref_parse_line(std::string_view line, std::string& key, std::string& value) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.empty()) return false;
  const char first = line.front();
  if (first == '/' || first == ';' || first == '#' || first == '*') return false;
  // The first '=' splits the line, so a value may hold more of them: "a = b=c" gives "a" and
  // "b=c".
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view k = line.substr(0, equals), v = line.substr(equals + 1);
  while (!k.empty() && is_blank(k.back())) k.remove_suffix(1);
  while (!v.empty() && is_blank(v.front())) v.remove_prefix(1);
  key.assign(k);
  value.assign(v);
  return true;
}

std::vector<std::string> pref_split_fields(std::string_view value, size_t count) {
  std::vector<std::string> fields;
  if (count == 0) return fields;
  // Stops one short of count so that the last field keeps further bars: "a|b|c" gives "a" and
  // "b|c" for a count of 2, and nothing at all for 4.
  while (fields.size() + 1 < count) {
    const size_t bar = value.find('|');
    if (bar == std::string_view::npos) return {};
    fields.emplace_back(trim(value.substr(0, bar)));
    value.remove_prefix(bar + 1);
  }
  fields.emplace_back(trim(value));
  return fields;
}

PrefContent pref_read(std::string_view text, size_t directory_fields) {
  PrefContent content;
  std::string key, value;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // On a last line without a newline, end is npos; npos + 1 would wrap to 0, remove nothing and
    // loop for ever.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The cut comes after text has moved past the whole line, so the tail is not taken for a line
    // of its own.
    if (line.size() > kPrefLineMax) line = line.substr(0, kPrefLineMax);
    if (!pref_parse_line(line, key, value)) continue;
    if (ascii_equal_nocase(key, "Directory")) {
      std::vector<std::string> fields = pref_split_fields(value, directory_fields);
      if (!fields.empty()) content.directories.push_back(std::move(fields));
    } else if (ascii_equal_nocase(key, "Window")) {
      int top = 0, left = 0;
      if (read_two(value, top, left)) {
        // Of several Window lines the last readable one wins, whereas Directory and Search_for
        // lines add up.
        content.window_set = true;
        content.top = top;
        content.left = left;
      }
    } else if (ascii_equal_nocase(key, "Search_for")) {
      content.search_for.push_back(value);
    }
  }
  return content;
}

std::string pref_directory_value(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    // pref_split_fields trims the blank away again, so an empty field comes back empty: "a", "",
    // "b" is written as "a|  | b".
    out += fields[i].empty() ? std::string(" ") : fields[i];
    if (i + 1 < fields.size()) out += "| ";
  }
  return out;
}

std::string pref_write(std::string_view comment, const std::vector<std::string>& directory_values, int top, int left,
                       const std::vector<std::string>& search_for) {
  std::string out;
  out.append(comment).append("\r\n\r\n");
  for (const std::string& value : directory_values) out.append("Directory = ").append(value).append("\r\n");
  out.append("Window = ").append(std::to_string(top)).append(" ").append(std::to_string(left)).append("\r\n");
  for (const std::string& text : search_for) out.append("Search_for = ").append(text).append("\r\n");
  return out;
}
