// The toolbar menu's greyed and checked items for each state of the
// renderers, read back from the built menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ombrel/toolbar_menu.h"

namespace Ombrel {
namespace {

// One character per item 1025-1034: "." enabled, "g" greyed, "c" checked,
// "x" greyed and checked.
std::string States(HMENU menu) {
  std::string out;
  for (UINT id = kFirstMenuItem; id <= kLastMenuItem; ++id) {
    UINT state = GetMenuState(menu, id, MF_BYCOMMAND);
    const bool grey = state & MF_GRAYED, check = state & MF_CHECKED;
    out += grey && check ? 'x' : grey ? 'g' : check ? 'c' : '.';
  }
  return out;
}

TEST(ToolbarMenu, GreyAndCheckByState) {
  struct Row {
    TToolbarMenuState state;
    const char* expected;  // 1025 ... 1034
  } rows[] = {
      // UseVarnHtml, Renderer.kv, viewer on top, focus in child, no child, fixed, print headers
      {{false, true, true, true, false, false, false}, "........c."},
      {{false, true, true, true, false, false, true}, "..c.....c."},
      {{true, true, true, true, false, false, true}, "ggxggggg.."},
      {{false, false, true, true, false, false, false}, "......gg.."},
      {{false, true, false, false, true, false, false}, "gggggg..c."},
      {{false, true, true, false, false, false, false}, "......ggc."},
      {{false, true, true, true, false, true, false}, "........x."},
      {{true, false, false, false, false, true, false}, "ggggggggg."},
  };
  for (const Row& row : rows) {
    HMENU menu =
        BuildToolbarMenu(row.state, [](UINT id) { return u"item " + std::u16string(1, char16_t(u'0' + id % 10)); });
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(States(menu), row.expected);
    DestroyMenu(menu);
  }
}

TEST(ToolbarMenu, ItemsInOrderWithTheirSeparatorsAndTexts) {
  HMENU menu = BuildToolbarMenu({}, [](UINT id) { return u"item " + std::u16string(1, char16_t(u'0' + id % 10)); });
  std::vector<int> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(static_cast<int>(GetMenuItemID(menu, i)));
  EXPECT_EQ(ids, (std::vector<int>{1025, 1026, 0, 1027, 0, 1028, 1029, 1030, 0, 1031, 1032, 0, 1033, 0, 1034}));
  wchar_t text[32];
  GetMenuStringW(menu, 1029, text, 32, MF_BYCOMMAND);
  EXPECT_STREQ(text, L"item 9");
  DestroyMenu(menu);
}

}  // namespace
}  // namespace Ombrel
