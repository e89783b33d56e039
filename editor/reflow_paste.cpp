/*
 * Rewraps the paragraph at the caret and inserts pasted text as a quotation or line by line. For a
 * rewrap, quote_run measures each line's quotation to find the paragraph's limits, the lines are
 * copied out and deleted, and Rewrapper hands back new lines that are inserted in their place.
 * Pasting as a quotation leaves the wrapping to reflow_paragraphs, which pulls characters and
 * pushes lines through two callbacks. The insertions pass false as their last argument, and each
 * completed operation ends with one repaint.
 */
#include "editor/reflow_paste.h"

#include <algorithm>
#include <vector>

#include "base/text_reflow.h"

namespace {

bool starts_with_nocase(TextControl& control, const std::string& text, size_t at, const std::string& prefix) {
  // Clamping `at` keeps the unsigned subtraction from wrapping when the position lies past the
  // end.
  if (text.size() - std::min(at, text.size()) < prefix.size()) return false;
  ByteUpper upper = control.upper();
  for (size_t i = 0; i < prefix.size(); ++i)
    if (upper(static_cast<unsigned char>(text[at + i])) != upper(static_cast<unsigned char>(prefix[i]))) return false;
  return true;
}

// Past the end it gives a zero character, so callers can look behind a quotation that fills its
// whole line.
char char_at(const std::string& text, size_t at) { return at < text.size() ? text[at] : '\0'; }

// The quotation a line begins with: the prefix, nested the prefix again
// (also without its blanks, as in "> >x"); its length and depth. Depth 0
// for a line that does not begin with the prefix.
struct QuoteRun {
  size_t length = 0;
  int depth = 0;
};
// With the prefix "> ", the line "> >x" first matches the full prefix, then the bare ">", giving
// length 3 and depth 2. The bare form counts only after a full prefix, so ">x" has depth 0.
QuoteRun quote_run(TextControl& control, const std::string& line, const std::string& prefix) {
  std::string mark = prefix;
  while (!mark.empty() && mark.back() == ' ') mark.pop_back();
  QuoteRun run;
  // An empty prefix matches everywhere without advancing, so the loop below would never end.
  if (prefix.empty()) return run;
  for (;;) {
    if (starts_with_nocase(control, line, run.length, prefix)) run.length += prefix.size();
    else if (run.depth > 0 && !mark.empty() && starts_with_nocase(control, line, run.length, mark))
      run.length += mark.size();
    else return run;
    ++run.depth;
  }
}

// The paragraph's text rewrapped: one output line at a time, without the
// line end.
class Rewrapper {
 public:
  Rewrapper(std::string text, const std::string& prefix, bool quoted, int width)
      : text_(std::move(text)), prefix_(prefix), quoted_(quoted), width_(width) {}

  // Builds the next line and answers false once only blanks and breaks remain. With "aaa bbb ccc",
  // no quotation and width 7, there is room for 6 characters: "aaa bb" is cut back to "aaa" and
  // reading resumes at 4, so "bbb" and "ccc" follow on lines of their own.
  bool next(std::string* line) {
    skip_breaks();
    if (at_ >= text_.size()) return false;
    *line = quoted_ ? prefix_ : std::string();
    const size_t start = line->size();
    // Where the text goes on after each character of the line.
    resume_.clear();
    // At least one character a line, so a prefix as wide as the width
    // still moves on.
    int room = std::max(1, width_ - int(line->size()) - 1);
    while (room > 0 && at_ < text_.size()) {
      char c = text_[at_++];
      if (c != '\n') {
        *line += c;
        resume_.push_back(at_);
        --room;
        continue;
      }
      // A line break in the source becomes a single blank. If the line already ends in one, only
      // its resume position moves on, past the break and the blanks after it.
      skip_blanks();
      if (line->size() > start && line->back() != ' ') {
        *line += ' ';
        resume_.push_back(at_);
      } else if (!resume_.empty()) {
        resume_.back() = at_;
      }
    }
    if (room == 0) {
      // A full line is cut at its last blank. A blank inside the quotation does not count, and a
      // word too long for the line is split where the room ends.
      size_t blank = line->rfind(' ');
      if (blank != std::string::npos && blank > start) {
        at_ = resume_[blank - start];
        line->resize(blank);
      }
    }
    while (line->size() > start && line->back() == ' ') line->pop_back();
    return true;
  }

 private:
  void skip_blanks() {
    while (at_ < text_.size() && text_[at_] == ' ') ++at_;
  }
  void skip_breaks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) ++at_;
  }

  std::string text_;
  std::string prefix_;
  bool quoted_;
  int width_;
  size_t at_ = 0;
  // Entry i belongs to the line's character i after the quotation. Positions in the line and in
  // the text differ once breaks and blanks are merged, so the cut cannot be computed by
  // subtraction.
  std::vector<size_t> resume_;
};

}  // namespace

// Reflowing and pasting both take the prefix from here, cut to four characters, so a quotation
// pasted by one is recognised by the other.
std::string quote_prefix_of(const TextDefaults& defaults) { return defaults.quote_prefix.substr(0, 4); }

