// The form controls of a section by their positions in its text.
#include <gtest/gtest.h>

#include "htmlengine/tests/control_fakes.h"
#include "htmlengine/tests/form_tags.h"

using namespace htmlengine;
using namespace htmlengine::testing;

TEST(FormControlList, ControlsByPosition) {
  FakeControlFactory factory;
  FakeLayoutDocument doc;
  doc.factory = &factory;
  auto p = Properties("");
  TFormControlList list;
  for (int32_t pos : {2, 5, 9}) {
    TFormControlObj* c = NewFormControl<TCheckBoxFormControlObj>(&doc, *p, TagAttributes("<input type=checkbox>"), pos);
    c->HSpaceL = pos;
    c->HSpaceR = pos + 1;
    list.Add(c);
  }
  struct Case {
    int32_t pos;
    bool found;
    int32_t count;  // to the next control at or after pos
  } cases[] = {{0, false, 2}, {2, true, 0}, {3, false, 2}, {5, true, 0}, {9, true, 0}, {10, false, 9999}};
  for (const Case& k : cases) {
    EXPECT_EQ(list.FindControl(k.pos) != nullptr, k.found) << k.pos;
    EXPECT_EQ(list.GetControlCountAt(k.pos), k.count) << k.pos;
    uint8_t align = 0;
    int32_t l = 0, r = 0;
    EXPECT_EQ(list.GetHeightAt(k.pos, align), k.found ? 13 : -1) << k.pos;
    EXPECT_EQ(list.GetWidthAt(k.pos, l, r), k.found ? 13 : -1) << k.pos;
    if (k.found) {
      EXPECT_EQ(align, ABaseline);
      EXPECT_EQ(l, k.pos);
      EXPECT_EQ(r, k.pos + 1);
    }
  }
  // A character at 5 went: the controls after it move one earlier.
  list.Decrement(5);
  EXPECT_EQ(list.Items(0)->Pos, 2);
  EXPECT_EQ(list.Items(1)->Pos, 5);
  EXPECT_EQ(list.Items(2)->Pos, 8);
  EXPECT_NE(list.FindControl(8), nullptr);
}
