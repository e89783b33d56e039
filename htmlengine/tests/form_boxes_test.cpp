// Form controls sized from their attributes, style and font: one table,
// run natively with the fake measurer and under Wine with the real
// controls and a fixed-width font, giving the same boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/tests/form_boxes_env.h"
#include "htmlengine/tests/form_tags.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

struct BoxCase {
  const char* tag;        // the element as written
  const char* style;      // "name:value;..." of its properties
  int32_t left;           // kParkedX, or 0 for "where it was" (also parked)
  int32_t width, height;  // -1: the platform's
};

// Courier New 12 pt: "A" 18 high, 10 pixels a character; a vertical
// scroll bar 17 wide; frames of 2 pixels a side.
const BoxCase kBoxes[] = {
    {"<input>", "", kParkedX, 15 * 10 + 23, 21},
    {"<input type=password size=10>", "", kParkedX, 10 * 10 + 23, 21},
    {"<input size=\"5,3 \">", "", kParkedX, 5 * 10 + 23, 21},
    {"<input size=\"5,3\">", "", kParkedX, 15 * 10 + 23, 21},
    {"<input size=\"x, 3\">", "", kParkedX, 20 * 10 + 23, 21},
    {"<input size=999999999>", "", kParkedX, kMaxControlSide, 21},
    {"<input>", "width:200px;height:30px", kParkedX, 200, 30},
    {"<input>", "width:5px;height:5px", kParkedX, 15 * 10 + 23, 18},
    {"<input>", "width:-20px", kParkedX, 15 * 10 + 23, 21},
    {"<input>", "width:50%", kParkedX, 10, 21},
    {"<input>", "width:150%", kParkedX, 15 * 10 + 23, 21},
    {"<input>", "border-style:solid;border-top-width:3px;border-bottom-width:3px;height:40px", kParkedX, 173, 34},
    {"<input type=submit>", "", kParkedX, 6 * 10 + 20, 18 + 8},
    {"<input type=submit value=Go>", "", kParkedX, 2 * 10 + 20, 18 + 8},
    {"<input type=reset>", "width:90px;height:40px", kParkedX, 90, 40},
    {"<input type=file>", "", kParkedX, 9 * 10 + 20, 18 + 8},
    {"<input type=button>", "width:50%", kParkedX, 6 * 10 + 20, 18 + 8},
    {"<input type=checkbox>", "", kParkedX, 13, 13},
    {"<input type=radio>", "", kParkedX, 13, 14},
    {"<input type=image>", "", kParkedX, 1, 1},
    {"<select multiple>", "", kParkedX, 17 + 30 + 10, 3 * 18 + 4},
    {"<select size=2>", "", kParkedX, 17 + 30 + 10, 2 * 18 + 4},
    {"<select size=999999999>", "", kParkedX, 17 + 30 + 10, kMaxControlSide + 4},
    {"<select size=4>", "width:120px;height:30px", kParkedX, 120, 30 + 4},
    {"<select size=4>", "width:25%", kParkedX, 10, 4 * 18 + 4},
    {"<select>", "", kParkedX, 17 + 30 + 10, -1},
    {"<select>", "width:70px", kParkedX, 70, -1},
    {"<textarea>", "", kParkedX, 30 * 10 + 5 + 4 + 17, 5 * 18 + 5 + 4},
    {"<textarea rows=2 cols=10 wrap=OFF>", "", kParkedX, 10 * 10 + 5 + 4 + 17, 2 * 18 + 5 + 4 + 17},
    {"<textarea rows=999999999 cols=999999999>", "", kParkedX, kMaxControlSide + 4 + 17, kMaxControlSide + 4},
    {"<textarea>", "width:40%;height:60px", kParkedX, 50, 60},
};

}  // namespace

TEST(FormControlBoxes, SizedFromAttributesStyleAndFont) {
  auto env = MakeBoxEnvironment();
  for (const BoxCase& k : kBoxes) {
    SCOPED_TRACE(std::string(k.tag) + " " + k.style);
    FakeLayoutDocument doc;
    doc.factory = &env->Factory();
    auto p = Properties(k.style);
    TFormControlObj* c = MakeControl(doc, *p, k.tag, {u"a", u"bb", u"ccc"});
    c->MyForm->SetSizes(env->Canvas());
    IControlWindow* w = c->GetControl();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Left(), k.left);
    EXPECT_EQ(w->Width(), k.width);
    if (k.height >= 0) EXPECT_EQ(w->Height(), k.height);
  }
}

// Twenty options without SIZE show eight rows, one option one row.
TEST(FormControlBoxes, ListRowsFollowTheOptions) {
  auto env = MakeBoxEnvironment();
  for (int options : {20, 1}) {
    FakeLayoutDocument doc;
    doc.factory = &env->Factory();
    auto p = Properties("");
    TAttributeList a = TagAttributes("<select multiple>");
    auto* l = NewFormControl<TListBoxFormControlObj>(&doc, *p, a, 0);
    for (int i = 0; i < options; ++i) l->AddOption(u"x", false, 1252, nullptr);
    l->ResetToValue();
    l->SetHeightWidth(env->Canvas());
    EXPECT_EQ(l->Rows, options == 20 ? 8 : 1);
    EXPECT_EQ(l->GetControl()->ClientHeight(), l->Rows * 18);
  }
}
