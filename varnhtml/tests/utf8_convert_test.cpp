#include "varnhtml/utf8_convert.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "varnhtml/load_settings.h"

namespace {

TEST(ConvertToUtf8, ThroughIconvAndThroughTheSystem) {
  // Before a viewer names the host's base directory, the library beside
  // the module serves.
  module_directories() = ModuleDirectories{};
  ASSERT_NE(varn_iconv(), nullptr) << "iconv.dll must sit beside the modules";
  for (const IconvApi* api : {varn_iconv(), static_cast<const IconvApi*>(nullptr)}) {
    SCOPED_TRACE(api ? "iconv" : "system");
    EXPECT_EQ(ConvertToUtf8("", api), "");
    EXPECT_EQ(ConvertToUtf8("plain", api), "plain");
    if (GetACP() == 1252) {
      EXPECT_EQ(ConvertToUtf8("caf\xE9", api), "caf\xC3\xA9");
      EXPECT_EQ(ConvertToUtf8("\x80", api), "\xE2\x82\xAC");
    }
  }
}

}  // namespace
