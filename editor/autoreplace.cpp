#include "editor/autoreplace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/path_tools.h"
#include "base/text_tokens.h"

namespace {

constexpr const char* kHeader = "# V4.0: Autoreplacement storage file";

struct FileCloser {
  void operator()(FILE* f) const { fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

int ascii_upper(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

bool equal_nocase(const std::string& a, const std::string& b, ByteUpper upper) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(static_cast<unsigned char>(a[i])) != upper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A line of any length, without its line end; false at the end.
bool read_line(FILE* file, std::string* line) {
  line->clear();
  int c;
  while ((c = fgetc(file)) != EOF && c != '\n') *line += char(c);
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return c != EOF || !line->empty();
}

// Appends the records of an open file.
void read_records(FILE* file, std::vector<AutoReplacement>* records) {
  std::string line;
  AutoReplacement record;
  while (read_line(file, &line))
    if (parse_autoreplacement_line(line, &record)) records->push_back(record);
}

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string autoreplacement_path(const std::string& directory, const std::string& language) {
  std::string upper;
  for (char c : language) upper += char(ascii_upper(static_cast<unsigned char>(c)));
  std::string name = upper.empty() || upper == "EN" ? "AUTORPLC.KV" : "AUTORPLC." + language;
  std::string out(directory.size() + name.size() + 2, '\0');
  path_join_n(out.data(), out.size(), directory.c_str(), name.c_str());
  return out.c_str();
}

bool parse_autoreplacement_line(const std::string& line, AutoReplacement* record) {
  if (line.empty() || line[0] == '#') return false;
  // No token is longer than the line it comes from.
  std::string token(line.size() + 1, '\0');
  std::string tokens[3];
  int at = 0;
  for (std::string& t : tokens) {
    at = get_token_n(line.c_str(), " ", nullptr, token.data(), int(token.size()), at);
    if (at <= 0) return false;
    t = token.c_str();
  }
  char* end = nullptr;
  long flags = std::strtol(tokens[0].c_str(), &end, 10);
  if (!(flags & 1)) return false;
  record->flags = uint32_t(flags);
  record->key = tokens[1];
  record->value = tokens[2];
  return true;
}

std::string format_autoreplacement_line(const AutoReplacement& record) {
  auto quoted = [](const std::string& text) {
    std::string out(2 * text.size() + 3, '\0');
    quote_string_n(out.data(), out.size(), text.c_str());
    return std::string(out.c_str());
  };
  return std::to_string(long(record.flags | 1)) + " " + quoted(record.key) + " " + quoted(record.value);
}

int AutoReplacementStore::init(const std::string& directory, const std::string& language) {
  // Imports not yet written go to the file of the previous init first.
  if (inited_ && changes_ != 0 && !records_.empty()) shutdown(directory_, language_);
  records_.clear();
  directory_ = directory;
  language_ = language;
  inited_ = true;
  unreadable_ = false;
  File file(fopen(autoreplacement_path(directory, language).c_str(), "r"));
  if (!file) {
    unreadable_ = errno != ENOENT;
    return 0;
  }
  read_records(file.get(), &records_);
  if (ferror(file.get())) {
    unreadable_ = true;
    return 0;
  }
  return 1;
}

int AutoReplacementStore::import_file(const std::string& path) {
  File file(fopen(path.c_str(), "r"));
  if (!file) return 0;
  read_records(file.get(), &records_);
  ++changes_;
  return 1;
}

int AutoReplacementStore::shutdown(const std::string& directory, const std::string& language) {
  if (changes_ == 0) return 1;
  const bool same_file =
      inited_ && autoreplacement_path(directory, language) == autoreplacement_path(directory_, language_);
  if (same_file && unreadable_) return 0;
  const std::string target = autoreplacement_path(directory, language);
  const std::string temp = target + ".tmp";
  {
    File file(fopen(temp.c_str(), "w"));
    if (!file) return 0;
    fprintf(file.get(), "%s\n\n", kHeader);
    for (const AutoReplacement& record : records_)
      fprintf(file.get(), "%s\n", format_autoreplacement_line(record).c_str());
    bool failed = ferror(file.get()) != 0;
    if (fclose(file.release()) != 0 || failed) {
      std::remove(temp.c_str());
      return 0;
    }
  }
  if (!replace_file_with(temp, target)) return 0;
  changes_ = 0;
  return 1;
}

const std::string* AutoReplacementStore::find(const std::string& word, ByteUpper upper) const {
  for (const AutoReplacement& record : records_)
    if (equal_nocase(record.key, word, upper)) return &record.value;
  return nullptr;
}

void word_before_caret(const std::string& line, int caret, int* start, int* end) {
  const int size = int(line.size());
  auto white_at = [&](int at) { return at >= 0 && at < size && is_white(line[at]); };
  int at = caret < 0 ? 0 : caret > size ? size : caret;
  if (white_at(at)) --at;
  while (at > 0 && !white_at(at)) --at;
  if (white_at(at)) ++at;
  int stop = at;
  while (stop < size && !is_white(line[stop])) ++stop;
  *start = at;
  *end = stop;
}

int auto_replace_word(TextControl& control, const AutoReplacementStore& store) {
  if (store.empty()) return 0;
  int line = 0, caret = 0;
  control.get_caret(&line, &caret);
  std::string text;
  if (!control.read_line(line, &text)) return 0;
  while (!text.empty() && text.back() == 0x15) text.pop_back();
  int start = 0, end = 0;
  word_before_caret(text, caret, &start, &end);
  if (end <= start) return 0;
  const std::string word = text.substr(size_t(start), size_t(end - start));
  ByteUpper upper = control.upper();
  const std::string* value = store.find(word, upper);
  if (!value) return 0;
  std::string replacement = *value;
  const unsigned char first = static_cast<unsigned char>(word[0]);
  const bool capital = first != (first | 0x20) && upper(first | 0x20) == first;
  if (!replacement.empty() && capital) replacement[0] = char(upper(static_cast<unsigned char>(replacement[0])));
  control.select(line, start, line, end, true);
  control.delete_selection(true);
  control.insert_text(replacement, -1, -1, true);
  return 1;
}
