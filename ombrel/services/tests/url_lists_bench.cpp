// The link checks' lists at up to 100,000 entries: look-ups, the domain
// cut over a long suffix list, and growth one entry at a time as clicks
// add them (the resolver answers at once, so the list's own cost shows).
#include <benchmark/benchmark.h>

#include <string>

#include "ombrel/services/url_lists.h"

using namespace UrlLists;

namespace {

std::u16string Name(int i) {
  unsigned v = static_cast<unsigned>(i) * 2654435761u;
  std::u16string s;
  for (int k = 0; k < 8; ++k, v /= 26) s += static_cast<char16_t>(u'a' + v % 26);
  return s + u".example";
}

class TQuickResolver : public TNameResolver {
 public:
  uint32_t QueryBlockList(const std::u16string&, const std::u16string&, uint32_t& error) override {
    error = 0;
    return 0x0200007F;  // 127.0.0.2
  }
  std::u16string GetHostNameByAddr(const std::u16string&, uint32_t& error) override {
    error = 0;
    return u"192.0.2.1";
  }
  std::u16string ErrorText(uint32_t) override { return {}; }
};

template <class TList>
void Fill(TList& list, int n) {
  comp::TStringList entries;
  for (int i = 0; i < n; ++i) entries.Add(Name(i));
  list.AddStrings(entries);
}

void SortedListFind(benchmark::State& state) {
  TSortedList list;
  int n = static_cast<int>(state.range(0));
  Fill(list, n);
  int i = 0, index;
  for (auto _ : state) {
    benchmark::DoNotOptimize(list.Find(Name(i % n), index));      // a hit
    benchmark::DoNotOptimize(list.Find(Name(n + i % n), index));  // a miss
    ++i;
  }
  state.SetComplexityN(n);
}
BENCHMARK(SortedListFind)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

void LocalIpsIsListed(benchmark::State& state) {
  TLocalIps local(u"");
  int n = static_cast<int>(state.range(0));
  Fill(local, n);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(local.IsListed(u"mail.host." + Name(i % n)));
    benchmark::DoNotOptimize(local.IsListed(u"192.168.1." + std::u16string(1, u'0' + i % 10)));
    ++i;
  }
  state.SetComplexityN(n);
}
BENCHMARK(LocalIpsIsListed)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

void GetQueryString(benchmark::State& state) {
  TDomainList domains;
  int n = static_cast<int>(state.range(0));
  Fill(domains, n);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(domains.GetQueryString(u"www.shop." + Name(i % n)));
    benchmark::DoNotOptimize(domains.GetQueryString(u"mail.example.co.uk"));
    ++i;
  }
  state.SetComplexityN(n);
}
BENCHMARK(GetQueryString)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

// One more domain into a block-list list of n: the cut, the look-up and
// the sorted insertion.
void BlacklistAddDomain(benchmark::State& state) {
  TDomainList domains;
  TQuickResolver resolver;
  int n = static_cast<int>(state.range(0));
  TBlacklisted blocked(&domains, &resolver);
  Fill(blocked, n);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (blocked.Count() > n + 1000) {  // keep the list at about n
      blocked.Clear();
      Fill(blocked, n);
    }
    state.ResumeTiming();
    benchmark::DoNotOptimize(blocked.AddDomain(u"www." + Name(n + i++)));
  }
  state.SetComplexityN(n);
}
BENCHMARK(BlacklistAddDomain)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

// The same growth from nothing to n entries, one AddDomain at a time.
void BlacklistGrowth(benchmark::State& state) {
  TDomainList domains;
  TQuickResolver resolver;
  int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TBlacklisted blocked(&domains, &resolver);
    for (int i = 0; i < n; ++i) blocked.AddDomain(Name(i));
    benchmark::DoNotOptimize(blocked.Count());
  }
  state.SetComplexityN(n);
}
BENCHMARK(BlacklistGrowth)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond);

void MisleadingFind(benchmark::State& state) {
  TDomainList domains;
  TTldList tlds(5);
  tlds.OnTldCheck = [](const std::u16string&, uint32_t, std::u16string&) { return true; };
  TQuickResolver resolver;
  TMisleading links(&domains, &tlds, &resolver);
  int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) links.AddDomain(Name(i), u"http://" + Name(i) + u"/", u"www.other" + Name(i));
  int i = 0, index;
  for (auto _ : state) {
    int k = i++ % n;
    benchmark::DoNotOptimize(links.Find(Name(k), u"http://" + Name(k) + u"/", u"www.other" + Name(k), index));
  }
  state.SetComplexityN(n);
}
BENCHMARK(MisleadingFind)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

}  // namespace

BENCHMARK_MAIN();
