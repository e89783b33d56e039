/*
 * Checks the writer of quoted strings and the readers that split text into tokens or name and
 * value pairs. Readers take a start offset and return the offset to continue from, so callers loop
 * by passing the result back in. For the token readers 0 means the end of the text and -1 an error
 * such as an open quote. The bounded forms cut what they store to the buffer but still consume the
 * whole token, which keeps the offsets right.
 */
#include "base/text_tokens.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Quoting must undo exactly what get_token_n reads back, including line feeds, quotes, backslashes
// and separators inside the text.
TEST(QuoteString, RoundTripsThroughGetToken) {
  const char* texts[] = {"line\nfeed", "carriage\rreturn", "say \"hi\"", "back\\slash", "", "a, b"};
  for (const char* text : texts) {
    char quoted[64];
    ASSERT_NE(quote_string_n(quoted, sizeof quoted, text), nullptr);
    char token[64];
    // Even the empty text gives a positive result, because its two quotes are consumed; 0 would
    // mean no token.
    EXPECT_GT(get_token_n(quoted, ", ", nullptr, token, sizeof token, 0), 0) << quoted;
    EXPECT_STREQ(token, text) << quoted;
  }
  char quoted[16];
  quote_string_n(quoted, sizeof quoted, "a\nb\"");
  EXPECT_STREQ(quoted, "\"a\\nb\\\"\"");
  quote_string_n(quoted, sizeof quoted, "");
  EXPECT_STREQ(quoted, "\"\"");
}

TEST(QuoteString, InPlaceAndBounded) {
  char text[32] = "x\"y";
  // Source and output may be the same buffer, although the text grows from 3 to 6 characters.
  quote_string(text, text);
  EXPECT_STREQ(text, "\"x\\\"y\"");
  char small[6];
  EXPECT_EQ(quote_string_n(small, sizeof small, "abcdef"), nullptr);
  // Six bytes hold the opening quote, four characters and the closing zero. The null result is the
  // only sign that the text was cut and has no closing quote.
  EXPECT_STREQ(small, "\"abcd");
}

// Reads every token with get_token_ex_n.
std::vector<std::string> tokens(const char* text, const char* separators, const char* terminators, int flags,
                                int* last = nullptr) {
  std::vector<std::string> out;
  char token[32];
  int position = 0;
  for (;;) {
    int next = get_token_ex_n(text, separators, terminators, token, sizeof token, position, flags);
    // Stored before the loop ends, so the caller also sees whether it stopped at 0 or -1.
    if (last) *last = next;
    if (next <= 0) break;
    out.push_back(token);
    position = next;
  }
  return out;
}

// Separators vanish, while a terminator comes back as a token of its own: "name=value" gives three
// tokens. Runs of separators count as one unless TOKEN_EMPTY_FIELDS is set. In a quoted token a
// backslash before 't' is simply dropped, so it yields a plain 't' and not a tab.
TEST(GetToken, Table) {
  using V = std::vector<std::string>;
  struct Row {
    const char* text;
    const char* separators;
    const char* terminators;
    int flags;
    V expected;
    int end;  // result that ended the loop
  } rows[] = {
      {"a,,b", ",", nullptr, 0, V{"a", "b"}, 0},
      {"a,,b", ",", nullptr, TOKEN_EMPTY_FIELDS, V{"a", "", "b"}, 0},
      {"name=value", " ", "=", 0, V{"name", "=", "value"}, 0},
      {"=x", " ", "=", 0, V{"=", "x"}, 0},
      {"  \"a b\"  c ", " ", nullptr, 0, V{"a b", "c"}, 0},
      {"'a b' c", " ", nullptr, TOKEN_SINGLE_QUOTES, V{"a b", "c"}, 0},
      {"'a b\" c'", " ", nullptr, TOKEN_SINGLE_QUOTES, V{"a b\" c"}, 0},
      {"'a b' c", " ", nullptr, 0, V{"'a", "b'", "c"}, 0},
      {"\"x\\ty\\\\\"", " ", nullptr, 0, V{"xty\\"}, 0},
      {"ok \"open", " ", nullptr, 0, V{"ok"}, -1},
      {"\"ends in escape\\", " ", nullptr, 0, V{}, -1},
      {"", " ", nullptr, 0, V{}, 0},
      {"   ", " ", nullptr, 0, V{}, 0},
  };
  for (const Row& row : rows) {
    // No row expects 99, so a result that was never stored would be noticed.
    int last = 99;
    EXPECT_EQ(tokens(row.text, row.separators, row.terminators, row.flags, &last), row.expected) << row.text;
    EXPECT_EQ(last, row.end) << row.text;
  }
}

// The unbounded readers: get_token has no terminators and no flags,
// get_token_ex passes both on.
TEST(GetToken, UnboundedForms) {
  using V = std::vector<std::string>;
  const struct {
    const char* text;
    const char* separators;
    const char* terminators;  // get_token_ex only
    int flags;                // get_token_ex only; -1: get_token
    V expected;
    int end;
  } rows[] = {
      {"\"a\\nb\" c", " ", nullptr, -1, V{"a\nb", "c"}, 0},
      {"x=y z,,w", " ,", nullptr, -1, V{"x=y", "z", "w"}, 0},
      {"'a b'", " ", nullptr, -1, V{"'a", "b'"}, 0},
      {"ok \"open", " ", nullptr, -1, V{"ok"}, -1},
      {"k=v", " ", "=", 0, V{"k", "=", "v"}, 0},
      {"a,,b", ",", nullptr, TOKEN_EMPTY_FIELDS, V{"a", "", "b"}, 0},
      {"'a b' c", " ", nullptr, TOKEN_SINGLE_QUOTES, V{"a b", "c"}, 0},
  };
  for (const auto& row : rows) {
    V out;
    char token[32];
    int position = 0, next;
    for (;;) {
      // A negative flags value is only this table's mark for get_token and is never passed on.
      // That reader returns "x=y" whole, as it has no terminators, and turns a quoted \n into a
      // line feed.
      next = row.flags < 0 ? get_token(row.text, row.separators, token, position)
                           : get_token_ex(row.text, row.separators, row.terminators, token, position, row.flags);
      if (next <= 0) break;
      out.push_back(token);
      position = next;
    }
    EXPECT_EQ(out, row.expected) << row.text;
    EXPECT_EQ(next, row.end) << row.text;
  }
}

