#include "help/kvhelp_page_copy.h"

#include "base/ascii_case.h"
#include "help/kvhelp_parse.h"

namespace {

// The text as the index shows it, less the count the model appended.
std::string_view keyword_of(const kvhelp_index_entry& entry) {
  std::string_view text(entry.text);
  int ids = kvhelp_index_id_count(entry);
  if (ids < 2) return text;
  std::string count = " (" + std::to_string(ids) + ")";
  if (text.size() >= count.size() && text.substr(text.size() - count.size()) == count) text.remove_suffix(count.size());
  return text;
}

}  // namespace

std::string kvhelp_page_keywords(const LinkedList& index, int32_t page) {
  std::string out;
  for (const ListNode* n = index.first; n; n = n->next) {
    const auto& entry = *static_cast<const kvhelp_index_entry*>(n->data);
    int ids = kvhelp_index_id_count(entry);
    for (int i = 0; i < ids; ++i) {
      if (entry.page_ids[i] != page) continue;
      if (!out.empty()) out += ';';
      out += keyword_of(entry);
    }
  }
  return out;
}

std::string kvhelp_copy_page(std::string_view saved, std::string_view keywords) {
  std::string out;
  out.reserve(saved.size() + keywords.size() + 32);
  // Tag bytes go straight through; only enough of the tag to tell a bare
  // "body" is kept.
  bool in_tag = false;
  size_t tag_length = 0;
  char tag[5];
  for (char c : saved) {
    out += c;
    if (!in_tag) {
      if (c == '<') {
        in_tag = true;
        tag_length = 0;
      }
      continue;
    }
    if (c != '>') {
      if (tag_length < sizeof tag) tag[tag_length] = c;
      ++tag_length;
      continue;
    }
    in_tag = false;
    if (tag_length == 4 && ascii_equal_nocase(std::string_view(tag, 4), "body") && !keywords.empty()) {
      out += "\r\n<!-- kvhindex=\"";
      out += keywords;
      out += "\" -->";
    }
  }
  return out;
}

bool kvhelp_export_name_safe(const std::string& name) {
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name.find("..") == std::string::npos;
}
