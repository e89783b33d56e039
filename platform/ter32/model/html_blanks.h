// Where a blank between two runs belongs once HTML has collapsed it. The
// parser moves blanks across the ends of inline elements, so the reader
// gives a collapsed blank the attributes its neighbours decide, and the
// writer keeps in a pre the lines whose blanks that rule would change.
#pragma once

#include "platform/ter32/model/document.h"

namespace ter {

// Inside one link (or between text without one) a blank is the text's
// before it; between a link and other text it is no part of the link.
inline CharAttr collapsed_blank(const CharAttr& before, const CharAttr& after) {
  if (before.link == after.link || before.link == 0) return CharAttr{before.font, before.link, 0};
  return CharAttr{after.font, 0, 0};
}

}  // namespace ter
