// Picture faces of the bitmap button, read through a stand-in picture
// library (tests/picture_probe.cpp) from the tests' own little files.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/bitmap_button.h"
#include "base/freeimage_loader.h"
#include "base/module_dir.h"
#include "base/tests/control_host.h"
#include "base/tools_settings.h"
#include "host/testing/temp_folder.h"
#include "host/testing/test_dib.h"

namespace {

struct Bgra {
  unsigned char b, g, r, a;
};

// A picture of the probe's format: rows bottom-up.
std::string picture(int width, int height, const std::function<Bgra(int x, int y)>& pixel) {
  std::string data = "PIC1";
  data += static_cast<char>(width & 0xFF);
  data += static_cast<char>(width >> 8);
  data += static_cast<char>(height & 0xFF);
  data += static_cast<char>(height >> 8);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const Bgra p = pixel(x, height - 1 - row);
      data += {static_cast<char>(p.b), static_cast<char>(p.g), static_cast<char>(p.r), static_cast<char>(p.a)};
    }
  return data;
}

// 12 x 10, red, the top-left pixel clear and the one beside it half clear.
std::string red_face() {
  return picture(12, 10, [](int x, int y) {
    if (y == 0 && x == 0) return Bgra{0, 0, 200, 0};
    if (y == 0 && x == 1) return Bgra{0, 0, 200, 128};
    return Bgra{0, 0, 200, 255};
  });
}

std::string blue_face() {
  return picture(12, 10, [](int, int) { return Bgra{200, 0, 0, 255}; });
}

class ButtonPictures : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    char dir[MAX_PATH];
    ASSERT_TRUE(own_module_dir(dir, sizeof dir));
    ASSERT_EQ(freeimage_load((std::string(dir) + "\\picture_probe").c_str()), 1);
    tools_init(0, GetModuleHandleA(nullptr), GetModuleHandleA(nullptr));
  }
  void TearDown() override { set_button_image_folder(nullptr); }
  // As given: flat, the face centred, hot regardless of the active window.
  HWND make(const char* id) {
    const std::string spec = std::string("-,16844992,0,0,") + id;
    RECT r{20, 20, 60, 44};
    return create_button(parent_.window(), &r, 301, spec.c_str(), GetModuleHandleA(nullptr));
  }
  static void enter(HWND b) {
    SendMessageA(b, WM_SETCURSOR, reinterpret_cast<WPARAM>(b), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
  TestParent parent_{300, 200};
  TempFolder tree_;
};

bool grey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

TEST_F(ButtonPictures, FacesFromTheImageFolder) {
  tree_.write("1500.PNG", red_face());
  ASSERT_EQ(set_button_image_folder(tree_.path().c_str()), 1);
  HWND b = make("1500");
  TestDib dib(40, 24);
  dib.grab(b);
  // Centred: 12 x 10 at (14, 7).
  EXPECT_EQ(dib.at(20, 12), RGB(200, 0, 0));
  EXPECT_EQ(dib.at(14, 7), GetSysColor(COLOR_BTNFACE));  // clear: the button shows through
  const COLORREF half = dib.at(15, 7);                   // half clear: blended
  EXPECT_GT(GetRValue(half), GetGValue(half));
  EXPECT_GT(GetGValue(half), 60);
  EXPECT_LT(GetGValue(half), 200);
  auto premultiplied =
      reinterpret_cast<int (*)()>(GetProcAddress(GetModuleHandleA("FREEIMAGE.DLL"), "probe_premultiplied"));
  ASSERT_NE(premultiplied, nullptr);
  EXPECT_GT(premultiplied(), 0);
  // Hot: a brighter copy.
  enter(b);
  dib.grab(b);
  EXPECT_GT(GetRValue(dib.at(20, 12)), 200);
  SendMessageA(b, WM_MOUSEMOVE, 0, point_lparam(-5, -5));
  // Disabled without a picture of its own: grey, made from the normal one.
  EnableWindow(b, FALSE);
  dib.grab(b);
  EXPECT_TRUE(grey(dib.at(20, 12)));
  EXPECT_GT(GetRValue(dib.at(20, 12)), 100);  // the mean of 200 and 0, brightened
  // With "<id>D.PNG" beside it, that one.
  tree_.write("1600.PNG", red_face());
  tree_.write("1600D.PNG", blue_face());
  HWND other = make("1600");
  EnableWindow(other, FALSE);
  dib.grab(other);
  EXPECT_EQ(dib.at(20, 12), RGB(0, 0, 200));
}

TEST_F(ButtonPictures, OwnPictureFile) {
  const std::string face = tree_.write("face.pic", blue_face());
  tree_.write("faceD.pic", red_face());
  HWND b = make("0");
  SendMessageA(b, BBM_SETPNGPATH, 0, reinterpret_cast<LPARAM>(face.c_str()));
  TestDib dib(40, 24);
  dib.grab(b);
  EXPECT_EQ(dib.at(20, 12), RGB(0, 0, 200));
  EnableWindow(b, FALSE);
  dib.grab(b);
  EXPECT_EQ(dib.at(20, 12), RGB(200, 0, 0));  // "D" before the extension
  EnableWindow(b, TRUE);
  SendMessageA(b, BBM_SETPNGPATH, 0, 0);
  dib.grab(b);
  EXPECT_EQ(dib.at(20, 12), GetSysColor(COLOR_BTNFACE));  // no face left
}

}  // namespace
