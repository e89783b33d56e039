#include "help/kvhelp_link.h"

#include <string_view>

#include "base/ascii_case.h"

namespace {

std::string target_of(std::string_view text) {
  size_t href = std::string::npos;
  for (size_t i = 0; i + 5 <= text.size(); ++i) {
    if (ascii_equal_nocase(text.substr(i, 5), "href=")) {
      href = i + 5;
      break;
    }
  }
  if (href == std::string::npos) return std::string(text.substr(0, KVHELP_LINK_TARGET));
  std::string_view value = text.substr(href);
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  value = value.substr(0, value.find('"'));
  return std::string(value.substr(0, KVHELP_LINK_TARGET));
}

}  // namespace

int kvhelp_link_query(const char* text) {
  if (!text) return 0;
  std::string_view t(text);
  return ascii_starts_nocase(t, "HTTP:") || ascii_starts_nocase(t, "MAILTO:") ? 0 : 1;
}

kvhelp_link kvhelp_parse_link(const char* text) {
  kvhelp_link link;
  if (!text) return link;
  std::string target = target_of(text);
  std::string_view t(target);
  if (ascii_starts_nocase(t, "HTTP:") || ascii_starts_nocase(t, "MAILTO:")) {
    link.kind = kvhelp_link_kind::shell;
    link.target = target;
  } else if (ascii_starts_nocase(t, "JUMP:")) {
    link.kind = kvhelp_link_kind::jump;
    link.target = target.substr(5);
  } else if (ascii_starts_nocase(t, "POPUP:")) {
    link.kind = kvhelp_link_kind::popup;
    link.target = target.substr(6);
  }
  return link;
}
