#include "ombrel/dialogs/message_layout.h"

#include <gtest/gtest.h>

namespace OmbrelDialogs {
namespace {

TEST(MessageLayout, FlagsChooseButtonsIconAndDefault) {
  struct Case {
    unsigned flags;
    TButtonSet buttons;
    TMessageIcon icon;
    int default_index;
  } cases[] = {
      {0x000, TButtonSet::bsOkOnly, TMessageIcon::miNone, 0},
      {0x010, TButtonSet::bsOkOnly, TMessageIcon::miError, 0},
      {0x024, TButtonSet::bsYesNo, TMessageIcon::miQuestion, 0},
      {0x124, TButtonSet::bsYesNo, TMessageIcon::miQuestion, 1},
      {0x233, TButtonSet::bsYesNoCancel, TMessageIcon::miWarning, 2},
      {0x143, TButtonSet::bsYesNoCancel, TMessageIcon::miInformation, 1},
      // Other button values show none; unknown icon and default bits fall back.
      {0x001, TButtonSet::bsNone, TMessageIcon::miNone, 0},
      {0x352, TButtonSet::bsNone, TMessageIcon::miNone, 0},
  };
  for (const Case& c : cases) {
    TMessageSetup s = DecodeMessageFlags(c.flags);
    EXPECT_EQ(s.Buttons, c.buttons) << std::hex << c.flags;
    EXPECT_EQ(s.Icon, c.icon) << std::hex << c.flags;
    EXPECT_EQ(s.DefaultIndex, c.default_index) << std::hex << c.flags;
  }
}

TEST(MessageLayout, CustomButtonsMoveInByAQuarterOfTheGap) {
  int left = 22, right = 238;
  MoveCustomButtons(left, 90, right);
  EXPECT_EQ(left, 53);
  EXPECT_EQ(right, 207);
  // An odd gap truncates; overlapping buttons move apart the same way.
  left = 0, right = 13;
  MoveCustomButtons(left, 6, right);
  EXPECT_EQ(left, 1);
  EXPECT_EQ(right, 12);
}

TEST(MessageLayout, StripHyperlinkFields) {
  struct Case {
    const char16_t* line;
    const char16_t* stripped;
  } cases[] = {
      {u"no field", u"no field"},
      {u"see HYPERLINK \"http://a/\" here", u"see  here"},
      {u"HYPERLINK \"a\"x HYPERLINK \"b\"y", u"x y"},
      // Unclosed: up to the text after the opening quote and blanks.
      {u"go HYPERLINK \"  text", u"go text"},
      // No quote at all: the nine letters and the blanks after them.
      {u"go HYPERLINK   rest", u"go rest"},
      {u"HYPERLINK", u""},
      {u"HYPERLINK\"", u""},
      // A field name that a removal brings together is a field again.
      {u"HYPERHYPERLINK \"x\"LINK \"y\"z", u"z"},
  };
  for (const Case& c : cases) EXPECT_EQ(StripHyperlinkFields(c.line), c.stripped);
}

}  // namespace
}  // namespace OmbrelDialogs
