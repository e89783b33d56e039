// iconv.dll as its users see it: loaded by name, entry points by name.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/iconv/iconv_abi.h"

namespace {

class IconvDll : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    module_ = LoadLibraryA(ICONV_DLL_NAME);
    ASSERT_NE(module_, nullptr);
    open_ = reinterpret_cast<LibiconvOpenFn>(GetProcAddress(module_, ICONV_OPEN_NAME));
    convert_ = reinterpret_cast<LibiconvFn>(GetProcAddress(module_, ICONV_CONVERT_NAME));
    close_ = reinterpret_cast<LibiconvCloseFn>(GetProcAddress(module_, ICONV_CLOSE_NAME));
    canonicalize_ = reinterpret_cast<LibiconvCanonicalizeFn>(GetProcAddress(module_, "iconv_canonicalize"));
    ASSERT_TRUE(open_ && convert_ && close_ && canonicalize_);
    ASSERT_NE(GetProcAddress(module_, "libiconv_canonicalize"), nullptr);
  }

  struct Result {
    size_t value;
    int error;
    std::string out;
    size_t in_left;
  };

  // One call over the whole input with the given output room.
  static Result run(const char* to, const char* from, const std::string& in, size_t room = 256) {
    iconv_handle cd = open_(to, from);
    EXPECT_NE(cd, iconv_failed_handle()) << from << " -> " << to;
    if (cd == iconv_failed_handle()) return {ICONV_FAILED, EINVAL, "", in.size()};
    std::string buffer(room, '\0');
    char* in_p = const_cast<char*>(in.data());
    size_t in_left = in.size();
    char* out_p = buffer.data();
    size_t out_left = room;
    errno = 0;
    size_t value = convert_(cd, &in_p, &in_left, &out_p, &out_left);
    int error = errno;
    if (value != ICONV_FAILED) convert_(cd, nullptr, nullptr, &out_p, &out_left);
    close_(cd);
    return {value, value == ICONV_FAILED ? error : 0, std::string(buffer.data(), out_p - buffer.data()), in_left};
  }

  static std::string convert_ok(const char* to, const char* from, const std::string& in) {
    Result r = run(to, from, in);
    EXPECT_EQ(r.value, 0u) << from << " -> " << to << " errno " << r.error;
    return r.out;
  }

  static HMODULE module_;
  static LibiconvOpenFn open_;
  static LibiconvFn convert_;
  static LibiconvCloseFn close_;
  static LibiconvCanonicalizeFn canonicalize_;
};

HMODULE IconvDll::module_;
LibiconvOpenFn IconvDll::open_;
LibiconvFn IconvDll::convert_;
LibiconvCloseFn IconvDll::close_;
LibiconvCanonicalizeFn IconvDll::canonicalize_;

const std::string kUtf8Text = "caf\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // café € 日本語
const std::string kUtf16LeText("c\0a\0f\0\xE9\0 \0\xAC\x20 \0\xE5\x65\x2C\x67\x9E\x8A", 20);

