// Opening a 2 MB help file and looking topics up by name and by id, beside
// the time to read the file's bytes once.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "help/tests/help_file_writer.h"
#include "help/kvhelp_model.h"
#include "help/recfile_io.h"
#include "help/tests/test_files.h"

namespace {

constexpr int PAGES = 3400;

std::string topic_name(int page) { return "topic_" + std::to_string(page * 7919 % 100003); }

const std::string& help_file() {
  static test_dir dir;
  static std::string path = [] {
    std::string p = dir.path("BIG.KHC");
    std::string d = "file 512 2000\nheader 1|Big help|" + topic_name(1) + "|0,0,800,600,200|\nrecord 2 0 ";
    for (int page = 1; page <= PAGES; ++page) d += "\\n" + topic_name(page) + "\\t" + std::to_string(page);
    d += "\nrecord 4 0 ";
    for (int page = 1; page <= PAGES; ++page)
      d += (page % 50 == 1 ? "1,2,Chapter" : "2,0,Page") + std::to_string(page) + "," + topic_name(page) + "\\n";
    d += "\nrecord 3 0 ";
    for (int page = 1; page <= PAGES; page += 4)
      d += "key" + std::to_string(page) + "\\t-\\t" + std::to_string(page) + "\\n";
    d += "\n";
    std::string body(330, 'w');
    for (int page = 1; page <= PAGES; ++page)
      d += "record 257 " + std::to_string(page) + " <html><body>" + body + "</body></html>\n";
    write_help_file(p, d);
    return p;
  }();
  return path;
}

void BM_ReadFileOnce(benchmark::State& state) {
  const std::string& path = help_file();
  size_t bytes = 0;
  for (auto _ : state) {
    // Through the record manager's file layer, as the model reads.
    rf_file* f = nullptr;
    uint64_t size = 0;
    if (rf_current().open(path.c_str(), RF_OPEN_READ_PLAIN, &f) != RF_OK || !f->size(&size)) {
      state.SkipWithError("cannot read");
      break;
    }
    std::vector<uint8_t> all(size);
    rf_read_exact(f, 0, all.data(), uint32_t(size));
    f->close();
    delete f;
    bytes = all.size();
    benchmark::DoNotOptimize(all.data());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_ReadFileOnce)->Unit(benchmark::kMicrosecond);

void BM_Open(benchmark::State& state) {
  const std::string& path = help_file();
  for (auto _ : state) {
    kvhelp_context* c = kvhelp_model_open(path.c_str());
    if (!c) state.SkipWithError("open failed");
    kvhelp_model_close(c);
  }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

void BM_TenThousandLookups(benchmark::State& state) {
  kvhelp_context* c = kvhelp_model_open(help_file().c_str());
  std::vector<std::string> names;
  for (int i = 0; i < 10000; ++i) names.push_back(topic_name(1 + i * 37 % PAGES));
  std::string topic;
  for (auto _ : state) {
    int64_t sum = 0;
    for (int i = 0; i < 10000; ++i) {
      int32_t page = kvhelp_topic_page(c, names[size_t(i)].c_str());
      sum += page;
      if (state.range(0) && kvhelp_page_topic(c, page, &topic)) sum += int64_t(topic.size());
    }
    benchmark::DoNotOptimize(sum);
  }
  kvhelp_model_close(c);
}
BENCHMARK(BM_TenThousandLookups)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
