// The merge per data line: the time must grow with the number of lines and
// no faster, both for the texts alone and for a whole run over files with a
// host that answers at once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "forms/merja32/merge_run.h"
#include "forms/merja32/merge_text.h"
#include "interfaces/form_api.h"

namespace {

std::string data_line(size_t i) {
  return "Person " + std::to_string(i) + ",person" + std::to_string(i) + "@example.test,Berlin,030 " +
         std::to_string(1000000 + i);
}

const char kForm[] = "To: ~2~\r\nDear ~1~,\r\nyour number in ~3~ is ~4~.\r\n\r\nRegards\r\n";

void SplitAndSubstitute(benchmark::State& state) {
  const size_t lines = static_cast<size_t>(state.range(0));
  std::vector<std::string> data;
  for (size_t i = 0; i < lines; ++i) data.push_back(data_line(i));
  for (auto _ : state) {
    size_t bytes = 0;
    // The summed sizes depend on every substituted text, so DoNotOptimize on the sum keeps the
    // compiler from dropping the work.
    for (const std::string& line : data) bytes += substitute_fields(kForm, split_merge_fields(line, ",")).size();
    benchmark::DoNotOptimize(bytes);
  }
  // Counted per line, so linear cost shows as about the same items per second at each Arg.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines));
}
BENCHMARK(SplitAndSubstitute)->Arg(1000)->Arg(10000)->Arg(100000);

void WholeMerge(benchmark::State& state) {
  const size_t lines = static_cast<size_t>(state.range(0));
  const std::filesystem::path place = std::filesystem::temp_directory_path() / ("merge_bench_" + std::to_string(lines));
  std::filesystem::create_directories(place);
  const std::string folder = place.string();
  MergeSettings settings;
  settings.data_file = folder + "/data.txt";
  settings.form_file = folder + "/form.txt";
  settings.separators = ",";
  settings.address_field = 2;
  {
    // The inner block closes both streams, which flushes them before run_merge opens the files by
    // name.
    std::ofstream data(settings.data_file), form(settings.form_file);
    for (size_t i = 0; i < lines; ++i) data << data_line(i) << "\n";
    form << kForm;
  }
  const std::string body = folder + "/body.tmp";
  // Each message is answered with 1, and only the temporary-file request also fills the buffer. It
  // gets the same path each time, so one body file in the folder serves the whole run.
  const MergeRequest host = [&](unsigned message, unsigned size, char* text) -> long {
    if (message == WM_F_GETTEMPFILE) std::snprintf(text, size, "%s", body.c_str());
    return 1;
  };
  for (auto _ : state) {
    const MergeOutcome outcome = run_merge(settings, host);
    benchmark::DoNotOptimize(outcome.sent);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines));
  std::filesystem::remove_all(place);
}
BENCHMARK(WholeMerge)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