TEST_F(IconvDll, RoundTripTable) {
  struct Row {
    const char* set;
    std::string utf8;
    std::string encoded;
  } rows[] = {
      {"ISO-8859-1", "caf\xC3\xA9", "caf\xE9"},
      {"windows-1252", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xE9 \x80"},
      {"CP1252", "\xE2\x80\x94", "\x97"},
      {"Shift_JIS", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E ok", "\x93\xFA\x96\x7B\x8C\xEA ok"},
      {"EUC-JP", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xEF\xBD\xB1", "\xC6\xFC\xCB\xDC\xB8\xEC \x8E\xB1"},
      {"ISO-2022-JP",
       "a\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
       "b",
       "a\x1B$BF|K\\8l\x1B(Bb"},
      {"UTF-16LE", kUtf8Text, kUtf16LeText},
      {"UTF-16", "a\xF0\x9F\x98\x80", std::string("\xFE\xFF\0a\xD8\x3D\xDE\x00", 8)},
      {"UCS-2-INTERNAL", "a\xC3\xA9", std::string("a\0\xE9\0", 4)},
      {"UTF-8", kUtf8Text, kUtf8Text},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(convert_ok(row.set, "UTF-8", row.utf8), row.encoded) << row.set;
    EXPECT_EQ(convert_ok("UTF-8", row.set, row.encoded), row.utf8) << row.set;
  }
  // Japanese between its three encodings without a UTF-8 step.
  EXPECT_EQ(convert_ok("Shift_JIS", "ISO-2022-JP", "\x1B$BF|K\\\x1B(B"), "\x93\xFA\x96\x7B");
  EXPECT_EQ(convert_ok("ISO-2022-JP", "EUC-JP", "\xC6\xFC x"), "\x1B$BF|\x1B(B x");
  // ISO-2022-JP's other escapes: JIS Roman and half-width katakana.
  EXPECT_EQ(convert_ok("UTF-8", "ISO-2022-JP", "\x1B(J\\\x1B(I1\x1B(B"), "\xC2\xA5\xEF\xBD\xB1");
}

TEST_F(IconvDll, Errors) {
  // An invalid sequence: EILSEQ with the input standing at it.
  Result r = run("UTF-16LE", "UTF-8",
                 "ab\xFF"
                 "cd");
  EXPECT_EQ(r.value, ICONV_FAILED);
  EXPECT_EQ(r.error, EILSEQ);
  EXPECT_EQ(r.in_left, 3u);
  EXPECT_EQ(r.out, std::string("a\0b\0", 4));
  // A character the target lacks.
  r = run("ISO-8859-1", "UTF-8", "a\xE2\x82\xAC");
  EXPECT_EQ(r.error, EILSEQ);
  EXPECT_EQ(r.in_left, 3u);
  // Output full: E2BIG after the characters that fitted, never half a character.
  r = run("UTF-16LE", "UTF-8", "abc", 5);
  EXPECT_EQ(r.error, E2BIG);
  EXPECT_EQ(r.out.size(), 4u);
  EXPECT_EQ(r.in_left, 1u);
  r = run("ISO-2022-JP", "UTF-8", "\xE6\x97\xA5", 4);
  EXPECT_EQ(r.error, E2BIG);
  EXPECT_EQ(r.out, "");
  // An unknown set, and sets the converter leaves out: refused at open,
  // not opened to convert nothing.
  for (const char* set : {"NO-SUCH-SET", "UTF-32", "CP54936", "CP99999"}) {
    errno = 0;
    EXPECT_EQ(open_("UTF-8", set), iconv_failed_handle()) << set;
    EXPECT_EQ(errno, EINVAL) << set;
  }
  errno = 0;
  EXPECT_EQ(convert_(iconv_failed_handle(), nullptr, nullptr, nullptr, nullptr), ICONV_FAILED);
  EXPECT_EQ(errno, EBADF);
}

TEST_F(IconvDll, PartialInputAtTheEndOfABuffer) {
  struct Row {
    const char* from;
    std::string first, second;
    std::string utf8;
  } rows[] = {
      {"UTF-8", "x\xE6\x97", "\xA5y", "x\xE6\x97\xA5y"},
      {"Shift_JIS", "x\x93", "\xFAy", "x\xE6\x97\xA5y"},
      {"ISO-2022-JP", "x\x1B$", "BF|\x1B(By", "x\xE6\x97\xA5y"},
      {"ISO-2022-JP", "x\x1B$BF", "|\x1B(By", "x\xE6\x97\xA5y"},
      {"UTF-16LE", std::string("x\0\x65", 3), std::string("\x65y\0", 3), "x\xE6\x95\xA5y"},
  };
  for (const Row& row : rows) {
    iconv_handle cd = open_("UTF-8", row.from);
    ASSERT_NE(cd, iconv_failed_handle());
    char out[64];
    char* out_p = out;
    size_t out_left = sizeof out;
    std::string pending = row.first;
    char* in_p = pending.data();
    size_t in_left = pending.size();
    errno = 0;
    EXPECT_EQ(convert_(cd, &in_p, &in_left, &out_p, &out_left), ICONV_FAILED) << row.from;
    EXPECT_EQ(errno, EINVAL) << row.from;
    // The caller keeps the unconverted tail and appends the next buffer.
    pending = std::string(in_p, in_left) + row.second;
    in_p = pending.data();
    in_left = pending.size();
    EXPECT_EQ(convert_(cd, &in_p, &in_left, &out_p, &out_left), 0u) << row.from;
    EXPECT_EQ(std::string(out, out_p - out), row.utf8) << row.from;
    close_(cd);
  }
}

TEST_F(IconvDll, IgnoreAndTranslit) {
  Result r = run("ISO-8859-1//IGNORE", "UTF-8",
                 "a\xE2\x82\xAC"
                 "b\xFF"
                 "c");
  EXPECT_EQ(r.value, 2u);  // two characters dropped
  EXPECT_EQ(r.out, "abc");
  r = run("UCS-2-INTERNAL//IGNORE//TRANSLIT", "UTF-8", "a\xF0\x9F\x98\x80");
  EXPECT_EQ(r.value, 1u);
  EXPECT_EQ(r.out, std::string("a\0?\0", 4));
  r = run("ASCII//TRANSLIT", "windows-1252", "\x80");
  EXPECT_NE(r.value, ICONV_FAILED);
  EXPECT_EQ(r.out.size(), 1u);
}

TEST_F(IconvDll, IgnoreDropsOnlyTheBrokenBytes) {
  // A byte that cannot continue a character (a line end, a blank, ASCII
  // after an EUC lead byte) is the next character, never part of the skip.
  // clang-format off
  struct Row {
    const char* from;
    std::string in;
    std::string utf8;
  } rows[] = {
      {"Shift_JIS", "a\x81\nb", "a\nb"},
      {"Shift_JIS", "a\x93 b", "a b"},
      {"EUC-JP", "a\xC6\nb", "a\nb"},
      {"EUC-JP", "a\x80" "bc", "abc"},
      {"EUC-JP", "a\x8F\xA2\xB7" "b", "ab"},  // a JIS X 0212 character goes whole
      {"ISO-2022-JP", "\x1B$BF\n\x1B(Bx", "\nx"},
      {"ISO-2022-JP", "\x1B" "ab", "ab"},
  };
  // clang-format on
  for (const Row& row : rows) {
    Result r = run("UTF-8//IGNORE", row.from, row.in);
    EXPECT_NE(r.value, ICONV_FAILED) << row.from;
    EXPECT_EQ(r.out, row.utf8) << row.from;
  }
}

TEST_F(IconvDll, CanonicalNames) {
  // clang-format off
  const char* const rows[][2] = {
      {"windows-1252", "CP1252"}, {"WINDOWS-1250", "CP1250"}, {"gb2312", "EUC-CN"},
      {"KS_C_5601-1987", "KSC_5601"}, {"ks_c_5601-1987", "KSC_5601"}, {"iso-8859-1", "ISO-8859-1"},
      {"iso-8859-2", "ISO-8859-2"}, {"big5", "BIG5"}, {"euc-kr", "EUC-KR"}, {"utf-8", "UTF-8"},
      {"utf-16", "UTF-16"}, {"UTF-16BE", "UTF-16BE"}, {"utf-16le", "UTF-16LE"}, {"utf-7", "UTF-7"},
      {"iso-2022-jp", "ISO-2022-JP"}, {"iso-2022-kr", "ISO-2022-KR"}, {"HZ-GB-2312", "HZ"},
      {"x-unknown", "x-unknown"},
  };
  // clang-format on
  for (const auto& row : rows) EXPECT_STREQ(canonicalize_(row[0]), row[1]) << row[0];
}

TEST_F(IconvDll, StrictGb2312RefusesBig5) {
  // 中文 in GB2312, then Big5's 是 (AC 4F), whose trail byte GB2312 never has;
  // code page 936 would take it, and an unassigned GB2312 cell (A2 A1).
  EXPECT_EQ(convert_ok("UTF-8", "GB2312", "\xD6\xD0\xCE\xC4"), "\xE4\xB8\xAD\xE6\x96\x87");
  EXPECT_EQ(convert_ok("EUC-CN", "UTF-8", "\xE4\xB8\xAD"), "\xD6\xD0");
  for (const char* bytes : {"\xAC\x4F", "\xA2\xA1", "\xAA\xA1"}) {
    Result r = run("UTF-8", "EUC-CN", bytes);
    EXPECT_EQ(r.value, ICONV_FAILED) << bytes;
    EXPECT_EQ(r.error, EILSEQ) << bytes;
  }
  EXPECT_EQ(convert_ok("UTF-8", "BIG5", "\xAC\x4F"), "\xE6\x98\xAF");
  EXPECT_EQ(convert_ok("UTF-8", "GBK", "\xA2\xA1"), "\xE2\x85\xB0");
  // The Korean standard's label reads its 8-bit form.
  EXPECT_EQ(convert_ok("UTF-8", "KSC_5601", "\xC7\xD1\xB1\xB9"), "\xED\x95\x9C\xEA\xB5\xAD");
}

TEST_F(IconvDll, SevenBitMailSets) {
  struct Row {
    const char* from;
    std::string in;
    std::string utf8;
  } rows[] = {
      {"UTF-7", "Hi Mom -+Jjo--!", "Hi Mom -\xE2\x98\xBA-!"},
      {"UTF-7", "+ZeVnLIqe- 1+-1", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E 1+1"},
      {"UTF-7", "+2D3eAA-", "\xF0\x9F\x98\x80"},
      {"UTF-7", "a+AGE.", "aa."},  // a run ended by a character outside base64
      {"ISO-2022-KR", "\x1B$)C\x0EGQ19>n\x0F ok", "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 ok"},
      {"ISO-2022-CN", "\x1B$)A\x0EVPND\x0F!", "\xE4\xB8\xAD\xE6\x96\x87!"},
      {"HZ-GB-2312", "~{VPND~}~~x~\ny", "\xE4\xB8\xAD\xE6\x96\x87~xy"},
  };
  for (const Row& row : rows) EXPECT_EQ(convert_ok("UTF-8", row.from, row.in), row.utf8) << row.from << " " << row.in;
  // Broken input: leftover UTF-7 bits, a shift without a designation, a
  // CNS 11643 plane, an unknown HZ escape.
  struct Bad {
    const char* from;
    std::string in;
  } bad[] = {
      {"UTF-7", "+AGF-"},  // 18 bits: two left over that are not zero
      {"UTF-7", "+2D0-"},  // a lone high surrogate
      {"ISO-2022-KR", "\x0EGQ\x0F"},
      {"ISO-2022-CN", "\x1B$)G\x0E!!\x0F"},
      {"HZ", "~x"},
  };
  for (const Bad& row : bad) {
    Result r = run("UTF-8", row.from, row.in);
    EXPECT_EQ(r.value, ICONV_FAILED) << row.from << " " << row.in;
    EXPECT_EQ(r.error, EILSEQ) << row.from << " " << row.in;
  }
  // An escape cut by the end of the buffer waits for the rest.
  Result r = run("UTF-8", "ISO-2022-KR", "a\x1B$)");
  EXPECT_EQ(r.error, EINVAL);
  EXPECT_EQ(r.in_left, 3u);
  // These sets are read only.
  for (const char* set : {"UTF-7", "ISO-2022-KR", "ISO-2022-CN", "HZ"}) {
    EXPECT_EQ(open_(set, "UTF-8"), iconv_failed_handle()) << set;
  }
}

}  // namespace
