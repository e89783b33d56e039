// Builds HTML or text into a real document on the fake fonts and dumps it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "htmlengine/html_builder.h"
#include "htmlengine/section_list.h"
#include "htmlengine/tests/doc_fixture.h"
#include "htmlengine/tests/text_env.h"
#include "htmlengine/tests/tree_dump.h"

namespace htmlengine::testing {

class BuilderFixture {
 public:
  BuilderFixture() : canvas{env_->Measure(), env_->Paint()} {
    viewer.factory = &env_->Factory();
    // Default size 12: the fake "Narrow" font at 16 pixels.
    doc.SetFonts("Narrow", "Narrow", 10, 10, 1, true, false, 0xFFFFFF, 0xFF, 0x800080, 0xFF0000, 0, 12);
  }
  // The parse reads the caller's text in place.
  TParseResult Html(std::string_view html, THtmlParseHost* host = nullptr, const TParseEvents& events = {}) {
    return ReadHTML::ParseHtmlDocument(html, doc, host, events);
  }
  TParseResult Text(std::string_view text) { return ReadHTML::ParseTextDocument(text, doc); }
  // The body's content.
  std::string Dump() {
    if (doc.Count() == 0) return "(empty)";
    auto* body = dynamic_cast<TBlock*>(doc.Items(0));
    return body ? DumpTree(*body->MyCell) : DumpTree(doc);
  }
  int32_t Layout(int32_t width) {
    int32_t pos = 0, scrollWidth = 0;
    return doc.Layout(canvas, 0, width, 0, 0, scrollWidth, pos);
  }
  void Draw(TRect clip = {0, 0, 100000, 100000}) { doc.Draw(canvas, clip, clip.Width(), 0, 0, 0, 0); }

 private:
  std::unique_ptr<TTextEnvironment> env_ = MakeTextEnvironment();

 public:
  FakeViewer viewer;
  TSectionList doc{&viewer, nullptr};
  TSectionCanvas canvas;
};

}  // namespace htmlengine::testing
