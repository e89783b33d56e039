#include <benchmark/benchmark.h>

#include "platform/components/string_list.h"

namespace {

std::u16string lines(int n) {
  std::u16string text;
  for (int i = 0; i < n; ++i) {
    unsigned v = static_cast<unsigned>(i) * 2654435761u;
    for (int k = 0; k < 8; ++k, v /= 26) text += static_cast<char16_t>((k % 2 ? u'a' : u'A') + v % 26);
    text += u"\r\n";
  }
  return text;
}

void LoadSortedList(benchmark::State& state) {
  std::u16string text = lines(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    comp::TStringList list(false);
    list.SetSorted(true);
    list.SetText(text);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadSortedList)->Range(1 << 10, 1 << 17)->Complexity();

}  // namespace

BENCHMARK_MAIN();
