// Classifies a message held in memory before it is shown or tidied:
// 0 only 7-bit bytes, 1 UTF-8, 2 other 8-bit bytes or the ISO-2022-JP
// switch, 3 UTF-16. The decision rests on the first non-7-bit byte or
// sequence; detection may rewrite bytes in the buffer (the first byte and
// transliterated bytes), and callers that save the buffer keep them.
#pragma once

#include <cstddef>
#include <string>

enum EncodingClass : int {
  ENCODING_7BIT = 0,
  ENCODING_UTF8 = 1,
  ENCODING_8BIT = 2,
  ENCODING_UTF16 = 3,
};

struct EncodingInput {
  unsigned char* buffer;
  size_t length;
  std::string* declared_charset;  // "utf-16le"/"utf-16be" are written back here
  bool wanttranslit;
};

int DetectEncoding(EncodingInput& input);

// Replaces the byte at position by its plain-letter replacement when
// transliteration is on.
void TransliterateByte(EncodingInput& input, size_t position);

// The plain letter for an accented Latin-1 byte, "*" for any other byte.
char TransliterationOf(unsigned char byte);
