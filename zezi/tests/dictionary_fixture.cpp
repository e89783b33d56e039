/*
 * Writes two matching sets of dictionary files as raw bytes, so that each word list is in the
 * encoding its affix file declares: é is C3 A9 in t.dic and E9 in l1.dic.
 */
#include "zezi/tests/dictionary_fixture.h"

#include <windows.h>

DictionaryFixture::DictionaryFixture() {
  write("t.aff", "SET UTF-8\nTRY elohwrdcaf\xC3\xA9s\nSFX S Y 1\nSFX S 0 s .\n");
  write("t.dic", "3\nhello/S\nworld\ncaf\xC3\xA9\n");
  write("l1.aff", "SET ISO8859-1\nTRY elohwrdcaf\xE9s\nSFX S Y 1\nSFX S 0 s .\n");
  write("l1.dic", "3\nhello/S\nworld\ncaf\xE9\n");
  write("t.V5ZEZI", "ZeziFile: t.dic\nAffFile: t.aff\nName: Test\n");
  write("l1.V5ZEZI", "ZeziFile: l1.dic\nAffFile: l1.aff\nName: Latin\nCharset: ISO8859-1\n");
}

void DictionaryFixture::remove(const char* name) const { DeleteFileA(file(name).c_str()); }
