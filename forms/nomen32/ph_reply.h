// A PH (CSO nameserver) reply as the look-up form keeps it: the lines of
// a query's answer in a reply file, one per line, each ended by LF. Result
// lines read "200:" (or "-200:"), the record index, ":", the field name,
// ":" and the value; "200:OK" ends the reply (any case: servers send
// "200:Ok.").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "interfaces/form_api.h"

#pragma pack(push, 1)
struct ph_result {
  int32_t offset;  // of the record's first line in the reply file
  char name[50];
  char email[80];
  char phone[32];
};
#pragma pack(pop)
static_assert(sizeof(ph_result) == 166);
static_assert(offsetof(ph_result, name) == 4);
static_assert(offsetof(ph_result, email) == 54);
static_assert(offsetof(ph_result, phone) == 134);

struct PhField {
  int index;
  std::string_view name;         // blanks around it removed
  std::string_view value;        // blanks around it removed
  std::string_view after_index;  // everything after the index and its colon
};

// A result line's parts; false for any other line.
bool parse_ph_line(std::string_view line, PhField& field);
// "200:OK" at the start, without regard to case.
bool ph_reply_ends(std::string_view line);
// Whether the reply goes on after this line: it begins with '1', '2' or
// '-' and is not the closing line.
bool ph_reply_goes_on(std::string_view line);

// The records of a reply file's text: a new one where the index changes,
// until "200:OK".
std::vector<ph_result> parse_ph_reply(std::string_view text);
// The record's lines from its offset, each as the text after the index
// and its colon, until another index or "200:OK".
std::string ph_details(std::string_view text, size_t offset);
abook_entry ph_abook_entry(std::string_view text, size_t offset);

// The progress mark after the n-th reply line (1-based): "." for every
// tenth, and a line break after it every 450 lines.
const char* ph_progress_mark(size_t line);
// "query <text>\r\n", with CR and LF taken out of the text so that it
// cannot add commands of its own.
std::string ph_query_command(std::string_view search);
