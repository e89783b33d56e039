// Character-set names of FONT CHARSET and META content.
#pragma once

#include <functional>
#include <string_view>

namespace htmlengine {

// Engine-own set numbers beside the Windows font character sets.
constexpr int kEucJpCharset = 30;      // converted to Shift-JIS, then 128
constexpr int kIso8859_2Charset = 31;  // East European with code page 28592

struct XRec {
  const char* name;
  int charset;
};

// Finds the first table name inside the lower-cased value. A name ending
// in a digit does not match where another digit follows ("8859-1" is not
// found in "8859-15"). EUC-JP calls convertEucJp (the tokenizer converts
// the rest of the document) and reports Shift-JIS.
bool TranslateCharset(std::string_view value, int& charset, const std::function<void()>& convertEucJp = {});

}  // namespace htmlengine
