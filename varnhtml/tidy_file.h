// Repairing a message with HTML Tidy before it is shown, and preparing
// HTML for the host's editor: parse, clean and repair, count errors and
// warnings, save. A failure of the library leaves a short error page in
// the target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "interfaces/renderer_api.h"

// The caller's file pair: the VC_TIDY_FILE record.
using TidyFilePair = TTidyRecord;

enum TidyResult : int {
  TIDY_NOT_RUN = 0,  // no Tidy document, or no file pair
  TIDY_CLEAN = 1,
  TIDY_ERRORS = 2,   // the repaired document is saved all the same
  TIDY_ABORTED = 3,  // the target holds the error page
};

// The two lines written in place of a message that Tidy could not handle.
extern const char kTidyErrorPage[];

struct TidyState {
  bool editor_fix = false;    // set by the editor road, cleared after each run
  int detected_encoding = 0;  // the last detection's class, for the caller
};
TidyState& tidy_state();

// charset: the declared character set; "utf8" or "utf-8" (any case) read
// the source as UTF-8, other text as ASCII, empty text detects it.
int TidyFile(std::string_view charset, const TidyFilePair* files);

// The path held in one of the record's fields.
std::string TidyPath(const char (&field)[256]);

// Every "&nbsp;" and "&#160;" as the single byte 160, for the editor.
std::string EditorNbspFix(std::string_view text);
