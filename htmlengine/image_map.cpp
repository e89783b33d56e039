#include "htmlengine/image_map.h"

#include <charconv>
#include <limits>

#include "htmlengine/int_math.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {
namespace HTMLUn2 {
namespace {

bool Separator(char c) { return c == ',' || static_cast<unsigned char>(c) <= ' '; }

int32_t ToInteger(std::string_view s) {
  if (!s.empty() && s[0] == '+') s.remove_prefix(1);
  int32_t v = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  return error == std::errc() && end == s.data() + s.size() && !s.empty() ? v : 0;
}

}  // namespace

std::vector<int32_t> ParseAreaCoords(std::string_view value) {
  std::string text = Trim(value);
  std::vector<int32_t> numbers;
  std::size_t i = 0;
  while (i < text.size() && static_cast<int>(numbers.size()) < kMaxAreaCoords) {
    std::size_t end = i;
    while (end < text.size() && !Separator(text[end])) ++end;
    numbers.push_back(ToInteger(std::string_view(text).substr(i, std::min<std::size_t>(end - i, 20))));
    i = end;
    while (i < text.size() && Separator(text[i])) ++i;
  }
  return numbers;
}

}  // namespace HTMLUn2

namespace {

enum class Shape { Rect, Circle, Poly };

}  // namespace

TMapItem::TMapItem(IRegionMaker* regions) : regions_(regions ? regions : GraphicsPlatform().regions) {}

void TMapItem::AddArea(const TAttributeList& attributes) {
  if (AreaCount() >= kMaxAreas) return;
  Area area;
  Shape shape = Shape::Rect;
  std::vector<int32_t> c;
  for (int i = 0; i < attributes.Count(); ++i) {
    const TAttribute& a = attributes[i];
    switch (a.Which) {
      case HrefSy: area.url = a.Name; break;
      case NoHrefSy: area.url.clear(); break;
      case TargetSy: area.target = a.Name; break;
      case TitleSy: area.title = a.Name; break;
      case ShapeSy: {
        std::string s = LowerCase(std::string_view(a.Name).substr(0, 4));
        shape = s == "circ" ? Shape::Circle : s == "poly" ? Shape::Poly : Shape::Rect;
        break;
      }
      case CoordsSy: c = HTMLUn2::ParseAreaCoords(a.Name); break;
      default: break;
    }
  }
  switch (shape) {
    case Shape::Rect:
      if (c.size() < 4) return;
      area.region = regions_->Rectangle({c[0], c[1], Sat(int64_t{c[2]} + 1), Sat(int64_t{c[3]} + 1)});
      break;
    case Shape::Circle: {
      if (c.size() < 3) return;
      int64_t x = c[0], y = c[1], r = c[2];
      area.region = regions_->Ellipse({Sat(x - r), Sat(y - r), Sat(x + r + 1), Sat(y + r + 1)});
      break;
    }
    case Shape::Poly: {
      if (c.size() < 6) return;
      std::vector<TPoint> points;
      for (std::size_t i = 0; i + 1 < c.size(); i += 2) points.push_back({c[i], c[i + 1]});
      area.region = regions_->Polygon(points);
      break;
    }
  }
  if (area.region) areas_.push_back(std::move(area));
}

bool TMapItem::GetURL(int32_t x, int32_t y, std::unique_ptr<TUrlTarget>& link, std::string& title) const {
  for (const Area& a : areas_) {
    if (!a.region->Contains(x, y)) continue;
    if (a.url.empty()) return false;
    link = std::make_unique<TUrlTarget>();
    link->URL = a.url;
    link->Target = a.target;
    title = a.title;
    return true;
  }
  return false;
}

}  // namespace htmlengine
