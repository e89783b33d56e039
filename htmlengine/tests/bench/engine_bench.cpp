// engine_bench [FOLDER] [--bounds] [--each]: every .html file of the folder (or the
// project's generated mail corpus) tokenized and built, and tokenized,
// built and laid out at 800 pixels with the fake fonts, in MB/s; in the
// same run gumbo parses and litehtml parses and lays out the same files at
// 800 pixels as the peers. Then the peak heap of a built 1 MB document.
// --bounds adds the hostile shapes: nesting 100,000 deep, a million
// attributes, a 100 MB text run (time and peak heap). --each adds the
// figures of every document alone.
// Arguments of Google Benchmark (tools/bench passes them on) are ignored.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "htmlengine/html_builder.h"
#include "htmlengine/tests/builder_fixture.h"
#include "htmlengine/tests/mail_corpus.h"

#ifdef SUITE_HAVE_GUMBO
#include <gumbo.h>
#endif
#ifdef SUITE_HAVE_LITEHTML
#include <litehtml.h>
#endif

// ---- Heap accounting: the bytes the program holds, and their peak.
namespace {
// Both count the bytes callers asked for, without the 16-byte header or malloc's own overhead.
// They are plain variables without a lock, so the accounting relies on allocations coming from one
// thread.
std::size_t g_live = 0, g_peak = 0;
// Puts a 16-byte header before each block to remember its size, since the unsized delete gets
// nothing but the pointer. For n = 100 it takes 116 bytes, stores 100 at the start, adds 100 to
// g_live and returns the address 16 bytes in. A header of 16 rather than sizeof(size_t) keeps the
// 16-byte alignment that malloc gives on common 64-bit platforms.
void* Allocate(std::size_t n) {
  void* p = std::malloc(n + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<std::size_t*>(p) = n;
  g_live += n;
  if (g_live > g_peak) g_peak = g_live;
  return static_cast<char*>(p) + 16;
}
// Steps back to the header to find the size and the address malloc returned. Deleting null is
// legal C++, so null has to leave before the header is read.
void Release(void* p) {
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  g_live -= *reinterpret_cast<std::size_t*>(base);
  std::free(base);
}
}  // namespace
// These operators replace the global ones for the whole program and belong together: a block from
// Allocate must end in Release, because the address handed out is not the one free expects. Memory
// taken with malloc directly, as C libraries do, is not counted.
void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
// Allocate reports failure by throwing, but this form promises null; an exception leaving a
// noexcept function would end the program.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return Allocate(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

using namespace htmlengine;
using namespace htmlengine::testing;

namespace {

using Clock = std::chrono::steady_clock;

// Runs the pass over all documents until the time has gone; MB/s.
double Rate(const std::vector<std::string>& docs, const std::function<void(const std::string&)>& pass,
            double minSeconds = 1.0) {
  std::size_t bytes = 0;
  for (const auto& d : docs) bytes += d.size();
  auto start = Clock::now();
  int rounds = 0;
  double seconds = 0;
  // The clock is checked after whole rounds, so each document weighs the same in the figure, and
  // at least one round runs however small minSeconds is. With 2 MB of documents and 3 rounds in
  // 1.5 s the result is 2 × 3 / 1.5 = 4 MB/s.
  do {
    for (const auto& d : docs) pass(d);
    ++rounds;
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  } while (seconds < minSeconds);
  return static_cast<double>(bytes) * rounds / seconds / (1 << 20);
}

// Takes a new fixture for each call, so its construction and the freeing of the built document are
// part of the measured time.
void Build(const std::string& html, bool layout) {
  BuilderFixture f;
  f.Html(html);
  if (layout) f.Layout(800);
}

#ifdef SUITE_HAVE_LITEHTML
// Fixed advances, as our fake fonts: a character is 5/8 of the font size.
class FixedContainer : public litehtml::document_container {
 public:
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int size, int, litehtml::font_style, unsigned int,
                                 litehtml::font_metrics* fm) override {
    if (fm) {
      // For size 16 this gives height 16, ascent 12, descent 4 and x-height 8. Taking descent as
      // the rest makes ascent and descent add up to the height whatever the rounding.
      fm->height = size;
      fm->ascent = size * 3 / 4;
      fm->descent = size - fm->ascent;
      fm->x_height = size / 2;
    }
    // The handle is the font size itself: text_width reads it back from there, and delete_font has
    // nothing to release.
    return static_cast<litehtml::uint_ptr>(size);
  }
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override {
    int n = 0;
    // Counts characters rather than bytes by skipping UTF-8 continuation bytes (binary 10xxxxxx);
    // the two bytes C3 A9 count as one. Four characters at size 16 are 4 × 16 × 5 / 8 = 40 pixels
    // wide.
    for (const char* p = text; *p; ++p)
      if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++n;
    return n * static_cast<int>(font) * 5 / 8;
  }
  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr, litehtml::web_color,
                 const litehtml::position&) override {}
  int pt_to_px(int pt) const override { return pt * 96 / 72; }
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override { return "Narrow"; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*, litehtml::size& sz) override {
    // No image is ever loaded, so each reports an empty size.
    sz.width = sz.height = 0;
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
  void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&, bool) override {}
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override { client = litehtml::position(0, 0, 800, 600); }
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    // Null tells litehtml to create its own element for the tag.
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = 800;
    media.height = media.device_height = 600;
    media.color = 8;
    media.resolution = 96;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "en";
    culture.clear();
  }
};

