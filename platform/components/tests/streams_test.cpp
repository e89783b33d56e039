#include "platform/components/streams.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace comp;

namespace {

TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
  TMemoryStream s;
  EXPECT_EQ(s.Write("hello world", 11), 11u);
  s.SetPosition(6);
  char buf[16] = {};
  EXPECT_EQ(s.Read(buf, sizeof buf), 5u);  // a read past the end returns what there is
  EXPECT_STREQ(buf, "world");
  EXPECT_EQ(s.Seek(-5, TSeekOrigin::soEnd), 6);
  s.Write("W", 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.Memory()), 11), "hello World");
  EXPECT_EQ(s.Seek(-100, TSeekOrigin::soCurrent), 0);
  s.SetPosition(20);
  s.Write("!", 1);  // writing past the end grows the stream
  EXPECT_EQ(s.Size(), 21);
}

TEST(Streams, FileStreamRoundTripAndMissingFile) {
  auto path = std::filesystem::temp_directory_path() / "components_stream_test.bin";
  TMemoryStream out;
  out.Write("\x00\x01\x02 data", 8);
  out.SaveToFile(path);
  TMemoryStream in;
  in.LoadFromFile(path);
  EXPECT_EQ(in.Bytes(), out.Bytes());
  {
    TFileStream f(path, TFileMode::fmOpenRead);
    EXPECT_EQ(f.Size(), 8);
  }
  std::filesystem::remove(path);
  EXPECT_THROW(TFileStream(path, TFileMode::fmOpenRead), EFOpenError);
}

}  // namespace
