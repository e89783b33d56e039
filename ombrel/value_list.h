// Ombrel's options file: lines of a name, "=" and a value, no sections.
// The user's file holds the user's values; a local and an administrator
// file can fix any key for every user, and keys fixed that way are never
// written back into the user's file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Ombrel {

// Where a value came from.
enum TOverride : int32_t { ovrNone = 0, ovrLocal = 1, ovrAdmin = 2 };
enum TSecurity : int32_t { secOff = 0, secMedium = 1, secComplete = 2 };
enum TTriState : int32_t { tsNo = 0, tsYN = 1, tsYes = 2 };

template <class T>
struct TOption {
  TOverride OverrideFlag = ovrNone;
  T Value{};
};
using TBoolOption = TOption<bool>;
using TIntOption = TOption<int32_t>;
using TStrOption = TOption<std::u16string>;
using TSecOption = TOption<TSecurity>;
using TTriOption = TOption<TTriState>;

class TValueList {
 public:
  virtual ~TValueList() = default;

  // The lines of a user file replace the list; they are also kept as read,
  // for saving.
  void LoadFromText(const std::u16string& text);
  // Each line replaces the list's line of its name, or is added, marked
  // with source.
  void OverrideValuesFromText(const std::u16string& text, TOverride source);
  // The user file's lines as read, with every line of the list that no
  // override file set in place of the lines of its name; sorted, CR LF
  // after each.
  std::u16string MergedText() const;

  // The same over 8-bit files in the ANSI code page. A missing file changes
  // nothing (false); so does one that cannot be read.
  bool LoadFromFile(const std::filesystem::path& file);
  bool OverrideValues(const std::filesystem::path& file, TOverride source);
  // Written to a file beside it first, which then replaces it: a failed
  // write (false) leaves the old file as it was.
  bool SaveToFile(const std::filesystem::path& file) const;

  bool HasName(const std::u16string& name) const;
  // The text after the first "=" of the name's line; empty when missing.
  std::u16string Value(const std::u16string& name) const;
  // ovrNone when the name is missing.
  TOverride OverrideSource(const std::u16string& name) const;

  TBoolOption ReadBool(const std::u16string& name, bool fallback) const;
  TIntOption ReadInt(const std::u16string& name, int32_t fallback) const;
  TStrOption ReadStr(const std::u16string& name, const std::u16string& fallback) const;
  TSecOption ReadSec(const std::u16string& name, TSecurity fallback) const;

  // Nothing for an option an override file fixed.
  void WriteBool(const std::u16string& name, const TBoolOption& option);
  void WriteInt(const std::u16string& name, const TIntOption& option);
  void WriteStr(const std::u16string& name, const TStrOption& option);
  void WriteSec(const std::u16string& name, const TSecOption& option);

 private:
  struct Line {
    std::u16string text;  // name=value as read or written
    TOverride source;
  };
  void SetLine(const std::u16string& name, const std::u16string& value);
  const Line* Find(const std::u16string& name) const;

  // By the upper-cased name: one line per name, as the first of the
  // sorted lines of that name.
  std::map<std::u16string, Line> lines_;
  std::vector<std::u16string> backup_;  // the user file's lines as last read, sorted
};

// The text before the first "=" (the whole line when there is none).
std::u16string LineName(const std::u16string& line);
// Raw values read as the typed readers read them; fallback for a value
// that is empty once trimmed.
bool BoolText(const std::u16string& raw, bool fallback);
TSecurity SecurityText(const std::u16string& raw, TSecurity fallback);
int32_t IntText(const std::u16string& raw, int32_t fallback);

}  // namespace Ombrel
