// Writes a document as RTF. Besides standard RTF the output carries the
// control's own additions in ignorable destinations (the font and paragraph
// id tables, picture ids and link names, objects, the background picture),
// so that reading it back restores everything the model holds; other RTF
// readers skip them.
#pragma once

#include "platform/ter32/model/document.h"

#include <string>

namespace ter {

std::string write_rtf(const Document& doc);

}  // namespace ter
