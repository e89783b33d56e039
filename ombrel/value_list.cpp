/*
 * Turns name=value lines into a map keyed by the upper-cased name, lays override texts over it and
 * merges the outcome back into a text for the user's file. Loading fills the map and backup_
 * together; overriding changes the map alone, so the merge can tell the user's lines from fixed
 * ones by their source. Loading clears the map, so it has to come before the overrides, and both
 * before the typed reads. Each read pairs the parsed value with its source, and the typed writes
 * use that flag to drop changes to fixed options.
 */
#include "ombrel/value_list.h"

#include <fstream>
#include <iterator>
#include <unordered_map>

#include "ombrel/services/str_platform.h"
#include "ombrel/services/str_search.h"
#include "ombrel/services/str_trim.h"
#include "ombrel/value_list_internal.h"
#include "platform/components/string_list.h"

namespace Ombrel {

namespace {

std::u16string Trimmed(const std::u16string& s) {
  static const StrTools::TCharSet blanks = StrTools::ControlAndBlank();
  return StrTools::TrimChars(s, blanks);
}

std::u16string NameKey(const std::u16string& name) { return StrTools::UpperText(name); }

bool HasSeparator(const std::u16string& line) { return line.find(u'=') != std::u16string::npos; }

// The lines of a text sorted the list's way, duplicates and empty lines dropped.
std::vector<std::u16string> SortedLines(const std::u16string& text) {
  comp::TStringList list;
  list.SetSorted(true);
  list.SetDuplicates(comp::TDuplicates::dupIgnore);
  list.SetText(text);
  std::vector<std::u16string> lines;
  lines.reserve(list.Count());
  for (int i = 0; i < list.Count(); ++i)
    if (!list[i].empty()) lines.push_back(list[i]);
  return lines;
}

bool ReadText(const std::filesystem::path& file, std::u16string& text) {
  std::error_code error;
  // The error_code form keeps a missing path from throwing; a folder gives false here as well.
  // Since text is assigned last, a false result leaves the caller's text as it was.
  if (!std::filesystem::is_regular_file(file, error)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  text = StrTools::FromAnsi(bytes);
  return true;
}

}  // namespace

std::u16string LineName(const std::u16string& line) { return line.substr(0, line.find(u'=')); }

bool BoolText(const std::u16string& raw, bool fallback) {
  std::u16string value = StrTools::UpperText(Trimmed(raw));
  if (value.empty()) return fallback;
  // A non-empty value outside these four words is false, not the fallback: "no", "2" and "y" all
  // read as false.
  return value == u"ON" || value == u"TRUE" || value == u"YES" || value == u"1";
}

TSecurity SecurityText(const std::u16string& raw, TSecurity fallback) {
  std::u16string value = StrTools::UpperText(Trimmed(raw));
  if (value.empty()) return fallback;
  if (value == u"YES") return secComplete;
  if (value == u"YN") return secMedium;
  // Unknown words end as secOff even when the fallback is stricter; the fallback stands in for
  // blank values alone.
  return secOff;
}

int32_t IntText(const std::u16string& raw, int32_t fallback) {
  std::u16string value = Trimmed(raw);
  size_t at = 0;
  bool negative = false;
  if (at < value.size() && (value[at] == u'+' || value[at] == u'-')) negative = value[at++] == u'-';
  // Catches an empty value and a lone sign: "-" moves at to 1, which equals the size, so the
  // fallback is returned.
  if (at == value.size()) return fallback;
  int64_t number = 0;
  for (; at < value.size(); ++at) {
    if (value[at] < u'0' || value[at] > u'9') return fallback;
    number = number * 10 + (value[at] - u'0');
    // Checked after each digit, so the 64-bit number cannot overflow however long the text is. The
    // limit lets 2147483648 through, because with a minus sign it is the smallest int32_t.
    if (number > int64_t{INT32_MAX} + 1) return fallback;
  }
  if (negative) number = -number;
  // Here 2147483648 without a minus sign is turned down, while -2147483648 passes.
  if (number > INT32_MAX || number < INT32_MIN) return fallback;
  return static_cast<int32_t>(number);
}

void TValueList::LoadFromText(const std::u16string& text) {
  backup_ = SortedLines(text);
  lines_.clear();
  // emplace leaves an existing key alone, so of "Zoom=100" and "zoom=120" the one that sorts first
  // counts. backup_ keeps both lines, and also those without "=".
  for (const std::u16string& line : backup_)
    if (HasSeparator(line)) lines_.emplace(NameKey(LineName(line)), Line{line, ovrNone});
}

void TValueList::OverrideValuesFromText(const std::u16string& text, TOverride source) {
  // First line of a name wins, as in the user file.
  std::unordered_map<std::u16string, bool> seen;
  for (const std::u16string& line : SortedLines(text)) {
    if (!HasSeparator(line)) continue;
    std::u16string key = NameKey(LineName(line));
    // The assignment below overwrites, so without this test the last line of a name would win
    // within one text. A line from the user file or an earlier override file is still replaced.
    if (!seen.emplace(key, true).second) continue;
    lines_[key] = Line{line, source};
  }
}

std::u16string TValueList::MergedText() const {
  comp::TStringList merged;
  // A name the program set keeps one line: with a second line of that name
  // left in the file, the next load could read the other one.
  for (const std::u16string& line : backup_) {
    if (HasSeparator(line)) {
      auto set = lines_.find(NameKey(LineName(line)));
      // These lines come back from the map below with their current value. A line whose name is
      // overridden stays as the user wrote it: with Zoom=100 in the user file and Zoom=150 from
      // the administrator, Zoom=100 is saved.
      if (set != lines_.end() && set->second.source == ovrNone) continue;
    }
    merged.Add(line);
  }
  for (const auto& entry : lines_)
    if (entry.second.source == ovrNone) merged.Add(entry.second.text);
  comp::TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(comp::TDuplicates::dupIgnore);
  sorted.AddStrings(merged);  // one sort, not an insertion each
  return sorted.Text();
}

bool TValueList::LoadFromFile(const std::filesystem::path& file) {
  std::u16string text;
  if (!ReadText(file, text)) return false;
  LoadFromText(text);
  return true;
}

bool TValueList::OverrideValues(const std::filesystem::path& file, TOverride source) {
  std::u16string text;
  if (!ReadText(file, text)) return false;
  OverrideValuesFromText(text, source);
  return true;
}

bool TValueList::SaveToFile(const std::filesystem::path& file) const {
  std::string bytes = StrTools::ToAnsi(MergedText());
  std::filesystem::path temporary = file;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Closing flushes the buffer, so a full disk may show up no earlier than here; testing before
    // close would miss it.
    if (!out) {
      std::error_code error;
      std::filesystem::remove(temporary, error);
      return false;
    }
  }
  // The stream is closed by now, which matters on Windows, where a file open for writing normally
  // cannot be moved.
  if (ReplaceFileWith(temporary, file)) return true;
  std::error_code error;
  std::filesystem::remove(temporary, error);
  return false;
}

// The pointer leads into the map: it stays valid while the entry exists, and LoadFromText ends
// that.
const TValueList::Line* TValueList::Find(const std::u16string& name) const {
  auto found = lines_.find(NameKey(name));
  return found == lines_.end() ? nullptr : &found->second;
}

bool TValueList::HasName(const std::u16string& name) const { return Find(name) != nullptr; }

std::u16string TValueList::Value(const std::u16string& name) const {
  const Line* line = Find(name);
  // Each stored line holds an "=", as both loaders skip lines without one and SetLine adds it.
  // Cutting at the first keeps later ones: "A=b=c" gives "b=c".
  return line ? line->text.substr(line->text.find(u'=') + 1) : std::u16string();
}

TOverride TValueList::OverrideSource(const std::u16string& name) const {
  const Line* line = Find(name);
  return line ? line->source : ovrNone;
}

TBoolOption TValueList::ReadBool(const std::u16string& name, bool fallback) const {
  // A missing name yields an empty value, which BoolText turns into the fallback, with ovrNone as
  // the source; ReadInt and ReadSec work the same way.
  return {OverrideSource(name), BoolText(Value(name), fallback)};
}

TIntOption TValueList::ReadInt(const std::u16string& name, int32_t fallback) const {
  return {OverrideSource(name), IntText(Value(name), fallback)};
}

TStrOption TValueList::ReadStr(const std::u16string& name, const std::u16string& fallback) const {
  // Asks for the name and not for an empty value, so a string the user has cleared stays empty
  // instead of going back to the fallback.
  return {OverrideSource(name), HasName(name) ? Value(name) : fallback};
}

TSecOption TValueList::ReadSec(const std::u16string& name, TSecurity fallback) const {
  return {OverrideSource(name), SecurityText(Value(name), fallback)};
}

void TValueList::SetLine(const std::u16string& name, const std::u16string& value) {
  // Replaces whatever line the name had and marks it as the user's. The guard against overwriting
  // a fixed value lies in the Write methods, which test the flag of the option they are given.
  lines_[NameKey(name)] = Line{name + u"=" + value, ovrNone};
}

void TValueList::WriteBool(const std::u16string& name, const TBoolOption& option) {
  if (option.OverrideFlag == ovrNone) SetLine(name, option.Value ? u"YES" : u"NO");
}

void TValueList::WriteInt(const std::u16string& name, const TIntOption& option) {
  if (option.OverrideFlag != ovrNone) return;
  std::string digits = std::to_string(option.Value);
  SetLine(name, std::u16string(digits.begin(), digits.end()));
}

void TValueList::WriteStr(const std::u16string& name, const TStrOption& option) {
  if (option.OverrideFlag == ovrNone) SetLine(name, option.Value);
}

void TValueList::WriteSec(const std::u16string& name, const TSecOption& option) {
  if (option.OverrideFlag != ovrNone) return;
  // Indexed by TSecurity, so the order must follow the enum's values 0, 1 and 2. The range test
  // below keeps other values from reading past the array; for those the old line stays.
  static const char16_t* const texts[] = {u"NO", u"YN", u"YES"};
  if (option.Value >= secOff && option.Value <= secComplete) SetLine(name, texts[option.Value]);
}

}  // namespace Ombrel
