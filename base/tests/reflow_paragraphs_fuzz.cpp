// Input: two bytes of width (20..510), then the text.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/text_reflow.h"

namespace {
struct Input {
  const uint8_t* data;
  size_t size;
  size_t at;
  int width;
  size_t emitted;
};
// Bytes come back as 0 to 255, so a 0xFF in the text cannot be mistaken for the -1 at the end.
int read_char(void* user) {
  auto* in = static_cast<Input*>(user);
  return in->at < in->size ? in->data[in->at++] : -1;
}
void emit(void* user, const char* line) {
  auto* in = static_cast<Input*>(user);
  // The 80 characters of slack allow for lines whose quote prefix alone exceeds the width.
  if (std::strlen(line) > static_cast<size_t>(in->width) + 80) __builtin_trap();
  if (++in->emitted > 4 * in->size + 16) __builtin_trap();  // output lines consume input
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The remainder runs from 0 to 490; bytes 0xEB and 0x01 make 491, which wraps to width 20.
  int width = 20 + (data[0] | data[1] << 8) % 491;
  Input in{data + 2, size - 2, 0, width, 0};
  reflow_paragraphs(&in, emit, read_char, "+>!#]}", 0, width);
  return 0;
}
