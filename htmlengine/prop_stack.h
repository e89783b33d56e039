// The parser's property stack: one TProperties per open element, the
// document's defaults at the bottom.
#pragma once

#include <memory>
#include <new>
#include <vector>

#include "htmlengine/style_props.h"

namespace htmlengine {

class TPropStack {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TProperties& operator[](int i) { return *items_[i]; }
  const TProperties& operator[](int i) const { return *items_[i]; }
  TProperties& Last() { return *items_.back(); }
  TProperties& Push(std::unique_ptr<TProperties> p) {
    items_.push_back(std::move(p));
    return *items_.back();
  }
  // A new entry on top, as a TProperties made new, in the room of one
  // popped before where there is one: an element pushes and pops one, and
  // a set is too large for the allocator's quick sizes.
  TProperties& PushNew() {
    if (spare_.empty()) return Push(std::make_unique<TProperties>());
    void* room = spare_.back().release();
    spare_.pop_back();
    return Push(std::unique_ptr<TProperties>(new (room) TProperties()));
  }
  void Pop() {
    Recycle(std::move(items_.back()));
    items_.pop_back();
  }
  void Remove(int i) {
    Recycle(std::move(items_[static_cast<std::size_t>(i)]));
    items_.erase(items_.begin() + i);
  }
  void Clear() {
    items_.clear();
    spare_.clear();
  }
  int IndexOf(const TProperties* p) const {
    for (int i = Count() - 1; i >= 0; --i)
      if (items_[i].get() == p) return i;
    return -1;
  }

 private:
  // The entry is ended at once; only its room is kept.
  void Recycle(std::unique_ptr<TProperties> p) {
    TProperties* raw = p.release();
    raw->~TProperties();
    spare_.emplace_back(raw);
  }
  struct TRoomDelete {
    void operator()(void* room) const { ::operator delete(room); }
  };

  std::vector<std::unique_ptr<TProperties>> items_;
  std::vector<std::unique_ptr<void, TRoomDelete>> spare_;
};

}  // namespace htmlengine
