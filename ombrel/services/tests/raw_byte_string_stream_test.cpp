// The stream whose memory is an 8-bit string.
#include <gtest/gtest.h>

#include <string>

#include "ombrel/services/raw_byte_string_stream.h"

using StrTools::TRawByteStringStream;

namespace {

TEST(RawByteStringStream, GrowsIn64KiBStepsAndHandsOverItsBytes) {
  TRawByteStringStream one;
  one.Write("x", 1);
  EXPECT_EQ(one.Capacity(), 65536u);
  EXPECT_EQ(one.MemoryString().size(), 65536u);

  TRawByteStringStream s;
  std::string bytes(65537, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  EXPECT_EQ(s.Write(bytes.data(), bytes.size()), bytes.size());
  EXPECT_EQ(s.Capacity(), 131072u);
  EXPECT_EQ(s.Size(), 65537);
  EXPECT_EQ(s.ReadAndClear(), bytes);
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.Position(), 0);
  EXPECT_EQ(s.Capacity(), 0u);
  s.Write("ab", 2);  // usable again
  EXPECT_EQ(s.ReadAndClear(), "ab");
}

TEST(RawByteStringStream, StartsOverAGivenString) {
  TRawByteStringStream s(std::string("hello", 5));
  EXPECT_EQ(s.Size(), 5);
  EXPECT_EQ(s.Position(), 0);
  EXPECT_EQ(s.Capacity(), 5u);
  char buffer[8] = {};
  EXPECT_EQ(s.Read(buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "hello");
  s.Write(" world", 6);  // grows keeping what was there
  EXPECT_EQ(s.Capacity(), 65536u);
  EXPECT_EQ(s.ReadAndClear(), "hello world");

  TRawByteStringStream wide(std::u16string(u"text"));
  EXPECT_EQ(wide.ReadAndClear(), "text");
}

TEST(RawByteStringStream, CapacityRequests) {
  TRawByteStringStream s;
  s.SetCapacity(1);
  EXPECT_EQ(s.Capacity(), 65536u);
  s.SetCapacity(65536);  // the same rounded size keeps the buffer
  EXPECT_EQ(s.Capacity(), 65536u);
  s.SetSize(3);
  s.SetCapacity(0);  // empties the string
  EXPECT_EQ(s.MemoryString(), "");
  EXPECT_EQ(s.Size(), 0);
}

}  // namespace
