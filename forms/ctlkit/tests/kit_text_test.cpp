#include "forms/ctlkit/kit_text.h"

#include <gtest/gtest.h>

#include <string>

#include "base/path_tools.h"
#include "base/text_tokens.h"
#include "interfaces/form_api.h"  // its record layouts are checked wherever it is compiled

namespace {

struct TokenCase {
  const char* text;
  const char* separators;
  int position;
  int result;
  const char* token;
};

TEST(NextToken, Table) {
  const TokenCase cases[] = {
      {"alpha beta", " ", 0, 5, "alpha"},
      {"alpha beta", " ", 5, 10, "beta"},
      {"alpha beta", " ", 10, 0, ""},
      {" ,, ", " ,", 0, 0, ""},  // only separators
      {"", " ", 0, 0, ""},
      {"a,\"b c\",d", ",", 1, 7, "b c"},
      {"\"say \\\"hi\\\"\" x", " ", 0, 12, "say \"hi\""},  // quoted token holding \"
      {"\"a\\nb\"", " ", 0, 6, "anb"},                     // no \n escape: the n stands
      {"\"back\\\\slash\"", " ", 0, 13, "back\\slash"},
      {"\"open", " ", 0, -1, "open"},  // unclosed quote
      {"\"trail\\", " ", 0, -1, "trail"},
      {"x \"\" y", " ", 1, 4, ""},  // empty quoted token
  };
  for (const TokenCase& c : cases) {
    char out[64] = "junk";
    EXPECT_EQ(next_token(c.text, c.separators, out, c.position), c.result) << c.text << " @" << c.position;
    if (c.result > 0) {
      EXPECT_STREQ(out, c.token) << c.text;
    }
  }
}

struct KeyValueCase {
  const char* text;
  int flags;
  int result;
  const char* key;
  const char* value;
};

TEST(SplitKeyValue, TableOverFlags) {
  // Separators "=" and ":", terminators ";" and newline.
  const KeyValueCase cases[] = {
      {"name = value ;", 0, 14, "name", "value"},
      {"  name=value", 0, 12, "name", "value"},
      {"\n;name  =  spaced out  \nnext=1", 0, 24, "name", "spaced out"},
      {"key = \"quoted; \\\"x\\\"\" ignored;rest", 0, 30, "key", "quoted; \"x\""},
      {"key=\"open", 0, -1, "key", ""},
      {"", 0, 0, "", ""},
      {" ;\n; ", 0, 0, "", ""},
      {"=value;", 0, 7, "", "value"},
      // Flag 1: the key ends at white space; an empty key before a separator is an error.
      {"two words = v", SKV_KEY_ENDS_AT_BLANK, 13, "two", "words = v"},
      {"key value;", SKV_KEY_ENDS_AT_BLANK, 10, "key", "value"},
      {"=v", SKV_KEY_ENDS_AT_BLANK, -1, "", ""},
      // Flag 2: no trimming.
      {"key =  value  ;", SKV_NO_TRIM, 15, "key ", "value  "},
      // Flag 4: one separator between key and value, the others stay in the value.
      {"key==v;", 0, 7, "key", "v"},
      {"key==v;", SKV_KEEP_SEPARATORS, 7, "key", "=v"},
      {"key = :v;", SKV_KEEP_SEPARATORS | SKV_KEY_ENDS_AT_BLANK, 9, "key", ":v"},
  };
  for (const KeyValueCase& c : cases) {
    char key[64] = "junk", value[64] = "junk";
    int result = split_key_value(c.text, 0, key, value, "=:", ";\n", c.flags);
    EXPECT_EQ(result, c.result) << "'" << c.text << "' flags " << c.flags;
    if (result > 0) {
      EXPECT_STREQ(key, c.key) << c.text;
      EXPECT_STREQ(value, c.value) << c.text;
    }
  }
}

TEST(SplitKeyValue, WalksAListOfItems) {
  const char* text = "a=1; b = \"two; 2\" tail ;c=3";
  std::string seen;
  char key[64], value[64];
  int position = 0;
  for (int round = 0; round < 10; ++round) {
    position = split_key_value(text, position, key, value, "=", ";", 0);
    if (position <= 0) break;
    seen += std::string(key) + "=" + value + "|";
  }
  EXPECT_EQ(position, 0);
  EXPECT_EQ(seen, "a=1|b=two; 2|c=3|");
}

TEST(KitText, QuoteTrimAndSkip) {
  char out[32];
  EXPECT_STREQ(quote_text(out, "\\"), "\"\\\\\"");
  EXPECT_STREQ(quote_text(out, "say \"x\""), "\"say \\\"x\\\"\"");
  EXPECT_STREQ(quote_text(out, ""), "\"\"");

  char text[] = "line \t\r\n";
  EXPECT_STREQ(trim_right(text), "line");
  char crlf[] = "line \r\n\r\n";
  EXPECT_STREQ(strip_crlf(crlf), "line ");
  char blank[] = " \t ";
  EXPECT_STREQ(trim_right(blank), "");

  EXPECT_STREQ(skip_blanks_kit(" \t\r\nword"), "word");
  const char high[] = " \xA0 x";  // a character above 127 stops the scan
  EXPECT_EQ(skip_blanks_kit(high), high + 1);
  EXPECT_STREQ(skip_blanks_kit("   "), "");
}

TEST(KitText, FileNameAndExtension) {
  EXPECT_STREQ(file_name_of("C:\\dir\\sub/file.txt"), "file.txt");
  EXPECT_STREQ(file_name_of("C:name"), "name");
  EXPECT_STREQ(file_name_of("plain"), "plain");
  EXPECT_STREQ(file_name_of("dir\\"), "");
  EXPECT_STREQ(file_extension_of("archive.tar.gz"), ".tar.gz");
  EXPECT_STREQ(file_extension_of("C:\\a.b\\archive.tar.gz"), ".tar.gz");
  EXPECT_EQ(file_extension_of("dir.d\\file"), nullptr);
  EXPECT_EQ(file_extension_of(""), nullptr);
}

// The kit keeps the rules the form extensions were written against: its
// quoting leaves line breaks as they are (the base library writes
// \r and \n), and an extension starts at the name's first dot (the base
// library's at its last). Where the two agree, the kit uses the base
// library's routine.
TEST(KitText, QuotingAndExtensionsDifferFromTheBaseLibrary) {
  struct QuoteRow {
    const char* text;
    const char* kit;
    const char* base;  // null: as the kit
  } quotes[] = {
      {"plain", "\"plain\"", nullptr},
      {"a\\b \"c\"", "\"a\\\\b \\\"c\\\"\"", nullptr},
      {"", "\"\"", nullptr},
      {"one\r\ntwo", "\"one\r\ntwo\"", "\"one\\r\\ntwo\""},
      {"end\n", "\"end\n\"", "\"end\\n\""},
  };
  for (const QuoteRow& r : quotes) {
    char kit[64], base[64];
    EXPECT_STREQ(quote_text(kit, r.text), r.kit) << r.text;
    EXPECT_STREQ(quote_string(base, r.text), r.base ? r.base : r.kit) << r.text;
  }
  // clang-format off
  struct ExtensionRow {
    const char* path;
    const char* kit;   // "" stands for none
    const char* base;  // null: as the kit
  } extensions[] = {
      {"file.txt", ".txt", nullptr},
      {"C:\\a.b\\file", "", nullptr},
      {"noext", "", nullptr},
      {"archive.tar.gz", ".tar.gz", ".gz"},
      {"C:\\a.b\\x.y.z", ".y.z", ".z"},
  };
  // clang-format on
  auto shown = [](const char* p) { return std::string(p ? p : ""); };
  for (const ExtensionRow& r : extensions) {
    EXPECT_EQ(shown(file_extension_of(r.path)), r.kit) << r.path;
    EXPECT_EQ(shown(file_extension(r.path)), r.base ? r.base : r.kit) << r.path;
  }
}

}  // namespace
