#include "setup/kitset32/file_list.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view first_word(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  return text.substr(0, end);
}

std::string_view after_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return text;
}

bool is_rule(char c) { return c == ':' || c == '!' || c == '#' || c == '&'; }

}  // namespace

bool has_wildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

bool is_confined_path(std::string_view path) {
  if (path.empty() || path.front() == '\\' || path.front() == '/') return false;
  if (path.find_first_of(":\"<>|") != std::string_view::npos) return false;
  for (unsigned char c : path)
    if (c < 0x20) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "..") return false;
    start = end + 1;
  }
  return true;
}

file_list_line parse_file_list_line(const script_line& line) {
  file_list_line out;
  std::string_view text = line.text;
  if (!is_blank(line.raw_first)) {
    if (text == ".") {
      out.kind = list_line_kind::top_dir;
    } else if (is_confined_path(text)) {
      out.kind = list_line_kind::sub_dir;
      out.name = text;
    }
    return out;
  }
  if (text.size() > 2 && text[0] == '-' && is_blank(text[1])) {
    std::string_view pattern = first_word(after_blanks(text.substr(2)));
    // Only names in the current directory, never a path out of it.
    if (!pattern.empty() && pattern.find_first_of("\\/") == std::string_view::npos && is_confined_path(pattern)) {
      out.kind = list_line_kind::delete_files;
      out.name = pattern;
    }
    return out;
  }
  if (!text.empty() && is_rule(text[0])) {
    out.rule = static_cast<copy_rule>(text[0]);
    text.remove_prefix(1);
  }
  std::string_view name = first_word(text);
  std::string_view target = first_word(after_blanks(text.substr(name.size())));
  out.wildcard = has_wildcard(name);
  // "!", "#" and "&" lines and patterns copy under the file's own name.
  bool own_name = out.wildcard || target.empty() || (out.rule != copy_rule::plain && out.rule != copy_rule::new_copy);
  if (own_name) {
    std::size_t cut = name.find_last_of("\\/");
    target = cut == std::string_view::npos ? name : name.substr(cut + 1);
  }
  if (!is_confined_path(name) || (!out.wildcard && (!is_confined_path(target) || has_wildcard(target)))) return out;
  out.kind = list_line_kind::copy;
  out.name = name;
  out.target = target;
  return out;
}
