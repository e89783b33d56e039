// Reads RTF into a document: font and colour tables, character and
// paragraph formats, tables, HYPERLINK and INCLUDEPICTURE fields, pictures,
// \uN, and the control's own additions (font and paragraph id tables,
// picture ids, objects). Unknown control words and destinations are skipped.
#pragma once

#include "platform/ter32/model/document.h"

#include <string>
#include <string_view>

namespace ter {

struct RtfStatus {
  bool ok = false;       // the input was RTF; `doc` holds what was read
  bool damaged = false;  // unbalanced groups or a truncated file
  std::string error;
};

// True when the text starts (after blanks) with "{\rtf".
bool looks_like_rtf(std::string_view input);

// Reads into `doc`, which should be fresh; its content is replaced.
RtfStatus read_rtf(std::string_view input, Document& doc);

}  // namespace ter
