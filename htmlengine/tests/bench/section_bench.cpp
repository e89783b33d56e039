// Breaking one paragraph of 100 KB and of 1 MB into lines (with a font
// change every few hundred characters and a line break now and then),
// finishing it, and laying out again a document of 2,000 paragraphs at a
// new width as a window resize does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "htmlengine/tests/bench/bench_random.h"
#include "htmlengine/tests/text_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

// Words of 1 to 10 letters, some double blanks, a wide run every ~300
// characters and a line break every ~5,000; or plain words in one run.
std::u16string Paragraph(std::size_t size, bool plain = false) {
  Lcg r;
  std::u16string m;
  m.reserve(size + 16);
  bool wide = false;
  while (m.size() < size) {
    uint32_t n = 1 + r.Next(10);
    for (uint32_t i = 0; i < n; ++i) m += static_cast<char16_t>(u'a' + r.Next(26));
    m += r.Next(20) == 0 ? u"  " : u" ";
    if (plain) continue;
    if (r.Next(50) == 0) {
      m += wide ? u'>' : u'<';
      wide = !wide;
    }
    if (r.Next(1000) == 0) m += u'|';
  }
  if (wide) m += u'>';
  return m;
}

void BM_BreakParagraph(benchmark::State& state) {
  TextFixture f;
  TSection& s = f.Add(Paragraph(static_cast<std::size_t>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(f.Layout(600));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.Len * 2);
  state.counters["lines"] = static_cast<double>(s.Lines.size());
}
BENCHMARK(BM_BreakParagraph)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// One font run without a line break: every line starts inside the run.
void BM_BreakPlainParagraph(benchmark::State& state) {
  TextFixture f;
  TSection& s = f.Add(Paragraph(static_cast<std::size_t>(state.range(0)), true));
  for (auto _ : state) benchmark::DoNotOptimize(f.Layout(600));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.Len * 2);
}
BENCHMARK(BM_BreakPlainParagraph)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

void BM_FinishParagraph(benchmark::State& state) {
  std::u16string text = Paragraph(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    TextFixture f;
    auto s = f.Make(text);
    state.ResumeTiming();
    s->Finish(0);
    benchmark::DoNotOptimize(s->Len);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()) * 2);
}
BENCHMARK(BM_FinishParagraph)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// 2,000 paragraphs of about 500 characters, laid out at 600 and then at
// alternating widths: a resize.
void BM_RelayoutOnResize(benchmark::State& state) {
  TextFixture f;
  Lcg r;
  for (int i = 0; i < 2000; ++i) f.Add(Paragraph(300 + r.Next(400)));
  f.Layout(600);
  int32_t width = 600;
  for (auto _ : state) {
    width = width == 600 ? 650 : 600;
    benchmark::DoNotOptimize(f.Layout(width));
  }
}
BENCHMARK(BM_RelayoutOnResize)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
