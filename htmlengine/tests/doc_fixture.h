// A whole document built by hand, as the builder would build it, on the
// fake fonts of the text environment: text sections, blocks, tables with
// their blocks, laid out and painted through the real document.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/block.h"
#include "htmlengine/block_kinds.h"
#include "htmlengine/section.h"
#include "htmlengine/section_list.h"
#include "htmlengine/table_block.h"
#include "htmlengine/tests/form_tags.h"
#include "htmlengine/tests/layout_doc_fake.h"
#include "htmlengine/tests/text_env.h"

namespace htmlengine::testing {

// The viewer's side: names expanded into a folder of its own (or
// refused), timers recorded, repaints counted.
class FakeViewer : public TDocumentViewer {
 public:
  struct Timer : IEngineTimer {
    std::vector<int32_t> intervals;
    bool enabled = false;
    std::function<void()> tick;
    void SetInterval(int32_t ms) override { intervals.push_back(ms); }
    void SetEnabled(bool on) override { enabled = on; }
  };
  std::string ExpandName(const std::string& name) override {
    expanded.push_back(name);
    return refuseNames ? std::string() : "pictures/" + name;
  }
  bool Showing() override { return showing; }
  void RepaintPanel() override { ++repaints; }
  IControlFactory* ControlFactory() override { return factory; }
  std::unique_ptr<IEngineTimer> CreateTimer(std::function<void()> onTick) override {
    auto t = std::make_unique<Timer>();
    t->tick = std::move(onTick);
    timers.push_back(t.get());
    return t;
  }
  int64_t TickCount() override { return now; }

  std::vector<std::string> expanded;
  bool refuseNames = false, showing = true;
  int repaints = 0;
  IControlFactory* factory = nullptr;
  std::vector<Timer*> timers;  // owned by the document
  int64_t now = 0;
};

// A table of the markup's rows: each cell "attributes|text", e.g.
// "colspan=2|abc" or "|abc".
using TTableRows = std::vector<std::vector<std::string>>;

class DocFixture {
 public:
  DocFixture() : canvas{env_->Measure(), env_->Paint()} { viewer.factory = &env_->Factory(); }

  // One set of properties per style and tag (the elements copy what they
  // keep of them).
  TProperties& Props(const std::string& style = "", const std::string& tag = "div") {
    auto found = byStyle_.find(tag + "{" + style);
    if (found != byStyle_.end()) return *found->second;
    auto p = std::make_unique<TProperties>();
    TFontChoice f = env_->Font(0);
    p->FontName = f.Face;
    p->Props[FontSize] = TStyleValue::Real(f.Points);
    p->PropTag = tag;
    ApplyStyle(*p, style);
    props_.push_back(std::move(p));
    byStyle_[tag + "{" + style] = props_.back().get();
    return *props_.back();
  }

  // A text section of the characters, each its own source position.
  TSection& Text(TCellBasic& cell, const std::u16string& text, const std::string& style = "") {
    auto s = std::make_unique<TSection>(&doc, nullptr, Props(style, "p"), nullptr, &cell, true, nullptr);
    Fill(*s, text);
    TSection& ref = *s;
    cell.AddSection(std::move(s), source_);
    return ref;
  }
  void Fill(TSection& s, const std::u16string& text) {
    for (char16_t c : text) s.AddChar(c == u'|' ? kBreakMark : c, source_++);
  }

  TBlock& Block(TCellBasic& cell, const std::string& style = "", const std::string& tag = "div",
                const std::string& html = "") {
    TAttributeList attributes = html.empty() ? TAttributeList() : TagAttributes(html);
    auto b = std::make_unique<TBlock>(&doc, &attributes, &cell, Props(style, tag));
    TBlock& ref = *b;
    cell.AddSection(std::move(b), source_);
    return ref;
  }

  // A table and its block in the cell; the tag's attributes go to both.
  TTableBlock& Table(TCellBasic& cell, const std::string& tableTag, const TTableRows& rows,
                     const std::string& style = "", const std::string& cellStyle = "") {
    TAttributeList attributes = TagAttributes(tableTag);
    TProperties& p = Props(style, "table");
    auto table = std::make_unique<ThtmlTable>(&doc, &attributes, p);
    ThtmlTable* raw = table.get();
    for (const auto& row : rows) {
      auto list = std::make_unique<TCellList>(nullptr, Props("", "tr"));
      for (const std::string& spec : row) {
        std::size_t bar = spec.find('|');
        TAttributeList cellAttributes = TagAttributes("<td " + spec.substr(0, bar) + ">");
        auto cellObj = std::make_unique<TCellObj>(&doc, Props(cellStyle, "td"), &cellAttributes, vaMiddle);
        std::string text = spec.substr(bar + 1);
        if (!text.empty()) Text(*cellObj->Cell, std::u16string(text.begin(), text.end()));
        list->Add(std::move(cellObj));
      }
      raw->Rows.push_back(std::move(list));
    }
    auto block = std::make_unique<TTableBlock>(&doc, &attributes, raw, &cell, p);
    block->MyCell->AddSection(std::move(table), source_);
    TTableBlock& ref = *block;
    cell.AddSection(std::move(block), source_);
    return ref;
  }

  int32_t Layout(int32_t width) {
    int32_t pos = 0;
    scrollWidth = 0;
    return doc.Layout(canvas, 0, width, 0, 0, scrollWidth, pos);
  }
  void Draw(TRect clip = {0, 0, 100000, 100000}) { doc.Draw(canvas, clip, clip.Width(), 0, 0, 0, 0); }

 private:
  // The fonts outlive the document.
  std::unique_ptr<TTextEnvironment> env_ = MakeTextEnvironment();
  std::vector<std::unique_ptr<TProperties>> props_;
  std::map<std::string, TProperties*> byStyle_;
  int32_t source_ = 0;

 public:
  FakeViewer viewer;
  TSectionList doc{&viewer, nullptr};
  TSectionCanvas canvas;
  int32_t scrollWidth = 0;
};

}  // namespace htmlengine::testing
