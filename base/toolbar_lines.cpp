#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/text_tokens.h"
#include "base/toolbar_item.h"

namespace {

char* copy_of(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (copy) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

int read_int(const std::string& field) { return static_cast<int>(std::strtol(field.c_str(), nullptr, 10)); }

// The fields of a line: separators ", ", single quotes, 255 characters a
// field; an unterminated quote ends the line there.
std::vector<std::string> split_fields(const char* line) {
  std::vector<std::string> fields;
  char field[TOOLBAR_FIELD_MAX + 1];
  int position = 0;
  for (;;) {
    const int next = get_token_ex_n(line, ", ", nullptr, field, sizeof field, position, TOKEN_SINGLE_QUOTES);
    if (next <= 0) break;
    fields.emplace_back(field);
    position = next;
  }
  return fields;
}

bool is_comment(const char* line) { return !*line || std::strchr("#*/;", *line); }

int parse_fields(const char* line, ToolbarItem* item) {
  const std::vector<std::string> f = split_fields(line);
  if (f.size() < 2) return 0;
  const int group = read_int(f[0]);
  if (group < 1 || group > TOOLBAR_GROUPS) return 0;
  const int type = read_int(f[1]);
  item->type = static_cast<int16_t>(type);
  switch (type) {
    case TBI_SEPARATOR:
      if (f.size() > 2) item->width = static_cast<int16_t>(read_int(f[2]));
      if (f.size() > 3) item->look = read_int(f[3]);
      return group;
    case TBI_SHORTCUT:
      if (f.size() < 4) return 0;  // the caller clears what was set
      item->command = static_cast<uint16_t>(read_int(f[2]));
      item->hot_key = static_cast<int16_t>(static_cast<signed char>(f[3][0]));
      return group;
    case TBI_BUTTON:
    case TBI_TEXTS:
    case TBI_SPIN:
    case TBI_BUTTON_6:
    case TBI_BUTTON_7:
    case TBI_KEPT:
    case TBI_KEPT_TEXTS: break;
    default:
      item->label = copy_of(line);  // kept whole
      return group;
  }
  if (f.size() < 8) return 0;
  item->width = static_cast<int16_t>(read_int(f[2]));
  item->height = static_cast<int16_t>(read_int(f[3]));
  item->look = read_int(f[4]);
  item->command = static_cast<uint16_t>(read_int(f[5]));
  if (type == TBI_TEXTS || type == TBI_KEPT_TEXTS) {
    item->first_text = copy_of(f[6]);
    item->second_text = copy_of(f[7]);
  } else {
    item->bitmap_id = static_cast<uint16_t>(read_int(f[6]));
    item->second_bitmap_id = static_cast<uint16_t>(read_int(f[7]));
  }
  if (f.size() > 8) item->hot_key = static_cast<int16_t>(static_cast<signed char>(f[8][0]));
  if (f.size() > 9 && f[9] != "-") item->label = copy_of(f[9]);
  if (f.size() > 10) {
    if (f[10][0] >= '0' && f[10][0] <= '9') item->tip_id = static_cast<uint16_t>(read_int(f[10]));
    else item->tooltip = copy_of(f[10]);
  }
  return group;
}

}  // namespace

int parse_toolbar_line(const char* line, ToolbarItem* item) {
  if (!item) return 0;
  std::memset(item, 0, sizeof *item);
  if (!line || is_comment(line)) return 0;
  const int group = parse_fields(line, item);
  if (!group) {
    free_toolbar_item_texts(item);
    std::memset(item, 0, sizeof *item);
  }
  return group;
}

void free_toolbar_item_texts(ToolbarItem* item) {
  if (!item) return;
  for (char** text : {&item->label, &item->tooltip, &item->first_text, &item->second_text}) {
    std::free(*text);
    *text = nullptr;
  }
}

void for_each_definition_line(const char* text, void (*add)(const char* line, void* context), void* context) {
  if (!text || !add) return;
  std::string line;
  for (const char* p = text; *p;) {
    const char* end = std::strchr(p, '\n');
    if (!end) break;  // no line feed: not a line
    line.assign(p, end);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    add(line.c_str(), context);
    p = end + 1;
  }
}
