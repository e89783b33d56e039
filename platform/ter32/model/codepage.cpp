#include "platform/ter32/model/codepage.h"

#include "platform/ter32/model/system_code_page.h"

namespace ter {

namespace {
// 0x80-0x9F; the rest of the code page is Latin-1. Unassigned bytes map to
// the C1 control of the same value, as the system conversion does.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}  // namespace

char16_t cp1252_to_unicode(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : char16_t(byte);
}

unsigned char unicode_to_cp1252(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  return 0;
}

std::u16string from_cp1252(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  for (char b : bytes) out += cp1252_to_unicode(static_cast<unsigned char>(b));
  return out;
}

CodePage::CodePage(uint32_t number) {
  for (unsigned b = 0x80; b < 0x100; ++b) high_[b - 0x80] = cp1252_to_unicode(static_cast<unsigned char>(b));
  if (number == 1252) return;
  std::unique_ptr<SystemCodePage> system = SystemCodePage::open(number);
  if (!system || !load(*system)) return;
  number_ = number;
  for (bool lead : lead_)
    if (lead) {
      system_ = std::move(system);
      break;
    }
}

CodePage::~CodePage() = default;

bool CodePage::load(SystemCodePage& system) {
  // RTF's own syntax is ASCII: a code page that reads letters or digits
  // otherwise (EBCDIC, UTF-16) cannot be what the writer meant.
  for (unsigned char b = '0'; b <= 'z'; ++b) {
    if (!((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))) continue;
    std::u16string out;
    if (system.decode(&b, 1, out) != SystemCodePage::Decoded::character || out != std::u16string(1, b)) return false;
  }
  std::array<char16_t, 128> high{};
  std::array<bool, 128> lead{};
  for (unsigned value = 0x80; value < 0x100; ++value) {
    unsigned char b = static_cast<unsigned char>(value);
    std::u16string out;
    switch (system.decode(&b, 1, out)) {
      case SystemCodePage::Decoded::character: high[b - 0x80] = out.size() == 1 ? out[0] : kReplacementChar; break;
      case SystemCodePage::Decoded::lead: lead[b - 0x80] = true; break;
      case SystemCodePage::Decoded::invalid: high[b - 0x80] = kReplacementChar; break;
    }
  }
  high_ = high;
  lead_ = lead;
  return true;
}

bool CodePage::append_pair(unsigned char lead, unsigned char trail, std::u16string& out) {
  if (!system_ || !is_lead(lead)) return false;
  const unsigned char bytes[2] = {lead, trail};
  return system_->decode(bytes, 2, out) == SystemCodePage::Decoded::character;
}

uint32_t charset_code_page(int32_t charset) {
  // clang-format off
  static const struct {
    int32_t charset;
    uint32_t code_page;
  } kSets[] = {
      // 2 is the symbol set: its bytes stay as they are, as before.
      {0, 1252},     {2, 1252},     {77, 10000},   {78, 10001},  {79, 10003},  {80, 10008},  {81, 10002},
      {83, 10005},   {84, 10004},   {85, 10006},   {86, 10081},  {87, 10021},  {88, 10029},  {89, 10007},
      {128, 932},    {129, 949},    {130, 1361},   {134, 936},   {136, 950},   {161, 1253},  {162, 1254},
      {163, 1258},   {177, 1255},   {178, 1256},   {186, 1257},  {204, 1251},  {222, 874},   {238, 1250},
      {254, 437},    {255, 437}};
  // clang-format on
  for (const auto& s : kSets)
    if (s.charset == charset) return s.code_page;
  return 0;  // 1 (the default set) and unknown sets
}

}  // namespace ter
