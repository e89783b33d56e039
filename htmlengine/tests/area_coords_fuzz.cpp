// Area coordinates and the regions made from them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "htmlengine/image_map.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace htmlengine;
  std::string text(reinterpret_cast<const char*>(data), size);
  auto numbers = HTMLUn2::ParseAreaCoords(text);
  // The parser has to stop at its cap however long the text is; a breach becomes a crash that the
  // fuzzer reports.
  if (numbers.size() > static_cast<std::size_t>(HTMLUn2::kMaxAreaCoords)) __builtin_trap();
  TMapItem map;
  // The same text serves as the coordinates of each shape, so one input reaches all three kinds of
  // region.
  for (const char* shape : {"rect", "circle", "poly"}) {
    TAttributeList area;
    area.Add({HrefSy, "href", 0, "x", 0});
    area.Add({ShapeSy, "shape", 0, shape, 0});
    area.Add({CoordsSy, "coords", 0, text, 0});
    map.AddArea(area);
  }
  std::unique_ptr<TUrlTarget> link;
  std::string title;
  // Tests at most four points, taken from the parsed numbers themselves so that they fall on or
  // near the shapes. Writing i + 1 < size() keeps an empty or odd list in range; size() - 1 would
  // wrap at 0.
  for (std::size_t i = 0; i + 1 < numbers.size() && i < 8; i += 2) map.GetURL(numbers[i], numbers[i + 1], link, title);
  return 0;
}
