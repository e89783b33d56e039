// The "HTML Format" clipboard text of a selection: the document source
// cut to the selected part, cleaned for the receiver, in UTF-8 behind
// its description header (offsets in bytes, eight digits each).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace htmlengine {

struct TClipHtmlInput {
  std::string Source;        // the document source, in its code page
  int32_t StartSource = -1;  // source positions of the selection's ends
  int32_t EndSource = -1;    // (0-based; -1: not in the text)
  std::string CurrentFile;   // empty: not saved
  std::string DefFontName;
  int32_t DefFontSize = 12;
  // Source text to UTF-8; null when the source is UTF-8 already.
  std::function<std::string(const std::string&)> ToUtf8;
};

// The payload with its terminating zero left off; empty when the
// selection has no usable source range (the plain text then goes alone).
std::string BuildClipHtml(const TClipHtmlInput& in);

}  // namespace htmlengine
