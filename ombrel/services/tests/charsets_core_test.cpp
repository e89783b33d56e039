// Character-set names and the conversion's fallbacks over a scripted
// converter that records what it was asked to open.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "ombrel/services/charsets.h"

using namespace UTF8;

namespace {

// The second argument stands in for the system's code page, so the rows do not depend on the
// machine. "iso-8859-1" gives WINDOWS-1252 even with 1250 passed, and "ascii", unlike "us-ascii",
// is merely upper-cased.
TEST(Charsets, NormalizeCharsetTable) {
  // clang-format off
  const char* const rows[][2] = {
      {"", "WINDOWS-1250"},         {"char", "WINDOWS-1250"},       {"us-ascii", "WINDOWS-1250"},
      {"US-ASCII", "WINDOWS-1250"}, {"iso-8859-1", "WINDOWS-1252"}, {"iso-8859-2", "ISO-8859-2"},
      {"utf-8", "UTF-8"},           {"ks_c_5601-1987", "KS_C_5601-1987"}, {"ascii", "ASCII"},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_EQ(NormalizeCharsetFor(row[0], 1250), row[1]) << row[0];
}

// The fakes are plain function pointers without a context argument, so what they record and how
// they are told to fail has to live in globals.
std::vector<std::string> g_opened;
std::set<std::string> g_refused;  // open fails
std::set<std::string> g_invalid;  // the conversion fails
int g_closed = 0;

// Records the name before deciding on refusal, so a refused open shows up in g_opened too. The
// handle is a heap string holding the source name: FakeConvert reads it and FakeClose deletes it.
iconv_handle ICONV_CALL FakeOpen(const char* to, const char* from) {
  g_opened.push_back(from);
  EXPECT_STREQ(to, "UTF-8");
  if (g_refused.count(from)) return iconv_failed_handle();
  return new std::string(from);
}
// Stands in for a conversion by upper-casing, so "x" comes out as "X" and a result shows that the
// converter really ran. On success it advances both pointers and lowers both counts, as iconv
// does.
size_t ICONV_CALL FakeConvert(iconv_handle cd, char** in, size_t* in_left, char** out, size_t* out_left) {
  const std::string& from = *static_cast<std::string*>(cd);
  if (g_invalid.count(from)) return ICONV_FAILED;
  // The text upper-cased; the room is 4 bytes a byte.
  EXPECT_EQ(*out_left, 4 * *in_left);
  std::string result(*in, *in_left);
  for (char& c : result) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  if (result.size() > *out_left) return ICONV_FAILED;
  result.copy(*out, result.size());
  *out += result.size();
  *out_left -= result.size();
  *in += *in_left;
  *in_left = 0;
  return 0;
}
int ICONV_CALL FakeClose(iconv_handle cd) {
  ++g_closed;
  delete static_cast<std::string*>(cd);
  return 0;
}
// The returned pointer must outlive the call, so it refers to a literal, to the static set or to
// the caller's own name, never to the local n.
const char* ICONV_CALL FakeCanonicalize(const char* name) {
  static const std::set<std::string> known = {"EUC-CN", "KSC_5601", "BIG5", "EUC-KR", "CP1252"};
  std::string n = name;
  if (n == "GB2312") return "EUC-CN";
  if (n == "KS_C_5601-1987") return "KSC_5601";
  if (n == "WINDOWS-1252") return "CP1252";
  return known.count(n) ? known.find(n)->c_str() : name;
}

class Conversion : public testing::Test {
 protected:
  void SetUp() override {
    g_opened.clear();
    g_refused.clear();
    g_invalid.clear();
    g_closed = 0;
    binding_.Open = FakeOpen;
    binding_.Convert = FakeConvert;
    binding_.Close = FakeClose;
    binding_.Canonicalize = FakeCanonicalize;
  }
  TIconvBinding binding_;
};

TEST_F(Conversion, LibraryNames) {
  EXPECT_EQ(LibraryCharsetName(binding_, "GB2312"), "EUC-CN");
  EXPECT_EQ(LibraryCharsetName(binding_, "X-OTHER"), "X-OTHER");
  // Without Canonicalize a "WINDOWS-" prefix in either case turns into "CP", and a name such as
  // GB2312 passes unchanged.
  TIconvBinding plain;  // no canonical names offered
  EXPECT_EQ(LibraryCharsetName(plain, "WINDOWS-1252"), "CP1252");
  EXPECT_EQ(LibraryCharsetName(plain, "windows-874"), "CP874");
  EXPECT_EQ(LibraryCharsetName(plain, "GB2312"), "GB2312");
}

// Each row lists the converters that fail and the exact opens expected. For GB2312 with EUC-CN
// failing, BIG5 is opened next and gives "X"; if BIG5 fails as well, the result is empty and
// nothing else is tried. BIG5 as the label itself gets no second attempt.
TEST_F(Conversion, FallbacksRunOnceAndOnlyForTheirLabels) {
  struct Row {
    const char* from;
    std::set<std::string> invalid;
    std::string expected;
    std::vector<std::string> opened;
  } rows[] = {
      {"WINDOWS-1252", {}, "X", {"CP1252"}},
      {"GB2312", {"EUC-CN"}, "X", {"EUC-CN", "BIG5"}},
      {"KS_C_5601-1987", {"KSC_5601"}, "X", {"KSC_5601", "EUC-KR"}},
      {"GB2312", {"EUC-CN", "BIG5"}, "", {"EUC-CN", "BIG5"}},  // nothing further
      {"BIG5", {"BIG5"}, "", {"BIG5"}},
      {"EUC-KR", {"EUC-KR"}, "", {"EUC-KR"}},
      {"WINDOWS-1252", {"CP1252"}, "", {"CP1252"}},
  };
  for (const Row& row : rows) {
    // Rows share one test, so the records and failures of the previous row are cleared by hand.
    SetUp();
    // These are the library's names, not the labels, because FakeOpen receives the name after
    // canonicalizing.
    g_invalid = row.invalid;
    EXPECT_EQ(ConvertToUtf8With(binding_, "x", row.from), row.expected) << row.from;
    EXPECT_EQ(g_opened, row.opened) << row.from;
    EXPECT_EQ(g_closed, static_cast<int>(g_opened.size())) << "every converter is closed";
  }
}

TEST_F(Conversion, EmptyInputsAndMissingEntries) {
  EXPECT_EQ(ConvertToUtf8With(binding_, "", "BIG5"), "");
  EXPECT_EQ(ConvertToUtf8With(binding_, "x", ""), "");
  EXPECT_TRUE(g_opened.empty());
  g_refused = {"BIG5"};
  EXPECT_EQ(ConvertToUtf8With(binding_, "x", "BIG5"), "");
  // A refused open yields no converter, so Close must not be called on the failed handle.
  EXPECT_EQ(g_closed, 0);
  TIconvBinding without_open = binding_;
  without_open.Open = nullptr;
  EXPECT_EQ(ConvertToUtf8With(without_open, "x", "BIG5"), "");
  g_refused.clear();
  // The seam swaps the process's converter for another.
  SetIconvBinding(&binding_);
  EXPECT_EQ(ConvertToUtf8("x", "BIG5"), "X");
  // Ends the swap before binding_ goes away with the fixture, so that later tests do not run on
  // the fakes.
  SetIconvBinding(nullptr);
}

}  // namespace
