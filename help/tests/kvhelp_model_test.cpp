// The help file model over TEST.KHC and small files from the test writer.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "help/tests/help_file_writer.h"
#include "help/tests/khc_byte_builder.h"
#include "help/kvhelp_model_internal.h"
#include "help/kvhelp_screen.h"
#include "help/kvhelp_temp.h"
#include "help/tests/test_files.h"
#include "help/tests/test_temp_dir.h"

namespace {

// Each test gets its own temporary directory, which must be empty after every close.
class HelpModel : public testing::Test {
 protected:
  void SetUp() override {
    temp_ = std::make_unique<test_dir>();
    use_temp_dir(temp_->root().c_str());
  }
  void TearDown() override {
    for (kvhelp_context* c : open_) kvhelp_model_close(c);
    EXPECT_TRUE(temp_->entries().empty()) << "temporary files left behind";
    use_temp_dir(nullptr);
  }
  kvhelp_context* open_fixture() {
    std::string path = files_.path("TEST.KHC");
    write_file(path, test_khc_bytes());
    return open(path);
  }
  kvhelp_context* open_written(const std::string& description) {
    std::string path = files_.path("W" + std::to_string(open_.size()) + ".KHC");
    EXPECT_TRUE(write_help_file(path, description));
    return open(path);
  }
  kvhelp_context* open(const std::string& path) {
    kvhelp_context* c = kvhelp_model_open(path.c_str());
    if (c) open_.push_back(c);
    return c;
  }
  void close(kvhelp_context* c) {
    std::erase(open_, c);
    EXPECT_EQ(kvhelp_model_close(c), 1);
  }
  static std::vector<std::string> rows(kvhelp_context* c) {
    std::vector<std::string> out;
    for (ListNode* n = c->visible.first; n; n = n->next)
      out.push_back(std::to_string(n->level) + ":" + static_cast<kvhelp_contents_entry*>(n->data)->title);
    return out;
  }
  static ListNode* row_titled(kvhelp_context* c, const char* title) {
    for (ListNode* n = c->visible.first; n; n = n->next)
      if (std::strcmp(static_cast<kvhelp_contents_entry*>(n->data)->title, title) == 0) return n;
    return nullptr;
  }
  test_dir files_;
  std::unique_ptr<test_dir> temp_;
  std::vector<kvhelp_context*> open_;
};

TEST_F(HelpModel, FixtureModel) {
  kvhelp_context* c = open_fixture();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::u16string(c->header.title), u"Test help");
  EXPECT_EQ(c->header.flags & 3, 3u);
  EXPECT_EQ(c->header.flags & KVHELP_NO_BOOKS, 0u);
  EXPECT_EQ(kvhelp_start_page(c), 1);
  EXPECT_STREQ(c->placement, "10,10,600,400,150");

  ASSERT_EQ(c->contents.size(), 3u);
  EXPECT_EQ(rows(c), std::vector<std::string>{"0:Getting started"});
  ListNode* book = c->visible.first;
  EXPECT_TRUE(book->flags & KVHELP_ROW_BOOK);
  EXPECT_EQ(kvhelp_expand_book(c, book), 2);
  EXPECT_EQ(rows(c), (std::vector<std::string>{"0:Getting started", "1:Introduction", "1:Setup"}));

  ASSERT_EQ(c->index.count, 2);
  auto* first = static_cast<kvhelp_index_entry*>(c->index.first->data);
  auto* second = static_cast<kvhelp_index_entry*>(c->index.first->next->data);
  EXPECT_STREQ(first->text, "setup");
  EXPECT_EQ(kvhelp_index_id_count(*first), 1);
  EXPECT_EQ(first->page_ids[0], 2);
  EXPECT_STREQ(second->text, "setup, disk (3)");
  EXPECT_EQ(std::vector<int32_t>(second->page_ids, second->page_ids + 4), (std::vector<int32_t>{1, 2, 3, 0}));

