/*
 * Checks the window-free helpers by value: header flags through the combo index and back, a
 * Halvard gateway compared as raw memory, the length limits from both sides, and the text of each
 * substitution button.
 */
#include "setup/gwconfig/gateway_forms.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GatewayForms, HeaderFormatThroughTheCombo) {
  struct Case {
    uint32_t flags;
    int index;
    uint32_t kept;
  };
  // With both flags set simple wins: the index is 1, and going back gives GWF_SIMPLE_HEADERS
  // without the glue flag.
  const Case cases[] = {{0, 0, 0},
                        {GWF_SIMPLE_HEADERS, 1, GWF_SIMPLE_HEADERS},
                        {GWF_GLUE_HEADERS, 2, GWF_GLUE_HEADERS},
                        {GWF_SIMPLE_HEADERS | GWF_GLUE_HEADERS, 1, GWF_SIMPLE_HEADERS}};
  for (const Case& c : cases) {
    EXPECT_EQ(header_format_index(c.flags), c.index) << c.flags;
    EXPECT_EQ(header_format_flag(header_format_index(c.flags)), c.kept) << c.flags;
  }
}

TEST(GatewayForms, TheHalvardGatewayByteForByte) {
  std::optional<gateway_def> def = halvard_gateway("HALVARD", "F:\\QUEUE", "example.org");
  ASSERT_TRUE(def);
  // Compared as a whole, so a stray byte behind a text or in a field that should be empty fails
  // too.
  gateway_def expected{};
  expected.flags = 0xAA;
  std::strcpy(expected.name, "HALVARD");
  std::strcpy(expected.queue_dir, "F:\\QUEUE");
  std::strcpy(expected.file_name_format, "~d~d.101");
  std::strcpy(expected.reply_format, "\"~O\" <~L~L~N@example.org>");
  EXPECT_EQ(std::memcmp(&*def, &expected, sizeof expected), 0);

  // The longest domain that fits, and one more character.
  const std::string fits(48 - std::strlen("\"~O\" <~L~L~N@>"), 'd');
  // The fixed part is 14 characters, so `fits` has 34 and fills the format to 48; one more 'd'
  // makes 49 and is refused.
  ASSERT_TRUE(halvard_gateway("H", "Q", fits));
  EXPECT_EQ(std::strlen(halvard_gateway("H", "Q", fits)->reply_format), 48u);
  EXPECT_FALSE(halvard_gateway("H", "Q", fits + "d"));
  // Name and queue are cut to what the dialog takes.
  def = halvard_gateway(std::string(20, 'n'), std::string(60, 'q'), "x");
  EXPECT_EQ(std::strlen(def->name), 14u);
  EXPECT_EQ(std::strlen(def->queue_dir), 48u);
}

TEST(GatewayForms, SubstitutionTexts) {
  const char* plain[] = {"~D", "~A", "~H", "~N", "~8", "~R", "~P", "~O"};
  // The buttons count up from 101 in the order of the array.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(substitution_text(101 + i), plain[i]);
  EXPECT_EQ(substitution_text(109, "TEMP"), "~%TEMP%");
  EXPECT_EQ(substitution_text(110, "example.org"), "~L~L~N@example.org");
  EXPECT_EQ(substitution_text(111), "~~");
  // A button outside 101 to 111 inserts nothing.
  EXPECT_EQ(substitution_text(1), "");
}

}  // namespace
