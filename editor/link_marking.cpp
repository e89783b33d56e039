/*
 * Finds web and mail addresses in the control's text and turns them into styled, coloured links
 * with a target. mark_links walks the lines after the header, and mark_links_in_line repeats
 * find_next_link on each, resuming where the last link ended. A shared allowance limits the total.
 * Positions are found in a copy of the line, so that copy must stay in step with the control.
 */
#include "editor/link_marking.h"

#include <cstring>

namespace {

// Characters around an at sign that rule out an address (A before, B
// after), and those that end its word going back (C).
constexpr const char* kNotBeforeAt = " \t%*()@\":;.,\\<>";
constexpr const char* kNotAfterAt = " \t%*()@\":;.,\\<>\r\n";
constexpr const char* kWordEnd = " \t*()@\";:,\\<>";
constexpr const char* kLinkEnd = " \r\n\t\";<>()";
constexpr const char* kSchemes[] = {"HTTP:", "HTTPS:", "FTP:", "FILE:", "MAILTO:", "WWW."};

// strchr also finds the terminating zero, so a NUL character has to be excluded first.
bool in_set(const char* set, char c) { return c != 0 && std::strchr(set, c) != nullptr; }

int ascii_upper(int c) { return c >= 'a' && c <= 'z' ? c - 32 : c; }

bool scheme_at(const std::string& line, size_t at) {
  for (const char* scheme : kSchemes) {
    size_t n = std::strlen(scheme);
    // At least one character must follow the scheme, which also keeps the test for a blank below
    // inside the line.
    if (line.size() - at <= n) continue;
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) same = ascii_upper(static_cast<unsigned char>(line[at + i])) == scheme[i];
    if (same && line[at + n] != ' ') return true;
  }
  return false;
}

}  // namespace

bool find_next_link(const std::string& line, size_t from, size_t* start, size_t* end) {
  for (size_t at = from; at < line.size(); ++at) {
    size_t begin = std::string::npos;
    if (scheme_at(line, at)) {
      begin = at;
    } else if (line[at] == '@' && at > 0 && !in_set(kNotBeforeAt, line[at - 1]) && at + 1 < line.size() &&
               !in_set(kNotAfterAt, line[at + 1])) {
      begin = at;
      while (begin > from && !in_set(kWordEnd, line[begin - 1])) --begin;
    }
    if (begin == std::string::npos) continue;
    size_t stop = begin;
    while (stop < line.size() && !in_set(kLinkEnd, line[stop])) ++stop;
    // An address whose word ends before its at sign is none.
    if (stop <= at) continue;
    // Each mark is removed at most once and in this order: "x.org,." loses both marks, "x.org.,"
    // only the comma.
    for (char trailing : {'.', ',', ')', ':'})
      if (stop > begin + 1 && line[stop - 1] == trailing) --stop;
    *start = begin;
    *end = stop;
    return true;
  }
  return false;
}

int mark_links_in_line(TextControl& control, std::string text, int line, const TextDefaults& defaults, int budget) {
  int found = 0;
  size_t from = 0, start = 0, end = 0;
  while (found < budget && find_next_link(text, from, &start, &end)) {
    if (end == text.size()) {
      // A link at the line's end gets a blank after it, so typing there
      // does not extend it.
      control.set_caret(line, int(end), false);
      control.insert_text(" ", 0, -1, false);
      text += ' ';
    }
    // The style, target and colour calls carry no position, so the link has to be selected before
    // them.
    control.select(line, int(start), line, int(end), false);
    std::string target;
    if (!control.selection_text(&target)) target = text.substr(start, end - start);
    control.set_style(0x4001, true, false);
    control.set_link_target(target, false);
    control.set_colour(defaults.link_colour, false);
    control.set_repaint(false);
    ++found;
    from = end;
  }
  return found;
}

int mark_links(TextControl& control, const TextDefaults& defaults) {
  // Link marking in the control is off while the links are set and is turned on again at the end.
  control.set_link_marking(false);
  int marked = 0;
  bool header = true;
  std::string text;
  for (int line = 0; marked < defaults.link_limit && control.read_line(line, &text); ++line) {
    while (!text.empty() && text.back() == 0x15) text.pop_back();
    // The first blank line ends the header and is skipped itself; a text without a blank line gets
    // no links.
    if (header) {
      header = !line_is_blank(text);
      continue;
    }
    marked += mark_links_in_line(control, text, line, defaults, defaults.link_limit - marked);
  }
  // The inserted blanks and styles are not the user's edits, so the text is left as unmodified.
  control.set_modified(false);
  control.set_link_marking(true);
  return marked;
}
