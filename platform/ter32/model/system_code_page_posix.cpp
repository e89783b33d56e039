/*
 * Maps a Windows code page number to an iconv name and decodes single characters through that
 * converter into UTF-16, with the open descriptor owned by the returned object.
 */
#include "platform/ter32/model/system_code_page.h"

#include <iconv.h>

#include <cerrno>

namespace ter {

namespace {

// The C library's names for the Windows code pages it has.
std::string iconv_name(uint32_t number) {
  switch (number) {
    case 10000: return "MACINTOSH";
    case 10007: return "MAC-CYRILLIC";
    case 10017: return "MACUKRAINIAN";
    case 10029: return "MAC-CENTRALEUROPE";
    case 10079: return "MAC-IS";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 28603: return "ISO-8859-13";
    case 28605: return "ISO-8859-15";
    default: break;
  }
  // 28592 gives ISO-8859-2.
  if (number >= 28591 && number <= 28599) return "ISO-8859-" + std::to_string(number - 28590);
  if (number > 0 && number < 10000) return "CP" + std::to_string(number);
  return {};
}

class IconvCodePage : public SystemCodePage {
 public:
  // Takes over the descriptor and closes it in the destructor.
  explicit IconvCodePage(iconv_t cd) : cd_(cd) {}
  ~IconvCodePage() override { iconv_close(cd_); }

  Decoded decode(const unsigned char* bytes, size_t length, std::u16string& out) override {
    // Each character on its own: the combining code pages would otherwise
    // hold a base letter back for the mark that may follow.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(bytes));
    size_t in_left = length;
    char buffer[16];
    char* to = buffer;
    size_t to_left = sizeof buffer;
    // EINVAL means the input stopped inside a character, so a single byte with that error is a
    // lead byte. `out` is still untouched on this path.
    if (iconv(cd_, &in, &in_left, &to, &to_left) == static_cast<size_t>(-1))
      return errno == EINVAL && length == 1 ? Decoded::lead : Decoded::invalid;
    // The second call flushes a character the converter holds back. Leftover input or an empty
    // result counts as invalid.
    if (in_left || iconv(cd_, nullptr, nullptr, &to, &to_left) == static_cast<size_t>(-1) || to == buffer)
      return Decoded::invalid;
    // Joins the bytes low one first, whatever the machine's own byte order.
    for (char* p = buffer; p + 1 < to; p += 2)
      out += static_cast<char16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
    return Decoded::character;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::unique_ptr<SystemCodePage> SystemCodePage::open(uint32_t number) {
  std::string name = iconv_name(number);
  if (name.empty()) return nullptr;
  // Naming the byte order keeps iconv from putting a byte order mark before the text.
  iconv_t cd = iconv_open("UTF-16LE", name.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  return std::make_unique<IconvCodePage>(cd);
}

}  // namespace ter
