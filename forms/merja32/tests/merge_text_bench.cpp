// Splitting and filling in per data line: the time must grow with the
// number of lines and no faster.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "forms/merja32/merge_text.h"

namespace {

void SplitAndSubstitute(benchmark::State& state) {
  const size_t lines = static_cast<size_t>(state.range(0));
  std::vector<std::string> data;
  for (size_t i = 0; i < lines; ++i)
    data.push_back("Person " + std::to_string(i) + ",person" + std::to_string(i) + "@example.test,Berlin,030 " +
                   std::to_string(1000000 + i));
  const std::string form = "To: ~2~\r\nDear ~1~,\r\nyour number in ~3~ is ~4~.\r\n\r\nRegards\r\n";
  for (auto _ : state) {
    size_t bytes = 0;
    for (const std::string& line : data) bytes += substitute_fields(form, split_merge_fields(line, ",")).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines));
}
BENCHMARK(SplitAndSubstitute)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