  EXPECT_EQ(kvhelp_topic_page(c, "intro"), 1);
  EXPECT_EQ(kvhelp_topic_page(c, "setup"), 2);
  EXPECT_EQ(kvhelp_topic_page(c, "Setup"), 0) << "look-up is case-sensitive";
  std::string topic;
  ASSERT_TRUE(kvhelp_page_topic(c, 2, &topic));
  EXPECT_EQ(topic, "setup");

  std::string picture, page;
  ASSERT_TRUE(kvhelp_picture_file(c, "logo.png", &picture));
  EXPECT_EQ(picture.substr(picture.size() - 4), ".png");
  EXPECT_EQ(read_file(picture).size(), 608u);
  EXPECT_FALSE(kvhelp_picture_file(c, "LOGO.PNG", &picture)) << "the file table is case-sensitive";
  ASSERT_TRUE(kvhelp_page_file(c, 1, &page));
  std::vector<uint8_t> html = read_file(page);
  EXPECT_EQ(std::string(html.begin(), html.end()), test_khc_records()[6].bytes);
  EXPECT_FALSE(kvhelp_page_file(c, 3, &page)) << "a failed extraction leaves no item";
  EXPECT_EQ(c->cache.size(), 2u);
  use_temp_dir(files_.path("missing").c_str());
  EXPECT_FALSE(kvhelp_page_file(c, 2, &page)) << "no temporary directory";
  EXPECT_EQ(c->cache.size(), 2u);
  use_temp_dir(temp_->root().c_str());
}

struct contents_case {
  std::string line;
  bool kept;
  int32_t level;
  uint32_t flags;
  std::string title, topic;
};

TEST(HelpGrammar, ContentsLines) {
  const std::string long79(79, 't'), long39(39, 'p');
  const contents_case cases[] = {
      {"1,2,\"Getting started\"\n", true, 1, 2, "Getting started", ""},
      {"2,0,Introduction,intro\r\n", true, 2, 0, "Introduction", "intro"},
      {"2 0 Blank separated", true, 2, 0, "Blank", "separated"},
      {"3, 1, \"A, quoted\" \"the topic\"", true, 3, 1, "A, quoted", "the topic"},
      {"  # a comment", false, 0, 0, "", ""},
      {"* also a comment", false, 0, 0, "", ""},
      {"1,2", false, 0, 0, "", ""},
      {"", false, 0, 0, "", ""},
      {"1,0," + long79 + "xyz," + long39 + "qq", true, 1, 0, long79, long39},
  };
  for (const contents_case& c : cases) {
    kvhelp_contents_entry e;
    ASSERT_EQ(kvhelp_parse_contents_line(c.line.c_str(), &e), c.kept) << c.line;
    if (!c.kept) continue;
    EXPECT_EQ(e.level, c.level) << c.line;
    EXPECT_EQ(e.flags, c.flags) << c.line;
    EXPECT_EQ(std::string(e.title), c.title) << c.line;
    EXPECT_EQ(std::string(e.topic), c.topic) << c.line;
  }
  // A line keeps 510 characters: a topic beyond them is gone.
  std::string line = "1,0," + std::string(505, 'x') + ",topic";
  kvhelp_contents_entry e;
  ASSERT_TRUE(kvhelp_parse_contents_line(line.c_str(), &e));
  EXPECT_STREQ(e.topic, "");
}

struct index_case {
  std::string line;
  bool kept;
  std::string text;
  int ids;
};

TEST(HelpGrammar, IndexLines) {
  std::string ids32, ids33;
  for (int i = 1; i <= 33; ++i) {
    (i <= 32 ? ids32 : ids33) += std::to_string(i) + ",";
  }
  ids33 = ids32 + ids33;
  const index_case cases[] = {
      {"setup\t-\t2\n", true, "setup", 1},
      {"setup\tdisk\t1,2,3\n", true, "setup, disk (3)", 3},
      {"setup\tdisk\t1 2\r\n", true, "setup, disk (2)", 2},
      {"# comment\t-\t1", false, "", 0},
      {"no tabs 1", false, "", 0},
      {"one\ttab 1", false, "", 0},
      {"\t-\t1", false, "", 0},
      {"word\t-\t", false, "", 0},
      {"word\t-\t" + ids32, true, "word (32)", 32},
      {"word\t-\t" + ids33, true, "word (32)", 32},
      {std::string(90, 'k') + "\t-\t5", true, std::string(79, 'k'), 1},
      {"k\t-\t" + std::string(1030, ' ') + "7", false, "", 0},  // the id lies past 1,022 characters
  };
  for (const index_case& c : cases) {
    kvhelp_index_entry e;
    ASSERT_EQ(kvhelp_parse_index_line(c.line.c_str(), &e), c.kept) << c.line;
    if (!c.kept) continue;
    EXPECT_EQ(std::string(e.text), c.text) << c.line;
    EXPECT_EQ(kvhelp_index_id_count(e), c.ids) << c.line;
  }
}