// Our own small master sheet: block, list, table and hidden elements, and
// the faces and sizes of the phrase elements and headings.
const char* const kMasterSheet = R"(
html, body, div, p, address, blockquote, center, dl, dd, dt, form, h1, h2, h3, h4, h5, h6, hr, ol, ul, dir, menu, pre { display: block; }
head, script, style, title, meta, link { display: none; }
li { display: list-item; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; } tbody { display: table-row-group; } tfoot { display: table-footer-group; }
tr { display: table-row; } td, th { display: table-cell; padding: 1px; } caption { display: table-caption; }
body { margin: 8px; } p, dl, ol, ul, blockquote { margin-top: 1em; margin-bottom: 1em; }
ol, ul { padding-left: 40px; } blockquote, dd { margin-left: 40px; }
b, strong, th, h1, h2, h3, h4, h5, h6 { font-weight: bold; } i, em, cite, var, address { font-style: italic; }
h1 { font-size: 2em; } h2 { font-size: 1.5em; } h3 { font-size: 1.17em; }
pre, tt, code, kbd, samp { font-family: monospace; white-space: pre; }
img { display: inline-block; } br { display: block; }
)";
#endif

std::vector<std::string> LoadFolder(const std::string& folder) {
  std::vector<std::string> docs;
  // Looks at the folder itself, not its subfolders, and the path must name an existing directory,
  // or the iterator throws. The order of the entries is unspecified, so the document numbers
  // printed by --each follow whatever order the file system gives.
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.path().extension() != ".html") continue;
    // Binary mode keeps the bytes as stored, so the sizes behind the MB/s figures are those of the
    // files.
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    docs.push_back(s.str());
  }
  return docs;
}

// Peak heap above what was held before, for one pass.
std::size_t PeakOf(const std::function<void()>& pass) {
  std::size_t base = g_live;
  // Lowers the peak to the present level, or an earlier and higher peak would show up in this
  // result. With 50 MB held and a rise to 80 MB during the pass, the result is 30 MB. Calls must
  // not be nested, since an inner one would reset the peak of the outer one.
  g_peak = g_live;
  pass();
  return g_peak - base;
}

// Times one document from building to painting, including the release of the fixture. The html
// exists before PeakOf starts, so the peak leaves the input out. inputBytes is passed separately
// because the text runs are measured without their short prefix.
void Timed(const char* what, std::size_t inputBytes, const std::string& html) {
  auto start = Clock::now();
  std::size_t peak = PeakOf([&] {
    BuilderFixture f;
    f.Html(html);
    f.Layout(800);
    f.Draw({0, 0, 800, 600});
  });
  double s = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("  %-34s %9.2f s   peak heap %8.1f MB (%.1fx the input)\n", what, s, peak / 1048576.0,
              static_cast<double>(peak) / static_cast<double>(inputBytes));
}

std::string Repeat(const std::string& s, std::size_t n) {
  std::string r;
  r.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) r += s;
  return r;
}

