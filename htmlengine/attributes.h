// The parsed attributes of the tag being read, and the current link.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "htmlengine/symbols.h"

namespace htmlengine {

class TProperties;

struct TAttribute {
  Symbol Which;
  std::string WhichName;  // as written
  int32_t Value;          // the value read as an integer
  std::string Name;       // the value text
  int32_t CodePage;
};

// Style attributes parsed once per text: a message repeats the same few
// on many elements. The parsed sets are shared and never changed.
class TInlineStyles {
 public:
  std::shared_ptr<const TProperties> Get(const std::string& text);

 private:
  // Texts kept before the table starts afresh: a message whose every
  // element has a style of its own takes no more room than this.
  static constexpr std::size_t kLimit = 256;
  std::unordered_map<std::string, std::shared_ptr<const TProperties>> parsed_;
};

class TAttributeList {
 public:
  TAttributeList();
  ~TAttributeList();
  void Add(TAttribute a) { items_.push_back(std::move(a)); }
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  const TAttribute& operator[](int i) const { return items_[i]; }
  const TAttribute* Find(Symbol sy) const;
  // "name=value" lines in list order.
  std::vector<std::string> CreateStringList() const;
  std::string GetClass() const;
  const std::string& GetID() const;
  std::string GetTitle() const;
  // The inline style of the style attribute; null when the tag has none.
  std::shared_ptr<const TProperties> GetStyle(TInlineStyles& styles) const;

 private:
  std::vector<TAttribute> items_;
  mutable std::string id_;
  mutable bool idCached_ = false;
};

// The links of the font runs, newest last (the font list implements it).
class TLinkRuns {
 public:
  virtual ~TLinkRuns() = default;
  virtual int Count() const = 0;
  virtual class TUrlTarget* Link(int i) const = 0;  // null for a run outside links
};

class TUrlTarget {
 public:
  TUrlTarget() { Clear(); }
  void Assign(const std::string& url, const std::string& target, const TAttributeList& attrs, int32_t start);
  void Copy(const TUrlTarget& other);
  void Clear();
  // As Clear leaves it.
  bool IsClear() const;
  int32_t GetStart() const { return start_; }
  int32_t GetLast() const { return last_; }
  void SetLast(const TLinkRuns& runs, int32_t last);

  std::string URL, Target;
  int32_t ID = 0;  // link serial number
  std::string Attr;
  int32_t TabIndex = 0;

 private:
  int32_t start_ = -1, last_ = -1;
};

}  // namespace htmlengine
