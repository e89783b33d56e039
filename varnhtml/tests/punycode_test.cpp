#include "varnhtml/punycode.h"

#include <gtest/gtest.h>

#include "host/testing/failing_alloc.h"

namespace {

std::u16string ascii(const char* text) {
  std::u16string out;
  for (; *text; ++text) out.push_back(static_cast<unsigned char>(*text));
  return out;
}

TEST(Punycode, DecodesTheRfcSamples) {
  const struct {
    const char* label;
    std::u16string text;
  } cases[] = {
      // Arabic (Egyptian)
      {"egbpdaj6bu4bxfgehfvwxn",
       u"\u0644\u064A\u0647\u0645\u0627\u0628\u062A\u0643\u0644\u0645\u0648\u0634\u0639\u0631\u0628\u064A\u061F"},
      // Chinese (simplified)
      {"ihqwcrb4cv8a8dqg056pqjye", u"\u4ED6\u4EEC\u4E3A\u4EC0\u4E48\u4E0D\u8BF4\u4E2D\u6587"},
      // Czech
      {"Proprostnemluvesky-uyb24dma41a", u"Pro\u010Dprost\u011Bnemluv\u00ED\u010Desky"},
      // Japanese with ASCII
      {"3B-ww4c5e180e575a65lsy2b", u"3\u5E74B\u7D44\u91D1\u516B\u5148\u751F"},
      {"-with-SUPER-MONKEYS-pc58ag80a8qai00g7n9n", u"\u5B89\u5BA4\u5948\u7F8E\u6075-with-SUPER-MONKEYS"},
      {"bcher-kva", u"b\u00FCcher"},
  };
  TPunyClass puny;
  for (const auto& c : cases) EXPECT_EQ(puny.Decode(ascii(c.label)), c.text) << c.label;
  // Upper-case digits decode like lower-case ones.
  EXPECT_EQ(puny.Decode(ascii("bcher-KVA")), u"b\u00FCcher");
}

TEST(Punycode, RejectsInvalidLabels) {
  TPunyClass puny;
  const std::u16string invalid[] = {
      u"\u00E9-a",                // non-basic character before the delimiter
      u"abc-9",                   // ends inside a delta
      u"abc-k!",                  // invalid digit
      std::u16string(200, u'z'),  // overflow
  };
  for (const std::u16string& label : invalid) EXPECT_EQ(puny.Decode(label), u"");
}

// Each allocation of a decoding fails in turn: the label comes back as it
// was given, never an exception or a part of the text.
TEST(Punycode, UnexpectedErrorGivesTheLabelItself) {
  TPunyClass puny;
  const std::u16string label = ascii("egbpdaj6bu4bxfgehfvwxn");
  const std::u16string decoded = puny.Decode(label);
  for (size_t n = 1;; ++n) {
    SCOPED_TRACE(n);
    std::u16string result;
    bool fired;
    {
      FailNthAllocation fail(n);
      EXPECT_NO_THROW(result = puny.Decode(label));
      fired = fail.fired();
    }
    if (!fired) {
      EXPECT_EQ(result, decoded);
      break;
    }
    EXPECT_EQ(result, label);
  }
}

TEST(Punycode, LabelWithoutDelimiterIsAllDeltasAndAstralPointsBecomePairs) {
  TPunyClass puny;
  EXPECT_EQ(puny.Decode(ascii("tda")), u"\u00FC");
  // U+1F600 alone encodes as "e28h".
  EXPECT_EQ(puny.Decode(ascii("e28h")), u"\U0001F600");
}

}  // namespace