void reflow_paragraph(TextControl& control, int width, const TextDefaults& defaults) {
  const std::string prefix = quote_prefix_of(defaults);
  int caret_line = 0, caret_column = 0;
  control.get_caret(&caret_line, &caret_column);
  std::string line;
  if (!control.read_line(caret_line, &line)) return;
  const QuoteRun caret_run = quote_run(control, line, prefix);
  const bool quoted = caret_run.depth > 0;
  // With no text after the quotation there is no paragraph here: the caret just moves down a line,
  // so repeated calls step over gaps.
  if (is_blank_char(char_at(line, caret_run.length))) {
    control.set_caret(caret_line + 1, 0, true);
    return;
  }
  // The paragraph's lines: up while they continue it, then down. It ends
  // where the quotation depth changes, so a reply is never joined to the
  // text it answers, nor a quotation to the one it quotes.
  auto continues = [&](const std::string& text) {
    if (line_is_blank(text)) return false;
    QuoteRun run = quote_run(control, text, prefix);
    return run.depth == caret_run.depth && !is_blank_char(char_at(text, run.length));
  };
  int first = caret_line;
  std::string text;
  while (first > 0 && control.read_line(first - 1, &text) && continues(text)) --first;
  int end = first + 1;
  while (control.read_line(end, &text) && continues(text)) ++end;
  const int count = control.line_count();
  // When a line follows, the selection runs to its start and so takes in the paragraph's last line
  // break. At the end of the document it stops after the last character.
  if (end < count) {
    control.select(first, 0, end, 0, false);
  } else {
    std::string last;
    control.read_line(end - 1, &last);
    control.select(first, 0, end - 1, int(last.size()), false);
  }
  std::string copy;
  // The copy is taken before anything is deleted, so a failure here leaves the document unchanged.
  if (!control.selection_text(&copy) || copy.empty()) {
    control.beep();
    return;
  }
  control.delete_selection(false);
  control.set_modified(true);
  // Without CRs and, when quoted, without each line's quotation: the lines
  // are rewrapped with the first one's in front of each.
  std::string clean, lead;
  clean.reserve(copy.size());
  size_t at = 0;
  while (at <= copy.size()) {
    size_t lf = copy.find('\n', at);
    std::string piece = copy.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
    piece.erase(std::remove(piece.begin(), piece.end(), '\r'), piece.end());
    if (quoted) {
      size_t length = quote_run(control, piece, prefix).length;
      // The first line's quotation is kept as it was typed, nesting included, and put before every
      // new line; the others lose their own, even if spaced differently.
      if (lead.empty()) lead = piece.substr(0, length);
      piece.erase(0, length);
    }
    clean += piece;
    if (lf == std::string::npos) break;
    clean += '\n';
    at = lf + 1;
  }
  size_t start = clean.find_first_not_of(' ');
  clean.erase(0, start == std::string::npos ? clean.size() : start);
  int font = 0, para = 0;
  if (quoted) {
    para = control.make_para(QUOTE_TAG, QUOTE_ATTRIBUTE);
    font = control.make_font(defaults.face, defaults.points, defaults.quote_colour, 0xFFFFFF, QUOTE_TAG);
  } else {
    para = control.make_para(0, 0);
    font = control.make_font(defaults.face, defaults.points, 0, 0xFFFFFF, 0);
  }
  Rewrapper lines(std::move(clean), lead, quoted, width);
  // Quoted lines each end in a real break, because each carries its own quotation. Unquoted ones
  // are joined by blanks into one paragraph, which gets its single break after the loop.
  std::string out;
  while (lines.next(&out)) control.insert_text(out + (quoted ? "\r\n" : " "), font, para, false);
  if (!quoted) control.insert_text("\r\n", font, para, false);
  control.repaint();
}

void paste_as_quotation(TextControl& control, const std::string& text, int width, const TextDefaults& defaults) {
  if (text.empty()) return;
  const std::string prefix = quote_prefix_of(defaults);
  const int para = control.make_para(QUOTE_TAG, QUOTE_ATTRIBUTE);
  const int font = control.make_font(defaults.face, defaults.points, defaults.quote_colour, 0xFFFFFF, QUOTE_TAG);
  // The callbacks capture nothing, so everything they need travels through the user pointer: the
  // source, the read position and the formats. It lives on the stack and is valid only during the
  // reflow call.
  struct Walk {
    TextControl& control;
    const std::string& text;
    const std::string& prefix;
    int font, para;
    size_t at = 0;
    bool first = true;
  } walk{control, text, prefix, font, para};
  auto read = [](void* user) -> int {
    auto* w = static_cast<Walk*>(user);
    while (w->at < w->text.size() && w->text[w->at] == '\r') ++w->at;
    // The byte is returned unsigned so that 0xFF stays distinct from -1, the end of the text.
    return w->at < w->text.size() ? static_cast<unsigned char>(w->text[w->at++]) : -1;
  };
  auto emit = [](void* user, const char* line) {
    auto* w = static_cast<Walk*>(user);
    // A line break goes in before the first line, so the quotation does not continue the line the
    // caret is on. Nothing is inserted if no line is emitted.
    if (w->first) w->control.insert_text("\r\n", -1, -1, false);
    w->first = false;
    w->control.insert_line(w->prefix + line + "\r\n", w->font, w->para, false);
  };
  reflow_paragraphs(&walk, emit, read, EDITOR_QUOTE_CHARS, 0, width);
  control.repaint();
}

// Inserts the text with its own line divisions, in the quotation's paragraph format but without
// prefix or rewrapping. "a\nb" goes in as "a" with CR and LF, then "b" without a break, so the
// caret's line continues after it.
void paste_lines(TextControl& control, const std::string& text) {
  const int para = control.make_para(QUOTE_TAG, QUOTE_ATTRIBUTE);
  size_t at = 0;
  while (at < text.size()) {
    size_t lf = text.find('\n', at);
    std::string line = text.substr(at, lf == std::string::npos ? std::string::npos : lf - at);
    std::string clean;
    clean.reserve(line.size() + 2);
    for (char c : line)
      if (c != '\r') clean += c;
    if (lf != std::string::npos) clean += "\r\n";
    control.insert_text(clean, -1, para, false);
    // After a final line feed the position equals the text's size and the loop ends, so no extra
    // empty line is added.
    at = lf == std::string::npos ? text.size() : lf + 1;
  }
  control.repaint();
}
