// A list of strings with an object beside each (owned when OwnsObjects is
// set), kept in insertion order or sorted. Sorting, Find and IndexOf use one comparison,
// chosen by CaseSensitive: ordinal, or the locale's case-insensitive order.
#pragma once

#include <string>
#include <vector>

#include "platform/components/types.h"

namespace comp {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  explicit TStringList(bool case_sensitive = false) : case_sensitive_(case_sensitive) {}
  virtual ~TStringList();
  TStringList(const TStringList& other);  // copies the strings and object pointers, never the ownership
  TStringList& operator=(const TStringList& other);

  int Count() const { return static_cast<int>(items_.size()); }
  const std::u16string& operator[](int index) const { return items_.at(index).text; }
  const std::u16string& Strings(int index) const { return items_.at(index).text; }
  void SetString(int index, const std::u16string& s);
  TObject* Objects(int index) const { return items_.at(index).object; }
  void SetObject(int index, TObject* object);
  bool OwnsObjects() const { return owns_objects_; }
  void SetOwnsObjects(bool owns) { owns_objects_ = owns; }

  // Returns the new index; with dupIgnore a duplicate of a sorted list returns
  // the index of the existing entry, with dupError it throws std::invalid_argument,
  // with dupAccept it goes after its equals.
  int Add(const std::u16string& s, TObject* object = nullptr);
  void Insert(int index, const std::u16string& s, TObject* object = nullptr);  // unsorted lists only
  void Delete(int index);                                                      // frees the object when the list owns it
  void Clear();
  void AddStrings(const TStringList& other);  // SetText, SetCommaText and this take n log n

  // Sorted: binary search, index = the match or the insertion point.
  // Unsorted: linear search, index = -1 when absent.
  bool Find(const std::u16string& s, int& index) const;
  int IndexOf(const std::u16string& s) const;
  int IndexOfObject(const TObject* object) const;

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();
  bool CaseSensitive() const { return case_sensitive_; }
  void SetCaseSensitive(bool case_sensitive);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }
  int Compare(const std::u16string& a, const std::u16string& b) const;

  // Name=Value entries.
  char16_t NameValueSeparator() const { return separator_; }
  void SetNameValueSeparator(char16_t c) { separator_ = c; }
  std::u16string Names(int index) const;
  std::u16string ValueFromIndex(int index) const;
  int IndexOfName(const std::u16string& name) const;
  std::u16string Values(const std::u16string& name) const;
  void SetValue(const std::u16string& name, const std::u16string& value);  // empty value deletes

  // Comma-separated form; items holding blanks, commas, quotes or control
  // characters are quoted with embedded quotes doubled.
  std::u16string CommaText() const;
  void SetCommaText(const std::u16string& text);
  // Lines joined by CR LF (each line ends with one); SetText splits on CR LF, CR or LF.
  std::u16string Text() const;
  void SetText(const std::u16string& text);

 private:
  struct Item {
    std::u16string text;
    TObject* object;
  };
  int InsertAt(int index, const std::u16string& s, TObject* object);
  // Adds many entries at once: appended, or for a sorted list merged with one
  // sort, with the same result as adding them one by one.
  void AddAll(std::vector<Item> items);

  std::vector<Item> items_;
  bool sorted_ = false;
  bool case_sensitive_;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
  char16_t separator_ = u'=';
  bool owns_objects_ = false;
};

}  // namespace comp
