// The list control's row walks over long lists: each is one pass, so the
// time per row stays the same as the list grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "base/linked_list.h"
#include "base/list_rows.h"
#include "base/type_ahead.h"

namespace {

struct Tree {
  LinkedList list{};
  std::vector<std::string> texts;
  // Two top rows, each followed by `children` rows one level down.
  explicit Tree(int children) {
    list_init(&list, 4, LIST_MODE_REFERENCE, 0);
    texts.reserve(2 * static_cast<size_t>(children) + 2);
    for (int top = 0; top < 2; ++top) {
      add("Top " + std::to_string(top), 0);
      for (int i = 0; i < children; ++i) add("Row " + std::to_string(i), 1);
    }
  }
  ~Tree() { list_free_all(&list); }
  void add(std::string text, int level) {
    texts.push_back(std::move(text));
    list_append(&list, texts.back().c_str());
    list.last->level = static_cast<int16_t>(level);
  }
};

void BM_SelectRange(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)) / 2);
  for (auto _ : state) {
    rows_flag_span(&tree.list, LIST_NODE_MARKED, 2, tree.list.count - 1, nullptr, nullptr);
    rows_flag_only(&tree.list, LIST_NODE_MARKED, tree.list.first, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * 2 * tree.list.count);
}
BENCHMARK(BM_SelectRange)->Arg(10000)->Arg(100000);

void BM_CollapseHalf(benchmark::State& state) {
  const int children = static_cast<int>(state.range(0)) / 2;
  for (auto _ : state) {
    state.PauseTiming();
    auto tree = std::make_unique<Tree>(children);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rows_collapse(&tree->list, tree->list.first));
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollapseHalf)->Arg(10000)->Arg(100000);

// Thirty rows in view in the middle of the first subtree: the lines need
// the next top row, half the tree further on.
void BM_TreeLinesInView(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)) / 2);
  const ListNode* first = list_node_at(&tree.list, tree.list.count / 4);
  TreeLines lines;
  for (auto _ : state) {
    lines.compute(first, 30);
    benchmark::DoNotOptimize(lines.continues(0, 0));
  }
}
BENCHMARK(BM_TreeLinesInView)->Arg(10000)->Arg(100000);

// A typed prefix that no row has: one full round of the rows.
void BM_TypeAheadMiss(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)) / 2);
  auto text = [](ListNode* node, void*) { return static_cast<const char*>(node->data); };
  uint32_t now = 0;
  for (auto _ : state) {
    TypedText typed{};
    int32_t last = 0;
    now += 2000;
    benchmark::DoNotOptimize(type_ahead_search(typed, &tree.list, last, 'z', now, text, nullptr).found);
  }
  state.SetItemsProcessed(state.iterations() * tree.list.count);
}
BENCHMARK(BM_TypeAheadMiss)->Arg(10000)->Arg(100000);

void BM_NodeAtTheMiddle(benchmark::State& state) {
  Tree tree(static_cast<int>(state.range(0)) / 2);
  for (auto _ : state) benchmark::DoNotOptimize(list_node_at(&tree.list, tree.list.count / 2));
}
BENCHMARK(BM_NodeAtTheMiddle)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
