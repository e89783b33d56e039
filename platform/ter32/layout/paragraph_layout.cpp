/*
 * Wraps one line of the document into rows and fills its ParaBox. Four steps run in a fixed order,
 * each using the fields set before it: indents settle the room, measuring gives characters their
 * widths and heights, wrapping cuts the rows, and stacking gives the rows height, top and
 * alignment. The per-character arrays share the indices of the line's text. Advances are final
 * only after the last step, because wrapping sets the width of tabs and justifying widens spaces.
 */
#include "platform/ter32/layout/paragraph_layout.h"

#include <algorithm>
#include <climits>

namespace ter {

namespace {

// The narrowest room a row is given, so that indents from a file cannot
// leave a paragraph no room at all.
constexpr int32_t kMinRoom = 16;
// A quarter of the 32-bit range leaves headroom for sums made with it.
constexpr int32_t kUnbounded = INT32_MAX / 4;

bool is_blank(char16_t c) { return c == u' ' || c == u'\t' || c == 0x3000; }

// Ideographs and kana may break anywhere.
bool breaks_anywhere(char16_t c) {
  // The last range also holds full-width Latin letters, so words written in them may break between
  // letters too.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Ascent and descent grow separately because a row's characters share one baseline: text with 12
// above and 3 below, beside a picture 40 high, gives 40 and 3, a row of 43 pixels.
struct Heights {
  int32_t ascent = 0, descent = 0;
  void add(int32_t a, int32_t d) {
    ascent = std::max(ascent, a);
    descent = std::max(descent, d);
  }
};

class ParagraphBuilder {
 public:
  ParagraphBuilder(const ParagraphInput& input, Measurer& measurer, ParaBox& box)
      : in_(input), m_(measurer), box_(box), text_(input.line.text), n_(static_cast<int32_t>(text_.size())) {}

  void run() {
    indents();
    measure();
    wrap();
    stack_rows();
  }

 private:
  int32_t px(int64_t twips) const { return twips_to_pixels(twips, m_.dpi()); }

  void indents() {
    const ParaFormat& p = in_.doc.para(in_.line.para);
    // In a column of 100 pixels the limit is 84, so a left indent of 200 becomes 84 and the right
    // indent is then held to 0.
    int32_t limit = in_.width > 0 ? std::max(in_.width - kMinRoom, 0) : kMaxExtent;
    left_ = std::clamp(px(p.left_indent), 0, limit);
    right_ = std::clamp(px(p.right_indent), 0, std::max(limit - left_, 0));
    first_ = std::clamp(left_ + px(p.first_indent), 0, limit);
    rest_ = left_;
    if (p.bullet || p.number > 0) {
      // The bullet (or number) hangs before the text: in the hanging indent when there
      // is one, else in room made for it.
      box_.bullet_x = first_;
      // With 24 pixels of bullet room (96 dpi), a left indent of 48 and a first indent of -24 put
      // the bullet at 24 and the text at 48. Without indents the bullet stands at 0 and the text
      // at 24.
      first_ = std::min(first_ + px(Layout::kBulletRoom), std::max(limit, first_));
      if (px(p.first_indent) < 0) first_ = std::max(first_, left_);
      // Later rows line up with the first row's text, not with the bullet.
      rest_ = std::max(rest_, first_);
    }
    align_ = p.align;
    before_ = std::clamp(px(p.space_before), 0, kMaxExtent);
    after_ = std::clamp(px(p.space_after), 0, kMaxExtent);
  }

  int32_t room(int32_t start) const {
    if (in_.width <= 0) return kUnbounded;
    return std::max(in_.width - right_ - start, kMinRoom);
  }

  const InlineObject* object_at(int32_t c) const {
    return text_[c] == kObjectChar ? in_.doc.object(in_.line.attrs[c].object) : nullptr;
  }

  void measure() {
    // Starting from zeros drops tab widths and widened spaces left by an earlier layout of the
    // same box.
    box_.advance.assign(n_, 0);
    ascents_.assign(n_, 0);
    descents_.assign(n_, 0);
    rule_.assign(n_, false);
    for (const Run& run : line_runs(in_.line)) {
      const Font& font = in_.doc.font(run.font);
      std::u16string_view part(text_.data() + run.start, run.length);
      m_.advances(font, part, box_.advance.data() + run.start);
      FontMetrics metrics = m_.metrics(font);
      for (size_t c = run.start; c < run.start + run.length; ++c) {
        ascents_[c] = metrics.ascent;
        descents_[c] = metrics.descent;
        // An object's size replaces the font's values stored just above, so this must come after
        // them. An object the document does not find keeps the font's values.
        if (const InlineObject* o = object_at(static_cast<int32_t>(c))) {
          int32_t column = in_.width > 0 ? std::max(in_.width - left_ - right_, kMinRoom) : kMaxExtent;
          Size size = m_.object_size(in_.line.attrs[c].object, *o, column);
          box_.advance[c] = std::clamp(size.width, 0, kMaxExtent);
          ascents_[c] = std::clamp(size.height, 0, kMaxExtent);
          descents_[c] = 0;
          rule_[c] = o->kind == ObjectKind::rule;
        }
      }
    }
    FontMetrics empty = m_.metrics(in_.doc.font(in_.empty_font));
    empty_ = Heights{empty.ascent, empty.descent};
  }

  // Tab stops every half inch from the paragraph's left indent.
  int32_t tab_width(int32_t at) const {
    int32_t step = std::max(px(Layout::kTabStep), 1);
    // With stops 48 apart and no left indent, a tab at 50 reaches 96 and is 46 wide; one exactly
    // on the stop at 48 moves a full step. Left of the indent, as in a hanging first row, the
    // indent itself is the stop.
    int32_t next = at < left_ ? left_ : left_ + ((at - left_) / step + 1) * step;
    return std::max(next - at, 1);
  }

  void wrap() {
    box_.rows.clear();
    int32_t i = 0;
    do {
      RowBox row;
      row.start = i;
      int32_t start = box_.rows.empty() ? first_ : rest_;
      int32_t limit = room(start);
      int32_t x = 0, j = i, cut = -1;
      bool broke = false;
      while (j < n_) {
        char16_t c = text_[j];
        // A tab's width depends on where it falls in the row, so it can only be settled here. It
        // is counted from the paragraph's left edge, hence `start`.
        if (c == u'\t') box_.advance[j] = tab_width(start + x);
        // A rule gets a row of its own: preceding text ends here, and the check after the advance
        // closes the rule's row.
        if (rule_[j] && j > i) {
          cut = j;
          broke = true;
          break;
        }
        int32_t w = box_.advance[j];
        // Blanks may hang past the edge; anything else starts a new row,
        // at the last break or, in a word longer than the row, here.
        if (!is_blank(c) && j > i && int64_t(x) + w > limit) {
          // With characters 10 wide and a limit of 50, "aaa bbb" overflows at its second b. The
          // last breakpoint is 4, so the row is [0, 4) and "bbb" moves down whole.
          cut = breakpoint_ > i ? breakpoint_ : j;
          broke = true;
          break;
        }
        x += w;
        ++j;
        if (rule_[j - 1]) break;
        if (j < n_) {
          bool after_blanks = is_blank(c) && !is_blank(text_[j]);
          bool around_object = text_[j - 1] == kObjectChar || text_[j] == kObjectChar;
          // The breakpoint is where the next row would start, so blanks stay at the end of the row
          // before.
          if (after_blanks || around_object || breaks_anywhere(c) || breaks_anywhere(text_[j])) breakpoint_ = j;
        }
      }
      row.end = broke ? cut : j;
      row.x = start;
      box_.rows.push_back(row);
      // Both breaks need `j` past `i`, so each row of a non-empty line takes at least one
      // character and the loop ends. An empty line passes once and gets one empty row.
      i = row.end;
      breakpoint_ = -1;
    } while (i < n_);
  }

  void stack_rows() {
    int32_t y = before_;
    for (size_t r = 0; r < box_.rows.size(); ++r) {
      RowBox& row = box_.rows[r];
      Heights h;
      for (int32_t c = row.start; c < row.end; ++c) h.add(ascents_[c], descents_[c]);
      // An empty row, or one whose characters have no height, takes the empty font's height.
      if (row.start == row.end || (h.ascent == 0 && h.descent == 0)) h = empty_;
      row.ascent = h.ascent;
      row.height = std::max(h.ascent + h.descent, 1);
      row.y = y;
      y = std::min(y + row.height, INT32_MAX / 4);
      align(row, r + 1 == box_.rows.size());
    }
    box_.height = std::min(int64_t(y) + after_, int64_t(INT32_MAX / 4));
  }

  void align(RowBox& row, bool last) {
    if (in_.width <= 0 || align_ == Align::left) return;
    int32_t end = row.end;
    while (end > row.start && is_blank(text_[end - 1])) --end;
    // Blanks hanging at the row's end are left out, so right-aligned text ends with its last
    // visible character at the edge.
    int64_t used = 0;
    for (int32_t c = row.start; c < end; ++c) used += box_.advance[c];
    int64_t extra = room(row.x) - used;
    if (extra <= 0) return;
    switch (align_) {
      case Align::centre: row.x += static_cast<int32_t>(extra / 2); break;
      case Align::right: row.x += static_cast<int32_t>(extra); break;
      case Align::justify: {
        if (last) break;
        std::vector<int32_t> blanks;
        for (int32_t c = row.start; c < end; ++c)
          if (text_[c] == u' ') blanks.push_back(c);
        if (blanks.empty()) break;
        // The remainder goes to the leftmost spaces, one pixel each: 10 extra pixels over 3 spaces
        // become 4, 3 and 3, and the row fills its room exactly.
        int64_t each = extra / static_cast<int64_t>(blanks.size()), rest = extra % static_cast<int64_t>(blanks.size());
        for (size_t k = 0; k < blanks.size(); ++k)
          box_.advance[blanks[k]] += static_cast<int32_t>(each + (static_cast<int64_t>(k) < rest ? 1 : 0));
        break;
      }
      default: break;
    }
  }

  const ParagraphInput& in_;
  Measurer& m_;
  ParaBox& box_;
  const std::u16string& text_;
  int32_t n_;
  int32_t left_ = 0, right_ = 0, first_ = 0, rest_ = 0, before_ = 0, after_ = 0;
  Align align_ = Align::left;
  std::vector<int32_t> ascents_, descents_;
  std::vector<bool> rule_;
  Heights empty_;
  int32_t breakpoint_ = -1;
};

}  // namespace

void lay_out_paragraph(const ParagraphInput& input, Measurer& measurer, ParaBox& box) {
  // Reset here because indents() sets it only for a paragraph with a bullet or number; a box laid
  // out again would otherwise keep its old mark.
  box.bullet_x = -1;
  box.width = input.width;
  ParagraphBuilder(input, measurer, box).run();
}

}  // namespace ter