TEST_F(HelpModel, BookExpansionBuildsTheTree) {
  kvhelp_context* c = open_written(
      "record 2 0 \\nb\\t1\n"
      "record 4 0 1,2,A\\n2,2,A1\\n1,0,B,b\\n1,2,C\n");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(rows(c), (std::vector<std::string>{"0:A", "0:B", "0:C"}));
  EXPECT_EQ(kvhelp_expand_book(c, row_titled(c, "C")), 0) << "the last line has no children";
  EXPECT_EQ(kvhelp_expand_book(c, row_titled(c, "A")), 1);
  EXPECT_EQ(rows(c), (std::vector<std::string>{"0:A", "1:A1", "0:B", "0:C"}));
  EXPECT_EQ(kvhelp_expand_book(c, row_titled(c, "A1")), 0) << "a shallower entry follows";
  EXPECT_EQ(rows(c), (std::vector<std::string>{"0:A", "1:A1", "0:B", "0:C"}));
}

struct recording_view {
  std::vector<std::string> steps;
  static void expand(void* user, kvhelp_context* c, ListNode* row) {
    auto* v = static_cast<recording_view*>(user);
    v->steps.push_back(std::string("expand ") + static_cast<kvhelp_contents_entry*>(row->data)->title);
    kvhelp_expand_book(c, row);
    row->flags |= KVHELP_ROW_EXPANDED;
  }
  static void select(void* user, kvhelp_context* c, ListNode* row) {
    auto* v = static_cast<recording_view*>(user);
    // A page-open handler sees slot 103 and opens nothing.
    v->steps.push_back(std::string("select ") + static_cast<kvhelp_contents_entry*>(row->data)->title +
                       (c->history[KVHELP_HISTORY_SELF_SELECT] ? " quietly" : " opening"));
  }
};

TEST_F(HelpModel, SelectingATopicExpandsItsBooksFromTheTop) {
  kvhelp_context* c = open_written(
      "record 2 0 \\ndeep\\t3\n"
      "record 4 0 1,2,Top\\n2,0,Side,side\\n2,2,Middle\\n3,0,Deep,deep\\n1,0,Last,last\n");
  ASSERT_NE(c, nullptr);
  recording_view view;
  kvhelp_contents_view v = {recording_view::expand, recording_view::select, &view};
  EXPECT_EQ(kvhelp_select_topic_in_contents(c, "DEEP", &v), 1);
  EXPECT_EQ(view.steps, (std::vector<std::string>{"expand Top", "expand Middle", "select Deep quietly"}));
  EXPECT_EQ(c->history[KVHELP_HISTORY_SELF_SELECT], 0);
  EXPECT_EQ(rows(c), (std::vector<std::string>{"0:Top", "1:Side", "1:Middle", "2:Deep", "0:Last"}));
  EXPECT_EQ(kvhelp_select_topic_in_contents(c, "nowhere", &v), 0);
}

TEST_F(HelpModel, HistoryKeepsNinetyNinePages) {
  kvhelp_context* c = open_fixture();
  ASSERT_NE(c, nullptr);
  for (int page = 1; page <= 120; ++page) kvhelp_history_record(c, page);
  for (int slot = 1; slot <= 99; ++slot) ASSERT_EQ(c->history[slot], slot);
  for (int page = 98; page >= 1; --page) ASSERT_EQ(kvhelp_history_back(c), page);
  EXPECT_EQ(kvhelp_history_back(c), 0);
  EXPECT_EQ(kvhelp_history_forward(c), 2);
  kvhelp_history_record(c, 500);  // forgets the pages ahead
  EXPECT_EQ(kvhelp_history_forward(c), 0);
  EXPECT_EQ(kvhelp_history_back(c), 2);
}

