// Parsing a 200 KB style sheet and computing the styles of 10,000
// elements against it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "htmlengine/tests/bench/bench_random.h"
#include "htmlengine/prop_stack.h"
#include "htmlengine/style_list.h"
#include "htmlengine/style_pars.h"
#include "htmlengine/style_props.h"

using namespace htmlengine;
using htmlengine::testing::Lcg;

namespace {

// The literal 10 in each r.Next(10) that indexes this array is its length; if a tag is added or
// removed, those draws must change with it.
const char* const kTags[] = {"div", "p", "span", "a", "li", "ul", "td", "h2", "table", "em"};
// Shared by the sheet and the elements, so both draw names from c0 to c399 and the class rules
// find elements to match.
constexpr int kClasses = 400;

// A sheet of about 200 KB: class, tag.class, id, contextual, child and
// pseudo-class rules with ordinary shorthands.
const std::string& Sheet() {
  // Built by the lambda on the first call and kept, so later parses read the same text and the
  // returned reference stays valid.
  static const std::string sheet = [] {
    Lcg r;
    std::string s;
    const char* const decls[] = {
        "color: #a0b0c0; margin: 1px 2px 3px 4px;",          "font: bold 12px/14px arial, sans-serif;",
        "border: 1px solid red; padding: 2px 4px;",          "background: url(img/bg.gif) no-repeat #fff left top;",
        "text-align: center; line-height: 1.4; width: 50%;", "font-size: 1.2em; color: rgb(10, 20, 30);",
    };
    // The size is tested before a rule is added, so the sheet ends with a whole rule and may run
    // past 200 KB by part of one.
    while (s.size() < 200 * 1024) {
      std::string c = "c" + std::to_string(r.Next(kClasses));
      std::string t = kTags[r.Next(10)];
      std::string sel;
      // Two of the eight values give a plain class rule and the other forms get one each. The
      // default case pairs a bare tag with a class such as c17-item, a name BM_ComputeStyles never
      // gives an element, so there it can match by the tag alone.
      switch (r.Next(8)) {
        case 0:
        case 1: sel = "." + c; break;
        case 2: sel = t + "." + c; break;
        case 3: sel = "#id" + std::to_string(r.Next(200)); break;
        case 4: sel = std::string(kTags[r.Next(10)]) + " ." + c; break;
        case 5: sel = "ul > li." + c + " " + t; break;
        case 6: sel = "a." + c + ":hover"; break;
        default: sel = t + ", ." + c + "-item"; break;
      }
      s += sel + " { " + decls[r.Next(6)] + " " + decls[r.Next(6)] + " }\n";
    }
    return s;
  }();
  return sheet;
}

void Parse(TStyleList& styles) {
  styles.Initialize("Arial", "Courier New", 10, 5, 1, true, 0xFF, 0xFF00, 0xFF0000, 0, 12);
  const std::string& text = Sheet();
  std::size_t pos = 0;
  // Past the end it returns '\0' without moving pos, so it may be called again after the text has
  // run out.
  auto reader = [&]() -> char { return pos < text.size() ? text[pos++] : '\0'; };
  // The parser takes its first character in ch and the rest from the reader, so one must be read
  // before the call.
  char ch = reader();
  StylePars::ParseStyleText(styles, ch, reader, true, "http://host/css/");
}

void BM_ParseSheet(benchmark::State& state) {
  for (auto _ : state) {
    TStyleList styles;
    Parse(styles);
    benchmark::DoNotOptimize(styles.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Sheet().size()));
  // The sheets parsed in the loop are gone by now, so one more is parsed, outside the timing, to
  // count its rules.
  TStyleList styles;
  Parse(styles);
  state.counters["rules"] = styles.Count();
}
BENCHMARK(BM_ParseSheet)->Unit(benchmark::kMillisecond);

void BM_ComputeStyles(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh sheet each time: no cascade plans carried over.
    state.PauseTiming();
    TStyleList styles;
    Parse(styles);
    state.ResumeTiming();
    Lcg r;
    TPropStack stack;
    // The root entry holds the sheet's defaults, so the first element already has a parent to
    // inherit from.
    stack.Push(std::make_unique<TProperties>()).CopyFrom(*styles.DefProp);
    for (int i = 0; i < 10000; ++i) {
      while (stack.Count() > 12 || (stack.Count() > 1 && r.Next(3) == 0)) stack.Pop();
      std::string tag = kTags[r.Next(10)];
      std::string cls = r.Next(2) ? "c" + std::to_string(r.Next(kClasses)) : "";
      // One in ten of the elements with a class gets a second one, joined by a dot, as in
      // "c5.c17".
      if (!cls.empty() && r.Next(10) == 0) cls += ".c" + std::to_string(r.Next(kClasses));
      std::string id = r.Next(20) == 0 ? "id" + std::to_string(r.Next(200)) : "";
      // The parent must be fetched before the push, since afterwards Last() is the new element
      // itself.
      TProperties& parent = stack.Last();
      TProperties& e = stack.Push(std::make_unique<TProperties>());
      // Inherited values go in first so that the matching rules can then override them.
      e.Inherit(tag, parent);
      e.ApplyStyleRules(styles, stack, tag, nullptr, nullptr, tag == "a" ? "link" : "", id, cls);
    }
    benchmark::DoNotOptimize(stack.Count());
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_ComputeStyles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
