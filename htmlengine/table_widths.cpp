#include "htmlengine/table_widths.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace htmlengine::TableWidths {
namespace {

constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

int32_t Clip(int64_t v) { return static_cast<int32_t>(v < 0 ? 0 : v > kMax ? kMax : v); }
// a × b / c in 64 bits; 0 when c is 0. The operands are 32-bit values, so
// the product cannot overflow.
int64_t MulDiv(int64_t a, int64_t b, int64_t c) { return c == 0 ? 0 : a * b / c; }

int64_t Sum(const std::vector<int32_t>& v, std::size_t from, std::size_t to) {
  int64_t s = 0;
  for (std::size_t i = from; i < to; ++i) s += v[i];
  return s;
}

// Raises v[from..to) so that it sums to at least need: the shortfall in
// proportion to weights (whose sum is weightSum), the integer remainder
// to the first column; with no weight, evenly or all to the first.
void SpreadShortfall(std::vector<int32_t>& v, std::size_t from, std::size_t to, int64_t need,
                     const std::vector<int32_t>& weights, int64_t weightSum, bool evenWithoutWeight) {
  if (from >= to) return;
  int64_t have = Sum(v, from, to);
  if (have >= need) return;
  int64_t shortfall = need - have, given = 0;
  if (weightSum > 0) {
    for (std::size_t i = from; i < to; ++i) {
      int64_t add = MulDiv(shortfall, weights[i], weightSum);
      v[i] = Clip(v[i] + add);
      given += add;
    }
  } else if (evenWithoutWeight) {
    int64_t each = shortfall / static_cast<int64_t>(to - from);
    for (std::size_t i = from; i < to; ++i) v[i] = Clip(v[i] + each);
    given = each * static_cast<int64_t>(to - from);
  }
  v[from] = Clip(v[from] + shortfall - given);
}

// Every placed cell in the order of its span, narrow spans first, so that
// a spanning cell meets its columns already measured (one sort in place
// of one pass over the table per span value), with the columns it covers.
template <class F>
void BySpan(const std::vector<TCellMeasure>& cells, int columns, F each) {
  std::vector<std::size_t> order(cells.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return cells[a].Span < cells[b].Span; });
  for (std::size_t k : order) {
    const TCellMeasure& m = cells[k];
    if (m.Span < 1 || m.Column < 0 || m.Column >= columns) continue;
    std::size_t from = static_cast<std::size_t>(m.Column);
    std::size_t to = std::min<std::size_t>(from + static_cast<std::size_t>(m.Span), static_cast<std::size_t>(columns));
    each(m, from, to);
  }
}

// One column's minimum and maximum raised to a cell's.
void Raise(TColumns& c, std::size_t column, int64_t mn, int64_t mx) {
  c.Min[column] = std::max(c.Min[column], Clip(mn));
  c.Max[column] = std::max(c.Max[column], Clip(mx));
}

void KeepMaxAtLeastMin(TColumns& c) {
  for (std::size_t i = 0; i < c.Min.size(); ++i) c.Max[i] = std::max(c.Max[i], c.Min[i]);
}

// Adds extra over the columns one pixel each, from the first.
void OnePixelEach(std::vector<int32_t>& w, int64_t extra) {
  for (std::size_t i = 0; extra > 0 && !w.empty(); i = (i + 1) % w.size(), --extra) w[i] = Clip(int64_t{w[i]} + 1);
}

// Every column at min + (max - min) × (room - minT) / (maxT - minT),
// rounded down; the product can pass 64 bits for columns near 2^31
// pixels, so it is scaled through long double.
std::vector<int32_t> Stretched(const TColumns& c, int64_t room) {
  std::vector<int32_t> w(c.Min);
  int64_t minT = c.MinTotal(), maxT = c.MaxTotal();
  if (maxT <= minT) return w;
  long double ratio = static_cast<long double>(room - minT) / static_cast<long double>(maxT - minT);
  for (std::size_t i = 0; i < w.size(); ++i) {
    long double stretch = static_cast<long double>(int64_t{c.Max[i]} - c.Min[i]);
    w[i] = Clip(c.Min[i] + static_cast<int64_t>(stretch * ratio));
  }
  return w;
}