TEST_F(HelpModel, ExtractedRecordCache) {
  kvhelp_context* c = open_written(
      "record 2 0 \\np\\t1\n"
      "record 5 0 \\nred.gif*7\\nalso.bmp*7\\nplain*8\n"
      "fill 10 7 100 aa\n"
      "fill 10 8 10 bb\n");
  ASSERT_NE(c, nullptr);
  std::string a, b, again, plain;
  ASSERT_TRUE(kvhelp_picture_file(c, "red.gif", &a));
  ASSERT_TRUE(kvhelp_picture_file(c, "also.bmp", &b));
  EXPECT_NE(a, b) << "two names with one file id are two items";
  EXPECT_EQ(b.substr(b.size() - 4), ".bmp");
  ASSERT_TRUE(kvhelp_picture_file(c, "red.gif", &again));
  EXPECT_EQ(again, a) << "the same name is extracted once";
  ASSERT_TRUE(kvhelp_picture_file(c, "plain", &plain));
  EXPECT_EQ(plain.find('.', plain.find_last_of("\\/")), std::string::npos) << "no extension";
  std::filesystem::remove(a);
  ASSERT_TRUE(kvhelp_picture_file(c, "red.gif", &again));
  EXPECT_TRUE(std::filesystem::exists(again)) << "a removed file is extracted again";
  EXPECT_EQ(read_file(again).size(), 100u);
  EXPECT_EQ(c->cache.size(), 3u);
}

TEST_F(HelpModel, ObjectFilesAreNamedByTheirNumberOnly) {
  kvhelp_context* c = open_written("record 2 0 \\np\\t1\nfill 64 12 5 01\n");
  ASSERT_NE(c, nullptr);
  // A file of the same number left by another context or run is not served.
  std::string foreign;
  ASSERT_TRUE(kvhelp_temp_path("12", &foreign));
  write_file(foreign, std::string("foreign"));
  std::string path, again;
  ASSERT_TRUE(kvhelp_object_file(c, "12", &path));
  EXPECT_NE(path, foreign);
  EXPECT_EQ(read_file(path).size(), 5u);
  ASSERT_TRUE(kvhelp_object_file(c, "12", &again));
  EXPECT_EQ(again, path);
  EXPECT_EQ(c->cache.size(), 1u) << "extracted once";
  EXPECT_EQ(read_file(foreign).size(), 7u);
  std::filesystem::remove(foreign);
  for (const char* bad : {"../12", "..\\12", "C:12", "", "12.exe", "7a", "99999999999"})
    EXPECT_FALSE(kvhelp_object_file(c, bad, &path)) << bad;
  EXPECT_FALSE(kvhelp_object_file(c, "13", &path)) << "no such object";
}

#ifdef _WIN32
// A path past MAX_PATH would be cut, naming another object's file.
TEST_F(HelpModel, ObjectFileInATooLongTemporaryDirectoryIsRefused) {
  kvhelp_context* c = open_written("record 2 0 \\np\\t1\nfill 64 12345 5 01\n");
  ASSERT_NE(c, nullptr);
  std::string deep = files_.path(std::string(255, 'd'));
  deep.resize(255);
  ASSERT_TRUE(std::filesystem::create_directories(deep));
  use_temp_dir(deep.c_str());
  std::string path;
  EXPECT_FALSE(kvhelp_object_file(c, "12345", &path));
  EXPECT_TRUE(std::filesystem::is_empty(deep));
  use_temp_dir(temp_->root().c_str());
}
#endif

