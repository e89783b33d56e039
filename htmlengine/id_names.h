// Objects that an id or anchor name points to, and the document's list of them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "htmlengine/text_compare.h"

namespace htmlengine {

class TIDObject {
 public:
  virtual ~TIDObject() = default;
  virtual int32_t GetYPosition() = 0;
};

// What a named character position asks of its document.
class TChPosDocument {
 public:
  virtual ~TChPosDocument() = default;
  virtual int32_t FindDocPos(int32_t sourcePos) = 0;
  virtual bool GetCaretY(int32_t docPos, int32_t& y) = 0;
};

class TChPosObj : public TIDObject {
 public:
  TChPosObj(TChPosDocument* document, int32_t chPos) : document_(document), ChPos(chPos) {}
  int32_t GetYPosition() override;

 private:
  TChPosDocument* document_;

 public:
  int32_t ChPos;
};

// Name (any case) to object; the last definition of a name wins.
class TIDNameList {
 public:
  explicit TIDNameList(TChPosDocument* document) : document_(document) {}
  void AddObject(const std::string& name, TIDObject* object);
  void AddChPosObject(const std::string& name, int32_t pos);
  void Clear() { entries_.clear(); }
  // Every name that points to the object (about to be freed) goes.
  void RemoveObject(const TIDObject* object);
  TIDObject* Find(const std::string& name) const;
  int Count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    TIDObject* object;
    std::unique_ptr<TChPosObj> owned;  // only its own character positions
  };
  TChPosDocument* document_;
  std::map<std::string, Entry, AsciiCaseLess> entries_;
};

}  // namespace htmlengine
