/*
 * Checks the BER writer, header parser and reader against literal bytes. The writer tests fix the
 * exact encoding of integers and lengths, and the remaining tests feed the parsers both
 * well-formed and broken input. Together they pin the limits that the LDAP decoder builds on: the
 * size cap, integers of at most four bytes, elements confined to their parent, and bounded
 * nesting. Most tests loop over a table and print the failing case.
 */
#include "platform/nsldap/ber.h"

#include <gtest/gtest.h>

#include "platform/nsldap/tests/test_bytes.h"

namespace nsldap::ber {
namespace {

// The top bit of the first content byte is the sign. So 128 needs a leading zero byte, 00 80,
// because 80 alone is -128, while -129 no longer fits one byte and becomes ff 7f.
TEST(BerWriter, IntegersTakeTheShortestTwosComplementForm) {
  // clang-format off
  struct Case {
    int64_t value;
    const char* bytes;
  } cases[] = {
      {0, "02 01 00"},        {127, "02 01 7f"},       {128, "02 02 00 80"},
      {256, "02 02 01 00"},   {-1, "02 01 ff"},        {-128, "02 01 80"},
      {-129, "02 02 ff 7f"},  {5000, "02 02 13 88"},   {2147483647, "02 04 7f ff ff ff"},
  };
  // clang-format on
  for (const Case& c : cases) {
    Writer w;
    w.add_integer(c.value);
    EXPECT_EQ(to_hex(w.bytes()), to_hex(hex(c.bytes))) << c.value;
  }
}

// Up to 127 the length is a single byte; above that, 0x80 plus the count of length bytes comes
// first. 70000 is 0x011170, three bytes, hence 83 01 11 70.
TEST(BerWriter, LongContentGetsTheLongLengthForm) {
  struct Case {
    size_t size;
    const char* header;
  } cases[] = {{127, "04 7f"}, {128, "04 81 80"}, {255, "04 81 ff"}, {256, "04 82 01 00"}, {70000, "04 83 01 11 70"}};
  for (const Case& c : cases) {
    Writer primitive;
    primitive.add_octets(std::string(c.size, 'x'));
    std::vector<uint8_t> want = hex(c.header);
    ASSERT_EQ(primitive.bytes().size(), want.size() + c.size);
    // Only the leading want.size() bytes are compared; the size check above covers the filler.
    EXPECT_EQ(to_hex({primitive.bytes().begin(), primitive.bytes().begin() + want.size()}), to_hex(want));

    // A constructed element around it widens its own placeholder.
    Writer constructed;
    // The outer length is known only at end(). With 127 octets the inner element takes 129 bytes,
    // so the outer one already needs the long form although the inner does not.
    constructed.begin(kSequence);
    constructed.add_octets(std::string(c.size, 'x'));
    constructed.end();
    Header h;
    ASSERT_EQ(read_header(constructed.bytes().data(), constructed.bytes().size(), &h), HeaderStatus::complete);
    EXPECT_EQ(h.content_size, primitive.bytes().size());
    EXPECT_EQ(h.header_size + h.content_size, constructed.bytes().size());
    EXPECT_TRUE(constructed.balanced());
  }
}

// The cap is inclusive: 01 00 00 00 is 16 MiB and passes, one more byte is refused. Malformed and
// incomplete must stay apart, because MessageReader gives up on the first and reads on after the
// second. Padded lengths such as 84 00 00 01 00 are accepted.
TEST(BerHeader, RefusesWhatLdapNeverSends) {
  struct Case {
    const char* bytes;
    HeaderStatus status;
    size_t content_size;
  } cases[] = {
      {"30 05", HeaderStatus::complete, 5},
      {"30 84 00 00 01 00", HeaderStatus::complete, 256},
      {"30 84 01 00 00 00", HeaderStatus::complete, 16u << 20},  // exactly the cap
      {"30 84 01 00 00 01", HeaderStatus::malformed, 0},         // over the cap
      {"30 80", HeaderStatus::malformed, 0},                     // indefinite form
      {"30 85 00 00 00 00 01", HeaderStatus::malformed, 0},      // five length bytes
      {"1f 01", HeaderStatus::malformed, 0},                     // high tag number
      {"1f", HeaderStatus::malformed, 0},
      {"30", HeaderStatus::incomplete, 0},
      {"30 82 01", HeaderStatus::incomplete, 0},
      {"", HeaderStatus::incomplete, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = hex(c.bytes);
    Header h;
    EXPECT_EQ(read_header(bytes.data(), bytes.size(), &h), c.status) << c.bytes;
    // The content size is compared only for a complete header; the zeros in the other rows are
    // fillers.
    if (c.status == HeaderStatus::complete) {
      EXPECT_EQ(h.content_size, c.content_size) << c.bytes;
    }
  }
}

// The refused rows are five content bytes, whose value 4294967295 does not fit int32_t, no content
// at all, and a wrong tag.
TEST(BerReader, IntegersAreSignExtendedAndAtMostFourBytes) {
  // clang-format off
  struct Case {
    const char* bytes;
    bool ok;
    int32_t value;
  } cases[] = {
      {"02 01 05", true, 5},       {"02 01 ff", true, -1},        {"02 02 00 80", true, 128},
      {"02 04 7f ff ff ff", true, 2147483647}, {"02 04 80 00 00 00", true, INT32_MIN},
      {"02 05 00 ff ff ff ff", false, 0},      {"02 00", false, 0},  {"04 01 05", false, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = hex(c.bytes);
    Reader r(bytes.data(), bytes.size());
    int32_t value = 0;
    EXPECT_EQ(r.read_integer(&value), c.ok) << c.bytes;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.bytes;
      EXPECT_TRUE(r.at_end());
    }
  }
}

TEST(BerReader, ElementsStayInsideTheirParent) {
  // The octet string claims 6 bytes but its sequence holds only 2 of them;
  // the bytes after the sequence are not its to take.
  std::vector<uint8_t> bytes = hex("30 04 04 06 61 62 63 64 65 66");
  Reader outer(bytes.data(), bytes.size()), inner;
  ASSERT_TRUE(outer.enter(kSequence, &inner));
  std::string text;
  // The six bytes 61 to 66 do exist in the buffer, so a reader bounded by the buffer instead of
  // the sequence would wrongly succeed here.
  EXPECT_FALSE(inner.read_octets(&text));
  EXPECT_FALSE(inner.at_end());  // a failed read takes nothing
}

// Wraps one integer in the given number of sequences and walks down to it. The depths tried are
// one below and one above kMaxDepth, so the result at kMaxDepth itself is not pinned.
TEST(BerReader, NestingIsBounded) {
  auto nested = [](int depth) {
    Writer w;
    for (int i = 0; i < depth; ++i) w.begin(kSequence);
    w.add_integer(1);
    for (int i = 0; i < depth; ++i) w.end();
    return w.take();
  };
  auto read_all = [](const std::vector<uint8_t>& bytes) {
    Reader r(bytes.data(), bytes.size());
    for (;;) {
      Reader inner;
      if (r.peek_tag() != kSequence) {
        int32_t v;
        return r.read_integer(&v);
      }
      if (!r.enter(kSequence, &inner)) return false;
      // The loop keeps no count of its own; the refusal has to come from the code under test.
      r = inner;
    }
  };
  EXPECT_TRUE(read_all(nested(kMaxDepth - 1)));
  EXPECT_FALSE(read_all(nested(kMaxDepth + 1)));
}

}  // namespace
}  // namespace nsldap::ber
