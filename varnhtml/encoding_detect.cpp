#include "varnhtml/encoding_detect.h"

#include <string>

#include "varnhtml/varn_log.h"

namespace {

void log(const std::string& text) { varn_log().LogMessage(text); }

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

void log_summary(int result) {
  static const char* const meaning[] = {"5IsUtf8 0 = Not Utf8, All (0-127)", "5IsUtf8 1 = Utf8 already",
                                        "5IsUtf8 2 = Not Utf8, Binary (128-255) found", "5IsUtf8 3 = Unicode"};
  log("5IsUtf8 Encoding type: " + std::to_string(result));
  log(meaning[result]);
  log("5IsUtf8 0 = Not reqd, 1 = Utf8 already, 2 = Binary found, 3 = Unicode");
}

std::string values(const unsigned char* b, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += (i ? " " : "") + std::to_string(b[i]);
  return out;
}

}  // namespace

char TransliterationOf(unsigned char b) {
  if (b >= 192 && b <= 197) return 'A';
  if (b >= 200 && b <= 203) return 'E';
  if (b >= 204 && b <= 207) return 'I';
  if (b >= 210 && b <= 214) return 'O';
  if (b >= 217 && b <= 220) return 'U';
  if (b == 223) return 's';
  if (b >= 224 && b <= 229) return 'a';
  if (b == 231) return 'c';
  if (b >= 232 && b <= 235) return 'e';
  if (b >= 236 && b <= 239) return 'i';
  if (b >= 242 && b <= 246) return 'o';
  if (b >= 249 && b <= 252) return 'u';
  if (b == 253 || b == 255) return 'y';
  return '*';
}

void TransliterateByte(EncodingInput& input, size_t position) {
  if (!input.wanttranslit || position >= input.length) return;
  const unsigned char before = input.buffer[position];
  input.buffer[position] = static_cast<unsigned char>(TransliterationOf(before));
  log("5Translit called for byte value " + std::to_string(before));
  log(std::string("5Trnslt byte now: ") + static_cast<char>(input.buffer[position]));
}

namespace {

// UTF-16 from the first two bytes. The declared set is
// written only once the step has nothing left that could fail.
bool detect_utf16(unsigned char* b, size_t n, std::string* declared_charset) {
  log("5IsUtf8 Checking for unicode");
  if (n >= 1 && (b[0] == 9 || b[0] == 13 || b[0] == 10)) b[0] = ' ';
  if (n >= 2) {
    // UTF-16 needs a zero byte beside the printable one; a printable byte
    // followed by CR or TAB is plain 8-bit text.
    const char* found = nullptr;
    if (b[0] > 32 && b[1] == 0) found = "utf-16le";
    else if (b[0] == 0 && b[1] > 32) found = "utf-16be";
    if (found) {
      log("5IsUtf8 Unicode sequence detected");
      log("5IsUtf8 End checking for unicode");
      log("5IsUtf8 Encoding type: 3");
      log("5IsUtf8 0 = Not reqd, 1 = Utf8 already, 2 = Binary found, 3 = Unicode");
      if (declared_charset) *declared_charset = found;
      return true;
    }
  }
  log("5IsUtf8 End checking for unicode");
  return false;
}

// The first byte above 127 decides; result holds what is found so
// far should anything fail.
void scan_8bit(EncodingInput& input, int& result) {
  unsigned char* b = input.buffer;
  const size_t n = b ? input.length : 0;
  const bool declared_utf8 = input.declared_charset && *input.declared_charset == "utf-8";
  log("5IsUtf8 Checking for binary");
  for (size_t i = 0; i + 3 < n; ++i) {
    if (b[i] == 27 && b[i + 1] == '$' && b[i + 2] == 'B') {
      result = ENCODING_8BIT;
      log("5IsUtf8 Detected Japanese charset switch Esc+$+B");
      log("5IsUtf8 Iconv Japanese conversion required");
      return;
    }
    if (b[i] < 128) continue;
    if (b[i] >= 224) {
      const bool second = is_continuation(b[i + 1]);
      if (second && is_continuation(b[i + 2])) {
        result = ENCODING_UTF8;
        log("5IsUtf8 " + values(b + i, 3) + " qualifies as Utf-8");
      } else {
        result = ENCODING_8BIT;
        log("5IsUtf8 " + values(b + i, second ? 3 : 2) + " does not qualify as Utf-8");
        if (declared_utf8) TransliterateByte(input, i);
      }
    } else if (b[i] >= 192) {
      if (is_continuation(b[i + 1])) {
        result = ENCODING_UTF8;
        log("5IsUtf8 " + values(b + i, 2) + " qualifies as Utf-8");
      } else {
        result = ENCODING_8BIT;
        log("5IsUtf8 " + values(b + i, 2) + " does not qualify as Utf-8");
        if (declared_utf8) TransliterateByte(input, i);
      }
    } else {
      result = ENCODING_8BIT;
      log("5IsUtf8: " + std::to_string(b[i]) + " does not qualify as Utf-8 ");
      TransliterateByte(input, i);
    }
    break;
  }
  log_summary(result);
}

}  // namespace

int DetectEncoding(EncodingInput& input) {
  // Detection never raises: running out of memory while logging costs the
  // step, not the message.
  const size_t n = input.buffer ? input.length : 0;
  try {
    if (detect_utf16(input.buffer, n, input.declared_charset)) return ENCODING_UTF16;
  } catch (...) {
    varn_log().LogMessage("3IsUtf8 Unicode abort");
  }
  int result = ENCODING_7BIT;
  try {
    scan_8bit(input, result);
  } catch (...) {
    varn_log().LogMessage("3IsUTF8 Abort");
  }
  return result;
}