void Bounds() {
  std::printf("hostile input (build, layout at 800, paint):\n");
  for (const char* opener : {"<div>", "<blockquote>", "<ul><li>", "<ol><li><p>", "<dl><dd>", "<table><tr><td>",
                             "<center>", "<form>", "<b><i>", "<font size=+1><span>"}) {
    // None of the openers is closed, so the elements are still open when the text arrives. For
    // "<div>" that is 500,000 bytes of tags and 4 of text.
    std::string html = Repeat(opener, 100000) + "deep";
    Timed((std::string("100,000 x ") + opener).c_str(), html.size(), html);
  }
  // One element carries the same attribute a million times, about 4 MB of markup in a single tag.
  std::string attrs = "<p" + Repeat(" a=1", 1000000) + ">x";
  Timed("1,000,000 attributes", attrs.size(), attrs);
  std::string words;
  words.reserve(100u << 20);
  while (words.size() < (100u << 20)) words += "word\xc3\xa9 ";
  // The leading bytes EF BB BF are the UTF-8 byte order mark, which marks the text with its
  // two-byte characters as UTF-8.
  Timed("100 MB text run (words)", words.size(), "\xef\xbb\xbf<p>" + words);
  std::string run(100u << 20, 'x');
  Timed("100 MB text run (no blank)", run.size(), "<p>" + run);
}

struct TRates {
  // A rate left at 0 means that the peer was not built in; RatesOfEach tests for it before
  // dividing.
  double build = 0, layout = 0, gumbo = 0, lite = 0;
};

TRates Measure(const std::vector<std::string>& docs, double minSeconds) {
  TRates r;
  r.build = Rate(
      docs, [](const std::string& d) { Build(d, false); }, minSeconds);
  r.layout = Rate(
      docs, [](const std::string& d) { Build(d, true); }, minSeconds);
#ifdef SUITE_HAVE_GUMBO
  r.gumbo = Rate(
      docs,
      [](const std::string& d) {
        GumboOutput* out = gumbo_parse_with_options(&kGumboDefaultOptions, d.data(), d.size());
        gumbo_destroy_output(&kGumboDefaultOptions, out);
      },
      minSeconds);
#endif
#ifdef SUITE_HAVE_LITEHTML
  litehtml::context context;
  // The master sheet is parsed once, ahead of the timed passes, so litehtml's figure covers the
  // documents alone. The context and the container are passed by address and must outlive each
  // document made from them.
  context.load_master_stylesheet(kMasterSheet);
  FixedContainer container;
  r.lite = Rate(
      docs,
      [&](const std::string& d) {
        auto doc = litehtml::document::createFromString(d.c_str(), &container, &context);
        doc->render(800);
      },
      minSeconds);
#endif
  return r;
}

void Rates(const std::vector<std::string>& docs) {
  TRates r = Measure(docs, 1.0);
  std::printf("  engine  tokenize + build            %8.2f MB/s\n", r.build);
  std::printf("  engine  tokenize + build + layout   %8.2f MB/s\n", r.layout);
#ifdef SUITE_HAVE_GUMBO
  std::printf("  gumbo   parse                       %8.2f MB/s   (engine build %.1fx)\n", r.gumbo, r.build / r.gumbo);
#else
  std::printf("  gumbo   not built (libgumbo-dev missing)\n");
#endif
#ifdef SUITE_HAVE_LITEHTML
  std::printf("  litehtml parse + layout             %8.2f MB/s   (engine build + layout %.1fx)\n", r.lite,
              r.layout / r.lite);
#else
  std::printf("  litehtml not built (liblitehtml-dev missing)\n");
#endif
}

// The same figures document by document (--each), in MB/s.
void RatesOfEach(const std::vector<std::string>& docs) {
  std::printf("  %4s %9s %9s %9s %6s %9s %9s %6s\n", "doc", "bytes", "build", "gumbo", "x", "+layout", "litehtml", "x");
  for (std::size_t i = 0; i < docs.size(); ++i) {
    // Takes 0.3 s for each rate instead of 1 s, because up to four rates are measured for each
    // document and a folder may hold many.
    TRates r = Measure({docs[i]}, 0.3);
    std::printf("  %4zu %9zu %9.2f %9.2f %6.2f %9.2f %9.2f %6.2f\n", i + 1, docs[i].size(), r.build, r.gumbo,
                r.gumbo > 0 ? r.build / r.gumbo : 0.0, r.layout, r.lite, r.lite > 0 ? r.layout / r.lite : 0.0);
  }
}

