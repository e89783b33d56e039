// The process-wide list of word replacements applied while typing: its
// storage file format, its store and the word rule.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/text_control.h"

struct AutoReplacement {
  uint32_t flags = 1;  // bit 0: enabled
  std::string key;
  std::string value;
};

// "AUTORPLC.KV" for the language "" or "EN" (any case), else
// "AUTORPLC." + language, in `directory`.
std::string autoreplacement_path(const std::string& directory, const std::string& language);
// One record line: false for comments, empty, disabled and short lines.
bool parse_autoreplacement_line(const std::string& line, AutoReplacement* record);
// The record as a line, without its line end.
std::string format_autoreplacement_line(const AutoReplacement& record);

class AutoReplacementStore {
 public:
  // Frees the list (writing it back first when it holds unsaved imports),
  // then reads the storage file; 1, or 0 when it cannot be read.
  int init(const std::string& directory, const std::string& language);
  // Appends the records of another file; 1, or 0 when it cannot be read.
  int import_file(const std::string& path);
  // Writes the list when an import changed it; 1, or 0 when it cannot be
  // written, or when the storage file exists but could not be read (it is
  // never replaced by a partial list).
  int shutdown(const std::string& directory, const std::string& language);

  // The value for `word`: the first key equal without case; null for none.
  const std::string* find(const std::string& word, ByteUpper upper) const;
  bool empty() const { return records_.empty(); }
  const std::vector<AutoReplacement>& records() const { return records_; }
  uint32_t changes() const { return changes_; }

 private:
  std::vector<AutoReplacement> records_;
  uint32_t changes_ = 0;
  std::string directory_, language_;
  bool inited_ = false;
  bool unreadable_ = false;  // the storage file exists but could not be read
};

// Replaces the file atomically with `temp` (same folder); false when that
// failed (the temporary file is then removed).
bool replace_file_with(const std::string& temp, const std::string& target);

// The word before the caret: [start, end) within `line`.
void word_before_caret(const std::string& line, int caret, int* start, int* end);
// The autoreplacement of a typed word end: 1 when a word was replaced.
int auto_replace_word(TextControl& control, const AutoReplacementStore& store);
