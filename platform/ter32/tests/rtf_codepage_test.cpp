// Text in the code page a document or a font names, as real writers write
// it: 8-bit bytes, \'xx escapes, double-byte characters, \uN fallbacks.
#include "platform/ter32/model/rtf_reader.h"
#include "platform/ter32/model/rtf_writer.h"
#include "platform/ter32/tests/doc_dump.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ter;

namespace {

std::u16string text_of(const std::string& rtf) {
  Document doc = read_good_rtf(rtf);
  return doc.text(Pos{}, doc.end());
}

const std::u16string& face_at(const Document& doc, int32_t line, size_t column) {
  return doc.font(doc.line(line).attrs.at(column).font).face;
}

}  // namespace

TEST(RtfCodePageTest, EachCodePageByDocumentOrFont) {
  struct Case {
    const char* header;  // the words after \rtf1
    const char* text;
    const char16_t* expected;
  } documents[] = {
      {"\\ansi\\ansicpg1250", "Prosz\\'ea, \\'bf\\'f3\\'b3w", u"Proszę, żółw"},
      {"\\ansi\\ansicpg1251", "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, \\'bf\\'e6\\'e0\\'ea", u"Привет, їжак"},
      {"\\ansi\\ansicpg1252", "Caf\\'e9 \\'80 \\'81", u"Café € \u0081"},
      {"\\ansi\\ansicpg1253", "\\'ca\\'e1\\'eb\\'e7\\'ec\\'dd\\'f1\\'e1", u"Καλημέρα"},
      {"\\ansi\\ansicpg1254", "G\\'fcnayd\\'fdn, \\'dei\\'feli", u"Günaydın, Şişli"},
      {"\\ansi\\ansicpg1255", "\\'f9\\'ec\\'e5\\'ed", u"שלום"},
      {"\\ansi\\ansicpg1256", "\\'e3\\'d1\\'cd\\'c8\\'c7", u"مرحبا"},
      {"\\ansi\\ansicpg1257", "A\\'e8i\\'fb, \\'efoti", u"Ačiū, ļoti"},
      {"\\ansi\\ansicpg1258", "Xin ch\\'e0o th\\'ea\\'ec", u"Xin chào thê\u0301"},
      {"\\ansi\\ansicpg874", "\\'ca\\'c7\\'d1\\'ca\\'b4\\'d5", u"สวัสดี"},
      {"\\ansi\\ansicpg932", "\\'93\\'fa\\'96\\'7b\\'8c\\'ea", u"日本語"},
      {"\\ansi\\ansicpg936", "\\'d6\\'d0\\'ce\\'c4", u"中文"},
      {"\\ansi\\ansicpg949", "\\'c7\\'d1\\'b1\\'b9\\'be\\'ee", u"한국어"},
      {"\\ansi\\ansicpg950", "\\'a4\\'a4\\'a4\\'e5", u"中文"},
      {"\\mac", "Caf\\'8e \\'d0 na\\'95ve", u"Café – naïve"},
      {"\\mac\\ansicpg10000", "\\'a5", u"•"},
      {"\\pc", "R\\'82sum\\'82 \\'d5", u"Résumé ╒"},
      {"\\pca", "R\\'82sum\\'82 \\'d5", u"Résumé ı"},
  };
  for (const Case& c : documents) {
    std::string rtf = std::string("{\\rtf1") + c.header + " " + c.text + "}";
    EXPECT_EQ(text_of(rtf), c.expected) << rtf;
  }

  // A font's character set decides for the text in that font.
  struct FontCase {
    int charset;
    const char* text;
    const char16_t* expected;
  } fonts[] = {
      {238, "Prosz\\'ea", u"Proszę"},
      {204, "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2", u"Привет"},
      {161, "\\'ca\\'e1\\'eb\\'e7", u"Καλη"},
      {162, "\\'dei\\'feli", u"Şişli"},
      {177, "\\'f9\\'ec\\'e5\\'ed", u"שלום"},
      {178, "\\'e3\\'d1\\'cd\\'c8\\'c7", u"مرحبا"},
      {186, "A\\'e8i\\'fb", u"Ačiū"},
      {163, "ch\\'e0o", u"chào"},
      {222, "\\'ca\\'c7\\'d1\\'ca\\'b4\\'d5", u"สวัสดี"},
      {128, "\\'93\\'fa\\'96\\'7b", u"日本"},
      {134, "\\'d6\\'d0\\'ce\\'c4", u"中文"},
      {129, "\\'c7\\'d1\\'b1\\'b9", u"한국"},
      {136, "\\'a4\\'a4\\'a4\\'e5", u"中文"},
      {77, "Caf\\'8e", u"Café"},
      {0, "Caf\\'e9", u"Café"},
      {1, "\\'cf", u"П"},  // the default set: the document's code page
      {2, "\\'b7", u"·"},  // the symbol set: the byte as it is
  };
  for (const FontCase& c : fonts) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fnil F;}{\\f1\\fnil\\fcharset" +
                      std::to_string(c.charset) + " G;}}\\f1 " + c.text + "}";
    EXPECT_EQ(text_of(rtf), c.expected) << rtf;
  }
}

