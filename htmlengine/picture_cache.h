// The picture cache: decoded pictures kept by name across documents for a
// limited number of page loads.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "htmlengine/picture.h"
#include "htmlengine/string_lists.h"

namespace htmlengine {

class TBitmapItem {
 public:
  TBitmapItem(std::unique_ptr<TPicture> image, std::unique_ptr<TPictureMask> mask, uint8_t transparency)
      : MImage(std::move(image)), Mask(std::move(mask)), Transp(transparency) {}
  int32_t AccessCount = 0;  // page loads since it was last taken
  int32_t UsageCount = 0;   // documents using it now
  std::unique_ptr<TPicture> MImage;
  std::unique_ptr<TPictureMask> Mask;
  uint8_t Transp;
};

// Name (compared without regard to case) to item, sorted.
class TStringBitmapList {
 public:
  TStringBitmapList();
  ~TStringBitmapList();
  TStringBitmapList(const TStringBitmapList&) = delete;
  TStringBitmapList& operator=(const TStringBitmapList&) = delete;

  // Adds the entry and counts one use of it; gives its index.
  int AddObject(const std::string& name, std::unique_ptr<TBitmapItem> item);
  bool Find(const std::string& name, int& index) const;
  // Taken for a document: fresh again and in use once more.
  TPicture* GetImage(int index);
  void ReleaseUsage(const std::string& name);
  // A page load: every item one load older; unused ones older than the
  // limit are freed.
  void AgeEntries();
  // Frees unused items older than limit, which becomes the cache limit.
  void PurgeUnused(int32_t limit);
  void Clear();
  // A new document whose pictures the owner supplies: no entry may answer
  // it. While print copies live, entries leave the index but their
  // pictures stay until the last copy ends.
  void EmptyForLoad();
  // Print copies draw the cache's pictures without counting uses: while
  // one lives, nothing is freed.
  void AddCopy() { ++copies_; }
  void ReleaseCopy();

  int Count() const { return items_.Count(); }
  const std::string& Strings(int i) const { return items_.Strings(i); }
  TBitmapItem& Objects(int i) { return *items_.Objects(i); }
  int32_t MaxCache = 4;

 private:
  void FreeAged(int32_t limit, bool age);
  TSortedStringList<std::unique_ptr<TBitmapItem>> items_{&CompareTextAscii};
  std::vector<std::unique_ptr<TBitmapItem>> retired_;  // out of the index, kept for copies
  int copies_ = 0;
};

}  // namespace htmlengine
