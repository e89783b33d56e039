// The module's new and delete (linked into this test as into the module):
// blocks of every size stay apart and keep their bytes, freed blocks serve
// again, threads share the lists, and failures are reported as C++ asks.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

unsigned char Mark(size_t size, size_t i) { return static_cast<unsigned char>(size * 31 + i * 7 + 1); }

struct Block {
  unsigned char* p;
  size_t size;
  size_t i;
};

Block Fill(size_t size, size_t i) {
  auto* p = static_cast<unsigned char*>(::operator new(size));
  std::memset(p, Mark(size, i), size);
  return {p, size, i};
}

bool Intact(const Block& b) {
  for (size_t k = 0; k < b.size; ++k)
    if (b.p[k] != Mark(b.size, b.i)) return false;
  return true;
}

TEST(SmallBlocks, BlocksOfEverySizeStayApartAndServeAgain) {
  // Around the size classes' edges, the largest small block and beyond it.
  const size_t sizes[] = {1, 7, 8, 9, 16, 24, 100, 255, 256, 257, 4096, 1 << 20};
  for (int round = 0; round < 2; ++round) {
    std::vector<Block> blocks;
    for (size_t size : sizes)
      for (size_t i = 0; i < (size > 4096 ? 4 : 3000); ++i) blocks.push_back(Fill(size, i));
    for (const Block& b : blocks) {
      EXPECT_EQ(reinterpret_cast<uintptr_t>(b.p) % 8, 0u) << b.size;
      ASSERT_TRUE(Intact(b)) << b.size << " #" << b.i;
    }
    // Every other block freed, then as many made again over the holes.
    for (size_t k = 0; k < blocks.size(); k += 2) ::operator delete(blocks[k].p);
    for (size_t k = 0; k < blocks.size(); k += 2) blocks[k] = Fill(blocks[k].size, blocks[k].i + 1);
    for (const Block& b : blocks) ASSERT_TRUE(Intact(b)) << b.size << " #" << b.i;
    for (const Block& b : blocks) ::operator delete(b.p);
  }
  // A freed block of a size is what the next one of that size gets.
  static void* volatile p;
  p = ::operator new(40);
  void* const freed = p;
  ::operator delete(p);
  p = ::operator new(40);
  EXPECT_EQ(p, freed);
  ::operator delete(p);
  ::operator delete(nullptr);
  delete[] new char[0];
}

TEST(SmallBlocks, ThreadsMakeAndFreeEachOthersBlocks) {
  std::mutex handover_lock;
  std::vector<Block> handover;  // made by one thread, freed by another
  std::atomic<bool> intact{true};
  auto work = [&](size_t seed) {
    std::vector<Block> own;
    for (size_t i = 0; i < 20000; ++i) {
      own.push_back(Fill(1 + (seed * 13 + i * 5) % 300, i));
      if (own.size() < 64) continue;
      std::vector<Block> theirs;
      {
        std::lock_guard<std::mutex> lock(handover_lock);
        handover.insert(handover.end(), own.begin(), own.begin() + 32);
        if (handover.size() > 256) {
          theirs.assign(handover.begin(), handover.begin() + 128);
          handover.erase(handover.begin(), handover.begin() + 128);
        }
      }
      own.erase(own.begin(), own.begin() + 32);
      for (const Block& b : theirs) {
        if (!Intact(b)) intact = false;
        ::operator delete(b.p);
      }
    }
    for (const Block& b : own) {
      if (!Intact(b)) intact = false;
      ::operator delete(b.p);
    }
  };
  std::vector<std::thread> threads;
  for (size_t t = 0; t < 4; ++t) threads.emplace_back(work, t);
  for (std::thread& t : threads) t.join();
  for (const Block& b : handover) {
    if (!Intact(b)) intact = false;
    ::operator delete(b.p);
  }
  EXPECT_TRUE(intact);
}

TEST(SmallBlocks, ImpossibleSizesFailAsAsked) {
  // Kept where the compiler cannot drop the calls.
  static void* volatile sink;
  const size_t huge = static_cast<size_t>(-1) / 2;
  sink = ::operator new(huge, std::nothrow);
  EXPECT_EQ(sink, nullptr);
  EXPECT_THROW(sink = ::operator new(huge), std::bad_alloc);
}

}  // namespace