TEST(RtfCodePageTest, BytesFallbacksAndFontChanges) {
  struct Case {
    std::string rtf;
    const char16_t* expected;
  } cases[] = {
      // 8-bit bytes written as they are.
      {"{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8}", u"При"},
      {"{\\rtf1\\ansi\\ansicpg932 \x93\xfa\x96{\\'7b}}", u"日\uFFFD{"},
      // A trail byte as a letter, an escaped backslash or brace, or after a line end.
      {"{\\rtf1\\ansi\\ansicpg932 \\'83A\\'83\\\\\\'96\\{\\'83\\}\\'93\r\n\\'fa}", u"アソ本マ日"},
      // A lead byte whose trail never comes is lost, what follows is not.
      {"{\\rtf1\\ansi\\ansicpg932 \\'82;x\\'82\\par y{\\'82}z\\'82", u"\uFFFD;x\uFFFD\r\ny\uFFFDz\uFFFD"},
      // \uN's fallback is counted in bytes, a double-byte one too.
      {"{\\rtf1\\ansi\\ansicpg936\\uc2\\u20013\\'d6\\'d0\\'ce\\'c4}", u"中文"},
      {"{\\rtf1\\ansi\\ansicpg1251\\uc1\\u1055\\'cf\\'f0}", u"Пр"},
      {"{\\rtf1\\ansi\\ansicpg1252\\uc0\\u8217 s}", u"’s"},
      // Fonts: an ANSI font stays 1252 in a Cyrillic document, \cpg wins
      // over the set, groups and \plain return to the font before.
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 A;}{\\f1\\fcharset204 B;}}\\f0\\'e9\\f1\\'e9}", u"éй"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238\\cpg1251 A;}}\\f0\\'cf}", u"П"},
      {"{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\'cf{\\f0\\'cf}\\f0\\'cf\\plain\\'cf}", u"ПÏÏП"},
      // Code pages the reader cannot use read as 1252: unknown ones, UTF-8,
      // and one that does not keep ASCII's letters.
      {"{\\rtf1\\ansi\\ansicpg99999 \\'e9}", u"é"},
      {"{\\rtf1\\ansi\\ansicpg65001 \\'c3\\'a9}", u"Ã©"},
      {"{\\rtf1\\ansi\\ansicpg37 \\'c1}", u"Á"},
      // The field instruction is text in the font's code page too.
      {"{\\rtf1\\ansi\\ansicpg1251{\\field{\\*\\fldinst HYPERLINK \"http://\\'ef\\'f0.ru\"}{\\fldrslt \\'f1}}}", u"с"},
  };
  for (const Case& c : cases) EXPECT_EQ(text_of(c.rtf), c.expected) << c.rtf;

  Document doc = read_good_rtf(
      "{\\rtf1\\ansi\\ansicpg1251{\\field{\\*\\fldinst HYPERLINK \"http://\\'ef\\'f0.ru\"}{\\fldrslt x}}}");
  ASSERT_NE(doc.link(doc.line(0).attrs[0].link), nullptr);
  EXPECT_EQ(doc.link(doc.line(0).attrs[0].link)->target, u"http://пр.ru");
}

