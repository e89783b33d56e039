#include "platform/ter32/layout/painter.h"

#include "platform/ter32/tests/doc_dump.h"
#include "platform/ter32/tests/fake_measurer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace ter;

namespace {

// Writes every call down as a line.
class RecordingCanvas : public Canvas {
 public:
  void fill(const Rect& r, uint32_t colour) override {
    std::ostringstream out;
    // std::hex comes after the coordinates, which therefore stay decimal. Colours get no leading
    // zeros: 0x0000FF prints as #ff.
    out << "fill " << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << " #" << std::hex << colour;
    calls.push_back(out.str());
  }
  // Neither the font nor the advances go into the line, so the tests see a run's start, text and
  // colour only.
  void text(int32_t x, int32_t baseline, const Font& font, uint32_t colour, std::u16string_view text,
            const int32_t* advances) override {
    std::ostringstream out;
    out << "text " << x << ',' << baseline << " \"" << utf8(std::u16string(text)) << "\" #" << std::hex << colour;
    calls.push_back(out.str());
  }
  void object(const Rect& r, uint32_t id, const InlineObject& object, bool selected) override {
    std::ostringstream out;
    out << "object " << id << ' ' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom
        << (selected ? " sel" : "");
    calls.push_back(out.str());
  }
  std::vector<std::string> calls;
};

struct Fixture {
  // Members are built in this order and destroyed in reverse: layout takes doc and measurer, so it
  // must come after both.
  Document doc;
  FakeMeasurer measurer{&doc};
  Layout layout{doc, measurer};
  RecordingCanvas canvas;
  PaintStyle style;
  Fixture() {
    doc.set_observer(&layout);
    style.text_colour = 0x111111;
    style.selection_back = 0xAA0000;
    style.selection_text = 0xFFFFFF;
  }
  // layout is destroyed before doc, so the document has to drop its observer first or it would be
  // left pointing at a dead layout.
  ~Fixture() { doc.set_observer(nullptr); }
  std::vector<std::string> paint(int32_t x = 0, int32_t y = 0, Rect clip = Rect{0, 0, 1000, 1000}) {
    canvas.calls.clear();
    // The qualifier is needed because the member function hides the free one.
    ter::paint(layout, doc, canvas, x, y, clip, style);
    return canvas.calls;
  }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(PainterTest, SelectionSplitsRunsAndMarksTheLineBreak) {
  Fixture f;
  f.doc.insert(Pos{}, u"abcd\r\nef", CharAttr{}, 0);
  f.layout.set_width(300);
  // The selection runs from before "c" to after "e". On the first line "cd" covers 25 to 45 and
  // the break adds 4 pixels, which gives the right edge 49.
  f.style.selection_from = Pos{0, 2};
  f.style.selection_to = Pos{1, 1};
  EXPECT_EQ(f.paint(5, 7), (Calls{
                               "fill 25,7,49,17 #aa0000",  // the line break is selected too
                               "text 5,15 \"ab\" #111111",
                               "text 25,15 \"cd\" #ffffff",
                               "fill 5,17,15,27 #aa0000",
                               "text 5,25 \"e\" #ffffff",
                               "text 15,25 \"f\" #111111",
                           }));
}

TEST(PainterTest, ColoursFontsBackgroundsTabsAndBullets) {
  Fixture f;
  Font red;
  red.colour = 0x0000FF;
  red.background = 0x00FFFF;
  ParaFormat bullet;
  bullet.bullet = true;
  // The text starts at 24, so "a" ends at 34 and the tab carries "b" on to 48.
  f.doc.insert(Pos{}, u"a\tb", CharAttr{f.doc.font_id(red), 0, 0}, 0);
  f.doc.map_paras(0, 0, [&](uint32_t) { return f.doc.para_id(bullet); });
  f.layout.set_width(300);
  // The bullet at the paragraph's left, the text after its room (24); the
  // tab is not drawn; each run fills its own background.
  EXPECT_EQ(f.paint(), (Calls{
                           "text 0,8 \"\xE2\x80\xA2\" #ff",
                           "fill 24,0,34,10 #ffff",
                           "text 24,8 \"a\" #ff",
                           "fill 48,0,58,10 #ffff",
                           "text 48,8 \"b\" #ff",
                       }));
  // A numbered item shows its number where a bullet goes.
  ParaFormat numbered;
  numbered.number = 12;
  f.doc.map_paras(0, 0, [&](uint32_t) { return f.doc.para_id(numbered); });
  EXPECT_EQ(f.paint().front(), "text 0,8 \"12.\" #ff");
}

TEST(PainterTest, CellsObjectsAndRulesAndOnlyTheRowsInTheClip) {
  Fixture f;
  f.doc.insert(Pos{}, u"x\r\ny\r\nz", CharAttr{}, 0);
  Cell cell;
  cell.table = f.doc.new_table_number();
  // 1440 twips are one inch, drawn as 96 pixels.
  cell.width = 1440;
  cell.shading = 0x00EEEE;
  // Side 0 is painted as the top edge (22 to 23) and side 3 as the right one (93 to 96).
  cell.border[0] = 20;  // 1 pixel
  cell.border[3] = 45;  // 3 pixels
  cell.border_colour[0] = 0x0000FF;
  cell.border_colour[3] = 0x00FF00;
  f.doc.set_cells(1, 1, f.doc.add_cell(cell));
  InlineObject picture, rule;
  picture.picture = f.doc.add_picture(Picture{});
  rule.kind = ObjectKind::rule;
  rule.b = -50;  // half the row
  rule.c = 2;
  // Added before the rule, so the picture's object gets the id 1 seen in the expected call.
  uint32_t picture_id = f.doc.add_object(picture);
  f.doc.insert_object(Pos{0, 1}, picture_id, 0);
  f.doc.insert_object(Pos{2, 0}, f.doc.add_object(rule), 0);
  f.layout.set_width(200);
  // Row 0: "x" and the 20 x 20 picture on the baseline (height 22);
  // then the table row, 4 + 10 + 4 high; then the rule's row and "z".
  EXPECT_EQ(f.paint(), (Calls{
                           "text 0,20 \"x\" #111111",
                           "object 1 10,0,30,20",
                           "fill 0,22,96,40 #eeee",
                           "fill 0,22,96,23 #ff",
                           "fill 93,22,96,40 #ff00",
                           "text 4,34 \"y\" #111111",
                           "fill 0,41,100,43 #808080",
                           "text 0,52 \"z\" #111111",
                       }));
  // A clip over the table row paints that row alone.
  Calls row = f.paint(0, 0, Rect{0, 25, 200, 35});
  // Shading, two borders and the text make four calls. The fill keeps the row's full height, 22 to
  // 40, although the clip spans only 25 to 35.
  ASSERT_EQ(row.size(), 4u);
  EXPECT_EQ(row.front(), "fill 0,22,96,40 #eeee");
}
