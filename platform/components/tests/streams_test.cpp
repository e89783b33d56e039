#include "platform/components/streams.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/testing/temp_folder.h"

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

// A stream that keeps its bytes in memory of its own, as the raw-byte
// string stream does, sees every capacity change through Realloc.
class RoundingStream : public TMemoryStream {
 public:
  ~RoundingStream() override { Clear(); }
  std::vector<size_t> requests;
  std::vector<uint8_t> store;

 protected:
  uint8_t* Realloc(size_t& capacity) override {
    requests.push_back(capacity);
    capacity = (capacity + 15) / 16 * 16;
    store.resize(capacity);
    return capacity ? store.data() : nullptr;
  }
};

TEST(Streams, MemoryStreamGrowsThroughAnOverriddenRealloc) {
  RoundingStream s;
  s.Write("abc", 3);
  EXPECT_EQ(s.Capacity(), 16u);
  s.SetPosition(20);
  s.Write("z", 1);  // behind the end: the gap reads as zeros
  EXPECT_EQ(s.Capacity(), 32u);
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'a', 'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'z'}));
  EXPECT_EQ(s.Memory(), s.store.data());
  s.SetSize(2);
  EXPECT_EQ(s.Bytes(), (std::vector<uint8_t>{'a', 'b'}));
  s.Clear();
  EXPECT_EQ(s.requests, (std::vector<size_t>{3, 21, 2, 0}));
  EXPECT_EQ(s.Size(), 0);
}

TEST(Streams, FileStreamRoundTripAndMissingFile) {
  TempFolder folder{"components"};
  const std::filesystem::path path = folder.file("stream_test.bin");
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
