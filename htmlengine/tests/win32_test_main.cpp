// The Win32 tests run on the Win32 platform. A test may start this
// program again as a child with GDI+ hidden from it (see
// win32_pictures_test); --expect-no-gdiplus tells the child so.
#include <gtest/gtest.h>

#include <cstring>

#include "htmlengine/win32/win_pictures.h"
#include "htmlengine/win32/win_platform.h"

namespace htmlengine::testing {
bool expectNoGdiPlus = false;
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--expect-no-gdiplus") == 0) htmlengine::testing::expectNoGdiPlus = true;
  htmlengine::InstallWin32Platform();
  htmlengine::InstallWin32Pictures();
  return RUN_ALL_TESTS();
}
