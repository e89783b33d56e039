/*
 * Turns the saved text of a reply into records, details text and an address book entry, and builds
 * the query command and the progress marks for the transaction that fetches it. parse_ph_reply
 * walks the whole text and notes for each record the byte offset of its first line. ph_details and
 * ph_abook_entry take such an offset later and walk that one record again, so it only fits the
 * text it was made from. Both walks read through Lines and parse_ph_line and pass over lines that
 * are not result lines.
 */
#include "forms/nomen32/ph_reply.h"

#include <cstring>

#include "forms/lookup/address_text.h"
#include "base/ascii_case.h"

namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Walks the lines of a text from an offset.
class Lines {
 public:
  Lines(std::string_view text, size_t offset) : text_(text), at_(offset < text.size() ? offset : text.size()) {}
  bool next(std::string_view& line, size_t& start) {
    if (at_ >= text_.size()) return false;
    start = at_;
    const size_t end = text_.find('\n', at_);
    line = text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_);
    // Steps over the LF, or to the end when the last line has none: the lines of "ab\ncd" start at
    // 0 and 3.
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_;
};

// The first non-empty value wins, so a repeated field changes nothing. An empty first byte means
// the field is still free, which is why callers zero the record beforehand.
void keep_first(char* field, size_t size, std::string_view value, size_t max_chars) {
  if (!field[0] && !value.empty()) copy_cut(field, size, value, max_chars);
}

// Every reply line of the record that starts at the offset: the lines of
// its index, up to another index or the closing line.
template <class Visit>
void for_each_record_field(std::string_view text, size_t offset, Visit visit) {
  Lines lines(text, offset);
  std::string_view line;
  size_t start = 0;
  bool first = true;
  int index = 0;
  while (lines.next(line, start)) {
    if (ph_reply_ends(line)) break;
    PhField field;
    if (!parse_ph_line(line, field)) continue;
    if (first) index = field.index;
    if (field.index != index) break;
    first = false;
    visit(field);
  }
}

}  // namespace

bool parse_ph_line(std::string_view line, PhField& field) {
  // "-200:2:   phone: +49 89" gives index 2, name "phone" and value "+49 89"; after_index keeps
  // the blanks before "phone".
  if (!line.empty() && line.front() == '-') line.remove_prefix(1);
  if (line.substr(0, 4) != "200:") return false;
  line.remove_prefix(4);
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view number = trim(line.substr(0, colon));
  // Nine digits at most keep the sum below within an int: 999999999 still fits.
  if (number.empty() || number.size() > 9) return false;
  int index = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return false;
    index = index * 10 + (c - '0');
  }
  field.index = index;
  field.after_index = line.substr(colon + 1);
  // Only the first colon after the index splits, so a value may hold colons itself.
  const size_t second = field.after_index.find(':');
  if (second == std::string_view::npos) {
    field.name = {};
    field.value = trim(field.after_index);
  } else {
    field.name = trim(field.after_index.substr(0, second));
    field.value = trim(field.after_index.substr(second + 1));
  }
  return true;
}

bool ph_reply_ends(std::string_view line) { return ascii_starts_nocase(line, "200:OK"); }

bool ph_reply_goes_on(std::string_view line) {
  if (line.empty() || ph_reply_ends(line)) return false;
  return line.front() == '1' || line.front() == '2' || line.front() == '-';
}

std::vector<ph_result> parse_ph_reply(std::string_view text) {
  std::vector<ph_result> records;
  ph_result current{};
  bool open = false;
  int index = 0;
  Lines lines(text, 0);
  std::string_view line;
  size_t start = 0;
  while (lines.next(line, start)) {
    if (ph_reply_ends(line)) break;
    PhField field;
    if (!parse_ph_line(line, field)) continue;
    // Compares with the previous result line only: indexes 1, 2, 1 give three records.
    if (!open || field.index != index) {
      if (open) records.push_back(current);
      current = ph_result{};
      current.offset = static_cast<int32_t>(start);
      index = field.index;
      open = true;
    }
    if (field.name == "name") keep_first(current.name, sizeof current.name, field.value, 49);
    else if (field.name == "email") keep_first(current.email, sizeof current.email, field.value, 79);
    else if (field.name == "phone") keep_first(current.phone, sizeof current.phone, field.value, 31);
  }
  // No index change follows the last record, so it is added here, also when the text stops without
  // a closing line.
  if (open) records.push_back(current);
  return records;
}

std::string ph_details(std::string_view text, size_t offset) {
  std::string out;
  for_each_record_field(text, offset, [&out](const PhField& field) { out.append(field.after_index).append("\r\n"); });
  return out;
}

abook_entry ph_abook_entry(std::string_view text, size_t offset) {
  abook_entry entry;
  std::memset(&entry, 0, sizeof entry);
  for_each_record_field(text, offset, [&entry](const PhField& field) {
    // clang-format off
    const struct {
      const char* name;
      char* target;
      size_t size, max;
    } map[] = {
        {"name", entry.name, sizeof entry.name, 39},          {"email", entry.email, sizeof entry.email, 99},
        {"phone", entry.phone, sizeof entry.phone, 23},       {"fax", entry.fax, sizeof entry.fax, 23},
        {"postal", entry.address2, sizeof entry.address2, 59}, {"address", entry.address1, sizeof entry.address1, 59},
        {"department", entry.organisation, sizeof entry.organisation, 39},
        {"other", entry.notes, sizeof entry.notes, 79},
    };
    // clang-format on
    for (const auto& m : map)
      if (field.name == m.name) keep_first(m.target, m.size, field.value, m.max);
  });
  // Has to follow the walk, since the key is made from the name found there.
  copy_cut(entry.key, sizeof entry.key, abook_key_from_name(entry.name));
  return entry;
}

const char* ph_progress_mark(size_t line) {
  if (line == 0 || line % 10 != 0) return "";
  return line % 450 == 0 ? ".\r\n" : ".";
}

std::string ph_query_command(std::string_view search) {
  std::string command = "query ";
  for (char c : search)
    if (c != '\r' && c != '\n') command += c;
  // run_ph_transaction cuts the last two characters off for its progress text, so the command must
  // end in exactly CR LF.
  return command + "\r\n";
}
