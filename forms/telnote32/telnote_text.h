// The telephone note's texts: the date line, the form data, the pronoun,
// the subject and the message body. The German texts are in code page
// 1252, the host's ANSI code page, byte for byte as the note is sent.
#pragma once

#include <string>

// The year of WM_F_GETDATETIME's first byte: two digits below 100 (80-99
// in the 1900s), a count from 1900 from 100 on.
int telnote_year(unsigned char byte);
// "%d %s %d, %02d:%02d" from the five bytes year, month, day, hour, minute.
std::string telnote_date_text(const unsigned char date[5]);

// The form's data text: 'Y' first checks urgent, 'Y' third copy to self,
// and from the fifth character on comes the area code.
struct TelnoteFormData {
  bool urgent = false;
  bool copy_self = false;
  bool has_area_code = false;
  std::string area_code;
};
TelnoteFormData telnote_read_form_data(const char* data);

// "Er", "Sie" or "Er/Sie" by the caller's title.
const char* telnote_pronoun(const std::string& caller);
std::string telnote_subject(const std::string& caller);

enum class TelnoteResponse { calls_back, call_back_please, nothing_needed };

struct TelnoteNote {
  std::string date;  // the date line's text
  std::string caller, organisation;
  std::string action_label;  // the checked action button's text, "&" and all
  std::string number_type, area_code, number, extension;
  TelnoteResponse response = TelnoteResponse::call_back_please;
  bool has_memo = false;
  std::string memo;  // as the edit holds it, CR LF line ends
};

// The message body; every line ends in a single LF.
std::string telnote_body(const TelnoteNote& note);
// A button label without its mnemonic marks ("&&" stays one "&").
std::string without_mnemonic(const std::string& label);
// CR LF and lone CRs become LF.
std::string lf_line_ends(const std::string& text);
