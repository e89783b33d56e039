// Laying out whole documents at two sizes each, so that the times show
// how they grow: paragraphs in blocks (10,000 and 20,000), and a table
// of 10 columns (1,000 and 2,000 rows).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "htmlengine/tests/bench/bench_random.h"
#include "htmlengine/tests/doc_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

std::u16string Words(Lcg& r, int count) {
  std::u16string t;
  for (int i = 0; i < count; ++i) {
    uint32_t n = 1 + r.Next(10);
    for (uint32_t k = 0; k < n; ++k) t += static_cast<char16_t>(u'a' + r.Next(26));
    t += u' ';
  }
  return t;
}

void BM_Paragraphs(benchmark::State& state) {
  DocFixture f;
  // The generator starts from its fixed seed, and the blocks are built before the timed loop, so
  // the figures cover layout alone and both runs lay out the same text.
  Lcg r;
  for (int64_t i = 0; i < state.range(0); ++i) {
    TBlock& p = f.Block(f.doc, "margin-top:14px;margin-bottom:14px", "p");
    f.Text(*p.MyCell, Words(r, 30));
  }
  int32_t width = 600;
  for (auto _ : state) {
    // A resize: another width every time.
    width = width == 600 ? 601 : 600;
    benchmark::DoNotOptimize(f.Layout(width));
  }
  // The counter is paragraphs × iterations / time, and kInvert turns that into time per paragraph.
  // If layout grows linearly, the figure stays about the same for 10,000 and 20,000 blocks; a rise
  // shows faster growth.
  state.counters["per paragraph (us)"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Paragraphs)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_TableRows(benchmark::State& state) {
  DocFixture f;
  TTableRows rows(static_cast<std::size_t>(state.range(0)));
  Lcg r;
  for (auto& row : rows)
    for (int c = 0; c < 10; ++c) {
      std::u16string w = Words(r, 3);
      // Narrowing each char16_t to char loses nothing, because Words yields just the letters a to
      // z and blanks.
      row.push_back("|" + std::string(w.begin(), w.end()));
    }
  f.Table(f.doc, "<table border=1>", rows);
  int32_t width = 600;
  for (auto _ : state) {
    // Alternates between 601 and 600, starting with 601, so no pass repeats the width of the pass
    // before it.
    width = width == 600 ? 601 : 600;
    benchmark::DoNotOptimize(f.Layout(width));
  }
  state.counters["per row (us)"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TableRows)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
