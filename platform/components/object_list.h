// A list that owns its objects: removing an entry or destroying the list
// frees what it holds; Extract hands one out without freeing it.
#pragma once

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace comp {

// Keeps objects in a vector of unique_ptr and hands out raw pointers that are only borrowed: they
// dangle once the entry is deleted or the list cleared. Positions outside the list throw
// std::out_of_range, while a failed search returns -1.
template <class T>
class TObjectList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // A negative index becomes a huge unsigned value in at(), so it throws too.
  T* operator[](int index) const { return items_.at(index).get(); }
  T* Add(std::unique_ptr<T> item) {
    items_.push_back(std::move(item));
    return items_.back().get();
  }
  template <class U = T, class... A>
  U* Emplace(A&&... args) {
    // When U is derived from T, the object is later deleted as a T, so T then needs a virtual
    // destructor.
    auto item = std::make_unique<U>(std::forward<A>(args)...);
    U* raw = item.get();
    items_.push_back(std::move(item));
    return raw;
  }
  void Insert(int index, std::unique_ptr<T> item) {
    // An index equal to Count() is allowed and appends.
    if (index < 0 || index > Count()) throw std::out_of_range("list index out of bounds");
    items_.insert(items_.begin() + index, std::move(item));
  }
  void Delete(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
    items_.erase(items_.begin() + index);
  }
  std::unique_ptr<T> Extract(int index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("list index out of bounds");
    // The move leaves a null slot, which the erase then removes without freeing the object.
    std::unique_ptr<T> item = std::move(items_[index]);
    items_.erase(items_.begin() + index);
    return item;
  }
  int IndexOf(const T* item) const {
    for (int i = 0; i < Count(); ++i)
      if (items_[i].get() == item) return i;
    return -1;
  }
  void Clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace comp