// Step 5: between minimums and maximums in proportion to the stretch,
// the remainder to the first column that stretches most.
std::vector<int32_t> Interpolate(const TColumns& c, int64_t room) {
  std::size_t n = c.Min.size();
  std::vector<int32_t> w(c.Min);
  int64_t minT = c.MinTotal(), maxT = c.MaxTotal();
  if (n == 0 || room <= minT) return w;
  if (minT == maxT) {
    int64_t each = (room - minT) / static_cast<int64_t>(n);
    for (std::size_t i = 0; i < n; ++i) w[i] = Clip(int64_t{c.Min[i]} + each);
    w[0] = Clip(int64_t{w[0]} + (room - minT) - each * static_cast<int64_t>(n));
    return w;
  }
  w = Stretched(c, room);
  std::size_t widest = 0;
  for (std::size_t i = 1; i < n; ++i)
    if (int64_t{c.Max[i]} - c.Min[i] > int64_t{c.Max[widest]} - c.Min[widest]) widest = i;
  w[widest] = Clip(int64_t{w[widest]} + room - Sum(w, 0, n));
  return w;
}

}  // namespace

int64_t TColumns::MinTotal() const { return Sum(Min, 0, Min.size()); }
int64_t TColumns::MaxTotal() const { return Sum(Max, 0, Max.size()); }
int64_t TColumns::PctTotal() const { return Sum(Pct, 0, Pct.size()); }
void TColumns::Resize(int count) {
  std::size_t n = static_cast<std::size_t>(std::max(count, 0));
  Min.assign(n, 0);
  Max.assign(n, 0);
  Pct.assign(n, 0);
}

TColumns MeasureAbsolute(const std::vector<TCellMeasure>& cells, int columns, int32_t spacing) {
  TColumns c;
  c.Resize(columns);
  BySpan(cells, columns, [&](const TCellMeasure& m, std::size_t from, std::size_t to) {
    int64_t mn = m.Min, mx = m.Max;
    bool pixels = !m.SpecIsPercent && m.SpecWidth > 0;
    if (m.Span == 1) {
      if (pixels) mn = mx = std::max<int64_t>(mn, int64_t{spacing} + m.HzSpace + m.SpecWidth);
      Raise(c, from, mn, mx);
      return;
    }
    if (pixels) mn = mx = std::max<int64_t>(mn, m.SpecWidth);
    SpreadShortfall(c.Min, from, to, mn, c.Min, Sum(c.Min, from, to), false);
    SpreadShortfall(c.Max, from, to, mx, c.Max, Sum(c.Max, from, to), false);
  });
  KeepMaxAtLeastMin(c);
  return c;
}

TColumns MeasurePercent(const std::vector<TCellMeasure>& cells, int columns, int32_t reference) {
  TColumns c;
  c.Resize(columns);
  BySpan(cells, columns, [&](const TCellMeasure& m, std::size_t from, std::size_t to) {
    int64_t mn = m.Min, mx = m.Max;
    int64_t p = 0;
    if (m.SpecIsPercent) p = std::clamp<int64_t>(m.SpecWidth, 0, 1000);
    else if (m.SpecWidth > 0 && reference > 0) p = std::min<int64_t>(1000, MulDiv(m.SpecWidth, 1000, reference));
    if (m.Span == 1) {
      Raise(c, from, mn, mx);
      c.Pct[from] = std::max(c.Pct[from], Clip(p));
      return;
    }
    if (from == 0 && to == c.Min.size() && p > 0) {
      // A percentage across the whole table asks for that share of it.
      int64_t share = MulDiv(std::max<int32_t>(reference, 0), p, 1000);
      mn = std::max(mn, share);
      mx = std::max(mx, share);
    }
    int64_t k0 = 0, spanned = 0;
    for (std::size_t i = from; i < to; ++i) {
      if (c.Pct[i] == 0) ++k0;
      spanned += c.Pct[i];
    }
    if (p > 0 || spanned > 0) {
      if (k0 > 0) {
        int32_t each = Clip((p - spanned) / k0);
        for (std::size_t i = from; i < to; ++i)
          if (c.Pct[i] == 0) c.Pct[i] = each;
      } else if (spanned + 1 < p) {
        for (std::size_t i = from; i < to; ++i) c.Pct[i] = Clip(MulDiv(c.Pct[i], p, spanned));
      }
      int64_t pctNow = Sum(c.Pct, from, to);
      if (k0 == 0 || Sum(c.Max, from, to) < 1) SpreadShortfall(c.Min, from, to, mn, c.Pct, pctNow, true);
      else SpreadShortfall(c.Min, from, to, mn, c.Max, Sum(c.Max, from, to), true);
      SpreadShortfall(c.Max, from, to, mx, c.Pct, std::max(spanned, p), true);
    } else {
      SpreadShortfall(c.Min, from, to, mn, c.Min, Sum(c.Min, from, to), true);
      SpreadShortfall(c.Max, from, to, mx, c.Max, Sum(c.Max, from, to), true);
    }
  });
  KeepMaxAtLeastMin(c);
  return c;
}

