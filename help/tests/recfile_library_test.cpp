// The library's operations: streams and their sharing, versions, import,
// flush policy, statistics, the user area, find, delete and rename.
#include <gtest/gtest.h>

#include <cstring>

#include "help/tests/khc_byte_builder.h"
#include "help/tests/memory_file_system.h"
#include "help/recfile.h"
#include "help/tests/recfile_test_util.h"
#include "help/tests/test_files.h"

namespace {

// A fresh B 512, N 8 file, open for reading and writing.
class RecfileTest : public testing::Test {
 protected:
  // If a step here fails, gtest skips the test body but still runs TearDown, so f_ stays null
  // until the open has succeeded.
  void SetUp() override {
    path_ = dir_.path("LIB.DAT");
    ASSERT_EQ(recfile_create(path_.c_str(), 16, 512, 8, 0, 1), RECFILE_OK);
    ASSERT_EQ(recfile_open(path_.c_str(), 0, &f_), RECFILE_OK);
  }
  // A test that closes the file itself must set f_ back to null, or the file would be closed
  // twice. The close runs before dir_ is destroyed, and its result is checked, so a failing last
  // write-out fails the test.
  void TearDown() override {
    if (f_) {
      EXPECT_EQ(recfile_close(f_), RECFILE_OK);
    }
  }
  // Counts the entries that match type and id exactly (match 0). A pending version isn't counted,
  // so the result stays 1 while a replacement waits for its commit. The find is closed even when
  // the first search found nothing.
  int committed(uint32_t type, uint32_t id) {
    recfile_find h;
    int count = 0;
    for (int r = recfile_find_first(f_, type, id, &h, 0); r == RECFILE_OK; r = recfile_find_next(&h)) ++count;
    recfile_find_close(&h);
    return count;
  }
  test_dir dir_;
  std::string path_;
  recfile* f_ = nullptr;
};

// The two stream modes in the order they are opened, 1 for read-only and 0 for read-write, and
// whether the second open succeeds while the first stream is still open.
struct sharing_case {
  uint32_t first, second;
  bool second_opens;
};

class RecfileSharing : public RecfileTest, public testing::WithParamInterface<sharing_case> {};

// Stream a stays open across the second open, since the rule concerns streams that overlap in
// time. b may be null, so it is closed only when it was opened.
TEST_P(RecfileSharing, SecondStreamOnOneRecord) {
  ASSERT_TRUE(write_record(f_, 3, 1, "abc"));
  recfile_stream* a = recfile_open_record(f_, 3, 1, GetParam().first);
  ASSERT_NE(a, nullptr);
  recfile_stream* b = recfile_open_record(f_, 3, 1, GetParam().second);
  EXPECT_EQ(b != nullptr, GetParam().second_opens);
  if (b) recfile_close_record(b);
  recfile_close_record(a);
}

// All four pairs of modes: only two readers may share a record. A writer is refused beside a
// reader, and a reader beside a writer.
INSTANTIATE_TEST_SUITE_P(Modes, RecfileSharing,
                         testing::Values(sharing_case{1, 1, true}, sharing_case{1, 0, false}, sharing_case{0, 1, false},
                                         sharing_case{0, 0, false}));

// The streams are all read-only, because that is the one mode in which a single record can be
// opened many times.
TEST_F(RecfileTest, ThirtyNineRecordStreamsAtMost) {
  ASSERT_TRUE(write_record(f_, 3, 1, "abc"));
  std::vector<recfile_stream*> open;
  for (int i = 0; i < 39; ++i) {
    open.push_back(recfile_open_record(f_, 3, 1, RECFILE_STREAM_READ_ONLY));
    ASSERT_NE(open.back(), nullptr) << i;
  }
  // Opening and creating draw on the same limit: with 39 streams open, a new record can't be
  // created either, though nobody uses 4/1.
  EXPECT_EQ(recfile_open_record(f_, 3, 1, RECFILE_STREAM_READ_ONLY), nullptr);
  EXPECT_EQ(recfile_create_record(f_, 4, 1), nullptr);
  for (recfile_stream* s : open) recfile_close_record(s);
}

// With n = 10 a line yields at most 8 characters. The first call returns "abcdefgh" and drops the
// rest of that line, "ijklmnopqrst", because the next call already returns "second". A newline
// that fits is kept and counted, hence 7. The last line has none and gives 4. At the end the
// result is 0 and the buffer an empty string.
TEST_F(RecfileTest, ReadLineKeepsAtMostNMinusTwo) {
  ASSERT_TRUE(write_record(f_, 3, 1, "abcdefghijklmnopqrst\nsecond\nlast"));
  recfile_stream* s = recfile_open_record(f_, 3, 1, RECFILE_STREAM_READ_ONLY);
  char line[10];
  EXPECT_EQ(recfile_read_line(s, line, 10), 8);
  EXPECT_STREQ(line, "abcdefgh");
  EXPECT_EQ(recfile_read_line(s, line, 10), 7);
  EXPECT_STREQ(line, "second\n");
  EXPECT_EQ(recfile_read_line(s, line, 10), 4);
  EXPECT_STREQ(line, "last");
  EXPECT_EQ(recfile_read_line(s, line, 10), 0);
  EXPECT_STREQ(line, "");
  recfile_close_record(s);
}

// Checks the bytes on disk as well as the data read back: 600 bytes fill one block of 512 and put
// 88 bytes in a second.
TEST_F(RecfileTest, SixHundredBytesTakeTwoChainedBlocks) {
  std::string data;
  for (int i = 0; i < 600; ++i) data += char('a' + i % 26);
  ASSERT_TRUE(write_record(f_, 3, 9, data));
  std::string back;
  ASSERT_TRUE(read_record(f_, 3, 9, &back));
  EXPECT_EQ(back, data);
  // The raw bytes are read only after the close, so that everything has been written out. f_ is
  // cleared for TearDown.
  ASSERT_EQ(recfile_close(f_), RECFILE_OK);
  f_ = nullptr;
  std::vector<uint8_t> bytes = read_file(path_);
  // Offset of block 0: 252 bytes of header, the 16-byte user area, then a link table of 36 bytes,
  // which is 4 + 8 links of 4. Each block takes 528 bytes on disk, 512 of data and a 16-byte
  // trailer.
  const size_t blocks = 252 + 16 + 36;  // after the 16-byte user area
  // The link of block 5 names block 6, so the record runs 5 -> 6. The trailers point the other
  // way: block 6 names 5 as its predecessor, and block 5, the first, holds 0xFFFFFFFF.
  EXPECT_EQ(khc_word(bytes, 252 + 16 + 4 + 4 * 5), 6u);
  EXPECT_EQ(khc_word(bytes, blocks + 6 * 528 + 512), 9u) << "record id";
  EXPECT_EQ(khc_word(bytes, blocks + 6 * 528 + 516), 5u) << "previous block";
  EXPECT_EQ(khc_word(bytes, blocks + 5 * 528 + 516), 0xFFFFFFFFu);
}

// 1200 bytes span three blocks. The write at 510 puts two bytes at the end of the first block and
// two at the start of the second, so it must cross the boundary without disturbing its neighbours.
TEST_F(RecfileTest, SeekAndOverwriteInTheMiddle) {
  ASSERT_TRUE(write_record(f_, 3, 1, std::string(1200, 'x')));
  recfile_stream* s = recfile_open_record(f_, 3, 1, 0);
  ASSERT_EQ(recfile_seek(s, 510), RECFILE_OK);
  ASSERT_EQ(recfile_write(s, "ABCD", 4), 4);
  EXPECT_EQ(recfile_tell(s), 514u);
  // Position 0xFFFFFFFF stands for the end of the record, so this write appends: 1200 + 3 = 1203.
  ASSERT_EQ(recfile_seek(s, 0xFFFFFFFF), RECFILE_OK);
  ASSERT_EQ(recfile_write(s, "END", 3), 3);
  EXPECT_EQ(recfile_length(s), 1203u);
  ASSERT_EQ(recfile_close_record(s), RECFILE_OK);
  std::string back;
  ASSERT_TRUE(read_record(f_, 3, 1, &back));
  EXPECT_EQ(back.substr(508, 8), "xxABCDxx");
  EXPECT_EQ(back.size(), 1203u);
  EXPECT_EQ(back.substr(1197), "xxxEND");
}

// recfile_create_record on an existing record starts a pending version beside the committed one.
// Closing the stream commits it: the old version goes, one entry is left, and no pending version
// can be opened any more.
TEST_F(RecfileTest, PendingVersionReplacesTheCommittedOne) {
  ASSERT_TRUE(write_record(f_, 3, 1, "old"));
  recfile_stream* s = recfile_create_record(f_, 3, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(recfile_create_record(f_, 3, 1), nullptr) << "one pending version at a time";
  ASSERT_EQ(recfile_write(s, std::string(700, 'n').data(), 700), 700);
  std::string back;
  ASSERT_TRUE(read_record(f_, 3, 1, &back));
  EXPECT_EQ(back, "old") << "readers see the committed version until the commit";
  ASSERT_EQ(recfile_close_record(s), RECFILE_OK);
  EXPECT_EQ(committed(3, 1), 1);
  recfile_find h;
  ASSERT_EQ(recfile_find_first(f_, 3, 1, &h, 0), RECFILE_OK);
  EXPECT_EQ(h.length, 700u);
  recfile_find_close(&h);
  EXPECT_EQ(recfile_open_record(f_, 3, 1, RECFILE_STREAM_PENDING), nullptr);
}

// A pending version must not free the committed one while a stream still
// reads or writes it: the commit waits until the pending version is closed again.
class RecfileOpenOldVersion : public RecfileTest, public testing::WithParamInterface<uint32_t> {};

// Runs once with the old version open for reading and once for writing. The new version must
// survive a close that can't commit, and be committed by a later open and close.
TEST_P(RecfileOpenOldVersion, CommitWaitsForTheOpenVersion) {
  // 1000 bytes need two blocks. The record of 'x' written below is just as long, so if the old
  // blocks had been freed too early, it could take them and the read through the old stream would
  // show it.
  const std::string old_bytes(1000, 'o');
  ASSERT_TRUE(write_record(f_, 3, 1, old_bytes));
  recfile_stream* old = recfile_open_record(f_, 3, 1, GetParam());
  ASSERT_NE(old, nullptr);
  recfile_stream* s = recfile_create_record(f_, 3, 1);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(recfile_write(s, "new", 3), 3);
  // RECFILE_NOTHING tells the caller that the data was kept but not committed.
  EXPECT_EQ(recfile_close_record(s), RECFILE_NOTHING);
  // Other records may take free blocks and entries meanwhile.
  ASSERT_TRUE(write_record(f_, 4, 1, std::string(1000, 'x')));
  std::string back(1000, '\0');
  ASSERT_EQ(recfile_read(old, back.data(), 1000), 1000);
  EXPECT_EQ(back, old_bytes);
  // Closing the old stream doesn't commit the waiting version; reads still return the old bytes
  // afterwards.
  EXPECT_EQ(recfile_close_record(old), RECFILE_OK);
  EXPECT_EQ(committed(3, 1), 1);
  ASSERT_TRUE(read_record(f_, 3, 1, &back));
  EXPECT_EQ(back, old_bytes);

  // Opening the pending version and closing it again, with no write, is enough to retry the
  // commit. It now succeeds, as no stream holds the old version.
  s = recfile_open_record(f_, 3, 1, RECFILE_STREAM_PENDING);
  ASSERT_NE(s, nullptr) << "the new version was kept";
  EXPECT_EQ(recfile_close_record(s), RECFILE_OK);
  EXPECT_EQ(committed(3, 1), 1);
  ASSERT_TRUE(read_record(f_, 3, 1, &back));
  EXPECT_EQ(back, "new");
  recfile_stats st = {};
  st.record_size = sizeof st;
  ASSERT_EQ(recfile_statistics(f_, &st), RECFILE_OK);
  // The old version's blocks must be neither lost nor owned twice. The two entries are 3/1 and
  // 4/1; the TOC's own entry isn't counted.
  EXPECT_EQ(st.blocks_shared + st.unused_blocks_lost, 0u);
  EXPECT_EQ(st.entries_in_use, 2u);
}

INSTANTIATE_TEST_SUITE_P(ReadingOrWriting, RecfileOpenOldVersion, testing::Values(1u, 0u));

// The records are 1/16, 2/32, 4/64 and 8/128, so each type and each id has a single bit of its
// own.
TEST_F(RecfileTest, FindWithMasks) {
  for (uint32_t type : {1u, 2u, 4u, 8u}) ASSERT_TRUE(write_record(f_, type, type * 16, "x"));
  // A field under a mask matches when it shares at least one bit with the mask; without the flag
  // it must be equal. Id 128 (0x80) matches mask 0x90 by one bit, while an id mask of 0 matches
  // nothing. A value of 0 can't match a mask either, which keeps the TOC entry 0/0 out of the
  // second case.
  struct {
    uint32_t type, id, match;
    std::vector<uint32_t> types;
  } cases[] = {
      {3, 0, RECFILE_MATCH_TYPE_MASK | RECFILE_MATCH_ID_MASK, {}},
      {3, 0xFFFF, RECFILE_MATCH_TYPE_MASK | RECFILE_MATCH_ID_MASK, {1, 2}},
      {0xFF, 64, RECFILE_MATCH_TYPE_MASK, {4}},
      {8, 0x90, RECFILE_MATCH_ID_MASK, {8}},
      {0, 0, 0, {0}},  // the TOC's own entry
  };
  for (const auto& c : cases) {
    std::vector<uint32_t> found;
    recfile_find h;
    for (int r = recfile_find_first(f_, c.type, c.id, &h, c.match); r == RECFILE_OK; r = recfile_find_next(&h))
      found.push_back(h.type);
    recfile_find_close(&h);
    EXPECT_EQ(found, c.types) << c.type << "/" << c.id;
  }
}

// Covers the refusals first, while the record is intact, then a rename and a delete that succeed.
// 900 bytes take two blocks, so the rename has more than one trailer to update.
TEST_F(RecfileTest, DeleteAndRename) {
  ASSERT_TRUE(write_record(f_, 3, 1, std::string(900, 'r')));
  ASSERT_TRUE(write_record(f_, 3, 2, "other"));
  EXPECT_EQ(recfile_delete(f_, 3, 7), RECFILE_ERR_NO_FILE);
  recfile_stream* s = recfile_open_record(f_, 3, 1, RECFILE_STREAM_READ_ONLY);
  // Even a read-only stream blocks delete and rename, since both would change blocks or trailers
  // under the reader.
  EXPECT_EQ(recfile_delete(f_, 3, 1), RECFILE_ERR_OPEN);
  EXPECT_EQ(recfile_rename(f_, 3, 1, 5, 5), RECFILE_ERR_OPEN);
  recfile_close_record(s);
  // A rename never replaces another record: an existing target is refused, and 3/1 stays as it
  // was.
  EXPECT_EQ(recfile_rename(f_, 3, 1, 3, 2), RECFILE_ERR_EXISTS);
  EXPECT_EQ(recfile_rename(f_, 3, 9, 5, 5), RECFILE_ERR_NO_FILE);
  ASSERT_EQ(recfile_rename(f_, 3, 1, 5, 5), RECFILE_OK);
  std::string back;
  EXPECT_FALSE(read_record(f_, 3, 1, &back));
  ASSERT_TRUE(read_record(f_, 5, 5, &back)) << "every trailer names the new id";
  EXPECT_EQ(back.size(), 900u);
  ASSERT_EQ(recfile_delete(f_, 5, 5), RECFILE_OK);
  EXPECT_EQ(committed(5, 5), 0);
  recfile_stats st = {};
  st.record_size = sizeof st;
  ASSERT_EQ(recfile_statistics(f_, &st), RECFILE_OK);
  EXPECT_EQ(st.entries_deleted, 1u);
  EXPECT_EQ(st.unused_blocks_lost, 0u);
  // The freed blocks are taken again, lowest first.
  ASSERT_TRUE(write_record(f_, 6, 1, "reuse"));
  recfile_stats after = {};
  after.record_size = sizeof after;
  recfile_statistics(f_, &after);
  // "reuse" fits in one block, so the free count falls by exactly one.
  EXPECT_EQ(after.unused_blocks_free, st.unused_blocks_free - 1);
}

// The wrong id sits in the second block of the chain 10 -> 11. A rename that rewrote trailers as
// it went would already have changed block 10 on meeting it, so the chain has to be checked before
// the first write.
TEST(RecfileRename, TrailerNamingAnotherRecordIsRefused) {
  std::vector<uint8_t> bytes = test_khc_bytes();
  // 4548 is where the second page's blocks begin: 288 + 8 * 528 = 4512, plus that page's 36-byte
  // link table. Block 8 is the first there, so block 11 lies three blocks further on, and its
  // record id at 512 within it.
  khc_set_word(bytes, 4548 + 2 * 528 + 528 + 512, 99);  // block 11 of record 10/7
  test_dir dir;
  recfile* f = open_bytes(dir, "T.KHC", bytes, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(recfile_rename(f, 10, 7, 10, 8), RECFILE_ERR_TRAILER);
  recfile_close(f);
  std::vector<uint8_t> after = read_file(dir.path("T.KHC"));
  EXPECT_EQ(khc_word(after, 4548 + 2 * 528 + 512), 7u) << "no trailer was changed";
}

TEST(RecfileReadOnly, WritesNothing) {
  test_dir dir;
  std::string path = dir.path("RO.KHC");
  recfile* f = open_bytes(dir, "RO.KHC", test_khc_bytes(), 1);
  ASSERT_NE(f, nullptr);
  // Asking for a writable stream in a read-only file isn't refused; the write itself fails with
  // -1.
  recfile_stream* s = recfile_open_record(f, 2, 0, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(recfile_write(s, "x", 1), -1);
  recfile_close_record(s);
  EXPECT_EQ(recfile_create_record(f, 9, 9), nullptr);
  EXPECT_EQ(recfile_import(f, 9, 9, path.c_str()), RECFILE_ERR_READ_ONLY);
  EXPECT_EQ(recfile_write_user_area(f, "x", 1), RECFILE_ERR_WRITE);
  EXPECT_EQ(recfile_close(f), RECFILE_OK);
  // The final comparison with the original bytes also covers the close, which must not write a
  // header or TOC.
  EXPECT_EQ(read_file(path), test_khc_bytes());
}

TEST(RecfileUserArea, ReadWritePeek) {
  test_dir dir;
  std::string path = dir.path("U.DAT");
  recfile* f = create_and_open(path, 16, 512, 8, 0);
  ASSERT_NE(f, nullptr);
  // A null buffer asks for the size of the area.
  EXPECT_EQ(recfile_read_user_area(f, nullptr, 0), 16);
  // The write is cut to the 16 bytes of the area and returns the count stored, so "OVERFLOW" is
  // dropped.
  EXPECT_EQ(recfile_write_user_area(f, "0123456789abcdefOVERFLOW", 24), 16);
  char area[17] = {};
  // Length 0 reads the whole area. The buffer has 17 zeroed bytes, so the 16 read are still
  // followed by a terminator.
  ASSERT_EQ(recfile_read_user_area(f, area, 0), RECFILE_OK);
  EXPECT_STREQ(area, "0123456789abcdef");
  EXPECT_EQ(recfile_read_user_area(nullptr, area, 0), RECFILE_ERR_NULL);
  ASSERT_EQ(recfile_close(f), RECFILE_OK);
  char peek[5] = {};
  EXPECT_EQ(recfile_peek_user_area(path.c_str(), peek, 4), RECFILE_OK);
  EXPECT_STREQ(peek, "0123");
  EXPECT_EQ(recfile_peek_user_area(dir.path("NONE.DAT").c_str(), peek, 4), RECFILE_ERR_OPEN);
  // 400 bytes are more than the 252 that precede a user area, so the file is refused for its
  // signature and not for being too short.
  write_file(dir.path("TEXT.TXT"), std::string(400, 'z'));
  EXPECT_EQ(recfile_peek_user_area(dir.path("TEXT.TXT").c_str(), peek, 4), RECFILE_ERR_SIGNATURE);
}

// Zeros passed to recfile_create select the defaults, and the figures below fit together: 1024
// entries of 20 bytes make 20480, and one entry is the TOC's own, leaving 1023. The TOC fills 40
// blocks of 512, so 1960 of 2000 are free. The link table is 4 + 4 * 2000 = 8004 bytes.
TEST(RecfileStatistics, FreshDefaultFile) {
  test_dir dir;
  std::string path = dir.path("D.DAT");
  ASSERT_EQ(recfile_create(path.c_str(), 0, 0, 0, 0, 1), RECFILE_OK);
  recfile* f = nullptr;
  ASSERT_EQ(recfile_open(path.c_str(), 1, &f), RECFILE_OK);
  recfile_stats st = {};
  EXPECT_EQ(recfile_statistics(f, &st), RECFILE_NOTHING) << "the caller sets the size word";
  st.record_size = sizeof st;
  ASSERT_EQ(recfile_statistics(f, &st), RECFILE_OK);
  EXPECT_EQ(st.record_size, sizeof st);
  EXPECT_EQ(st.page_count, 1u);
  EXPECT_EQ(st.entries_in_use, 0u);
  EXPECT_EQ(st.entries_free, 1023u);
  EXPECT_EQ(st.entries_counted, 1023u);
  EXPECT_EQ(st.toc_length, 20480u);
  EXPECT_EQ(st.link_table_bytes, 8004u);
  EXPECT_EQ(st.unused_blocks_free, 1960u);
  EXPECT_EQ(st.blocks_shared + st.unused_blocks_lost + st.chains_not_contiguous, 0u);
  recfile_close(f);
}

TEST(RecfileStatistics, BrokenFileCountsEachDefectOnce) {
  std::vector<uint8_t> bytes = test_khc_bytes();
  // The TOC begins at 288 (252 + 36, with no user area), an entry has 20 bytes, and the word at 12
  // within it is the first block.
  khc_set_word(bytes, 288 + 5 * 20 + 12, 8);  // 5/0 starts at block 8, 4/0's block
  khc_set_test_link(bytes, 10, 15);           // 10/7: 10 -> 15, leaving 11 behind
  khc_set_test_link(bytes, 15, 0xFFFFFFFF);
  // Two pages of 8 blocks end at block 15, so 16 is the lowest number out of range.
  khc_set_word(bytes, 288 + 8 * 20 + 12, 16);  // 257/2 starts beyond the last page
  test_dir dir;
  recfile* f = open_bytes(dir, "BROKEN.KHC", bytes, 1);
  ASSERT_NE(f, nullptr);
  recfile_stats st = {};
  st.record_size = sizeof st;
  ASSERT_EQ(recfile_statistics(f, &st), RECFILE_OK);
  EXPECT_EQ(st.blocks_shared, 1u);
  EXPECT_EQ(st.chains_not_contiguous, 1u);
  // Block 11 is lost because 10 now links past it to 15; the same jump is the one chain that isn't
  // contiguous.
  EXPECT_EQ(st.unused_blocks_lost, 3u) << "blocks 9, 11 and 13";
  EXPECT_EQ(st.unused_blocks_free, 1u);
  EXPECT_EQ(st.chains_beyond_last_page, 1u);
  recfile_close(f);
}

// Tests that watch the file layer: counted header writes, failing reads,
// the bytes of a file that is still open.
class RecfileSeam : public testing::Test {
 protected:
  // Static, so that it can be passed as a plain function pointer. That makes now_ static too, and
  // SetUp has to reset it for each test.
  static uint32_t tick() { return now_; }
  void SetUp() override {
    old_tick_ = rf_set_tick_source(tick);
    now_ = 100000;
    ASSERT_EQ(recfile_create("M.DAT", 0, 512, 8, 0, 1), RECFILE_OK);
    ASSERT_EQ(recfile_open("M.DAT", 0, &f_), RECFILE_OK);
  }
  // The file is closed while the fake clock is still installed, and fs_, a member, outlives the
  // close.
  void TearDown() override {
    if (f_) recfile_close(f_);
    rf_set_tick_source(old_tick_);
  }
  memory_fs::scope fs_;
  rf_tick_source old_tick_ = nullptr;
  static inline uint32_t now_ = 0;
  recfile* f_ = nullptr;
};

// In mode 1 two commits 100 ticks apart share one header write, and one 2500 ticks later writes
// again. Mode 0 writes none on commit, mode 2 one for each. The counts are taken relative to the
// start, since creating and opening the file may have written headers.
TEST_F(RecfileSeam, FlushModeOneWaitsBetweenFlushes) {
  EXPECT_EQ(recfile_set_flush_mode(f_, 1), 2) << "mode 2 after open";
  uint32_t before = memory_fs::header_writes();
  ASSERT_TRUE(write_record(f_, 1, 1, "a"));
  now_ += 100;
  ASSERT_TRUE(write_record(f_, 1, 2, "b"));
  EXPECT_EQ(memory_fs::header_writes() - before, 1u);
  now_ += 2500;
  ASSERT_TRUE(write_record(f_, 1, 3, "c"));
  EXPECT_EQ(memory_fs::header_writes() - before, 2u);
  // The clock now reads less than at the last flush. This must count as time passed; otherwise
  // flushing would stall until the tick caught up with its old value.
  now_ = 50;  // the tick wrapped
  ASSERT_TRUE(write_record(f_, 1, 4, "d"));
  EXPECT_EQ(memory_fs::header_writes() - before, 3u);
  recfile_set_flush_mode(f_, 0);
  ASSERT_TRUE(write_record(f_, 1, 5, "e"));
  EXPECT_EQ(memory_fs::header_writes() - before, 3u);
  recfile_set_flush_mode(f_, 2);
  ASSERT_TRUE(write_record(f_, 1, 6, "f"));
  ASSERT_TRUE(write_record(f_, 1, 7, "g"));
  EXPECT_EQ(memory_fs::header_writes() - before, 5u);
}

TEST_F(RecfileSeam, FailedImportKeepsTheCommittedRecord) {
  ASSERT_TRUE(write_record(f_, 7, 1, "committed"));
  memory_fs::files()["SOURCE.BIN"] = std::vector<uint8_t>(20000, 's');
  // The first chunk arrives and a later read fails, so the pending version already holds data that
  // has to be given back.
  memory_fs::fail_reads_after("SOURCE.BIN", RECFILE_COPY_CHUNK);
  EXPECT_EQ(recfile_import(f_, 7, 1, "SOURCE.BIN"), RECFILE_ERR_IO);
  std::string back;
  ASSERT_TRUE(read_record(f_, 7, 1, &back));
  EXPECT_EQ(back, "committed");
  EXPECT_EQ(recfile_open_record(f_, 7, 1, RECFILE_STREAM_PENDING), nullptr) << "no pending entry remains";
  recfile_stats st = {};
  st.record_size = sizeof st;
  recfile_statistics(f_, &st);
  EXPECT_EQ(st.unused_blocks_lost, 0u) << "the pending version's blocks were freed";

  memory_fs::fail_reads_after("", 0);
  ASSERT_EQ(recfile_import(f_, 7, 1, "SOURCE.BIN"), RECFILE_OK);
  ASSERT_TRUE(read_record(f_, 7, 1, &back));
  EXPECT_EQ(back, std::string(20000, 's'));
  ASSERT_EQ(recfile_extract(f_, 7, 1, "COPY.BIN"), RECFILE_OK);
  EXPECT_EQ(memory_fs::files()["COPY.BIN"], std::vector<uint8_t>(20000, 's'));
  // RECFILE_ERR_OPEN covers both sides of a copy: a record that can't be opened here, a source
  // file that can't be opened in the next line.
  EXPECT_EQ(recfile_extract(f_, 7, 2, "NONE.BIN"), RECFILE_ERR_OPEN);
  EXPECT_EQ(recfile_import(f_, 7, 3, "MISSING.BIN"), RECFILE_ERR_OPEN);

  // An import over a record that is being read is refused and changes nothing.
  recfile_stream* reader = recfile_open_record(f_, 7, 1, RECFILE_STREAM_READ_ONLY);
  ASSERT_NE(reader, nullptr);
  memory_fs::files()["OTHER.BIN"] = std::vector<uint8_t>(10, 'n');
  // Unlike closing a stream, which keeps a version it can't commit, an import that can't commit
  // drops its pending version.
  EXPECT_EQ(recfile_import(f_, 7, 1, "OTHER.BIN"), RECFILE_ERR_OPEN);
  recfile_close_record(reader);
  ASSERT_TRUE(read_record(f_, 7, 1, &back));
  EXPECT_EQ(back, std::string(20000, 's'));
  EXPECT_EQ(recfile_open_record(f_, 7, 1, RECFILE_STREAM_PENDING), nullptr) << "no pending entry remains";
}

// An exception during the copy must not leave the library: it becomes RECFILE_ERR_MEMORY, and both
// the file and the stream are released on the way.
TEST_F(RecfileSeam, ACopyThatThrowsClosesItsFileAndRecord) {
  ASSERT_TRUE(write_record(f_, 7, 1, "committed"));
  // Compared with a count taken beforehand, not with zero, because f_ keeps M.DAT open.
  const int open_before = memory_fs::open_files();
  memory_fs::throw_on_write("COPY.BIN");
  EXPECT_EQ(recfile_extract(f_, 7, 1, "COPY.BIN"), RECFILE_ERR_MEMORY);
  EXPECT_EQ(memory_fs::open_files(), open_before) << "the target file was closed and freed";
  memory_fs::throw_on_write("");
  // The record's stream was closed too: an import, refused while the record is read, goes through.
  memory_fs::files()["SOURCE.BIN"] = std::vector<uint8_t>(10, 'n');
  EXPECT_EQ(recfile_import(f_, 7, 1, "SOURCE.BIN"), RECFILE_OK);
}

// With the TOC's own entry this makes 131, enough to make the table grow. The copy is taken before
// f_ is closed, so only the flush can have made the bytes consistent.
TEST_F(RecfileSeam, GrownTocIsConsistentAfterAFlush) {
  for (uint32_t i = 1; i <= 130; ++i) ASSERT_EQ(recfile_add_entry(f_, 2, i, 0), RECFILE_OK);
  ASSERT_EQ(recfile_flush(f_), RECFILE_OK);
  // The process ends here: the file as it lies on disk must hold all 130.
  memory_fs::files()["SNAPSHOT.DAT"] = memory_fs::files()["M.DAT"];
  recfile* snap = nullptr;
  ASSERT_EQ(recfile_open("SNAPSHOT.DAT", 1, &snap), RECFILE_OK);
  recfile_find h;
  ASSERT_EQ(recfile_find_first(snap, 0, 0, &h, 0), RECFILE_OK);
  // Entry 0/0 describes the TOC itself, so its length shows the grown size: 384 entries, 7680
  // bytes.
  EXPECT_EQ(h.length, 384u * 20);
  recfile_find_close(&h);
  int found = 0;
  // Type 2 exactly, with any id that has a bit set. The ids start at 1, so the mask finds all of
  // them.
  for (int r = recfile_find_first(snap, 2, 0xFFFFFFFF, &h, RECFILE_MATCH_ID_MASK); r == RECFILE_OK;
       r = recfile_find_next(&h))
    ++found;
  recfile_find_close(&h);
  EXPECT_EQ(found, 130);
  recfile_close(snap);
}

}  // namespace
