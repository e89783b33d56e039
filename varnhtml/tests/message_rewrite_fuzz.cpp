/*
 * Runs the message rewriting steps on arbitrary text, handing the output of RemoveCss to
 * FixupHtml. The input's length picks the options, and only a crash fails.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "varnhtml/message_rewrite.h"

// Input: a message's text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RewriteLog log;
  const std::string css = RemoveCss(DropByteOrderMark(text), size % 2 == 0, log);
  FixupHtml(css, "\r\n>", ">\r\n", size % 3 == 0);
  CharsetAfterDetection(static_cast<int>(size % 4), ConverterName(text.substr(0, 20)), log);
  return 0;
}
