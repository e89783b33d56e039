// What the table sources share: the scopes of the document's table state.
#pragma once

#include "htmlengine/layout_document.h"

namespace htmlengine {

// The document's table nesting level, one deeper while a table is laid
// out or painted (also when that fails).
class TNestingScope {
 public:
  explicit TNestingScope(TLayoutDocument* doc) : doc_(doc) {
    if (doc_) ++doc_->Tables.NestLevel;
  }
  ~TNestingScope() {
    if (doc_) --doc_->Tables.NestLevel;
  }
  TNestingScope(const TNestingScope&) = delete;
  TNestingScope& operator=(const TNestingScope&) = delete;
  int32_t Level() const { return doc_ ? doc_->Tables.NestLevel : 1; }

 private:
  TLayoutDocument* doc_;
};

// The second pass flag, set by the outermost table for one row (or for
// its measuring of the rows).
class TSecondPassScope {
 public:
  TSecondPassScope(TLayoutDocument* doc, bool set) : doc_(set ? doc : nullptr) {
    if (doc_) doc_->Tables.SecondPass = true;
  }
  ~TSecondPassScope() {
    if (doc_) doc_->Tables.SecondPass = false;
  }
  TSecondPassScope(const TSecondPassScope&) = delete;
  TSecondPassScope& operator=(const TSecondPassScope&) = delete;

 private:
  TLayoutDocument* doc_;
};

}  // namespace htmlengine
