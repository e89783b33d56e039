// A sorted string list without duplicates that ignores case by the user
// locale's comparison, the one comparison it sorts and finds with. Each
// entry's object slot holds a small integer (a state, a count, a reason).
#pragma once

#include <cstdint>
#include <string>

#include "platform/components/string_list.h"

namespace UrlLists {

class TSortedList : public comp::TStringList {
 public:
  TSortedList() {
    SetSorted(true);
    SetDuplicates(comp::TDuplicates::dupIgnore);
  }

  // An entry already there keeps its value; the entry's index.
  int AddObjectValue(const std::u16string& s, intptr_t value) {
    return Add(s, reinterpret_cast<comp::TObject*>(value));
  }
  intptr_t ObjectValue(int index) const { return reinterpret_cast<intptr_t>(Objects(index)); }
  void SetObjectValue(int index, intptr_t value) { SetObject(index, reinterpret_cast<comp::TObject*>(value)); }
};

}  // namespace UrlLists
