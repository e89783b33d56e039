// Dialog and menu templates assembled by hand, whole and cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ombrel/services/dialog_template.h"
#include "ombrel/services/menu_template.h"

using namespace FileTools;

namespace {

// Builds a little-endian resource image in memory. Each writer returns the object itself, so a
// template reads as one chain of calls in field order.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& W(uint16_t v) {
    // The low byte goes first: 0x0102 is stored as 02 01. D keeps the same order by writing its
    // low word before its high word.
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
    return *this;
  }
  Bytes& D(uint32_t v) { return W(static_cast<uint16_t>(v)).W(static_cast<uint16_t>(v >> 16)); }
  // Writes one word per UTF-16 unit and then a zero word, so u"Find" takes 10 bytes.
  Bytes& S(const std::u16string& s) {
    for (char16_t c : s) W(c);
    return W(0);
  }
  // Pads with zeros to the next multiple of four, counted from the start of the buffer. Nothing is
  // added when the size already fits.
  Bytes& Align4() {
    while (b.size() % 4) b.push_back(0);
    return *this;
  }
};

constexpr uint32_t kPopupStyle = 0x80000000u | 0x00C00000u;  // WS_POPUP | WS_CAPTION
// DS_SETFONT: a template with this style carries font fields behind its title.
constexpr uint32_t kSetFont = 0x40;

Bytes StandardDialog(bool font) {
  Bytes t;
  // These fixed fields take 18 bytes: style, extended style, an item count of 2, then position and
  // size.
  t.D(kPopupStyle | (font ? kSetFont : 0)).D(0).W(2).W(0).W(0).W(100).W(50);
  // A zero word each for "no menu" and "default class" comes before the title. Without a font the
  // header ends here, at 38 bytes.
  t.W(0).W(0).S(u"Options");
  if (font) t.W(8).S(u"MS Shell Dlg");
  return t;
}

Bytes ExtendedDialog() {
  Bytes t;
  // The version 1 and the 0xFFFF behind it mark the extended form. A help id and the extended
  // style come before the style here, unlike in the standard form.
  t.W(1).W(0xFFFF).D(0).D(0).D(kPopupStyle | kSetFont).W(3).W(0).W(0).W(100).W(50);
  // 0xFFFF announces an ordinal, so the menu is number 5 and not a string. The class is given by
  // name, which makes a reader step over both forms before it reaches the title.
  t.W(0xFFFF).W(5).S(u"MyClass").S(u"Find");
  t.W(9).W(400).W(0x0100).S(u"Tahoma");  // point size, weight, italic and charset
  return t;
}

TEST(DialogTemplate, ReadsTheCaptionOfBothKinds) {
  const struct {
    const char* what;
    Bytes bytes;
    bool extended;
    uint32_t items;
    std::u16string caption;
  } cases[] = {
      {"standard with font", StandardDialog(true), false, 2, u"Options"},
      {"standard", StandardDialog(false), false, 2, u"Options"},
      {"extended", ExtendedDialog(), true, 3, u"Find"},
  };
  for (const auto& c : cases) {
    TDialogResInfo info;
    std::u16string caption;
    ASSERT_TRUE(ReadDialogTemplate(c.bytes.b.data(), c.bytes.b.size(), info, caption)) << c.what;
    EXPECT_EQ(info.Extended, c.extended) << c.what;
    EXPECT_EQ(info.ItemCount, c.items) << c.what;
    // The templates contain no items although they announce some, so the header has to end exactly
    // where the bytes end. With a font, that proves the font fields were consumed too.
    EXPECT_EQ(info.HeaderEnd, c.bytes.b.size()) << c.what;
    EXPECT_EQ(caption, c.caption) << c.what;
  }
}

