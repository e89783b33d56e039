// Every preparation filter over arbitrary bytes: no access outside the
// text, and marker blanking keeps the length.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ombrel/services/html_filters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using namespace TidyTools;
  // Addresses of even length get the opposite answer from those of odd length, so both outcomes of
  // the callback are reached.
  std::string page = FixPictureSources(
      RedirectFrames(ClearTitle(text), true, "w", [](const std::string& url) { return url.size() % 2 == 0; }));
  // Taken after the filters that may change the length, so the check concerns the blanking alone.
  const size_t length = page.size();
  BlankConditionalMarkers(page);
  if (page.size() != length) __builtin_trap();
  std::string file = ReplaceNbsp(RemoveXmlDeclaration(text), IsValidUtf8(text) && HasHighBytes(text));
  file = CleanStyleAttributes(file);
  if (CleanStyleAttributes(text).size() > text.size()) __builtin_trap();
  CharsetOfContentType(text);
  // The result is dropped; the call only has to survive arbitrary labels.
  AsciiCompatibleLabel(CharsetOfContentType(text));
  return 0;
}
