// The picture cache's ageing: limits, pictures in use, names in any case.
#include <gtest/gtest.h>

#include <set>

#include "htmlengine/picture_cache.h"

using namespace htmlengine;

namespace {

// Names of destroyed pictures, filled by FakePicture's destructor. A cache also destroys its
// remaining pictures when a test ends, so each test clears the set first.
std::set<std::string> freed;

class FakePicture : public TPicture {
 public:
  explicit FakePicture(std::string name) : name_(std::move(name)) {}
  ~FakePicture() override { freed.insert(name_); }
  TPictureType Type() const override { return TPictureType::Bitmap; }
  int Width() const override { return 1; }
  int Height() const override { return 1; }

 private:
  std::string name_;
};

std::unique_ptr<TBitmapItem> Item(const std::string& name) {
  return std::make_unique<TBitmapItem>(std::make_unique<FakePicture>(name), nullptr, NotTransp);
}

// Loads a picture for a document as the viewer does: added (in use),
// then released when the document goes.
void AddAndRelease(TStringBitmapList& cache, const std::string& name) {
  // Adding counts as one use; the release below takes it back, leaving an entry that ageing may
  // free.
  cache.AddObject(name, Item(name));
  cache.ReleaseUsage(name);
}

}  // namespace

// An unused entry survives as many agings as MaxCache says and goes on the next: with a limit of
// 1, the second call frees it.
TEST(PictureCache, LimitOneFreesOnTheSecondLoadAfterLastUse) {
  freed.clear();
  TStringBitmapList cache;
  cache.MaxCache = 1;
  AddAndRelease(cache, "A.GIF");
  cache.AgeEntries();
  EXPECT_TRUE(freed.empty());
  cache.AgeEntries();
  EXPECT_EQ(freed, std::set<std::string>{"A.GIF"});
  EXPECT_EQ(cache.Count(), 0);
}

TEST(PictureCache, TakingAPictureMakesItNewAgain) {
  freed.clear();
  TStringBitmapList cache;
  cache.MaxCache = 1;
  AddAndRelease(cache, "A.GIF");
  cache.AgeEntries();
  int at;
  ASSERT_TRUE(cache.Find("a.gif", at));  // names in any case
  EXPECT_EQ(cache.Objects(at).AccessCount, 1);
  // GetImage sets the age back to 0 and counts a use, so a release has to follow before the entry
  // can age out.
  EXPECT_TRUE(cache.GetImage(at));
  cache.ReleaseUsage("a.GIF");
  EXPECT_EQ(cache.Objects(at).AccessCount, 0);
  EXPECT_EQ(cache.Objects(at).UsageCount, 0);
  cache.AgeEntries();
  EXPECT_TRUE(freed.empty());
  cache.AgeEntries();
  EXPECT_EQ(freed.size(), 1u);
}

TEST(PictureCache, PicturesInUseAreNeverFreed) {
  freed.clear();
  TStringBitmapList cache;
  cache.MaxCache = 0;
  cache.AddObject("SHOWN.PNG", Item("SHOWN.PNG"));  // its document keeps it
  AddAndRelease(cache, "GONE.PNG");
  for (int load = 0; load < 10; ++load) cache.AgeEntries();
  cache.PurgeUnused(0);
  EXPECT_EQ(freed, std::set<std::string>{"GONE.PNG"});
  ASSERT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.Strings(0), "SHOWN.PNG");
  // The age goes on counting while a picture is in use; only its usage keeps it, even ten loads
  // past a limit of 0.
  EXPECT_EQ(cache.Objects(0).AccessCount, 10);
}

TEST(PictureCache, PurgeToZeroFreesWhatHasAgedOnce) {
  freed.clear();
  TStringBitmapList cache;
  AddAndRelease(cache, "OLD.JPG");
  AddAndRelease(cache, "OLDER.JPG");
  cache.AgeEntries();
  cache.AgeEntries();
  AddAndRelease(cache, "NEW.JPG");  // not through a load yet
  // Frees unused entries whose age is above 0 and leaves 0 as the new MaxCache. NEW.JPG still has
  // age 0, so it stays until the next aging.
  cache.PurgeUnused(0);
  EXPECT_EQ(freed, (std::set<std::string>{"OLD.JPG", "OLDER.JPG"}));
  EXPECT_EQ(cache.Count(), 1);
  EXPECT_EQ(cache.MaxCache, 0);
  cache.AgeEntries();
  EXPECT_EQ(cache.Count(), 0);

  // The default limit keeps an unused picture for four loads.
  TStringBitmapList four;
  AddAndRelease(four, "X");
  // Four agings bring the entry up to the default limit without passing it; the fifth frees it.
  for (int load = 0; load < 4; ++load) four.AgeEntries();
  EXPECT_EQ(four.Count(), 1);
  four.AgeEntries();
  EXPECT_EQ(four.Count(), 0);
}
