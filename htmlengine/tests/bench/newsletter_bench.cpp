// A mail-like newsletter of about 100 KB and twice that (the demo
// message's body repeated): building it from HTML, laying it out, and
// clearing it again for the next message, so that the times show how
// each grows.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "htmlengine/tests/builder_fixture.h"

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

std::string Newsletter(std::size_t kilobytes) {
  std::ifstream in(SUITE_DEMO_MESSAGE, std::ios::binary);
  std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t b = message.find('>', message.find("<body")) + 1, e = message.find("</body>");
  std::string body = message.substr(b, e - b), big = message.substr(0, b);
  while (big.size() < kilobytes * 1024) big += body;
  return big + "</body></html>";
}

void BM_Build(benchmark::State& state) {
  std::string html = Newsletter(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    BuilderFixture f;
    f.Html(html);
    benchmark::DoNotOptimize(f.doc.Count());
    state.PauseTiming();
    f.doc.Clear();
    state.ResumeTiming();
  }
}

void BM_Layout(benchmark::State& state) {
  BuilderFixture f;
  f.Html(Newsletter(static_cast<std::size_t>(state.range(0))));
  int32_t width = 640;
  for (auto _ : state) {
    width = width == 640 ? 641 : 640;
    benchmark::DoNotOptimize(f.Layout(width));
  }
}

void BM_Clear(benchmark::State& state) {
  std::string html = Newsletter(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    BuilderFixture f;
    f.Html(html);
    f.Layout(640);
    state.ResumeTiming();
    f.doc.Clear();
  }
}

}  // namespace

BENCHMARK(BM_Build)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Layout)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Clear)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
