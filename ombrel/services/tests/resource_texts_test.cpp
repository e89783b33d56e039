// Captions and item texts of windres-built dialog and menu resources.
#include <windows.h>

#include <gtest/gtest.h>

#include "ombrel/services/file_tools.h"
#include "ombrel/services/tests/services_test_support.h"

using namespace FileTools;
using namespace services_test;

namespace {

// Opens the probe module anew for each test and closes it afterwards. The tests share no state
// beyond the resources themselves.
class ResourceTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded as a data file, the module only serves its resources: its DllMain does not run.
    module_ = LoadLibraryExW(Wide(BinFile("services_res_probe.dll")).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }
  HMODULE module_ = nullptr;

  // The style of the first item, which lies on the first 4-byte boundary
  // behind the header.
  DWORD FirstItemStyle(int id, const TDialogResInfo& info) {
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(id), RT_DIALOG);
    auto bytes = static_cast<const BYTE*>(LockResource(LoadResource(module_, found)));
    // Rounds up to a multiple of four: a header that ends at 66 puts the item at 68, one that ends
    // at 64 leaves it at 64.
    size_t at = (info.HeaderEnd + 3) & ~size_t{3};
    DWORD style;
    // An extended item starts with a help id and an extended style, so its style lies 8 bytes in;
    // a standard item begins with the style.
    memcpy(&style, bytes + at + (info.Extended ? 8 : 0), sizeof style);
    return style;
  }
};

TEST_F(ResourceTexts, DialogCaptionsOfEveryTemplateKind) {
  const struct {
    int id;
    bool extended;
    uint32_t items;
    const char16_t* caption;
  } cases[] = {
      {100, false, 3, u"Standard Caption"},
      {101, true, 2, u"Extended Caption"},
      {102, false, 1, u"No Font"},
      {103, true, 4, u"With Menu"},  // a menu ordinal and a class name first
  };
  for (const auto& c : cases) {
    TDialogResInfo info;
    std::u16string caption;
    ASSERT_TRUE(GetDialogResCaption(module_, MAKEINTRESOURCEW(c.id), info, caption)) << c.id;
    EXPECT_EQ(caption, c.caption) << c.id;
    EXPECT_EQ(info.Extended, c.extended) << c.id;
    EXPECT_EQ(info.ItemCount, c.items) << c.id;
    // Dialog items are child windows, so their style has WS_CHILD set. A header end that is off by
    // a field would make this read other bytes.
    EXPECT_TRUE(FirstItemStyle(c.id, info) & WS_CHILD) << "the header ends where the items begin: " << c.id;
    // The short form has to give the same caption as the call that also fills in the header
    // details.
    EXPECT_EQ(GetDialogCaption(module_, MAKEINTRESOURCEW(c.id)), c.caption);
  }
  TDialogResInfo info;
  // Stale values again, to show that a dialog that does not exist clears both outputs.
  info.ItemCount = 5;
  std::u16string caption = u"old";
  EXPECT_FALSE(GetDialogResCaption(module_, MAKEINTRESOURCEW(999), info, caption));
  EXPECT_EQ(info.ItemCount, 0u);
  EXPECT_EQ(caption, u"");
}

// Looks up each text in the raw resource and, where the condition below allows, compares it with
// what the system's own loaded menu reports for the same identifier.
TEST_F(ResourceTexts, MenuItemTextsAgreeWithTheSystemsMenu) {
  // clang-format off
  const struct {
    int menu;
    uint32_t id;
    const char16_t* text;
  } cases[] = {
      {200, 101, u"&Open"}, {200, 102, u"E&xit"}, {200, 201, u"&About"}, {200, 999, u""},
      {210, 101, u"&Open"}, {210, 102, u"E&xit"}, {210, 201, u"&Help"},  {210, 300, u"&File"},
      {210, 301, u"&Recent"}, {210, 401, u"Deep"}, {210, 999, u""},
  };
  // clang-format on
  for (const auto& c : cases) {
    EXPECT_EQ(GetMenuResItemText(module_, MAKEINTRESOURCEW(c.menu), c.id), c.text) << c.menu << "/" << c.id;
    HMENU menu = LoadMenuW(module_, MAKEINTRESOURCEW(c.menu));
    // Zeroed so that an identifier the system does not find, such as 999 in menu 200, compares as
    // an empty text.
    wchar_t system[64] = {};
    GetMenuStringW(menu, c.id, system, 64, MF_BYCOMMAND);
    DestroyMenu(menu);
    // In menu 210 the identifiers 300, 301, 401 and 999 are checked against the table alone; the
    // system's answer counts just for 101, 102 and 201 there, and for every case of menu 200.
    if (c.menu == 200 || c.id < 300) {
      EXPECT_EQ(U16(system), c.text) << "system " << c.menu << "/" << c.id;
    }
  }
  // A menu that is not in the module gives an empty text, just like a missing item.
  EXPECT_EQ(GetMenuResItemText(module_, MAKEINTRESOURCEW(299), 101), u"");
}

}  // namespace
