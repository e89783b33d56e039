/*
 * Implements a range as two positions in the document's text model, looked up afresh for each
 * operation. Methods begin with Clamp, which fetches the current model and pulls both positions
 * inside it, because the document may have changed since the last call. Reading goes from
 * positions through the model's spans to nodes; SetText goes the same way and then edits the
 * nodes' data. The Move family shares Moved for the arithmetic and differs only in which end it
 * changes. The document is held weakly, so a range can outlive it, and operations then give empty
 * or failing results.
 */
#include "platform/webctl/text_range.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/webctl/serialize.h"
#include "platform/webctl/text_tools.h"

namespace webctl::standin {
namespace {

// Works on single units: ASCII letters and digits, and everything from 0xC0 up, which includes
// both halves of a surrogate pair. An underscore or apostrophe ends a word.
bool WordChar(char16_t c) { return IsAsciiAlnum(c) || c >= 0xC0; }

const DomNode* ElementOf(const DomNode* n) {
  while (n && !n->IsElement()) n = n->parent_;
  return n;
}

// A node counts as its own ancestor, so two equal arguments return that node. Null means that the
// two share no root.
const DomNode* CommonAncestor(const DomNode* a, const DomNode* b) {
  std::set<const DomNode*> up;
  for (const DomNode* n = a; n; n = n->parent_) up.insert(n);
  for (const DomNode* n = b; n; n = n->parent_)
    if (up.count(n)) return n;
  return nullptr;
}

}  // namespace

TextRangePtr MakeTextRange(const std::shared_ptr<DomDocument>& doc, int32_t start, int32_t end) {
  if (!doc) return nullptr;
  return std::make_shared<RangeImpl>(doc, start, end);
}

// start_ is settled first and then serves as the lower bound for end_, so a reversed range
// collapses at its start. With 10 units, 12..15 becomes 10..10. The positions are mutable so that
// const readers can do this as well.
const TextModel* RangeImpl::Clamp() const {
  const auto doc = doc_.lock();
  if (!doc) return nullptr;
  const TextModel& m = doc->Model();
  const int32_t size = static_cast<int32_t>(m.text.size());
  start_ = std::clamp(start_, 0, size);
  end_ = std::clamp(end_, start_, size);
  return &m;
}

Text RangeImpl::GetText() const {
  const TextModel* m = Clamp();
  return m ? WithCrLf(std::u16string_view(m->text).substr(start_, end_ - start_)) : Text();
}

// Works in two steps: first the covered part of each text node and the lowest node containing
// everything, then a walk down from that node which writes only the branches leading to covered
// units.
Text RangeImpl::HtmlText() const {
  const TextModel* m = Clamp();
  if (!m || start_ == end_) return {};
  // The covered characters of each text node, and the elements on the way
  // from them up to their common ancestor.
  std::map<const DomNode*, std::pair<uint32_t, uint32_t>> cover;
  const DomNode* common = nullptr;
  for (int32_t i = start_; i < end_; ++i) {
    const TextSpan& s = m->spans[i];
    common = common ? CommonAncestor(common, s.node) : s.node;
    if (s.node->kind_ != NodeKind::Text) continue;
    auto [it, fresh] = cover.try_emplace(s.node, s.begin, s.end);
    // Widening to the outermost source offsets brings back white space that the model collapsed:
    // spans 0-1, 1-3 and 3-4 of "a  b" give 0-4.
    if (!fresh) it->second = {std::min(it->second.first, s.begin), std::max(it->second.second, s.end)};
  }
  if (!common) return {};
  // The range lies within a single text node, so the result is its escaped text without tags.
  if (common->kind_ == NodeKind::Text) {
    const auto [b, e] = cover[common];
    return EscapeText(std::u16string_view(common->data_).substr(b, e - b));
  }
  // The common ancestor itself is left out, and its tags are not written. Elements that only made
  // a break, such as BR, get in through their own spans.
  std::set<const DomNode*> inside;
  for (int32_t i = start_; i < end_; ++i)
    for (const DomNode* n = m->spans[i].node; n && n != common; n = n->parent_) inside.insert(n);
  std::u16string out;
  struct Frame {
    const DomNode* node;
    std::size_t next;
  };
  std::vector<Frame> stack{{common, 0}};
  while (!stack.empty()) {
    Frame& f = stack.back();
    if (f.next >= f.node->children_.size()) {
      const DomNode* done = f.node;
      stack.pop_back();
      // The last frame popped is the common ancestor, which has no start tag in the output and so
      // gets no end tag.
      if (!stack.empty() && !IsVoidElement(done->tag_)) out += u"</" + done->tag_ + u">";
      continue;
    }
    const DomNode* c = f.node->children_[f.next++].get();
    if (!inside.count(c)) continue;
    if (c->kind_ == NodeKind::Text) {
      const auto [b, e] = cover[c];
      out += EscapeText(std::u16string_view(c->data_).substr(b, e - b));
    } else if (c->IsElement()) {
      // The tag with its attributes, as the element's own markup begins.
      const std::u16string outer = OuterHtmlOf(*c);
      out += outer.substr(0, outer.find(u'>') + 1);
      if (!IsVoidElement(c->tag_)) stack.push_back({c, 0});
    }
  }
  return out;
}

bool RangeImpl::SetText(const Text& text) {
  const auto doc = doc_.lock();
  const TextModel* m = Clamp();
  if (!doc || !m) return false;
  const int32_t size = static_cast<int32_t>(m->text.size());
  // Where the new text goes: the first replaced character, else just after
  // the text before the range, else before the text after it.
  DomNode* node = nullptr;
  uint32_t offset = 0;
  if (start_ < size && m->spans[start_].node->kind_ == NodeKind::Text) {
    node = const_cast<DomNode*>(m->spans[start_].node);
    offset = m->spans[start_].begin;
  } else if (start_ > 0 && m->spans[start_ - 1].node->kind_ == NodeKind::Text) {
    node = const_cast<DomNode*>(m->spans[start_ - 1].node);
    offset = m->spans[start_ - 1].end;
  } else {
    for (int32_t i = start_; i < size && !node; ++i) {
      if (m->spans[i].node->kind_ == NodeKind::Text) {
        node = const_cast<DomNode*>(m->spans[i].node);
        offset = m->spans[i].begin;
      }
    }
  }
  std::map<DomNode*, std::vector<std::pair<uint32_t, uint32_t>>> cuts;
  for (int32_t i = start_; i < end_; ++i) {
    const TextSpan& s = m->spans[i];
    // Breaks made by elements have no source characters and are passed over.
    if (s.node->kind_ == NodeKind::Text) cuts[const_cast<DomNode*>(s.node)].push_back({s.begin, s.end});
  }
  for (auto& [n, list] : cuts) {
    // Back to front, so that earlier offsets stay valid.
    std::sort(list.begin(), list.end());
    for (auto it = list.rbegin(); it != list.rend(); ++it) n->data_.erase(it->first, it->second - it->first);
  }
  if (node) {
    // The offset is still right after the cuts, since none of them lies before it in this node.
    node->data_.insert(std::min<std::size_t>(offset, node->data_.size()), text);
    node->Touched();
  } else if (!text.empty()) {
    // The model holds no text at or next to the range, so a new text node is needed to carry the
    // text.
    DomPtr body = doc->BodyNode();
    if (!body) return false;
    InsertChild(*body, doc->NewNode(NodeKind::Text, text));
  }
  doc->Touch();
  int32_t length = 0;
  // A "\r\n" is one unit in the model, so '\r' is not counted: "a\r\nb" advances by 3.
  for (char16_t c : text)
    if (c != '\r') ++length;
  start_ = end_ = start_ + length;
  // The length came from the text as given, while collapsed white space can make the model
  // shorter, so the position is clamped again.
  Clamp();
  return true;
}

// Returns the signed number of units really moved and puts the new position in to; the callers
// store it. A move cut short by either end of the text reports less than count.
int32_t RangeImpl::Moved(Unit unit, int32_t from, int32_t count, int32_t& to) const {
  const TextModel* m = Clamp();
  if (!m) {
    to = from;
    return 0;
  }
  const int32_t size = static_cast<int32_t>(m->text.size());
  from = std::clamp(from, 0, size);
  switch (unit) {
    case Unit::Character: {
      // The sum is formed in 64 bits because count may be near the limits of int32_t. From 5, a
      // count of -10 gives position 0 and returns -5.
      const int64_t target = std::clamp<int64_t>(static_cast<int64_t>(from) + count, 0, size);
      to = static_cast<int32_t>(target);
      return to - from;
    }
    // The whole text is one unit, so any count goes straight to the end or the beginning and
    // reports at most one step.
    case Unit::TextEdit:
      if (count < 0) {
        to = 0;
        return from > 0 ? -1 : 0;
      }
      if (count > 0) {
        to = size;
        return from < size ? 1 : 0;
      }
      to = from;
      return 0;
    case Unit::Word: {
      int32_t pos = from, moved = 0;
      const std::u16string& t = m->text;
      // One step forward passes the rest of the word and the gap after it: in "one two" position 0
      // goes to 4, then to 7, and a count of 5 reports 2.
      while (count > 0 && pos < size) {
        while (pos < size && WordChar(t[pos])) ++pos;
        while (pos < size && !WordChar(t[pos])) ++pos;
        --count;
        ++moved;
      }
      // Backwards the gap is skipped first, so a step lands on the start of a word; from inside a
      // word it lands on that word's start.
      while (count < 0 && pos > 0) {
        while (pos > 0 && !WordChar(t[pos - 1])) --pos;
        while (pos > 0 && WordChar(t[pos - 1])) --pos;
        ++count;
        --moved;
      }
      to = pos;
      return moved;
    }
  }
  to = from;
  return 0;
}

// Measures from the start and always leaves the range collapsed, even if nothing moved.
int32_t RangeImpl::Move(Unit unit, int32_t count) {
  Clamp();
  int32_t to = start_;
  const int32_t moved = Moved(unit, start_, count, to);
  start_ = end_ = to;
  return moved;
}

int32_t RangeImpl::MoveStart(Unit unit, int32_t count) {
  Clamp();
  int32_t to = start_;
  const int32_t moved = Moved(unit, start_, count, to);
  start_ = to;
  // A start that passes the end pushes it along, keeping start_ <= end_; MoveEnd does the reverse.
  if (end_ < start_) end_ = start_;
  return moved;
}

int32_t RangeImpl::MoveEnd(Unit unit, int32_t count) {
  Clamp();
  int32_t to = end_;
  const int32_t moved = Moved(unit, end_, count, to);
  end_ = to;
  if (start_ > end_) start_ = end_;
  return moved;
}

void RangeImpl::Collapse(bool toStart) {
  Clamp();
  if (toStart) end_ = start_;
  else start_ = end_;
}

// The range changes to the match on success; on failure it keeps its clamped positions. Breaks in
// the pattern are first reduced to '\n', so text obtained from GetText can be searched for.
bool RangeImpl::FindText(const Text& textIn, int32_t count, int32_t flags) {
  const TextModel* m = Clamp();
  if (!m) return false;
  std::u16string pattern;
  for (std::size_t i = 0; i < textIn.size(); ++i) {
    if (textIn[i] == '\r' && i + 1 < textIn.size() && textIn[i + 1] == '\n') continue;
    pattern += textIn[i] == '\r' ? u'\n' : textIn[i];
  }
  // An empty pattern would match everywhere, so it counts as not found.
  if (pattern.empty()) return false;
  const std::u16string& t = m->text;
  const int64_t size = static_cast<int64_t>(t.size());
  const int64_t n = static_cast<int64_t>(pattern.size());
  const bool matchCase = flags & kFindMatchCase;
  const bool wholeWord = flags & kFindWholeWord;
  // Reads n units from pos without a bounds check; the loops below guarantee that the window holds
  // them.
  auto at = [&](int64_t pos) {
    for (int64_t k = 0; k < n; ++k) {
      const char16_t a = t[pos + k], b = pattern[k];
      if (matchCase ? a != b : FoldCase(a) != FoldCase(b)) return false;
    }
    // Only the neighbours of the match are tested: "cat" is refused in "cats" because of the 's'.
    if (wholeWord && ((pos > 0 && WordChar(t[pos - 1])) || (pos + n < size && WordChar(t[pos + n])))) return false;
    return true;
  };
  // A positive count searches that many units from the start, zero searches the range itself, and
  // a negative count searches back from the end. The whole match must fit: with count 3 from 0 in
  // "abcd", "bc" is found but "cd" is not.
  int64_t lo, hi;  // the window the match must lie in
  if (count > 0) {
    lo = start_;
    hi = std::min<int64_t>(size, static_cast<int64_t>(start_) + count);
  } else if (count == 0) {
    lo = start_;
    hi = end_;
  } else {
    lo = std::max<int64_t>(0, static_cast<int64_t>(end_) + count);
    hi = end_;
  }
  if (count >= 0) {
    for (int64_t pos = lo; pos + n <= hi; ++pos) {
      if (at(pos)) {
        start_ = static_cast<int32_t>(pos);
        end_ = static_cast<int32_t>(pos + n);
        return true;
      }
    }
  } else {
    // Tries the last possible place first, so the match nearest the end wins. With a pattern
    // longer than the window, pos starts below lo and the loop does not run; this needs signed
    // values.
    for (int64_t pos = hi - n; pos >= lo; --pos) {
      if (at(pos)) {
        start_ = static_cast<int32_t>(pos);
        end_ = static_cast<int32_t>(pos + n);
        return true;
      }
    }
  }
  return false;
}

ElementPtr RangeImpl::ParentElement() const {
  const auto doc = doc_.lock();
  const TextModel* m = Clamp();
  if (!doc || !m) return nullptr;
  const int32_t size = static_cast<int32_t>(m->text.size());
  const DomNode* node = nullptr;
  if (size == 0) {
    node = doc->BodyNode().get();
  } else if (start_ == end_) {
    // A collapsed range at the very end has no unit of its own, so the last one is used.
    const TextSpan& s = m->spans[std::min(start_, size - 1)];
    // A text node or BR cannot be the parent of a position, so its own parent is taken; for a
    // break made by a block, the block itself is the answer.
    node = s.node->kind_ == NodeKind::Text || s.node->Is(u"BR") ? s.node->parent_ : s.node;
  } else {
    node = CommonAncestor(m->spans[start_].node, m->spans[end_ - 1].node);
    if (node && node->Is(u"BR")) node = node->parent_;
  }
  node = ElementOf(node);
  return node ? const_cast<DomNode*>(node)->AsElement() : nullptr;
}

bool RangeImpl::Select() {
  const auto doc = doc_.lock();
  if (!doc || !Clamp()) return false;
  doc->SelectSpan(start_, end_);
  return true;
}

// The copy shares the document but has its own positions, so moving one range leaves the other
// alone.
TextRangePtr RangeImpl::Duplicate() const { return std::make_shared<RangeImpl>(doc_, start_, end_); }

}  // namespace webctl::standin
