/*
 * Turns the help file's text lines and raw header record into fixed-size entries, and answers
 * lookups in its name tables. The line parsers refuse comment lines, cut the line to its limit and
 * walk the fields with get_token_n, each call starting where the last one ended. The name table
 * keeps views into the caller's string instead of copies, so that string must stay alive and
 * unchanged while the table is in use.
 */
#include "help/kvhelp_parse.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/str_tools.h"
#include "base/text_tokens.h"

namespace {

const char FIELD_SEPARATORS[] = ", \t";

// Lines whose first non-blank character is "#" or "*" are comments.
bool comment_line(const char* line) {
  while (*line == ' ' || *line == '\t') ++line;
  return *line == '#' || *line == '*';
}

std::string without_line_end(const char* line, size_t keep) {
  std::string text(line, strnlen(line, keep));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

}  // namespace

bool kvhelp_parse_contents_line(const char* line, kvhelp_contents_entry* out) {
  if (comment_line(line)) return false;
  std::string text = without_line_end(line, KVHELP_CONTENTS_LINE);
  char fields[4][KVHELP_CONTENTS_LINE + 1] = {};
  int count = 0, position = 0;
  while (count < 4) {
    int next = get_token_n(text.c_str(), FIELD_SEPARATORS, nullptr, fields[count], int(sizeof fields[count]), position);
    if (next <= 0) break;
    ++count;
    position = next;
  }
  if (count < 3) return false;
  *out = kvhelp_contents_entry{};
  out->level = std::atoi(fields[0]);
  out->flags = uint32_t(std::strtoul(fields[1], nullptr, 10));
  str_copy_n(out->title, fields[2], sizeof out->title);
  str_copy_n(out->topic, fields[3], sizeof out->topic);
  return true;
}

bool kvhelp_parse_index_line(const char* line, kvhelp_index_entry* out) {
  if (comment_line(line)) return false;
  std::string text = without_line_end(line, KVHELP_INDEX_LINE);
  size_t tab1 = text.find('\t');
  // With no first tab, npos is carried over, so the one test below covers lines with no tab and
  // with one.
  size_t tab2 = tab1 == std::string::npos ? tab1 : text.find('\t', tab1 + 1);
  if (tab2 == std::string::npos || tab1 == 0) return false;
  std::string keyword = text.substr(0, tab1), sub = text.substr(tab1 + 1, tab2 - tab1 - 1);
  std::string ids = text.substr(tab2 + 1);
  *out = kvhelp_index_entry{};
  // At most 32 ids are kept, so every walk over them stops at 32.
  int count = 0, position = 0;
  char token[KVHELP_INDEX_LINE + 1];
  for (int next; (next = get_token_n(ids.c_str(), FIELD_SEPARATORS, nullptr, token, int(sizeof token), position)) > 0;
       position = next) {
    long id = std::strtol(token, nullptr, 10);
    // Zero and negative ids are dropped because a 0 in page_ids ends the list; ids past the 32nd
    // are read but not stored.
    if (id > 0 && count < KVHELP_INDEX_IDS) out->page_ids[count++] = int32_t(id);
  }
  // *out has been cleared by now, so a line refused here still wipes the caller's entry.
  if (count == 0) return false;
  // Keyword "Files", sub "copying" and ids 12 and 15 show as "Files, copying (2)"; a sub of "-"
  // shows the keyword alone.
  std::string shown = sub == "-" ? keyword : keyword + ", " + sub;
  if (count > 1) shown += " (" + std::to_string(count) + ")";
  str_copy_n(out->text, shown.c_str(), sizeof out->text);
  return true;
}

int kvhelp_index_id_count(const kvhelp_index_entry& entry) {
  int n = 0;
  while (n < KVHELP_INDEX_IDS && entry.page_ids[n] != 0) ++n;
  return n;
}

void kvhelp_read_header(const std::string& bytes, kvhelp_header* out) {
  *out = kvhelp_header{};
  if (bytes.size() < sizeof *out) return;
  // The static_asserts on kvhelp_header fix its layout to the record's, so one copy fills it;
  // bytes past the 300th are ignored.
  std::memcpy(out, bytes.data(), sizeof *out);
  out->title[79] = 0;
  out->start_topic[63] = 0;
  out->placement[31] = 0;
  out->large_placement[31] = 0;
}

bool kvhelp_parse_placement(const char* text, int32_t out[5]) {
  char token[32];
  int position = 0;
  for (int i = 0; i < 5; ++i) {
    int next = get_token_n(text, FIELD_SEPARATORS, nullptr, token, int(sizeof token), position);
    if (next <= 0) return false;
    // Values go straight into out, so "10,20,400" has changed three of them when the fourth field
    // fails.
    out[i] = std::atoi(token);
    position = next;
  }
  return true;
}

const char* kvhelp_choose_placement(const kvhelp_header& header, int screen_width, int screen_height) {
  // Both limits are strict: 1280 x 1024 takes the ordinary placement, since 1024 is not above
  // 1024.
  bool large = screen_width > 768 && screen_height > 1024;
  return large ? header.large_placement : header.placement;
}

kvhelp_name_table::kvhelp_name_table(const std::string* text, char separator) : text_(text), separator_(separator) {
  if (!text) return;
  const std::string& t = *text;
  for (size_t start = t.find('\n'); start != std::string::npos; start = t.find('\n', start + 1)) {
    size_t name = start + 1;
    size_t end = t.find_first_of(std::string{'\n', separator}, name);
    if (end == std::string::npos || t[end] != separator) continue;
    int32_t number = int32_t(std::atol(t.c_str() + end + 1));
    std::string_view key(t.data() + name, end - name);
    // emplace keeps the first of repeated names or numbers, the same entry a search from the start
    // of the text would reach.
    numbers_.emplace(key, number);
    names_.emplace(number, key);
  }
}

bool kvhelp_name_table::number_of(const char* name, int32_t* out) const {
  if (!text_) return false;
  std::string_view key(name);
  // Indexed names contain neither character, so for a plain name a miss in the map is final.
  if (key.find('\n') == std::string_view::npos && key.find(separator_) == std::string_view::npos) {
    auto it = numbers_.find(key);
    if (it == numbers_.end()) return false;
    *out = it->second;
    return true;
  }
  // A name holding the separator or a line feed: search the text itself.
  std::string pattern = "\n" + std::string(key) + separator_;
  size_t at = text_->find(pattern);
  if (at == std::string::npos) return false;
  *out = int32_t(std::atol(text_->c_str() + at + pattern.size()));
  return true;
}

bool kvhelp_name_table::name_of(int32_t number, std::string* out) const {
  auto it = names_.find(number);
  if (it == names_.end()) return false;
  out->assign(it->second);
  return true;
}
