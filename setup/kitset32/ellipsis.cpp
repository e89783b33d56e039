#include "setup/kitset32/ellipsis.h"

std::string cut_with_ellipsis(std::string_view text, int width, const text_measure& measure) {
  if (text.size() < 4 || width < 10 || measure(text) <= width) return std::string(text);
  const std::string head = std::string(text.substr(0, 3)) + "...";
  // The tail's width grows with its length: search for the longest that fits.
  std::size_t low = 0, high = text.size() - 3;
  while (low < high) {
    std::size_t mid = (low + high + 1) / 2;
    if (measure(head + std::string(text.substr(text.size() - mid))) <= width) low = mid;
    else high = mid - 1;
  }
  return head + std::string(text.substr(text.size() - low));
}
