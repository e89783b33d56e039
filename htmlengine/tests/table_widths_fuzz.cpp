// Column widths from random minimums, maximums and percentages, with and
// without a width of the table's own, and from random cell measures with
// spans: no width below 0, and the widths add up to what the room asks.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "htmlengine/table_widths.h"

using namespace htmlengine::TableWidths;

namespace {

void Require(bool ok) {
  if (!ok) std::abort();
}

struct Reader {
  const uint8_t* p;
  size_t n;
  uint32_t Next() {
    uint32_t v = 0;
    for (int i = 0; i < 4 && n > 0; ++i, ++p, --n) v = v << 8 | *p;
    return v;
  }
  // Mostly small figures, now and then one near the 32-bit limit.
  int32_t Size() {
    uint32_t v = Next();
    switch (v & 3) {
      case 0: return static_cast<int32_t>(v >> 24);
      case 1: return static_cast<int32_t>(v >> 16);
      case 2: return static_cast<int32_t>(v >> 8);
      default: return static_cast<int32_t>(v >> 1);
    }
  }
};

int64_t Sum(const std::vector<int32_t>& v) { return std::accumulate(v.begin(), v.end(), int64_t{0}); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader r{data, size};
  uint32_t head = r.Next();
  int columns = static_cast<int>(head % 12) + 1;
  bool specified = (head >> 8) & 1, absolute = (head >> 9) & 1;
  int32_t room = r.Size();
  TColumns c;
  c.Resize(columns);
  for (int i = 0; i < columns; ++i) {
    int32_t a = r.Size(), b = r.Size();
    c.Min[static_cast<std::size_t>(i)] = std::min(a, b);
    c.Max[static_cast<std::size_t>(i)] = std::max(a, b);
    uint32_t p = r.Next();
    c.Pct[static_cast<std::size_t>(i)] = (p & 1) ? static_cast<int32_t>((p >> 1) % 1201) : 0;
  }
  int64_t minTotal = c.MinTotal();
  std::vector<int32_t> w = absolute ? DistributeAbsolute(c, room) : DistributePercent(c, room, specified);
  Require(static_cast<int>(w.size()) == columns);
  for (int32_t v : w) Require(v >= 0);
  int64_t total = Sum(w);
  if (minTotal >= room) Require(total == minTotal);
  else if (specified && !absolute) Require(total == room);
  else Require(total <= room);

  // Cells with spans measured into the same columns.
  std::vector<TCellMeasure> cells;
  while (r.n > 0 && cells.size() < 64) {
    TCellMeasure m;
    uint32_t v = r.Next();
    m.Column = static_cast<int32_t>(v % static_cast<uint32_t>(columns));
    m.Span = static_cast<int32_t>((v >> 8) % 4) + 1;
    m.Min = r.Size();
    m.Max = static_cast<int32_t>(std::min<int64_t>(int64_t{m.Min} + (r.Size() & 0xFFFF), INT32_MAX));
    m.SpecIsPercent = (v >> 16) & 1;
    m.SpecWidth = m.SpecIsPercent ? static_cast<int32_t>((v >> 17) % 1001) : r.Size() & 0xFFFFF;
    m.HzSpace = static_cast<int32_t>((v >> 24) & 15);
    cells.push_back(m);
  }
  for (const TColumns& m : {MeasureAbsolute(cells, columns, 2), MeasurePercent(cells, columns, room)})
    for (int i = 0; i < columns; ++i) {
      Require(m.Min[static_cast<std::size_t>(i)] >= 0);
      Require(m.Max[static_cast<std::size_t>(i)] >= m.Min[static_cast<std::size_t>(i)]);
      Require(m.Pct[static_cast<std::size_t>(i)] >= 0);
    }
  return 0;
}
