// The search filter of the look-up form, built from one or two criteria:
// an attribute (0 sn, 1 givenname, 2 mail, 3 ou, 4 telephonenumber, 5 l),
// a match mode (0 contains, 1 is, 2 sounds like) and a text. A text that
// holds "(" is a filter of the user's own and is used as it stands; any
// other text is escaped, so that it cannot change the filter around it.
#pragma once

#include <string>
#include <string_view>

constexpr size_t kFilterMax = 255;
constexpr int kFilterAttributes = 6;
constexpr int kFilterModes = 3;

struct FilterCriterion {
  std::string_view text;
  int mode;
  int attribute;
};

// '*', ')', '\' and NUL as \2a, \29, \5c and \00 (the characters RFC 4515
// requires escaped, '(' never reaches it).
std::string escape_filter_value(std::string_view text);
// One criterion's filter; false for a mode or attribute out of range.
bool build_criterion(const FilterCriterion& criterion, std::string& filter);
// The whole filter, "(&%s%s)" with a second criterion; false when it would
// be longer than 255 characters, or a criterion is out of range.
bool build_search_filter(const FilterCriterion& first, const FilterCriterion* second, std::string& filter);
