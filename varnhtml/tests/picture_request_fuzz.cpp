/*
 * Takes arbitrary picture sources through resolving, the answer to the host, kind detection and
 * inline decoding, and fails only on a crash.
 */
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "varnhtml/picture_request.h"

// Input: the picture source as a message names it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view src(reinterpret_cast<const char*>(data), size);
  const PictureSource s = ResolvePictureSource(src, {size % 2 ? "http" : "", "h.example"}, size % 3 == 0);
  // Different divisors of the size let the scheme and the two flags vary separately.
  const AnswerInput input{s.url, size % 5 ? "http" : "cid", s.url, size % 7 == 0, size % 11 == 0, false};
  bool flag = input.remote_fetch;
  FinalAnswer(input, PictureAnswerStart(input).ask_host, static_cast<uint32_t>(size % 8), flag);
  PictureFileKind(src);
  DecodeInlineData(src);
  return 0;
}
