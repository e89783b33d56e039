#include "htmlengine/picture_cache.h"

#include "htmlengine/picture_platform.h"
#include "htmlengine/text_compare.h"

namespace htmlengine {

TStringBitmapList::TStringBitmapList() { GraphicsPlatform().codecs->AcquireLibrary(); }

TStringBitmapList::~TStringBitmapList() {
  Clear();  // GDI+ pictures go before the library does
  GraphicsPlatform().codecs->ReleaseLibrary();
}

bool TStringBitmapList::Find(const std::string& name, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int c = CompareTextAscii(items_[static_cast<std::size_t>(mid)].first, name);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int TStringBitmapList::AddObject(const std::string& name, std::unique_ptr<TBitmapItem> item) {
  int at;
  Find(name, at);
  if (item) ++item->UsageCount;
  items_.insert(items_.begin() + at, {name, std::move(item)});
  return at;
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
  for (int i = Count() - 1; i >= 0; --i) {
    TBitmapItem* item = items_[static_cast<std::size_t>(i)].second.get();
    if (!item) continue;
    if (age) ++item->AccessCount;
    if (item->AccessCount > limit && item->UsageCount <= 0) items_.erase(items_.begin() + i);
  }
}

void TStringBitmapList::AgeEntries() { FreeAged(MaxCache, true); }

void TStringBitmapList::PurgeUnused(int32_t limit) {
  FreeAged(limit, false);
  MaxCache = limit;
}

void TStringBitmapList::Clear() { items_.clear(); }

}  // namespace htmlengine
