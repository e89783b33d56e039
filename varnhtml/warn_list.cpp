#include "varnhtml/warn_list.h"

#include <algorithm>
#include <cctype>

#include "varnhtml/text_lines.h"
#include "varnhtml/varn_log.h"
#include "base/ascii_case.h"

bool CaseInsensitiveLess::operator()(std::string_view a, std::string_view b) const {
  return ascii_compare_nocase(a, b) < 0;
}

void WarnList::LoadText(std::string_view text) {
  for (std::string_view line : split_lines(text)) {
    if (line.empty() || line[0] == ';') continue;
    Add(line);
  }
}

void WarnList::Load(const std::string& home, const std::string& base) {
  entries_.clear();
  std::string path = home + "varnwarn.txt";
  if (!file_exists(path)) path = base + "varnwarn.txt";
  std::string text;
  if (!file_exists(path) || !read_file_bytes(path, text)) {
    varn_log().LogMessage("3Unable to load VarnWarn.txt");
    return;
  }
  LoadText(text);
  varn_log().LogMessage("5Loaded VarnWarn.txt");
}

bool WarnList::AnyEntryIn(std::string_view text) const {
  for (const std::string& entry : entries_) {
    auto hit = std::search(text.begin(), text.end(), entry.begin(), entry.end(),
                           [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
    if (!entry.empty() && hit != text.end()) return true;
  }
  return false;
}
