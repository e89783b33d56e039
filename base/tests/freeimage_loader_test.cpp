#include "base/freeimage_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "base/module_dir.h"

namespace {

// The test program's folder has no FREEIMAGE.DLL; the probe lies in a subfolder.
std::string probe_dir() {
  char dir[MAX_PATH];
  EXPECT_TRUE(own_module_dir(dir, sizeof dir));
  return std::string(dir) + "\\freeimage_probe";
}

TEST(FreeImageLoader, NeutralWithoutTheLibrary) {
  ASSERT_FALSE(freeimage_loaded());
  EXPECT_EQ(freeimage_load(nullptr), 0);
  EXPECT_EQ(freeimage_load("c:\\no\\such\\folder"), 0);
  EXPECT_EQ(FreeImage_Load(FIF_UNKNOWN, "picture.png", 0), nullptr);
  EXPECT_EQ(FreeImage_GetFileType("picture.png", 0), FIF_UNKNOWN);
  EXPECT_STREQ(FreeImage_GetVersion(), "[Not loaded]");
  EXPECT_STREQ(FreeImage_GetCopyrightMessage(), "[Not loaded]");
  EXPECT_EQ(FreeImage_GetImageType(nullptr), static_cast<FREE_IMAGE_TYPE>(-1));
  EXPECT_EQ(FreeImage_GetColorType(nullptr), FIC_RGB);
  EXPECT_EQ(FreeImage_GetWidth(nullptr), 0u);
  FreeImage_Unload(nullptr);
  EXPECT_EQ(freeimage_function_count(), 104);
}

TEST(FreeImageLoader, PathHasOneBackslash) {
  char path[MAX_PATH];
  EXPECT_STREQ(freeimage_dll_path(path, sizeof path, "c:\\pics"), "c:\\pics\\FREEIMAGE.DLL");
  EXPECT_STREQ(freeimage_dll_path(path, sizeof path, "c:\\pics\\"), "c:\\pics\\FREEIMAGE.DLL");
}

TEST(FreeImageLoader, BoundWrappersForward) {
  ASSERT_EQ(freeimage_load(probe_dir().c_str()), 1);
  EXPECT_TRUE(freeimage_loaded());
  EXPECT_EQ(freeimage_load("c:\\elsewhere"), 1);  // loaded once
  auto last_call =
      reinterpret_cast<const char* (*)()>(GetProcAddress(GetModuleHandleA("FREEIMAGE.DLL"), "probe_last_call"));
  ASSERT_NE(last_call, nullptr);
  EXPECT_STREQ(FreeImage_GetVersion(), "probe 1.0");
  FIBITMAP* bitmap = FreeImage_Load(static_cast<FREE_IMAGE_FORMAT>(13), "face.png", 8);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_STREQ(last_call(), "Load 13 face.png 8");
  EXPECT_EQ(FreeImage_GetWidth(bitmap), 640u);
  EXPECT_STREQ(last_call(), "GetWidth probe");
  EXPECT_TRUE(FreeImage_AdjustGamma(bitmap, 2.5));
  EXPECT_STREQ(last_call(), "AdjustGamma 2.50");
  FreeImage_Unload(bitmap);
  EXPECT_STREQ(last_call(), "Unload");
  // Entry points the library does not export stay neutral.
  EXPECT_EQ(FreeImage_GetHeight(bitmap), 0u);
  EXPECT_EQ(FreeImage_GetFileType("face.png", 0), FIF_UNKNOWN);
  EXPECT_STREQ(FreeImage_GetCopyrightMessage(), "[Not loaded]");
}

}  // namespace
