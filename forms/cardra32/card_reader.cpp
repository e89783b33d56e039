/*
 * Picks the sender, the date and the card block out of a message fed in one line at a time.
 * CardReader moves only forward, from header to body to card to done, and each line is judged by
 * the part it falls in. Header lines fill the from and date texts, and lines between the markers
 * are split into key and value. The free functions then derive what the form needs from the card:
 * template name, address lines and address-book key.
 */
#include "forms/cardra32/card_reader.h"

#include <cstring>

#include "base/ascii_case.h"

namespace {

constexpr size_t kFromMax = 99, kDateMax = 114;
constexpr int kStyleMax = 1000000;  // far beyond any template; keeps the number from overflowing
constexpr char kBeginMarker[] = "--- BEGIN BUSINESS CARD DATA ---";
constexpr char kEndMarker[] = "--- END BUSINESS CARD DATA ---";

// A marker line in any case; blanks after it are a mailer's, not the card's.
bool is_marker(const char* text, const char* marker) {
  std::string_view line(text);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return ascii_equal_nocase(line, marker);
}

const char* skip_blanks(const char* text) {
  while (*text == ' ' || *text == '\t') ++text;
  return text;
}

// strnlen stops at the limit, so a longer value is cut without being read to its end.
std::string cut(const char* text, size_t most) { return std::string(text, strnlen(text, most)); }

// Reads as far as the digits go: "-3x" gives -3, and text without a leading number gives 0.
int decimal(const char* text) {
  text = skip_blanks(text);
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  int value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    // With the value held to 1000000, the next step reaches at most 10000009, which fits an int
    // however many digits follow.
    if (value > kStyleMax) value = kStyleMax;
  }
  return negative ? -value : value;
}

// Letters and digits of code page 1252, the host's ANSI code page.
bool is_letter_or_digit(unsigned char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  switch (c) {
    case 0x83:
    case 0x8A:
    case 0x8C:
    case 0x8E:
    case 0x9A:
    case 0x9C:
    case 0x9E:
    case 0x9F:
    case 0xAA:
    case 0xB5:
    case 0xBA: return true;
  }
  return c >= 0xC0 && c != 0xD7 && c != 0xF7;
}

}  // namespace

void CardReader::line(const char* text) {
  if (!text) return;
  switch (part_) {
    case Part::header:
      // The first empty line ends the header; a begin marker above it is not looked for.
      if (!*text) part_ = Part::body;
      else header_line(text);
      break;
    case Part::body:
      if (is_marker(text, kBeginMarker)) part_ = Part::card;
      break;
    case Part::card:
      if (is_marker(text, kEndMarker)) part_ = Part::done;
      else card_line(text);
      break;
    case Part::done: break;
  }
}

void CardReader::header_line(const char* text) {
  // The first From: line wins, and likewise the first Date: line. The blank after "From:" is kept
  // as part of the text.
  if (!have_from_ && ascii_starts_nocase(text, "FROM:")) {
    card_.from = cut(text + 5, kFromMax);
    have_from_ = true;
  } else if (!have_date_ && ascii_starts_nocase(text, "DATE:")) {
    card_.date = cut(skip_blanks(text + 5), kDateMax);
    have_date_ = true;
  }
}

void CardReader::card_line(const char* text) {
  // The length test comes first so that text[2] exists. "NA Hans Meier" splits into the key NA and
  // the value from index 3; "NA " is accepted with an empty value.
  if (std::strlen(text) < 3 || text[2] != ' ') return;
  const char key[3] = {ascii_upper(text[0]), ascii_upper(text[1]), 0};
  const char* value = text + 3;
  struct Field {
    const char* key;
    std::string BusinessCard::*field;
    size_t most;
    bool address;
  };
  // clang-format off
  static const Field fields[] = {
      {"NA", &BusinessCard::name, 79, false},     {"OR", &BusinessCard::organisation, 79, false},
      {"AD", &BusinessCard::email, 99, false},    {"PA", &BusinessCard::address1, 79, true},
      {"SA", &BusinessCard::address2, 79, true},  {"PH", &BusinessCard::phone, 39, false},
      {"FX", &BusinessCard::fax, 39, false},      {"NO", &BusinessCard::notes, 99, false},
  };
  // clang-format on
  if (std::strcmp(key, "ST") == 0) {
    card_.style = decimal(value);
    return;
  }
  for (const Field& f : fields) {
    if (std::strcmp(key, f.key) != 0) continue;
    const std::string kept = cut(value, f.most);
    // The cut comes before the split, so CR LF pairs can make a stored address longer than 79. A
    // repeated key overwrites the earlier value.
    card_.*f.field = f.address ? card_address_lines(kept) : kept;
    return;
  }
}

std::string card_template_name(int style) { return "BCARD" + std::to_string(style); }

// "Hauptstr. 1, 12345 Stadt" becomes "Hauptstr. 1", CR LF, "12345 Stadt". Only spaces are dropped
// after the comma, not tabs.
std::string card_address_lines(const std::string& value) {
  std::string lines;
  lines.reserve(value.size() + 8);
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != ',') {
      lines += value[i];
      continue;
    }
    lines += "\r\n";
    while (i + 1 < value.size() && value[i + 1] == ' ') ++i;
  }
  return lines;
}

std::string card_key(const std::string& name) {
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
  const size_t blank = trimmed.rfind(' ');
  // "Hans Meier" gives "MeierH". The trimmed name cannot end in a blank, so there is always a last
  // word; its characters are taken as they are, without the letter and digit test below.
  if (blank != std::string::npos) return trimmed.substr(blank + 1, 8) + trimmed[0];
  std::string key;
  for (char c : trimmed) {
    // Nine characters is also the most the other branch yields, 8 and 1. "Meier-Werke" gives
    // "MeierWerk".
    if (key.size() == 9) break;
    if (is_letter_or_digit(static_cast<unsigned char>(c))) key += c;
  }
  return key;
}