TEST(DialogTemplate, AHeaderCutShortIsRefused) {
  for (const Bytes& whole : {StandardDialog(true), ExtendedDialog()}) {
    // Every proper prefix is tried, from no bytes up to one byte less than the whole. Each cut is
    // copied to a vector of its own, so the bytes left off do not lie behind it.
    for (size_t n = 0; n < whole.b.size(); ++n) {
      std::vector<uint8_t> cut(whole.b.begin(), whole.b.begin() + n);
      TDialogResInfo info;
      // The outputs start with stale values, which shows that a refusal resets them and does not
      // just leave them alone.
      info.ItemCount = 99;
      std::u16string caption = u"old";
      EXPECT_FALSE(ReadDialogTemplate(cut.data(), cut.size(), info, caption)) << n;
      EXPECT_EQ(info.ItemCount, 0u);
      EXPECT_FALSE(info.Extended);
      EXPECT_EQ(caption, u"");
    }
  }
  TDialogResInfo info;
  std::u16string caption;
  // A null pointer is refused even when the size claims 40 bytes.
  EXPECT_FALSE(ReadDialogTemplate(nullptr, 40, info, caption));
}

Bytes StandardMenu() {
  Bytes t;
  // Version 0 and no extra header bytes: the first item follows at once.
  t.W(0).W(0);
  t.W(0x10).S(u"&File");  // a pop-up has no identifier
  t.W(0).W(101).S(u"&Open");
  // 0x80 marks the last item of its level. Here it closes the pop-up, so the next item belongs to
  // the menu bar again; on "&Help" it closes the bar.
  t.W(0x80).W(102).S(u"E&xit");
  t.W(0x80).W(201).S(u"&Help");
  return t;
}

Bytes ExtendedMenu() {
  Bytes t;
  // The offset 4 counts from behind its own word and covers the help id, so the first item begins
  // at byte 8.
  t.W(1).W(4).D(0);
  t.D(0).D(0).D(300).W(0x01).S(u"&File").Align4().D(7);  // a pop-up carries a help id
  // The pop-up before this takes 26 bytes from byte 8, is padded from 34 to 36, and its help id
  // ends at 40, where this item starts. A scan that missed the padding or the help id would read
  // the wrong fields from here on.
  t.D(0).D(0).D(101).W(0).S(u"&Open").Align4();
  t.D(0).D(0).D(102).W(0x80).S(u"E&xit").Align4();
  // No padding follows the last text, so a reader must accept data that ends right behind the
  // terminator.
  t.D(0).D(0).D(201).W(0x80).S(u"&Help");
  return t;
}

// Identifier 7 is looked up in the extended menu because it occurs there only as the pop-up's help
// id, which must not match.
TEST(MenuTemplate, FindsItemTextsByIdentifier) {
  const struct {
    const char* what;
    Bytes bytes;
    uint32_t id;
    bool found;
    std::u16string text;
  } cases[] = {
      {"standard item", StandardMenu(), 102, true, u"E&xit"},
      {"standard behind a pop-up", StandardMenu(), 201, true, u"&Help"},
      {"standard absent", StandardMenu(), 999, false, u""},
      {"extended pop-up", ExtendedMenu(), 300, true, u"&File"},
      {"extended item behind the help id", ExtendedMenu(), 101, true, u"&Open"},
      {"extended last", ExtendedMenu(), 201, true, u"&Help"},
      {"extended absent", ExtendedMenu(), 7, false, u""},
  };
  for (const auto& c : cases) {
    std::u16string text;
    EXPECT_EQ(FindMenuTemplateText(c.bytes.b.data(), c.bytes.b.size(), c.id, text), c.found) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

TEST(MenuTemplate, TheScanStopsAtTheEndOfACutResource) {
  for (const Bytes& whole : {StandardMenu(), ExtendedMenu()}) {
    // Item 201 is the last one in both menus, so each prefix lacks at least one byte of its text
    // or terminator. None of them may report it, not even with a partial text.
    for (size_t n = 0; n < whole.b.size(); ++n) {
      std::vector<uint8_t> cut(whole.b.begin(), whole.b.begin() + n);
      std::u16string text;
      if (FindMenuTemplateText(cut.data(), cut.size(), 201, text)) ADD_FAILURE() << "found in " << n << " bytes";
      EXPECT_EQ(text, u"");
    }
  }
}

}  // namespace
