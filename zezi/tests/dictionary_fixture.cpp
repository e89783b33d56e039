#include "zezi/tests/dictionary_fixture.h"

#include <windows.h>

#include <cstdio>

DictionaryFixture::DictionaryFixture() {
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  static int serial = 0;
  dir_ = std::string(temp) + "zezi" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(serial++);
  CreateDirectoryA(dir_.c_str(), nullptr);
  write("t.aff", "SET UTF-8\nTRY elohwrdcaf\xC3\xA9s\nSFX S Y 1\nSFX S 0 s .\n");
  write("t.dic", "3\nhello/S\nworld\ncaf\xC3\xA9\n");
  write("l1.aff", "SET ISO8859-1\nTRY elohwrdcaf\xE9s\nSFX S Y 1\nSFX S 0 s .\n");
  write("l1.dic", "3\nhello/S\nworld\ncaf\xE9\n");
  write("t.V5ZEZI", "ZeziFile: t.dic\nAffFile: t.aff\nName: Test\n");
  write("l1.V5ZEZI", "ZeziFile: l1.dic\nAffFile: l1.aff\nName: Latin\nCharset: ISO8859-1\n");
}

DictionaryFixture::~DictionaryFixture() {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir_ + "\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      DeleteFileA((dir_ + "\\" + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  RemoveDirectoryA(dir_.c_str());
}

void DictionaryFixture::write(const char* name, const std::string& bytes) const {
  FILE* f = std::fopen(file(name).c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

void DictionaryFixture::remove(const char* name) const { DeleteFileA(file(name).c_str()); }
