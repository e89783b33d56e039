/*
 * A list of strings, each with an optional object pointer, kept either in the order given or
 * sorted. While sorted_ is set, the entries must stay in the order Compare defines, since Find
 * searches by halves; methods that would place a string freely throw instead. Add and AddAll apply
 * the duplicates rule, which has effect in sorted lists alone. The name and value methods, and the
 * text and comma forms, are built on the same entries.
 */
#include "platform/components/string_list.h"

#include <algorithm>
#include <stdexcept>

#include "platform/components/text_compare.h"

namespace comp {

int TStringList::Compare(const std::u16string& a, const std::u16string& b) const {
  return case_sensitive_ ? compare_ordinal(a, b) : compare_ignore_case(a, b);
}

TStringList::~TStringList() { Clear(); }

// owns_objects_ is not taken from other: two lists owning the same objects would delete them
// twice.
TStringList::TStringList(const TStringList& other)
    : items_(other.items_),
      sorted_(other.sorted_),
      case_sensitive_(other.case_sensitive_),
      duplicates_(other.duplicates_),
      separator_(other.separator_) {}

TStringList& TStringList::operator=(const TStringList& other) {
  // Without this test Clear would empty the very list to be copied.
  if (this == &other) return *this;
  Clear();
  items_ = other.items_;
  sorted_ = other.sorted_;
  case_sensitive_ = other.case_sensitive_;
  duplicates_ = other.duplicates_;
  separator_ = other.separator_;
  // The objects are shared with other after the copy, so this list must not delete them.
  owns_objects_ = false;
  return *this;
}

void TStringList::Clear() {
  if (owns_objects_)
    for (Item& item : items_) delete item.object;
  items_.clear();
}

void TStringList::SetObject(int index, TObject* object) {
  Item& item = items_.at(index);
  // Storing the pointer already held must not delete it.
  if (owns_objects_ && item.object != object) delete item.object;
  item.object = object;
}

void TStringList::SetString(int index, const std::u16string& s) {
  if (sorted_) throw std::logic_error("a sorted list cannot take a string at a given place");
  items_.at(index).text = s;
}

// Returns the entry's index. For an ignored duplicate that is the index of the existing entry, and
// the object passed in is not stored, so it remains the caller's.
int TStringList::Add(const std::u16string& s, TObject* object) {
  if (!sorted_) return InsertAt(Count(), s, object);
  int index;
  // In a sorted list Find sets index to the insertion place even when it finds nothing. Adding "b"
  // to a, b, b starts at 1 and, with duplicates accepted, moves on to 3.
  if (Find(s, index)) {
    if (duplicates_ == TDuplicates::dupIgnore) return index;
    if (duplicates_ == TDuplicates::dupError) throw std::invalid_argument("the list does not allow duplicates");
    // Accepted duplicates go after their equals: equal entries keep the order they came in.
    while (index < Count() && Compare(items_[index].text, s) == 0) ++index;
  }
  return InsertAt(index, s, object);
}

void TStringList::Insert(int index, const std::u16string& s, TObject* object) {
  if (sorted_) throw std::logic_error("a sorted list cannot take a string at a given place");
  if (index < 0 || index > Count()) throw std::out_of_range("list index out of bounds");
  InsertAt(index, s, object);
}

// Does no checking: callers supply an index from 0 to Count() that suits the order.
int TStringList::InsertAt(int index, const std::u16string& s, TObject* object) {
  items_.insert(items_.begin() + index, Item{s, object});
  return index;
}

void TStringList::Delete(int index) {
  if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
  // The entry leaves the list before its object is deleted, so the object's destructor cannot meet
  // it there.
  TObject* object = items_[index].object;
  items_.erase(items_.begin() + index);
  if (owns_objects_) delete object;
}

// The entries are passed by value, so a list can be added to itself.
void TStringList::AddStrings(const TStringList& other) { AddAll(other.items_); }

// Sorts the new entries by themselves and merges them once, which avoids shifting the list for
// each one.
void TStringList::AddAll(std::vector<Item> items) {
  if (!sorted_) {
    items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    return;
  }
  auto less = [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; };
  std::stable_sort(items.begin(), items.end(), less);
  if (duplicates_ != TDuplicates::dupAccept) {
    // A new entry equal to one there or to an earlier new one is a duplicate.
    std::vector<Item> fresh;
    fresh.reserve(items.size());
    for (Item& item : items) {
      int at;
      // The new entries are already sorted, so an equal one among them can only be the last kept.
      // Find looks through the old entries, which are still untouched here.
      if ((!fresh.empty() && Compare(fresh.back().text, item.text) == 0) || Find(item.text, at)) {
        if (duplicates_ == TDuplicates::dupError)
          throw std::invalid_argument("the list does not allow duplicates");  // nothing added
        continue;  // its object stays its owner's, as with Add
      }
      fresh.push_back(std::move(item));
    }
    items = std::move(fresh);
  }
  // A stable merge puts the entries already there first among equals and
  // the new ones in their order: what adding them one by one gives.
  size_t old_count = items_.size();
  items_.insert(items_.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  // Both halves must already be sorted by the same comparison. The middle is computed after the
  // insertion, which may have moved the storage.
  std::inplace_merge(items_.begin(), items_.begin() + old_count, items_.end(), less);
}

// In an unsorted list a miss sets index to -1, which is no insertion place.
bool TStringList::Find(const std::u16string& s, int& index) const {
  if (!sorted_) {
    index = IndexOf(s);
    return index >= 0;
  }
  // First match among duplicates, so Find and IndexOf agree.
  int lo = 0, hi = Count();
  // Entries before lo are less than s, and those from hi on are not. In a, b, b, d a search for
  // "b" narrows hi to 2, then 1, then raises lo to 1, the first match. A search for "c" ends at 3,
  // where it would be inserted.
  while (lo < hi) {
    int mid = lo + (hi - lo) / 2;
    if (Compare(items_[mid].text, s) < 0) lo = mid + 1;
    else hi = mid;
  }
  index = lo;
  return lo < Count() && Compare(items_[lo].text, s) == 0;
}

int TStringList::IndexOf(const std::u16string& s) const {
  if (sorted_) {
    int index;
    // Find and IndexOf call each other, but on opposite values of sorted_, so the calls do not go
    // round.
    return Find(s, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (Compare(items_[i].text, s) == 0) return i;
  return -1;
}

int TStringList::IndexOfObject(const TObject* object) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].object == object) return i;
  return -1;
}

// Switching sorting on keeps duplicates already present; switching it off leaves the order as it
// is.
void TStringList::SetSorted(bool sorted) {
  if (sorted && !sorted_) {
    sorted_ = true;
    Sort();
  }
  sorted_ = sorted;
}

void TStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

void TStringList::SetCaseSensitive(bool case_sensitive) {
  if (case_sensitive == case_sensitive_) return;
  case_sensitive_ = case_sensitive;
  // The old order may not hold under the new comparison, and Find would then miss entries.
  if (sorted_) Sort();
}

std::u16string TStringList::Names(int index) const {
  const std::u16string& s = Strings(index);
  size_t p = s.find(separator_);
  return p == std::u16string::npos ? std::u16string() : s.substr(0, p);
}

// The first separator divides the line: with '=', "a=b=c" has the name "a" and the value "b=c". A
// line without one gives an empty string for both.
std::u16string TStringList::ValueFromIndex(int index) const {
  const std::u16string& s = Strings(index);
  size_t p = s.find(separator_);
  return p == std::u16string::npos ? std::u16string() : s.substr(p + 1);
}

// Searches from the front even in a sorted list, as the order is that of whole lines and not of
// names.
int TStringList::IndexOfName(const std::u16string& name) const {
  for (int i = 0; i < Count(); ++i) {
    size_t p = items_[i].text.find(separator_);
    if (p != std::u16string::npos && Compare(items_[i].text.substr(0, p), name) == 0) return i;
  }
  return -1;
}

// A missing name and a name with an empty value give the same result.
std::u16string TStringList::Values(const std::u16string& name) const {
  int i = IndexOfName(name);
  return i < 0 ? std::u16string() : ValueFromIndex(i);
}

// An empty value removes the first entry of that name. In a sorted list the line is taken out and
// added again, because the value is part of what is sorted.
void TStringList::SetValue(const std::u16string& name, const std::u16string& value) {
  int i = IndexOfName(name);
  if (value.empty()) {
    if (i >= 0) Delete(i);
    return;
  }
  std::u16string line = name + separator_ + value;
  if (i < 0) {
    Add(line);
  } else if (sorted_) {
    Delete(i);
    Add(line);
  } else {
    items_[i].text = line;
  }
}

std::u16string TStringList::CommaText() const {
  std::u16string out;
  for (int i = 0; i < Count(); ++i) {
    if (i) out += u',';
    const std::u16string& s = items_[i].text;
    // Quotes are needed where SetCommaText would otherwise split or lose the item. The items "a
    // b", x"y and an empty one become "a b","x""y","".
    bool quote =
        s.empty() || std::any_of(s.begin(), s.end(), [](char16_t c) { return c <= u' ' || c == u',' || c == u'"'; });
    if (!quote) {
      out += s;
      continue;
    }
    out += u'"';
    for (char16_t c : s) {
      if (c == u'"') out += u'"';
      out += c;
    }
    out += u'"';
  }
  return out;
}

// Blanks outside quotes separate items as commas do, so a b,c gives three items. Characters up to
// the space count as blanks.
void TStringList::SetCommaText(const std::u16string& text) {
  Clear();
  std::vector<Item> items;
  size_t i = 0, n = text.size();
  auto skip_blanks = [&] {
    while (i < n && text[i] <= u' ') ++i;
  };
  skip_blanks();
  while (i < n) {
    std::u16string item;
    if (text[i] == u'"') {
      ++i;
      while (i < n) {
        if (text[i] == u'"') {
          // A doubled quote stands for one quote; a single one ends the item. If the closing quote
          // is missing, the item runs to the end of the text.
          if (i + 1 < n && text[i + 1] == u'"') {
            item += u'"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        item += text[i++];
      }
    } else {
      while (i < n && text[i] > u' ' && text[i] != u',') item += text[i++];
    }
    // Also reached with nothing collected, when a comma stands where an item should start: a,,b
    // gives an empty middle item.
    items.push_back(Item{item, nullptr});
    skip_blanks();
    if (i < n && text[i] == u',') {
      ++i;
      skip_blanks();
      if (i == n) items.push_back(Item{u"", nullptr});  // a trailing comma ends with an empty item
    }
  }
  AddAll(std::move(items));
}

std::u16string TStringList::Text() const {
  std::u16string out;
  for (const Item& item : items_) {
    out += item.text;
    out += u"\r\n";
  }
  return out;
}

// CR LF, a lone CR and a lone LF each end one line. A break at the very end adds no empty item, so
// the output of Text(), which ends each line with CR LF, reads back with the same count in an
// unsorted list. An empty line in the middle is kept.
void TStringList::SetText(const std::u16string& text) {
  Clear();
  std::vector<Item> items;
  size_t start = 0, n = text.size();
  while (start < n) {
    size_t end = start;
    while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
    items.push_back(Item{text.substr(start, end - start), nullptr});
    if (end < n && text[end] == u'\r') ++end;
    if (end < n && text[end] == u'\n') ++end;
    start = end;
  }
  AddAll(std::move(items));
}

}  // namespace comp