TEST_F(HelpModel, MissingRecordsLeavePartsEmpty) {
  kvhelp_context* c = open_written("record 2 0 intro\\t1\\nsetup\\t2\n");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->header.title[0], 0);
  EXPECT_STREQ(c->placement, "");
  EXPECT_EQ(kvhelp_start_page(c), 1);
  EXPECT_EQ(kvhelp_topic_page(c, "intro"), 0) << "the first topic needs its leading line feed";
  EXPECT_EQ(kvhelp_topic_page(c, "setup"), 2);
  EXPECT_TRUE(c->header.flags & KVHELP_NO_BOOKS);
  EXPECT_EQ(c->index.count, 0);
  EXPECT_FALSE(c->has_file_table);
  std::string path;
  EXPECT_FALSE(kvhelp_picture_file(c, "logo.png", &path));

  kvhelp_context* no_topics = open_written("header 0|T|||\n");
  ASSERT_NE(no_topics, nullptr);
  EXPECT_FALSE(no_topics->has_topic_table);
  EXPECT_EQ(kvhelp_topic_page(no_topics, "x"), 0);
}

TEST_F(HelpModel, UnreadableFilesDoNotOpen) {
  EXPECT_EQ(open(files_.path("NONE.KHC")), nullptr);
  write_file(files_.path("TEXT.KHC"), std::string(500, 'x'));
  EXPECT_EQ(open(files_.path("TEXT.KHC")), nullptr);
  std::vector<uint8_t> bytes = test_khc_bytes();
  khc_set_word(bytes, 288 + 6 * 528 + 512, 5);  // block 6 (the topics) names another record
  write_file(files_.path("BADTOPICS.KHC"), bytes);
  EXPECT_EQ(open(files_.path("BADTOPICS.KHC")), nullptr);
}

int g_width, g_height;
void fake_screen(int* w, int* h) {
  *w = g_width;
  *h = g_height;
}

TEST_F(HelpModel, PlacementFollowsTheScreen) {
  std::string path = files_.path("P.KHC");
  ASSERT_TRUE(write_help_file(path, "header 0|T||1,2,3,4,5|10 20 30 40 50\nrecord 2 0 \\na\\t1\n"));
  kvhelp_screen_source old = kvhelp_set_screen_source(fake_screen);
  const struct {
    int w, h;
    const char* placement;
  } cases[] = {{1280, 1024, "1,2,3,4,5"},
               {1024, 768, "1,2,3,4,5"},
               {1600, 1200, "10 20 30 40 50"},
               {769, 1025, "10 20 30 40 50"}};
  for (const auto& s : cases) {
    g_width = s.w, g_height = s.h;
    kvhelp_context* c = open(path);
    ASSERT_NE(c, nullptr);
    EXPECT_STREQ(c->placement, s.placement) << s.w << "x" << s.h;
    int32_t values[5];
    EXPECT_TRUE(kvhelp_parse_placement(c->placement, values));
    EXPECT_EQ(values[4] % 5, 0);
    close(c);
  }
  kvhelp_set_screen_source(old);
}

TEST_F(HelpModel, ContextsStayApart) {
  kvhelp_context* one = open_fixture();
  kvhelp_context* two = open_written(
      "record 2 0 \\nother\\t1\n"
      "record 5 0 \\nlogo.png*3\n"
      "fill 10 3 20 cc\n"
      "record 257 1 <html>two</html>\n");
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  kvhelp_set_current_context(two);
  EXPECT_EQ(kvhelp_resolve_context(nullptr), two);
  EXPECT_EQ(kvhelp_resolve_context(one), one);
  std::string p1, p2;
  ASSERT_TRUE(kvhelp_picture_file(one, "logo.png", &p1));
  ASSERT_TRUE(kvhelp_picture_file(two, "logo.png", &p2));
  EXPECT_EQ(read_file(p1).size(), 608u);
  EXPECT_EQ(read_file(p2).size(), 20u);
  close(two);
  EXPECT_FALSE(kvhelp_context_live(two));
  EXPECT_EQ(kvhelp_resolve_context(two), nullptr) << "a closed context is refused";
  EXPECT_EQ(kvhelp_current_context(), nullptr);
  EXPECT_EQ(kvhelp_model_close(two), 0);
  std::string page;
  ASSERT_TRUE(kvhelp_page_file(one, 2, &page)) << "the other context keeps working";
  EXPECT_EQ(kvhelp_topic_page(one, "setup"), 2);
}

}  // namespace
