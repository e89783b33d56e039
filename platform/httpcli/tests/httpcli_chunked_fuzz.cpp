/*
 * Feeds arbitrary bytes to the head parser, the chunked decoder and the redirect resolver; results
 * are ignored, since only a crash or a sanitizer report counts as a failure.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/httpcli/http_response.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  httpcli::ResponseHead head;
  httpcli::ParseResponseHead(input, head);
  httpcli::ChunkedDecoder decoder;
  std::string out;
  // Fed in two pieces, so state carries across calls.
  if (decoder.Feed(input.substr(0, size / 2), out)) decoder.Feed(input.substr(size / 2), out);
  httpcli::ResolveLocation("http://h/a/b", input);
  return 0;
}
