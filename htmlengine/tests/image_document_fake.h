// A document for image objects that answers from a table and records
// what the pictures ask of it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "htmlengine/image_obj.h"

namespace htmlengine::testing {

// Lets image objects run without a viewer or picture files. A test fills FakeDocument's public
// tables, runs the image code against them, then reads back the sources released or reported
// missing, the GIFs now animated and the number of repaints asked for. SizedPicture supplies
// dimensions only. The tables hold plain pointers and own nothing, so the test must keep pictures
// and maps alive while images use them.
class SizedPicture : public TPicture {
 public:
  SizedPicture(int w, int h) : w_(w), h_(h) {}
  TPictureType Type() const override { return TPictureType::Bitmap; }
  int Width() const override { return w_; }
  int Height() const override { return h_; }

 private:
  int w_, h_;
};

class FakeDocument : public TImageDocument {
 public:
  bool show = true;
  std::map<std::string, TPictureAnswer> pictures;  // by source
  std::vector<std::string> released, missingAdded;
  std::set<std::string> missing;
  std::set<TGifImage*> animated;
  TIDNameList ids{nullptr};
  std::map<std::string, TMapItem*> maps;
  int invalidated = 0;
  int32_t yoff = 0;

  bool ShowImages() override { return show; }
  bool IsCopy() override { return false; }
  bool Printing() override { return false; }
  bool PrintBackground() override { return false; }
  double ScaleX() override { return 1; }
  double ScaleY() override { return 1; }
  int32_t YOff() override { return yoff; }
  uint32_t Background() override { return 0xFFFFFF; }
  // The prefix makes an expanded name differ from its source, so tests can tell which of the two a
  // call was given; keys of pictures need it too.
  std::string ExpandSourceName(const std::string& s) override { return "file:" + s; }
  bool IsMissing(const std::string& upper) override { return missing.count(upper) > 0; }
  void AddMissing(const std::string& s, TImageObj*) override { missingAdded.push_back(s); }
  TPictureAnswer GetPicture(const std::string& s, uint8_t&) override {
    auto it = pictures.find(s);
    // An unlisted source gets a default answer, which the image tests use as a picture that failed
    // to load.
    return it == pictures.end() ? TPictureAnswer{} : it->second;
  }
  void ReleasePicture(const std::string& s) override { released.push_back(s); }
  void AddAnimated(TGifImage* g) override { animated.insert(g); }
  void RemoveAnimated(TGifImage* g) override { animated.erase(g); }
  TIDNameList* IDNameList() override { return &ids; }
  TMapItem* FindMap(const std::string& n) override {
    auto it = maps.find(n);
    return it == maps.end() ? nullptr : it->second;
  }
  void InvalidatePaintPanel() override { ++invalidated; }
};

}  // namespace htmlengine::testing
