// Laying out a large document, and one keystroke in it afterwards, with
// the round-number measurer: the arithmetic alone, no device.
#include "platform/ter32/layout/editor.h"
#include "platform/ter32/tests/fake_measurer.h"

#include <benchmark/benchmark.h>

using namespace ter;

namespace {

// About 2 MB of text: paragraphs of 40 to 400 characters in words.
void fill(Document& doc, size_t bytes) {
  std::vector<Line> lines;
  size_t total = 0, n = 0;
  while (total < bytes) {
    Line line;
    // The lengths depend on n alone, so every run gets the same text: 7919 % 360 is 359, which
    // gives 40, 399, 398 and so on down.
    size_t length = 40 + (n * 7919) % 360;
    for (size_t i = 0; i < length; ++i) line.text += (i % 7 == 6) ? u' ' : char16_t(u'a' + (i + n) % 26);
    line.attrs.assign(line.text.size(), CharAttr{static_cast<uint32_t>(n % 3 == 0 ? 1 : 0), 0, 0});
    // The 2 stands for a line break after each paragraph, which the text itself does not hold.
    total += line.text.size() + 2;
    lines.push_back(std::move(line));
    ++n;
  }
  Font bold;
  bold.style = kStyleBold;
  doc.font_id(bold);
  doc.assign_lines(std::move(lines));
}

void BM_LayOut2MB(benchmark::State& state) {
  Document doc;
  fill(doc, 2 << 20);
  FakeMeasurer measurer(&doc);
  for (auto _ : state) {
    // Built anew in each iteration, so no paragraph laid out earlier is reused.
    Layout layout(doc, measurer);
    layout.set_width(600);
    benchmark::DoNotOptimize(layout.height());
  }
  state.counters["paragraphs"] = doc.line_count();
}
BENCHMARK(BM_LayOut2MB)->Unit(benchmark::kMillisecond);

void BM_KeystrokeIn2MB(benchmark::State& state) {
  Document doc;
  fill(doc, 2 << 20);
  FakeMeasurer measurer(&doc);
  Layout layout(doc, measurer);
  doc.set_observer(&layout);
  layout.set_width(600);
  // Lays out the whole document before the count is taken and the timing starts.
  layout.update();
  uint32_t font = 0;
  Editor editor(doc, layout, font);
  // Column 10 exists in any paragraph, as the shortest has 40 characters.
  editor.place(Pos{doc.line_count() / 2, 10});
  uint64_t before = layout.paragraphs_laid_out();
  int64_t keys = 0;
  for (auto _ : state) {
    editor.type(u"x");
    // Asking for the caret makes the layout catch up with the edit inside the timed loop.
    benchmark::DoNotOptimize(layout.caret(doc.caret));
    ++keys;
  }
  state.counters["laid_out_per_key"] = double(layout.paragraphs_laid_out() - before) / double(keys);
  // The layout is destroyed before the document, which must not keep a pointer to it.
  doc.set_observer(nullptr);
}
BENCHMARK(BM_KeystrokeIn2MB)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