void Memory() {
  // A built 1 MB document of each kind: the heap it takes at its peak,
  // input included while it is parsed.
  const struct {
    TMailKind kind;
    const char* name;
  } kinds[] = {{TMailKind::Newsletter, "newsletter"},
               {TMailKind::QuotedReply, "quoted reply"},
               {TMailKind::Signature, "signatures"},
               {TMailKind::Broken, "broken markup"}};
  for (const auto& k : kinds) {
    // Allocated before PeakOf takes its base, so this text is not in the peaks; the copies made
    // inside the passes are.
    std::string mb = MailDocument(k.kind, 1u << 20, 7);
    for (bool layout : {false, true}) {
      std::size_t peak = PeakOf([&] {
        BuilderFixture f;
        {
          // The parse reads the text in place; the document keeps nothing of it.
          std::string copy = mb;
          f.Html(copy);
        }
        // The copy has been freed by now, so layout does not add to the input's heap. The peak is
        // the higher of the two phases, not their sum.
        if (layout) f.Layout(800);
      });
      std::printf("  1 MB %-13s %-19s peak heap %6.1f MB (%.1fx its size)\n", k.name,
                  layout ? "built, laid out:" : "built:", peak / 1048576.0,
                  static_cast<double>(peak) / static_cast<double>(mb.size()));
    }
    // As the viewer parses: from its own copy of the message, kept.
    std::size_t peak = PeakOf([&] {
      // Declared before the fixture and therefore destroyed after it: the text outlives the
      // document and counts in the peak for the whole pass.
      std::string source = mb;
      BuilderFixture f;
      f.Html(source);
    });
    std::printf("  1 MB %-13s %-19s peak heap %6.1f MB (%.1fx its size)\n", k.name,
                "built, text kept:", peak / 1048576.0, static_cast<double>(peak) / static_cast<double>(mb.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  bool bounds = false, each = false;
  // If several folders are given, the last one counts. Unknown arguments that start with two
  // dashes are passed over without a message.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bounds") bounds = true;
    else if (a == "--each") each = true;
    else if (a.rfind("--", 0) != 0) folder = a;
  }
  std::vector<std::string> docs = folder.empty() ? MailCorpus() : LoadFolder(folder);
  // An empty list has to stop here: it would leave Rate looping over nothing until its time was
  // up.
  if (docs.empty()) {
    std::fprintf(stderr, "engine_bench: no .html file in %s\n", folder.c_str());
    return 1;
  }
  std::size_t bytes = 0;
  for (const auto& d : docs) bytes += d.size();
  std::printf("%zu documents, %.2f MB (%s)\n", docs.size(), bytes / 1048576.0,
              folder.empty() ? "generated mail corpus" : folder.c_str());

  // For a profiler: the build alone, or ("memory") the peak heaps alone.
  // A fixed amount of work (the build of every document N times), for
  // counting instructions with a profiler.
  if (const char* rounds = std::getenv("ENGINE_BENCH_ROUNDS")) {
    // This variable is looked at first and wins over ENGINE_BENCH_PROFILE. The number of builds
    // depends on the value alone and not on the clock, so instruction counts of two runs can be
    // compared. Text that is not a number reads as 0 and builds nothing.
    for (int i = std::atoi(rounds); i > 0; --i)
      for (const auto& d : docs) Build(d, false);
    return 0;
  }
  const char* profile = std::getenv("ENGINE_BENCH_PROFILE");
  bool memoryOnly = profile && std::string(profile) == "memory";
  if (profile && !memoryOnly) {
    // With a value other than "memory" the process does nothing but build, in five runs of at
    // least one second each, so layout and the peers do not appear in the profile.
    for (int i = 0; i < 5; ++i) Rate(docs, [](const std::string& d) { Build(d, false); });
    return 0;
  }
  // "memory" leaves out the rates, even with --each, but --bounds still takes effect.
  if (!memoryOnly) Rates(docs);
  if (!memoryOnly && each) RatesOfEach(docs);
  Memory();
  if (bounds) Bounds();
  return 0;
}
