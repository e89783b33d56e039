/*
 * Gives a section without text its copying and layout: a copy takes over just the height and
 * z-order, and layout turns that height into the vertical extents that painting and hit tests read
 * back.
 */
#include "htmlengine/section_base.h"

#include "htmlengine/int_math.h"

namespace htmlengine {

TSectionBase::TSectionBase(TSectionDocument* document, const TSectionBase& source)
    : Document(document), SectionHeight(source.SectionHeight), ZOrder(source.ZOrder) {}

std::unique_ptr<TSectionBase> TSectionBase::CreateCopy(TSectionDocument* document) const {
  return std::unique_ptr<TSectionBase>(new TSectionBase(document, *this));
}

// Kinds that hold no text (page breaks): the height they were given, at y.
int32_t TSectionBase::Layout(TSectionCanvas& canvas, int32_t x, int32_t y, int32_t xRef, int32_t yRef,
                             int32_t availableWidth, int32_t availableHeight, int32_t blockHeight,
                             IndentManager& indents, int32_t& scrollWidth, int32_t& charPos) {
  // charPos is read but not advanced, so the next section starts at the same document position.
  StartPos = charPos;
  DrawHeight = SectionHeight;
  scrollWidth = 0;
  ContentTop = DrawTop = DrawY = y;
  ContentBottom = Sat(int64_t{y} + SectionHeight);
  DrawBottom = Sat(int64_t{y} + DrawHeight);
  return SectionHeight;
}

}  // namespace htmlengine
