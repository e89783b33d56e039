// The business card in a received message: the From: and Date: header
// texts and the card block in the body,
//   --- BEGIN BUSINESS CARD DATA ---
//   NA Hans Meier
//   PA Hauptstr. 1, 12345 Stadt
//   --- END BUSINESS CARD DATA ---
// two-letter keys in either case, one blank, the value. Texts are 8-bit in
// the host's ANSI code page.
#pragma once

#include <string>

struct BusinessCard {
  std::string from;          // at most 99 characters, as read
  std::string date;          // at most 114, blanks after the colon skipped
  std::string name;          // NA, at most 79
  std::string organisation;  // OR, 79
  std::string email;         // AD, 99
  std::string address1;      // PA, 79, a line per comma
  std::string address2;      // SA, 79, a line per comma
  std::string phone;         // PH, 39
  std::string fax;           // FX, 39
  std::string notes;         // NO, 99
  int style = 0;             // ST, the card template "BCARD<style>"
};

// Takes the message line by line, each without its line end; every reader
// starts from an empty card.
class CardReader {
 public:
  void line(const char* text);
  // False once the card's end marker has been read: the rest of the
  // message holds nothing for the card.
  bool wants_more() const { return part_ != Part::done; }
  const BusinessCard& card() const { return card_; }

 private:
  enum class Part { header, body, card, done };
  void header_line(const char* text);
  void card_line(const char* text);

  Part part_ = Part::header;
  bool have_from_ = false, have_date_ = false;
  BusinessCard card_;
};

// The template for a card style: "BCARD<style>".
std::string card_template_name(int style);
// A comma ends a line: it becomes CR LF and the blanks after it go.
std::string card_address_lines(const std::string& value);
// The address-book key: with a blank in the name, its last word cut to 8
// characters and the name's first character; otherwise the name's first 9
// letters and digits (of code page 1252).
std::string card_key(const std::string& name);
