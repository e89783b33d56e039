// The on-disk layout: fresh files, creation limits, the independently laid
// out TEST.KHC and its corrupt copies.
#include <gtest/gtest.h>

#include <cstring>

#include "help/tests/khc_byte_builder.h"
#include "help/recfile.h"
#include "help/recfile_format.h"
#include "help/tests/recfile_test_util.h"
#include "help/tests/test_files.h"

namespace {

TEST(RecfileFormat, FreshFileMatchesIndependentLayout) {
  test_dir dir;
  std::string path = dir.path("FRESH.DAT");
  ASSERT_EQ(recfile_create(path.c_str(), 0, 512, 8, 0, 1), RECFILE_OK);
  std::vector<uint8_t> bytes = read_file(path);
  // The header ends at 252, page 0 takes 36 bytes (one word and 8 links), and the TOC takes 5
  // blocks of 512 bytes plus a 16-byte trailer: 252 + 36 + 5 * 528 = 2928.
  ASSERT_EQ(bytes.size(), 2928u);
  std::vector<uint8_t> expected = khc_build_bytes(512, 8, 128, {});
  ASSERT_EQ(expected.size(), 2928u);
  // The banner's text after the signature, the time and the tick differ.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes.data()), 25), "QUIBREN2 Data File v1.0, ");
  std::memcpy(expected.data(), bytes.data(), 100);
  // Bytes 100 to 111 are deliberately not copied, so that part of the header is still compared.
  std::memcpy(expected.data() + 112, bytes.data() + 112, 8);
  EXPECT_EQ(bytes, expected);
  // The links add up to this, with the end mark read as -1 and a free block as -2: 1 + 2 + 3 + 4 -
  // 1 - 2 - 2 - 2 = 3.
  EXPECT_EQ(khc_word(bytes, 252) >> 16, 3u) << "page 0 checksum";
  EXPECT_EQ(khc_word(bytes, 252) & 0xFFFF, 0u) << "page 0 flags";
  // Entry 0 in block 0's data: {2, 0, 2560, 0, 0}.
  EXPECT_EQ(khc_word(bytes, 288), 2u);
  EXPECT_EQ(khc_word(bytes, 296), 2560u);
}

// One call of recfile_create and the layout it must give. An n of 0 means 2000 links per page, and
// x is added to the 20 bytes of each TOC entry. The last three fields stay 0 when creation is
// refused.
struct creation_case {
  uint32_t b, n, x;
  int result;
  uint32_t entries, toc_blocks, size;
};

class RecfileCreation : public testing::TestWithParam<creation_case> {};

TEST_P(RecfileCreation, LayoutOrRefusal) {
  const creation_case& c = GetParam();
  test_dir dir;
  std::string path = dir.path("NEW.DAT");
  ASSERT_EQ(recfile_create(path.c_str(), 0, c.b, c.n, c.x, 1), c.result);
  if (c.result != RECFILE_OK) {
    EXPECT_TRUE(dir.entries().empty()) << "a refused file is not left behind";
    return;
  }
  std::vector<uint8_t> bytes = read_file(path);
  EXPECT_EQ(bytes.size(), c.size);
  recfile* f = nullptr;
  ASSERT_EQ(recfile_open(path.c_str(), 1, &f), RECFILE_OK);
  // Record 0/0 is the TOC itself, so its length shows the capacity: 128 entries of 20 bytes make
  // 2560.
  recfile_find h;
  ASSERT_EQ(recfile_find_first(f, 0, 0, &h, 0), RECFILE_OK);
  EXPECT_EQ(h.length, c.entries * (20 + c.x));
  recfile_find_close(&h);
  recfile_close(f);
  // The TOC's chain 0 -> 1 -> ... -> c-1 in page 0's table.
  uint32_t n = c.n ? c.n : 2000;
  for (uint32_t k = 0; k < c.toc_blocks; ++k)
    EXPECT_EQ(khc_word(bytes, 256 + 4 * k), k + 1 < c.toc_blocks ? k + 1 : 0xFFFFFFFF) << k;
  // The link after the TOC's last one must be marked free. If the TOC filled page 0, there would
  // be no such link to look at.
  if (c.toc_blocks < n) {
    EXPECT_EQ(khc_word(bytes, 256 + 4 * c.toc_blocks), 0xFFFFFFFEu);
  }
}

// Sizes follow from 252 + 4 + 4 * links + 528 * TOC blocks. For 3 links, 32 entries need 640 bytes
// and so 2 blocks: 252 + 16 + 1056 = 1324. With 4 extra bytes, 128 entries need 3072 bytes and so
// 6 blocks: 252 + 36 + 3168 = 3456.
INSTANTIATE_TEST_SUITE_P(Cases, RecfileCreation,
                         testing::Values(creation_case{512, 2000, 0, RECFILE_OK, 1024, 40, 29376},
                                         creation_case{0, 0, 0, RECFILE_OK, 1024, 40, 29376},
                                         creation_case{512, 8, 0, RECFILE_OK, 128, 5, 2928},
                                         creation_case{512, 3, 0, RECFILE_OK, 32, 2, 1324},
                                         creation_case{512, 8, 4, RECFILE_OK, 128, 6, 3456},
                                         creation_case{512, 2, 0, RECFILE_ERR_OPEN, 0, 0, 0},
                                         creation_case{16, 10, 0, RECFILE_ERR_OPEN, 0, 0, 0},
                                         creation_case{512, 8, 9000, RECFILE_ERR_OPEN, 0, 0, 0}));

TEST(RecfileFormat, OpenResults) {
  test_dir dir;
  // The file ends before the header is complete at 252 bytes, which gives RECFILE_ERR_OPEN; a
  // full-length file with a bad banner gives RECFILE_ERR_SIGNATURE.
  write_file(dir.path("SHORT.DAT"), std::string(100, 'Q'));
  std::vector<uint8_t> wrong = test_khc_bytes();
  wrong[3] = 'X';
  write_file(dir.path("WRONG.DAT"), wrong);
  recfile* f = nullptr;
  EXPECT_EQ(recfile_open(nullptr, 1, &f), RECFILE_ERR_NULL);
  EXPECT_EQ(recfile_open(dir.path("NONE.DAT").c_str(), 1, nullptr), RECFILE_ERR_NULL);
  EXPECT_EQ(recfile_open(dir.path("NONE.DAT").c_str(), 1, &f), RECFILE_ERR_NO_FILE);
  EXPECT_EQ(recfile_open(dir.path("SHORT.DAT").c_str(), 1, &f), RECFILE_ERR_OPEN);
  EXPECT_EQ(recfile_open(dir.path("WRONG.DAT").c_str(), 1, &f), RECFILE_ERR_SIGNATURE);
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(recfile_close(nullptr), RECFILE_ERR_NULL);
}

TEST(RecfileFormat, CreateRefusesAnExistingPath) {
  test_dir dir;
  std::string path = dir.path("OLD.DAT");
  write_file(path, std::string("keep me"));
  EXPECT_EQ(recfile_create(path.c_str(), 0, 512, 8, 0, 1), RECFILE_ERR_EXISTS);
  // The 7 bytes are the old contents, so the refused call did not truncate the file.
  EXPECT_EQ(read_file(path).size(), 7u);
}

TEST(RecfileFormat, EntryStraddlingTwoBlocks) {
  test_dir dir;
  std::string path = dir.path("X4.DAT");
  recfile* f = create_and_open(path, 0, 512, 8, 4);
  ASSERT_NE(f, nullptr);
  // Entry 0 describes the TOC, so the 21st added entry is entry 21. At 24 bytes each it starts at
  // 504, and 512 is not a multiple of 24, so it crosses into the next block.
  for (uint32_t i = 1; i <= 21; ++i) ASSERT_EQ(recfile_add_entry(f, 100 + i, i, 0), RECFILE_OK);
  ASSERT_EQ(recfile_close(f), RECFILE_OK);

  // Entry 21 is bytes 504..527 of the TOC: 8 in block 0, 16 in block 1.
  std::vector<uint8_t> bytes = read_file(path);
  // Block 1's data starts 528 bytes on, because block 0's 16-byte trailer lies between the two
  // parts of the entry.
  const size_t block0 = 252 + 36, block1 = block0 + 528;
  std::vector<uint8_t> entry(24);
  std::memcpy(entry.data(), bytes.data() + block0 + 504, 8);
  std::memcpy(entry.data() + 8, bytes.data() + block1, 16);
  EXPECT_EQ(khc_word(entry, 0), 2u);
  EXPECT_EQ(khc_word(entry, 4), 121u);
  // Nothing has been written to the record, so the entry holds the end mark where a first block
  // would be.
  EXPECT_EQ(khc_word(entry, 12), 0xFFFFFFFFu);
  EXPECT_EQ(khc_word(entry, 16), 21u);

  ASSERT_EQ(recfile_open(path.c_str(), 1, &f), RECFILE_OK);
  recfile_find h;
  // Finding the entry by type and id shows that the library joins the two parts when it reads as
  // well.
  ASSERT_EQ(recfile_find_first(f, 121, 21, &h, 0), RECFILE_OK);
  recfile_find_close(&h);
  recfile_close(f);
}

TEST(RecfileFormat, RecordsOfOneBlockAndJustOver) {
  test_dir dir;
  std::string path = dir.path("B.DAT");
  recfile* f = create_and_open(path, 0, 512, 8, 0);
  ASSERT_NE(f, nullptr);
  // The TOC occupies blocks 0 to 4, so records start at 5. 512 bytes fill one block exactly; one
  // byte more takes a second.
  ASSERT_TRUE(write_record(f, 1, 1, std::string(512, 'a')));  // block 5
  ASSERT_TRUE(write_record(f, 1, 2, std::string(513, 'b')));  // blocks 6, 7
  ASSERT_EQ(recfile_close(f), RECFILE_OK);
  std::vector<uint8_t> bytes = read_file(path);
  EXPECT_EQ(khc_word(bytes, 256 + 4 * 5), 0xFFFFFFFFu);
  EXPECT_EQ(khc_word(bytes, 256 + 4 * 6), 7u);
  EXPECT_EQ(khc_word(bytes, 256 + 4 * 7), 0xFFFFFFFFu);
  EXPECT_EQ(khc_word(bytes, 252) & 0xFFFF, 1u) << "tables the library writes carry flag 1";
}

TEST(RecfileFormat, RecordSpanningTwoPages) {
  test_dir dir;
  std::string path = dir.path("P.DAT");
  recfile* f = create_and_open(path, 0, 512, 8, 0);
  ASSERT_NE(f, nullptr);
  std::string data;
  // The period 251 does not divide 512, so neighbouring blocks hold different bytes and a block
  // read out of order would show.
  for (int i = 0; i < 2500; ++i) data += char(i % 251);
  ASSERT_TRUE(write_record(f, 9, 1, data));  // blocks 5, 6, 7 on page 0, then 8, 9 on page 1
  ASSERT_EQ(recfile_close(f), RECFILE_OK);
  std::vector<uint8_t> bytes = read_file(path);
  EXPECT_EQ(khc_word(bytes, 140), 2u) << "the header counts the new page";
  EXPECT_EQ(khc_word(bytes, 256 + 4 * 7), 8u) << "page 0 links into page 1";
  // Page 1's table follows page 0's eight blocks: 288 + 8 * 528 = 4512. Its links start at 4516
  // with block 8, so the next word belongs to block 9, the record's last.
  EXPECT_EQ(khc_word(bytes, 4512) & 0xFFFF, 1u);
  EXPECT_EQ(khc_word(bytes, 4516 + 4), 0xFFFFFFFFu);
  ASSERT_EQ(recfile_open(path.c_str(), 1, &f), RECFILE_OK);
  std::string back;
  ASSERT_TRUE(read_record(f, 9, 1, &back));
  EXPECT_EQ(back, data);
  recfile_close(f);
}

TEST(RecfileFixture, IndependentLayoutHasTheExpectedShape) {
  std::vector<uint8_t> bytes = test_khc_bytes();
  // Page 1's table ends at 4548 and blocks 8 to 13 follow: 4548 + 6 * 528 = 7716. Blocks 14 and 15
  // are free and take no room in the file.
  ASSERT_EQ(bytes.size(), 7716u);
  EXPECT_EQ(khc_word(bytes, 140), 2u);
  EXPECT_EQ(khc_word(bytes, 252), 6u << 16);
  // The upper half is the checksum, which matches the sum of the links below: -1 - 1 + 11 - 1 - 1
  // - 1 - 2 - 2 = 2. The lower half is flag 1.
  EXPECT_EQ(khc_word(bytes, 4512), 1u | 2u << 16);
  const uint32_t page1[] = {0xFFFFFFFF, 0xFFFFFFFF, 11, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFE};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(khc_word(bytes, 4516 + 4 * i), page1[i]);
  // A block's trailer starts 512 bytes in, after the data, and its word at 520 is the record's
  // type.
  EXPECT_EQ(khc_word(bytes, 4548 + 520), 4u) << "block 8 holds record 4/0";
  EXPECT_EQ(khc_word(bytes, 7188 + 512), 2u) << "block 13 holds page 2";
  EXPECT_EQ(khc_word(bytes, 7188 + 520), 257u);
}

TEST(RecfileFixture, LibraryReadsEveryRecord) {
  test_dir dir;
  recfile* f = open_bytes(dir, "TEST.KHC", test_khc_bytes(), 1);
  ASSERT_NE(f, nullptr);
  for (const khc_record& r : test_khc_records()) {
    std::string got;
    ASSERT_TRUE(read_record(f, r.type, r.id, &got)) << r.type << "/" << r.id;
    EXPECT_EQ(got, r.bytes) << r.type << "/" << r.id;
  }
  recfile_stats st = {};
  st.record_size = sizeof st;
  ASSERT_EQ(recfile_statistics(f, &st), RECFILE_OK);
  EXPECT_EQ(st.entries_in_use, 8u);
  EXPECT_EQ(st.entries_free, 119u);
  EXPECT_EQ(st.page_count, 2u);
  EXPECT_EQ(st.blocks_shared + st.unused_blocks_lost + st.chains_beyond_last_page, 0u);
  // These are blocks 14 and 15, the two free links at the end of page 1.
  EXPECT_EQ(st.unused_blocks_free, 2u);
  EXPECT_EQ(recfile_close(f), RECFILE_OK);
}

// One byte edit of TEST.KHC each.
struct corruption {
  const char* name;
  size_t offset;
  uint32_t value;  // the new word at offset
  int open_result;
  bool page0_readable;  // record 1/0 (block 5) can be read
  bool page1_readable;  // record 257/1 (block 12) can be read
};

class RecfileCorrupt : public testing::TestWithParam<corruption> {};

TEST_P(RecfileCorrupt, RefusedOrIsolated) {
  const corruption& c = GetParam();
  std::vector<uint8_t> bytes = test_khc_bytes();
  // Offset 0 selects the banner edit instead of a word. The lower-case banner still opens, so the
  // signature check ignores case.
  if (c.offset == 0) std::memcpy(bytes.data(), "quibren2 data file v1", 21);
  else khc_set_word(bytes, c.offset, c.value);
  test_dir dir;
  std::string path = dir.path("BAD.KHC");
  write_file(path, bytes);
  recfile* f = nullptr;
  ASSERT_EQ(recfile_open(path.c_str(), 1, &f), c.open_result);
  if (c.open_result != RECFILE_OK) return;
  std::string got;
  // Damage on page 1 must leave records on page 0 readable, while a bad TOC length makes both
  // reads fail although the file opens.
  EXPECT_EQ(read_record(f, 1, 0, &got), c.page0_readable);
  EXPECT_EQ(read_record(f, 257, 1, &got), c.page1_readable);
  recfile_stats st = {};
  st.record_size = sizeof st;
  recfile_statistics(f, &st);  // terminates whatever the damage
  recfile_close(f);
}

// Header damage is refused at opening; damage to the TOC, a page table or a trailer shows when
// records are read. page1_checksum stores 3 where the links add up to 2. The stored block size at
// 120 must be the data size at 124 plus 16, so with 512 both 512 and 600 are refused where 528 is
// right. one_page_too_many claims 3 pages in a file that holds 2.
INSTANTIATE_TEST_SUITE_P(
    Edits, RecfileCorrupt,
    testing::Values(corruption{"page1_checksum", 4512, 1u | 3u << 16, RECFILE_OK, true, false},
                    corruption{"trailer_id", 6660 + 512, 9, RECFILE_OK, true, false},
                    corruption{"toc_length_not_multiple", 296, 2561, RECFILE_OK, false, false},
                    corruption{"toc_length_zero", 296, 0, RECFILE_OK, false, false},
                    corruption{"toc_length_huge", 296, 0xFFFFFFF0, RECFILE_OK, false, false},
                    corruption{"block_size_zero", 124, 0, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"pages_zero", 140, 0, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"blocks_per_page_zero", 128, 0, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"stored_size_short", 120, 512, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"stored_size_long", 120, 600, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"one_page_too_many", 140, 3, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"huge_page_count", 140, 0x40000000, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"entry_too_large", 132, 9000, RECFILE_ERR_SIGNATURE, false, false},
                    corruption{"lower_case_banner", 0, 0, RECFILE_OK, true, true}),
    [](const testing::TestParamInfo<corruption>& i) { return std::string(i.param.name); });

TEST(RecfileCorrupt, BlockLargerThanTheFile) {
  std::vector<uint8_t> bytes = test_khc_bytes();
  // Both sizes change together and keep their difference of 16, so it is not that check but the
  // 7716 bytes of the file that rule the block size out.
  khc_set_word(bytes, 120, 100016);
  khc_set_word(bytes, 124, 100000);
  test_dir dir;
  EXPECT_EQ(open_bytes(dir, "BIG.KHC", bytes, 1), nullptr);
}

TEST(RecfileCorrupt, ChainEndingBeforeTheLengthFailsTheRead) {
  std::vector<uint8_t> bytes = test_khc_bytes();
  // Record 10/7 (608 bytes) spans blocks 10 and 11; its chain now ends after 10.
  khc_set_test_link(bytes, 10, RECFILE_LINK_END);
  test_dir dir;
  recfile* f = open_bytes(dir, "SHORT.KHC", bytes, 1);
  ASSERT_NE(f, nullptr);
  std::string got;
  EXPECT_FALSE(read_record(f, 10, 7, &got)) << "a short record must not pass for the whole";
  recfile_close(f);
}

TEST(RecfileCorrupt, CyclicChainEndsEveryWalk) {
  std::vector<uint8_t> bytes = test_khc_bytes();
  // Block 11 links back to 10, keeping page 1's checksum right.
  khc_set_test_link(bytes, 11, 10);
  test_dir dir;
  // Opened with 0, not the 1 of the tests that just read, because the steps below change the file.
  recfile* f = open_bytes(dir, "LOOP.KHC", bytes, 0);
  ASSERT_NE(f, nullptr);
  std::string got;
  EXPECT_TRUE(read_record(f, 10, 7, &got));  // reads stop at the length
  EXPECT_EQ(got.size(), 608u);
  recfile_stats st = {};
  st.record_size = sizeof st;
  ASSERT_EQ(recfile_statistics(f, &st), RECFILE_OK);
  EXPECT_EQ(st.chains_not_contiguous, 1u);
  EXPECT_EQ(recfile_rename(f, 10, 7, 10, 8), RECFILE_ERR_IO);
  // Freeing has to walk the whole chain, and 10 -> 11 -> 10 has no end, so the call is refused
  // before the entry is touched.
  EXPECT_EQ(recfile_delete(f, 10, 7), RECFILE_ERR_IO);
  EXPECT_TRUE(read_record(f, 10, 7, &got)) << "a refused delete changes nothing";
  // A new version still replaces the one whose chain cannot be freed.
  recfile_stream* w = recfile_create_record(f, 10, 7);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(recfile_write(w, "new", 3), 3);
  // The new version is committed all the same, so this result must not be taken for a failed
  // write; the read below returns the new data.
  EXPECT_EQ(recfile_close_record(w), RECFILE_NOTHING) << "the old blocks could not be freed";
  ASSERT_TRUE(read_record(f, 10, 7, &got));
  EXPECT_EQ(got, "new");
  recfile_find h;
  ASSERT_EQ(recfile_find_first(f, 10, 7, &h, 0), RECFILE_OK);
  EXPECT_EQ(recfile_find_next(&h), RECFILE_NOTHING) << "one committed version";
  recfile_find_close(&h);
  ASSERT_TRUE(write_record(f, 10, 8, std::string(600, 'z')));
  // Appending must find the last block: the walk is bounded too.
  recfile_stream* s = recfile_open_record(f, 10, 8, 0);
  ASSERT_NE(s, nullptr);
  // Seeking to 0xFFFFFFFF goes to the end of the record, here the second of the two blocks that
  // 600 bytes need.
  ASSERT_EQ(recfile_seek(s, 0xFFFFFFFF), RECFILE_OK);
  recfile_close_record(s);
  recfile_close(f);
}

}  // namespace
