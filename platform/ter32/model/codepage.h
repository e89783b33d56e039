// Code pages. Windows-1252 is built in: it is what RTF text uses unless it
// names another, and the DLL converts its 8-bit entry points with the
// system's ANSI code page. Others come through the system's conversion.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ter {

class SystemCodePage;

char16_t cp1252_to_unicode(unsigned char byte);
// 0 when the character has no byte in the code page.
unsigned char unicode_to_cp1252(char16_t c);
std::u16string from_cp1252(std::string_view bytes);

constexpr char16_t kReplacementChar = 0xFFFD;

// A code page as a reader decodes it: a byte below 0x80 is ASCII, any other
// stands alone or, in a double-byte code page, leads a pair.
class CodePage {
 public:
  // Code page `number` through the system's conversion; 1252, one the
  // system lacks and one that does not extend ASCII come from the table.
  explicit CodePage(uint32_t number);
  ~CodePage();
  CodePage(const CodePage&) = delete;
  CodePage& operator=(const CodePage&) = delete;

  uint32_t number() const { return number_; }  // 1252 when it fell back
  bool is_lead(unsigned char byte) const { return byte >= 0x80 && lead_[byte - 0x80]; }
  // A byte that stands alone; kReplacementChar when it is no character.
  char16_t single(unsigned char byte) const { return byte < 0x80 ? byte : high_[byte - 0x80]; }
  // Appends the character a lead and a trail byte make; false when they
  // make none.
  bool append_pair(unsigned char lead, unsigned char trail, std::u16string& out);

 private:
  bool load(SystemCodePage& system);

  uint32_t number_ = 1252;
  std::array<char16_t, 128> high_{};
  std::array<bool, 128> lead_{};
  std::unique_ptr<SystemCodePage> system_;  // kept for the pairs of a double-byte page
};

// The code page an RTF font character set (\fcharsetN) stands for; 0 when
// the set names none, so the document's own applies.
uint32_t charset_code_page(int32_t charset);

}  // namespace ter
