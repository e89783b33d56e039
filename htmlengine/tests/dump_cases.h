// Tables of HTML and the tree dumps they build to.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "htmlengine/tests/builder_fixture.h"

namespace htmlengine::testing {

// A table row of HTML and the dump it builds to.
struct DumpCase {
  const char* html;
  const char* dump;
};

// Builds each row's HTML and compares the dump.
template <std::size_t N>
void ExpectDumps(const DumpCase (&cases)[N]) {
  for (const DumpCase& c : cases) {
    BuilderFixture f;
    f.Html(c.html);
    EXPECT_EQ(f.Dump(), c.dump) << c.html;
  }
}

}  // namespace htmlengine::testing