TEST(RtfCodePageTest, FontNamesInTheirOwnCodePage) {
  struct Case {
    const char* rtf;
    const char16_t* face;
  } cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0 x}", u"宋体"},
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;\\f1\\fswiss\\fcharset0 "
       "Helvetica;}\\f0 x}",
       u"宋体"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\cpg1251 \\'d8\\'f0\\'e8\\'f4\\'f2;}}\\f0 x}", u"Шрифт"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Caf\\'e9;}}\\f0 x}", u"Café"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 \\'d8\\'f0\\'e8\\'f4\\'f2;}}\\f0 x}", u"Шрифт"},
      // A name cut after a lead byte keeps the ';' that ends it.
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 A\\'82;}{\\f1 B;}}\\f0 x}", u"A\uFFFD"},
      // Control characters are no part of a name (a tab could not be written back).
      {"{\\rtf1\\ansi{\\fonttbl{\\f0 Ar\\'09ial\\'01;}}\\f0 x}", u"Arial"},
  };
  for (const Case& c : cases) {
    Document doc = read_good_rtf(c.rtf);
    EXPECT_EQ(face_at(doc, 0, 0), c.face) << c.rtf;
  }
}

TEST(RtfCodePageTest, DocumentsOfRealWriters) {
  struct Case {
    const char* file;
    std::vector<std::u16string> lines;
    const char16_t* face;  // of the first character
  } cases[] = {
      {"cp1250_polish.rtf", {u"Proszę o szybką odpowiedź.", u"Zażółć gęślą jaźń.", u""}, u"Calibri"},
      {"cp1251_cyrillic.rtf", {u"Привет, мир!", u"Ґанок, їжак, єнот і ще.", u"Café и чай", u""}, u"Calibri"},
      {"cp1253_greek.rtf", {u"Καλημέρα κόσμε", u"Ωμέγα, ψυχή.", u""}, u"Times New Roman"},
      {"cp1254_turkish.rtf", {u"Günaydın İstanbul!", u"Şişli, Çağlayan, öğle.", u""}, u"Times New Roman"},
      {"cp1255_hebrew.rtf", {u"שלום עולם", u"תודה רבה.", u""}, u"Arial"},
      {"cp1256_arabic.rtf", {u"مرحبا بالعالم", u"شكرا جزيلا.", u""}, u"Arial"},
      {"cp1257_baltic.rtf", {u"Ačiū, labą rytą, žąsis.", u"Paldies, ļoti labi, ņē.", u""}, u"Times New Roman"},
      {"cp1258_vietnamese.rtf", {u"Xin chào thê\u0301 giơ\u0301i.", u""}, u"Calibri"},
      {"cp932_japanese.rtf", {u"日本語RTFのソフト表示", u"アイウ、予定。", u""}, u"明朝体"},
      {"cp936_chinese.rtf", {u"你好，世界！", u"中文文本 abc 测试。", u""}, u"宋体"},
      {"cp949_korean.rtf", {u"안녕하세요, 세계!", u"감사합니다.", u""}, u"바탕"},
      {"cp950_chinese.rtf", {u"繁體中文，臺灣。", u"許功蓋", u""}, u"細明體"},
      {"mac_roman.rtf", {u"Café crème brûlée – naïve", u"• Straße, Ærø, “quoted”"}, u"Helvetica"},
      {"pc437_dos.rtf", {u"╔══╗ Résumé ½ ß", u"└─┘ Ñandú", u""}, u"Courier"},
      {"pca850_dos.rtf", {u"Ærøskøbing, São Tomé, ı", u""}, u"Courier"},
  };
  for (const Case& c : cases) {
    std::string rtf = test_file(c.file);
    ASSERT_FALSE(rtf.empty()) << c.file;
    Document doc = read_good_rtf(rtf);
    ASSERT_EQ(doc.line_count(), static_cast<int32_t>(c.lines.size())) << c.file << '\n' << dump(doc);
    for (int32_t l = 0; l < doc.line_count(); ++l) EXPECT_EQ(doc.line(l).text, c.lines[l]) << c.file << ' ' << l;
    EXPECT_EQ(face_at(doc, 0, 0), c.face) << c.file;
    // What was read writes and reads back the same, and the writer's
    // output is stable.
    std::string written = write_rtf(doc);
    Document back = read_good_rtf(written);
    EXPECT_EQ(dump(back), dump(doc)) << c.file;
    EXPECT_EQ(write_rtf(back), written) << c.file;
  }
  Document mac = read_good_rtf(test_file("mac_roman.rtf"));
  EXPECT_EQ(face_at(mac, 1, 0), u"Lucida Grande™");
  Document greek = read_good_rtf(test_file("cp1253_greek.rtf"));
  EXPECT_EQ(face_at(greek, 1, 0), u"Arial");
}
