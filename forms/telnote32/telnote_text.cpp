/*
 * Turns the note's fields, the host's date bytes and the form data into text without touching a
 * window, so it can be tested on plain strings. telnote_body joins the parts: it picks the pronoun
 * from the caller once, strips the button label's mark and converts the memo's line ends. No state
 * is kept between calls.
 */
#include "forms/telnote32/telnote_text.h"

#include <cstdio>
#include <cstring>

#include "base/ascii_case.h"
#include "base/date_names.h"

int telnote_year(unsigned char byte) {
  // From 100 on the byte counts from 1900 (a full year, 1980 and later,
  // never fits a byte), as 80 to 99 do.
  return byte < 80 ? byte + 2000 : byte + 1900;
}

std::string telnote_date_text(const unsigned char date[5]) {
  char text[64];
  std::snprintf(text, sizeof text, "%d %s %d, %02d:%02d", date[2], english_month_name(date[1]), telnote_year(date[0]),
                date[3], date[4]);
  return text;
}

TelnoteFormData telnote_read_form_data(const char* data) {
  TelnoteFormData flags;
  if (!data) return flags;
  // Each position is read only if the text reaches it. "Y Y 030" has 7 characters: both flags are
  // set and the area code is "030"; "Y Y " has 4, so has_area_code stays false.
  const size_t length = std::strlen(data);
  if (length >= 1) flags.urgent = ascii_upper(data[0]) == 'Y';
  if (length >= 3) flags.copy_self = ascii_upper(data[2]) == 'Y';
  if (length >= 5) {
    flags.has_area_code = true;
    flags.area_code = data + 4;
  }
  return flags;
}

const char* telnote_pronoun(const std::string& caller) {
  // "Fr." and "Frau" begin with "Fr" too; a caller named Franz is a "Sie".
  if (ascii_starts_nocase(caller, "Fr")) return "Sie";
  // The blank is part of the prefix, so "Hrabal" and "Hr.Meier" both get "Er/Sie".
  if (ascii_starts_nocase(caller, "Hr ")) return "Er";
  return "Er/Sie";
}

std::string telnote_subject(const std::string& caller) { return "Tel.-Anruf: " + caller.substr(0, 45); }

// A single mark is dropped, even as the last character, and a pair becomes one: "A&&B" gives
// "A&B".
std::string without_mnemonic(const std::string& label) {
  std::string out;
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] != '&') {
      out += label[i];
    } else if (i + 1 < label.size() && label[i + 1] == '&') {
      out += '&';
      ++i;
    }
  }
  return out;
}

std::string lf_line_ends(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
    } else {
      out += '\n';
      // Skips the LF of a pair, so "a\r\nb" gets one line end and not two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

std::string telnote_body(const TelnoteNote& note) {
  const std::string pronoun = telnote_pronoun(note.caller);
  std::string body = "**   Am " + note.date + ",\n";
  // The labels begin with a blank of their own.
  body += "**   " + note.caller + " von " + note.organisation + " " + without_mnemonic(note.action_label) + ".\n";
  body += "**   " + note.number_type + " Nummer: ";
  if (!note.area_code.empty()) body += "(" + note.area_code + ") ";
  body += note.number;
  if (!note.extension.empty()) body += " (DW:  " + note.extension + ")";
  body += "\n**   ";
  switch (note.response) {
    case TelnoteResponse::calls_back:
      body += pronoun +
              " Ruft sp\xE4ter zur\xFC"
              "ck";
      break;
    case TelnoteResponse::call_back_please:
      body += pronoun +
              " bittet Sie, zur\xFC"
              "ckzurufen";
      break;
    case TelnoteResponse::nothing_needed: body += "Keine weitere Reaktion erforderlich"; break;
  }
  body += ".\n";
  // The memo ends the body as it stands; no line end is added after it.
  if (note.has_memo) body += "\n" + pronoun + " hat die Nachricht hinterlassen: \n\n" + lf_line_ends(note.memo);
  return body;
}
