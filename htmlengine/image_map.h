// Client-side image maps: areas with a link, target, title and hit-test
// region, tried in the order they were added.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "htmlengine/attributes.h"
#include "htmlengine/picture_platform.h"

namespace htmlengine {

namespace HTMLUn2 {
constexpr int kMaxAreaCoords = 301;
// The numbers of a COORDS value: separated by commas and blanks, each read
// as an integer (0 when it is none), at most kMaxAreaCoords.
std::vector<int32_t> ParseAreaCoords(std::string_view value);
}  // namespace HTMLUn2

class TMapItem {
 public:
  static constexpr int kMaxAreas = 1000;

  // Regions from the graphics platform unless given.
  explicit TMapItem(IRegionMaker* regions = nullptr);
  void AddArea(const TAttributeList& attributes);
  // The first area holding the point decides; an area without a link
  // (nohref) means no link. The link is the caller's.
  bool GetURL(int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link, std::string& title) const;
  int AreaCount() const { return static_cast<int>(areas_.size()); }

  std::string MapName;  // upper case

 private:
  struct Area {
    std::string url, target, title;
    std::unique_ptr<TAreaRegion> region;
  };
  IRegionMaker* regions_;
  std::vector<Area> areas_;
};

}  // namespace htmlengine
