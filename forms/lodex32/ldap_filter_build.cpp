/*
 * Turns the form's choices into LDAP filter text. build_search_filter has build_criterion make
 * each part, joins two parts with "&" so that both must match, and measures the result last, so
 * escapes count towards the limit.
 */
#include "forms/lodex32/ldap_filter_build.h"

namespace {

constexpr const char* kAttributes[kFilterAttributes] = {"sn", "givenname", "mail", "ou", "telephonenumber", "l"};

}  // namespace

std::string escape_filter_value(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each escape takes three characters for one: a*b becomes a\2ab.
  for (char c : text) {
    switch (c) {
      case '*': out += "\\2a"; break;
      case ')': out += "\\29"; break;
      case '\\': out += "\\5c"; break;
      case '\0': out += "\\00"; break;
      default: out += c;
    }
  }
  return out;
}

bool build_criterion(const FilterCriterion& criterion, std::string& filter) {
  if (criterion.text.find('(') != std::string_view::npos) {
    filter.assign(criterion.text);
    return true;
  }
  if (criterion.mode < 0 || criterion.mode >= kFilterModes || criterion.attribute < 0 ||
      criterion.attribute >= kFilterAttributes)
    return false;
  const std::string value = escape_filter_value(criterion.text);
  const char* attribute = kAttributes[criterion.attribute];
  filter = "(";
  filter += attribute;
  switch (criterion.mode) {
    // The outer stars are added after escaping, so they stay wildcards: "smith" gives
    // (sn=*smith*).
    case 0: filter += "=*" + value + "*)"; break;
    case 1: filter += "=" + value + ")"; break;
    default: filter += "~=" + value + ")"; break;
  }
  return true;
}

bool build_search_filter(const FilterCriterion& first, const FilterCriterion* second, std::string& filter) {
  std::string one, two;
  if (!build_criterion(first, one)) return false;
  if (second) {
    if (!build_criterion(*second, two)) return false;
    filter = "(&" + one + two + ")";
  } else {
    filter = one;
  }
  // A contains match on sn adds 7 characters, leaving 248 for the escaped text.
  return filter.size() <= kFilterMax;
}
