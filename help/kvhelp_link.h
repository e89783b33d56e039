// What a link of a help page asks for: its target, taken from the first
// href= of the link text or the whole text, and where it leads.
#pragma once

#include <string>

constexpr size_t KVHELP_LINK_TARGET = 1023;

enum class kvhelp_link_kind { ignore, shell, jump, popup };

struct kvhelp_link {
  kvhelp_link_kind kind = kvhelp_link_kind::ignore;
  std::string target;  // the whole target (shell) or the topic (jump, popup)
};

// The link query's answer: 0 for no text and for web and mail links.
int kvhelp_link_query(const char* text);
kvhelp_link kvhelp_parse_link(const char* text);
