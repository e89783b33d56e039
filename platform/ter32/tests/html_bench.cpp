// Reading and writing about 2 MB of mail-like HTML.
#include "platform/ter32/model/html_reader.h"
#include "platform/ter32/model/html_writer.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace ter;

namespace {

// Adds paragraphs until the size is reached, so the page ends slightly above it. Tables come with
// every 50th paragraph and lists with every 20th, starting at 0.
std::string page(size_t bytes) {
  std::string html = "<html><body>";
  for (int n = 0; html.size() < bytes; ++n) {
    html += "<p>Paragraph " + std::to_string(n) + " with <b>bold</b>, <i>italic</i> and <a href=\"http://example.org/" +
            std::to_string(n) + "\">a link</a>; lorem ipsum dolor sit amet, consectetur adipiscing elit.</p>\n";
    if (n % 50 == 0) html += "<table border=\"1\"><tr><td>a</td><td>b</td></tr><tr><td>c</td><td>d</td></tr></table>\n";
    if (n % 20 == 0) html += "<ul><li>one</li><li>two</li></ul>\n";
  }
  return html + "</body></html>";
}

void BM_ReadHtml2MB(benchmark::State& state) {
  // Built before the loop, so generating the page isn't timed; creating and destroying the
  // document is.
  std::string html = page(2 << 20);
  for (auto _ : state) {
    Document doc;
    benchmark::DoNotOptimize(read_html(html, doc).ok);
  }
}
BENCHMARK(BM_ReadHtml2MB)->Unit(benchmark::kMillisecond);

void BM_WriteHtml2MB(benchmark::State& state) {
  Document doc;
  // Read once, so the loop times writing alone.
  read_html(page(2 << 20), doc);
  for (auto _ : state) benchmark::DoNotOptimize(write_html(doc).size());
  // Reports the document's size beside the time, so runs can be compared.
  state.counters["lines"] = doc.line_count();
}
BENCHMARK(BM_WriteHtml2MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
