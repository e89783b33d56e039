/*
 * Keeps decoded pictures by name and frees those that are both unused and too old. AddObject and
 * GetImage each count a use, which ReleaseUsage gives back by name; page loads age the entries.
 * While print copies are counted, FreeAged and EmptyForLoad park items in retired_ instead of
 * destroying them.
 */
#include "htmlengine/picture_cache.h"

#include "htmlengine/picture_platform.h"

namespace htmlengine {

TStringBitmapList::TStringBitmapList() { GraphicsPlatform().codecs->AcquireLibrary(); }

TStringBitmapList::~TStringBitmapList() {
  Clear();  // GDI+ pictures go before the library does
  GraphicsPlatform().codecs->ReleaseLibrary();
}

bool TStringBitmapList::Find(const std::string& name, int& index) const { return items_.Find(name, index); }

int TStringBitmapList::AddObject(const std::string& name, std::unique_ptr<TBitmapItem> item) {
  if (item) ++item->UsageCount;
  return items_.Add(name, std::move(item));
}

TPicture* TStringBitmapList::GetImage(int index) {
  TBitmapItem& item = Objects(index);
  item.AccessCount = 0;
  ++item.UsageCount;
  return item.MImage.get();
}

void TStringBitmapList::ReleaseUsage(const std::string& name) {
  int at;
  if (Find(name, at)) --Objects(at).UsageCount;
}

void TStringBitmapList::FreeAged(int32_t limit, bool age) {
  // Runs backwards, since Delete shifts the later entries down.
  for (int i = Count() - 1; i >= 0; --i) {
    TBitmapItem* item = items_.Objects(i).get();
    if (!item) continue;
    if (age) ++item->AccessCount;
    // With a limit of 4, an unused item survives four page loads and goes at the fifth, when its
    // count is 5.
    if (item->AccessCount > limit && item->UsageCount <= 0) {
      if (copies_ > 0) retired_.push_back(std::move(items_.Objects(i)));
      items_.Delete(i);
    }
  }
}

void TStringBitmapList::AgeEntries() { FreeAged(MaxCache, true); }

void TStringBitmapList::PurgeUnused(int32_t limit) {
  FreeAged(limit, false);
  MaxCache = limit;
}

void TStringBitmapList::Clear() {
  items_.Clear();
  retired_.clear();
}

void TStringBitmapList::EmptyForLoad() {
  if (copies_ > 0)
    for (int i = 0; i < Count(); ++i)
      if (items_.Objects(i)) retired_.push_back(std::move(items_.Objects(i)));
  items_.Clear();
}

void TStringBitmapList::ReleaseCopy() {
  if (copies_ > 0 && --copies_ == 0) retired_.clear();
}

}  // namespace htmlengine
