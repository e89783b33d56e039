// Image-map areas: coordinates, shapes, the order of the hit test and the
// area limit, on the portable regions (the Win32 ones in win32_graphics_test).
#include <gtest/gtest.h>

#include "htmlengine/image_map.h"

using namespace htmlengine;

namespace {

// Builds areas from hand-made attribute lists, adds them to a TMapItem and asks which link lies at
// a point; the coordinate parser is also tested alone. The areas of a map are tried in the order
// they were added, so the AddArea order in each test is part of what it checks. Attributes
// likewise take effect in list order.
TAttribute A(Symbol sy, std::string value) { return {sy, "", 0, std::move(value), 0}; }

TAttributeList Area(std::vector<TAttribute> attributes) {
  TAttributeList l;
  for (auto& a : attributes) l.Add(std::move(a));
  return l;
}

// Gives "-" whenever GetURL reports no link, so a point on a nohref area and a point on no area
// look the same here.
std::string UrlAt(const TMapItem& map, int x, int y) {
  std::unique_ptr<TUrlTarget> link;
  std::string title;
  return map.GetURL(x, y, link, title) ? link->URL : "-";
}

}  // namespace

TEST(AreaCoords, Parsing) {
  using V = std::vector<int32_t>;
  struct Row {
    const char* text;
    V numbers;
  } rows[] = {
      {"1,2,3,4", {1, 2, 3, 4}},
      {"1 2 3 4", {1, 2, 3, 4}},
      {"1 , 2 ,3,  4", {1, 2, 3, 4}},
      {"  1,,2  ", {1, 2}},
      {"\t1\t2", {1, 2}},
      {"-5,+7", {-5, 7}},
      {"10px,3.5,x", {0, 0, 0}},
      {"2147483647,2147483648,-2147483648", {2147483647, 0, -2147483647 - 1}},
      {"123456789012345678901234", {0}},
      {"000000000000000000042", {4}},  // only the first 20 characters count
      {"00000000000000000042", {42}},
      {"", {}},
      {",5", {0, 5}},  // an empty first number reads as 0
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // A malformed or out-of-range number keeps its place as 0 instead of being dropped: "10px" is
    // 0, not 10, and 2147483648, one above the int32 range, is 0 as well. Later coordinates
    // therefore don't shift.
    EXPECT_EQ(HTMLUn2::ParseAreaCoords(r.text), r.numbers);
  }
  std::string many;
  for (int i = 0; i < 400; ++i) many += std::to_string(i) + ",";
  V got = HTMLUn2::ParseAreaCoords(many);
  // Numbers past the 301st are dropped: of 0 to 399, those from 0 to 300 stay.
  ASSERT_EQ(got.size(), 301u);
  EXPECT_EQ(got.back(), 300);
}

TEST(ImageMap, ShapesAndHitOrder) {
  TMapItem map;
  // A nohref area first hides the links under it.
  map.AddArea(Area({A(NoHrefSy, ""), A(CoordsSy, "0,0,4,4")}));
  map.AddArea(Area({A(HrefSy, "rect"), A(TargetSy, "_top"), A(TitleSy, "R"), A(CoordsSy, "0,0,9,9")}));
  map.AddArea(Area({A(HrefSy, "circle"), A(ShapeSy, "CIRCLE"), A(CoordsSy, "50,50,10")}));
  // Nine numbers make four points; the 7 left over is ignored.
  map.AddArea(Area({A(HrefSy, "poly"), A(ShapeSy, "polygon"), A(CoordsSy, "100,0 120,0 120,20 100,20 7")}));
  // The default shape still keeps to its coordinates, which is why (300, 300) below finds nothing.
  map.AddArea(Area({A(HrefSy, "default"), A(ShapeSy, "default"), A(CoordsSy, "200,0,209,9")}));
  EXPECT_EQ(map.AreaCount(), 5);
  EXPECT_EQ(UrlAt(map, 2, 2), "-");
  EXPECT_EQ(UrlAt(map, 5, 5), "rect");
  EXPECT_EQ(UrlAt(map, 9, 9), "rect");  // right and bottom edges included
  EXPECT_EQ(UrlAt(map, 10, 10), "-");
  EXPECT_EQ(UrlAt(map, 50, 50), "circle");
  // (50, 59) is 9 from the centre, within the radius of 10; (59, 59) lies in the bounding square
  // but about 12.7 away.
  EXPECT_EQ(UrlAt(map, 50, 59), "circle");
  EXPECT_EQ(UrlAt(map, 59, 59), "-");
  EXPECT_EQ(UrlAt(map, 110, 10), "poly");
  EXPECT_EQ(UrlAt(map, 205, 5), "default");
  EXPECT_EQ(UrlAt(map, 300, 300), "-");

  std::unique_ptr<TUrlTarget> link;
  std::string title;
  ASSERT_TRUE(map.GetURL(5, 5, link, title));
  EXPECT_EQ(link->Target, "_top");
  EXPECT_EQ(title, "R");
}

TEST(ImageMap, AttributeOrderAndBadAreas) {
  TMapItem map;
  // nohref empties the link; an href after it sets it again.
  map.AddArea(Area({A(HrefSy, "first"), A(NoHrefSy, ""), A(HrefSy, "again"), A(CoordsSy, "0,0,1,1")}));
  // None of these four adds an area: three numbers for a rectangle, two for a circle, two points
  // and a spare number for a polygon, and no coordinates at all.
  map.AddArea(Area({A(HrefSy, "short"), A(CoordsSy, "0,0,1")}));
  map.AddArea(Area({A(HrefSy, "circ"), A(ShapeSy, "circ"), A(CoordsSy, "1,1")}));
  map.AddArea(Area({A(HrefSy, "poly"), A(ShapeSy, "POLYx"), A(CoordsSy, "0,0,5,5,9")}));
  map.AddArea(Area({A(HrefSy, "none")}));
  EXPECT_EQ(map.AreaCount(), 1);
  EXPECT_EQ(UrlAt(map, 0, 0), "again");

  // Extreme coordinates neither wrap nor fail.
  TMapItem wide;
  wide.AddArea(Area({A(HrefSy, "all"), A(CoordsSy, "-2147483648,-2147483648,2147483647,2147483647")}));
  // Centre plus radius is 4294967294, beyond int32, so the circle's right edge can't be formed in
  // 32 bits.
  wide.AddArea(Area({A(HrefSy, "c"), A(ShapeSy, "circle"), A(CoordsSy, "2147483647,0,2147483647")}));
  EXPECT_EQ(UrlAt(wide, 0, 0), "all");
}

TEST(ImageMap, AtMostAThousandAreas) {
  TMapItem map;
  // Area i is the single point (2i, 0), which can be hit because both edges count. Area 999 sits
  // at x = 1998; the 1001st, at x = 2000, is refused.
  for (int i = 0; i < 1001; ++i)
    map.AddArea(Area({A(HrefSy, "a" + std::to_string(i)),
                      A(CoordsSy, std::to_string(i * 2) + ",0," + std::to_string(i * 2) + ",0")}));
  EXPECT_EQ(map.AreaCount(), 1000);
  EXPECT_EQ(UrlAt(map, 1998, 0), "a999");
  EXPECT_EQ(UrlAt(map, 2000, 0), "-");
}
