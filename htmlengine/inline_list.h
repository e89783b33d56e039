// The inline elements with a border style of their own (a bordered span,
// a framed input): where each starts and ends, in source positions as the
// builder meets them and in document positions once the text sections
// have mapped them, and its converted box values, so that the lines of
// text can draw a box around their part of it.
#pragma once

#include <cstdint>
#include <vector>

#include "htmlengine/id_names.h"
#include "htmlengine/style_convert.h"

namespace htmlengine {

class TProperties;

// The document position of an element not closed yet; also the source
// position "beyond the end".
constexpr int32_t kOpenInlineEnd = 999999;
// What StartPos and EndPos answer for an index out of range.
constexpr int32_t kNoInlinePos = 99999999;

struct InlineRec {
  int32_t StartB = 0, EndB = kOpenInlineEnd;  // document positions
  int32_t IDB = 0;                             // serial number of the element's property set
  int32_t StartBDoc = 0, EndBDoc = kOpenInlineEnd;  // source positions
  TMarginArray MargArray{};
};

class TInlineList {
 public:
  // Source positions become document positions through the document.
  explicit TInlineList(TChPosDocument* document) : document_(document) {}
  // The start of an element opens a record; its end closes the last one
  // of the same property set.
  void MarkInlineBorder(int32_t sourcePos, const TProperties& properties, bool start);
  void Clear();
  // The next query maps the source positions again (after a layout).
  void SetNeedsRecalc() { needsRecalc_ = true; }
  int Count() const { return static_cast<int>(items_.size()); }
  const InlineRec& Items(int i) const { return items_[static_cast<std::size_t>(i)]; }
  int32_t StartPos(int i);
  int32_t EndPos(int i);

 private:
  void Recalc();
  TChPosDocument* document_;
  std::vector<InlineRec> items_;
  bool needsRecalc_ = true;
};

}  // namespace htmlengine
