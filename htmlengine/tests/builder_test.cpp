#include <gtest/gtest.h>

#include <string>

#include "htmlengine/tests/builder_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

TEST(Builder, Probe) {
  BuilderFixture f;
  f.Html("<p>Hello <b>bold</b> world<p>Second<h1>Head</h1><ul><li>one<li>two</ul><table><tr><td>a<td>b</table>");
  std::printf("%s", f.Dump().c_str());
}

}  // namespace