std::vector<int32_t> DistributeAbsolute(const TColumns& c, int32_t room) {
  int64_t minT = c.MinTotal(), maxT = c.MaxTotal();
  if (room <= minT) return c.Min;
  if (room >= maxT) return c.Max;
  std::vector<int32_t> w = Stretched(c, room);
  // Rounding down left a shortfall of fewer pixels than columns: one each
  // to the first columns that can still stretch, then to any.
  int64_t shortfall = room - Sum(w, 0, w.size());
  for (std::size_t i = 0; shortfall > 0 && i < w.size(); ++i)
    if (w[i] < c.Max[i]) w[i] = Clip(int64_t{w[i]} + 1), --shortfall;
  OnePixelEach(w, shortfall);
  return w;
}

std::vector<int32_t> DistributePercent(TColumns& c, int32_t roomIn, bool specified) {
  std::size_t n = c.Min.size();
  int64_t room = std::max<int32_t>(roomIn, 0);
  if (n == 0 || c.MinTotal() >= room) return c.Min;
  int64_t pctSum = c.PctTotal();

  if (specified) {
    std::vector<int32_t> w(n);
    std::vector<char> pinned(n, 0);
    bool anyPlain = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (c.Pct[i] == 0) {
        w[i] = c.Min[i];
        anyPlain = true;
        continue;
      }
      int64_t share = MulDiv(room, c.Pct[i], 1000);
      if (share > c.Min[i]) {
        w[i] = Clip(share);
      } else {
        w[i] = c.Min[i];
        pinned[i] = 1;
      }
    }
    auto unpinnedPct = [&](std::size_t i) { return c.Pct[i] > 0 && !pinned[i]; };
    int64_t left = room - Sum(w, 0, n);
    if (left > 0) {
      if (!anyPlain) {
        int64_t d = 0;
        for (std::size_t i = 0; i < n; ++i)
          if (unpinnedPct(i)) d += c.Pct[i];
        // Every percentage column pinned at its minimum: the room goes
        // over all of them (the divisor of the unpinned ones is 0).
        bool all = d == 0;
        if (all) d = pctSum;
        for (std::size_t i = 0; i < n; ++i)
          if (all || unpinnedPct(i)) {
            int64_t add = d > 0 ? MulDiv(left, c.Pct[i], d) : left / static_cast<int64_t>(n);
            w[i] = Clip(int64_t{w[i]} + add);
          }
      } else {
        int64_t stretch = 0, plain = 0;
        for (std::size_t i = 0; i < n; ++i)
          if (c.Pct[i] == 0) stretch += int64_t{c.Max[i]} - c.Min[i], ++plain;
        for (std::size_t i = 0; i < n; ++i) {
          if (c.Pct[i] != 0) continue;
          int64_t add =
              stretch < 1 || stretch < left / 4 ? left / plain : MulDiv(left, int64_t{c.Max[i]} - c.Min[i], stretch);
          w[i] = Clip(int64_t{w[i]} + add);
        }
      }
    } else if (left < 0) {
      int64_t excess = -left;
      for (int pass = 0; pass < 4 && excess > 0; ++pass) {
        int64_t d = 0;
        for (std::size_t i = 0; i < n; ++i)
          if (unpinnedPct(i)) d += c.Pct[i];
        if (d == 0) break;
        int64_t taken = 0;
        for (std::size_t i = 0; i < n; ++i) {
          if (!unpinnedPct(i)) continue;
          int64_t cut = MulDiv(excess, c.Pct[i], d);
          if (int64_t{w[i]} - cut <= c.Min[i]) {
            cut = int64_t{w[i]} - c.Min[i];
            pinned[i] = 1;
          }
          w[i] = Clip(int64_t{w[i]} - cut);
          taken += cut;
        }
        excess -= taken;
        if (taken == 0) break;
      }
      // What the passes left comes off the first percentage columns still
      // free, as many as it takes.
      for (std::size_t i = 0; excess > 0 && i < n; ++i)
        if (unpinnedPct(i)) {
          int64_t cut = std::min<int64_t>(excess, w[i]);
          w[i] = Clip(int64_t{w[i]} - cut);
          excess -= cut;
        }
    }
    left = room - Sum(w, 0, n);
    if (left > 0) {
      std::size_t last = n;
      for (std::size_t i = 0; i < n; ++i)
        if (c.Pct[i] == 0) last = i;
      if (last < n) {
        w[last] = Clip(int64_t{w[last]} + left);
      } else {
        int64_t each = left / static_cast<int64_t>(n);
        for (std::size_t i = 0; i < n; ++i) w[i] = Clip(int64_t{w[i]} + each);
        OnePixelEach(w, left - each * static_cast<int64_t>(n));
      }
    }
    return w;
  }

  if (pctSum >= 1 && pctSum <= 1000) {
    int64_t natural = 0, others = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (c.Pct[i] > 0) natural = std::max(natural, MulDiv(c.Max[i], 1000, c.Pct[i]));
      else others += c.Max[i];
    }
    if (pctSum < 1000) natural = std::max(natural, MulDiv(others, 1000, 1000 - pctSum));
    else natural = std::max<int64_t>(natural, others > 0 ? 30000 : 0);
    if (room >= natural) {
      std::vector<int32_t> w(n);
      int64_t share = MulDiv(natural, 1000 - std::min<int64_t>(pctSum, 1000), 1000), plain = 0;
      for (std::size_t i = 0; i < n; ++i)
        if (c.Pct[i] == 0) ++plain;
      for (std::size_t i = 0; i < n; ++i) {
        int64_t v = c.Pct[i] > 0 ? MulDiv(natural, c.Pct[i], 1000)
                    : others > 0 ? MulDiv(share, c.Max[i], others)
                                 : share / plain;
        w[i] = Clip(std::max<int64_t>(v, c.Min[i]));
      }
      // Rounding may leave the sum a few pixels off the natural width:
      // the first column takes a shortfall, columns above their minimum
      // give back an excess.
      int64_t diff = natural - Sum(w, 0, n);
      if (diff > 0) w[0] = Clip(int64_t{w[0]} + diff);
      for (std::size_t i = 0; diff < 0 && i < n; ++i) {
        int64_t give = std::min<int64_t>(-diff, int64_t{w[i]} - c.Min[i]);
        w[i] = Clip(int64_t{w[i]} - give);
        diff += give;
      }
      return w;
    }
    // Too little room for the percentages: the ones below their minimum
    // drop theirs, the rest are scaled down until they fit next to the
    // others' minimums. Each pass drops a column or ends.
    auto share = [&](std::size_t i) { return MulDiv(room, c.Pct[i], 1000); };
    auto dropBelowMin = [&] {
      for (std::size_t i = 0; i < n; ++i)
        if (c.Pct[i] > 0 && share(i) < c.Min[i]) c.Pct[i] = 0;
    };
    dropBelowMin();
    for (std::size_t pass = 0; pass <= n; ++pass) {
      int64_t plainMin = 0, shares = 0;
      bool any = false;
      for (std::size_t i = 0; i < n; ++i) {
        if (c.Pct[i] > 0) shares += share(i), any = true;
        else plainMin += c.Min[i];
      }
      if (!any) break;
      int64_t avail = room - plainMin;
      if (shares <= avail) break;
      for (std::size_t i = 0; i < n; ++i)
        if (c.Pct[i] > 0) c.Pct[i] = avail > 0 ? Clip(MulDiv(c.Pct[i], avail, shares)) : 0;
      dropBelowMin();
    }
    for (std::size_t i = 0; i < n; ++i)
      if (c.Pct[i] > 0) c.Min[i] = c.Max[i] = std::max(c.Min[i], Clip(share(i)));
  }
  return Interpolate(c, room);
}

}  // namespace htmlengine::TableWidths