TEST(GetToken, TerminatorPositionAndSize) {
  char out[8];
  EXPECT_EQ(get_token_n("name=value", " ", "=", out, sizeof out, 0), 4);  // at the '='
  EXPECT_STREQ(out, "name");
  // A size of zero or less leaves no room for the closing zero and is refused.
  EXPECT_EQ(get_token_n("abc", " ", nullptr, out, 0, 0), -1);
  EXPECT_EQ(get_token_n("abc", " ", nullptr, out, -5, 0), -1);
  // A long token is cut to size - 1 and consumed to its end.
  int next = get_token_n("abcdefghij klm", " ", nullptr, out, 4, 0);
  EXPECT_STREQ(out, "abc");
  // The ten letters and the blank after them are consumed, though only three letters were stored.
  EXPECT_EQ(next, 11);
  EXPECT_EQ(get_token_n("abcdefghij klm", " ", nullptr, out, 4, next), 14);
  EXPECT_STREQ(out, "klm");
}

struct NvRow {
  const char* text;
  int flags;
  // Offset where reading stopped, usually at the terminator or the end of the text; 0 or -1 where
  // no complete pair was found.
  int result;
  const char* name;
  const char* value;
};

void check_nv(const NvRow& row, const char* separators, const char* terminators) {
  // The "?" shows up in the comparison if a call leaves an output untouched, so even failures must
  // set both texts.
  char name[16] = "?", value[16] = "?";
  EXPECT_EQ(split_name_value_n(row.text, 0, name, sizeof name, value, sizeof value, separators, terminators, row.flags),
            row.result)
      << row.text << " flags " << row.flags;
  EXPECT_STREQ(name, row.name) << row.text;
  EXPECT_STREQ(value, row.value) << row.text;
}

// Pairs of rows show what a flag changes. "key==v;" gives "v" by default, but "=v" with
// NV_ONE_SEPARATOR. "key=;" returns 0, but 4 with NV_NAME_ONLY, which accepts a missing value. The
// end of the text closes a value as a terminator does, yet an open quote returns -1 with the text
// read so far in value. Here an escaped 'n' in quotes stays a plain 'n', unlike in get_token.
TEST(SplitNameValue, OneRowPerFlag) {
  const NvRow rows[] = {
      {"key=value;", 0, 9, "key", "value"},
      {"  key = value  ;x", 0, 15, "key", "value"},
      {"key = \"  v  \" ;", 0, 14, "key", "  v  "},
      {"key=\"a\\\"b\\n\";", 0, 12, "key", "a\"bn"},
      {"key value;", NV_BLANK_SEPARATES, 9, "key", "value"},
      {"key value;", 0, -1, "key value;", ""},
      {"key = value  ;", NV_KEEP_TRAILING, 13, "key ", "value  "},
      {"key==v;", 0, 6, "key", "v"},
      {"key==v;", NV_ONE_SEPARATOR, 6, "key", "=v"},
      {"key='v w';", 0, 9, "key", "'v w'"},
      {"key='v w';", NV_SINGLE_QUOTES, 9, "key", "v w"},
      {"flag;", NV_NAME_ONLY, 4, "flag", ""},
      {"key=;", NV_NAME_ONLY, 4, "key", ""},
      {"key=;", 0, 0, "key", ""},
      {"=value;", 0, -1, "", ""},
      {"key", 0, -1, "key", ""},
      {"key=", 0, -1, "key", ""},
      {"key=\"open", 0, -1, "key", "open"},
      {"key=value", 0, 9, "key", "value"},
      {"key=\"v\" junk;", 0, 12, "key", "v"},
  };
  for (const NvRow& row : rows) check_nv(row, "=", ";");
}

TEST(SplitNameValue, CutsToBufferSizes) {
  char name[4], value[4];
  // Both parts are cut to three characters, but the result is the full length, 8 + 1 + 9 = 18.
  EXPECT_EQ(split_name_value_n("longname=longvalue", 0, name, sizeof name, value, sizeof value, "=", ";", 0), 18);
  EXPECT_STREQ(name, "lon");
  EXPECT_STREQ(value, "lon");
  // Items follow one another from the returned offset.
  const char* text = "a=1;b=2";
  int at = split_name_value_n(text, 0, name, sizeof name, value, sizeof value, "=", ";", 0);
  EXPECT_EQ(at, 3);
  // The offset still points at the ';', which the call skips by itself before reading the next
  // name.
  EXPECT_EQ(split_name_value_n(text, at, name, sizeof name, value, sizeof value, "=", ";", 0), 7);
  EXPECT_STREQ(name, "b");
  EXPECT_STREQ(value, "2");
}

}  // namespace
