// Text ranges over a stand-in document's text model: positions are units
// of the model (a line break is one unit), moves report how far they went,
// writing the text edits the tree.
#pragma once

#include <memory>

#include "platform/webctl/document.h"

namespace webctl::standin {

class RangeImpl : public TextRange {
 public:
  RangeImpl(std::weak_ptr<DomDocument> doc, int32_t start, int32_t end)
      : doc_(std::move(doc)), start_(start), end_(end) {}

  Text GetText() const override;
  bool SetText(const Text& text) override;
  Text HtmlText() const override;
  int32_t Move(Unit unit, int32_t count) override;
  int32_t MoveStart(Unit unit, int32_t count) override;
  int32_t MoveEnd(Unit unit, int32_t count) override;
  void Collapse(bool toStart) override;
  bool FindText(const Text& text, int32_t count, int32_t flags) override;
  ElementPtr ParentElement() const override;
  bool Select() override;
  TextRangePtr Duplicate() const override;

  int32_t start() const { return start_; }
  int32_t end() const { return end_; }

 private:
  // The model, with start_ and end_ brought inside it; null without a
  // document.
  const TextModel* Clamp() const;
  int32_t Moved(Unit unit, int32_t from, int32_t count, int32_t& to) const;

  std::weak_ptr<DomDocument> doc_;
  mutable int32_t start_;
  mutable int32_t end_;
};

TextRangePtr MakeTextRange(const std::shared_ptr<DomDocument>& doc, int32_t start, int32_t end);

}  // namespace webctl::standin
