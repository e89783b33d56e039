/*
 * Records the source range of bordered inline elements and maps it to document positions only when
 * asked. Adding, closing or clearing raises a flag, and the next StartPos or EndPos maps all
 * records in one go. Items hands out a record as it stands, without that mapping.
 */
#include "htmlengine/inline_list.h"

#include "htmlengine/style_props.h"

namespace htmlengine {

void TInlineList::MarkInlineBorder(int32_t sourcePos, const TProperties& properties, bool start) {
  if (start) {
    InlineRec r;
    r.StartBDoc = sourcePos;
    r.IDB = properties.ID;
    int autoCount = 0;
    // Converted against a 200 x 200 box; the vertical margins stay 0.
    StyleUn::ConvertMargins(properties.GetBoxArray(), 200, 200, properties.EmSize, properties.ExSize, r.MargArray,
                            autoCount);
    items_.push_back(r);
    needsRecalc_ = true;
    return;
  }
  // Searched from the back, so when one property set was opened twice the latest record gets the
  // end. An end without a matching start changes nothing.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->IDB == properties.ID) {
      it->EndBDoc = sourcePos;
      needsRecalc_ = true;
      return;
    }
}

void TInlineList::Clear() {
  items_.clear();
  needsRecalc_ = true;
}

void TInlineList::Recalc() {
  needsRecalc_ = false;
  // Without a document the records keep the positions they have, initially 0 and kOpenInlineEnd.
  if (!document_) return;
  for (InlineRec& r : items_) {
    r.StartB = document_->FindDocPos(r.StartBDoc);
    r.EndB = document_->FindDocPos(r.EndBDoc);
    // An element that yields no characters still covers one position.
    if (r.StartB == r.EndB) --r.StartB;
  }
}

int32_t TInlineList::StartPos(int i) {
  if (i < 0 || i >= Count()) return kNoInlinePos;
  if (needsRecalc_) Recalc();
  return items_[static_cast<std::size_t>(i)].StartB;
}

int32_t TInlineList::EndPos(int i) {
  if (i < 0 || i >= Count()) return kNoInlinePos;
  if (needsRecalc_) Recalc();
  return items_[static_cast<std::size_t>(i)].EndB;
}

}  // namespace htmlengine
