// The history of shown pages, and the print area of a page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "htmlengine/viewer_history.h"

using namespace htmlengine;

namespace {

// Loads the files one after another into a history of that size; returns
// how many loads changed it.
int LoadAll(THistory& h, int max, const std::vector<std::string>& files) {
  int changes = 0;
  TShownPage shown;
  for (const std::string& f : files) {
    TShownPage next{f, "title " + f, 0, 0};
    changes += h.Record(max, next, shown, nullptr);
    shown = next;
  }
  return changes;
}

std::vector<std::string> Files(const THistory& h) {
  std::vector<std::string> out;
  for (int i = 0; i < h.Count(); ++i) out.push_back(h.Entry(i).File);
  return out;
}

}  // namespace

TEST(History, Records) {
  THistory none;
  EXPECT_EQ(LoadAll(none, 0, {"a", "b", "c"}), 0) << "a maximum of 0 records nothing";
  EXPECT_EQ(none.Count(), 0);

  THistory h;
  EXPECT_EQ(LoadAll(h, 3, {"a", "b", "c", "d", "e"}), 5);
  EXPECT_EQ(Files(h), (std::vector<std::string>{"e", "d", "c"})) << "the three most recent";

  // The same file, kind and position records nothing; another position does.
  TShownPage e{"e", "title e", 0, 0};
  EXPECT_FALSE(h.Record(3, e, e, nullptr));
  TShownPage eLower{"e", "title e", 0, 400};
  EXPECT_TRUE(h.Record(3, eLower, e, nullptr));
  EXPECT_EQ(Files(h), (std::vector<std::string>{"e", "e", "d"}));
  EXPECT_EQ(h.Entry(1).Position.Pos, 0u);
  EXPECT_EQ(h.Entry(0).Position.Pos, 400u);
}

TEST(History, GoingBackThenLoadingDropsTheForwardPages) {
  THistory h;
  LoadAll(h, 5, {"a", "b", "c"});
  h.SetIndex(2);  // back at "a"
  auto data = std::make_unique<TFormData>(TFormData{{"name=x"}});
  TFormData* kept = data.get();
  ASSERT_TRUE(h.Record(5, TShownPage{"z", "title z", 0, 0}, TShownPage{"a", "title a", 0, 32}, std::move(data)));
  EXPECT_EQ(Files(h), (std::vector<std::string>{"z", "a"}));
  EXPECT_EQ(h.Entry(1).Position.Pos, 32u) << "the page left keeps its place";
  EXPECT_EQ(h.Entry(1).Position.FormData.get(), kept) << "and its form data";
  EXPECT_TRUE(h.Clear());
  EXPECT_FALSE(h.Clear());
}

TEST(PrintArea, MarginsScaleAndUnusableAreas) {
  // 300 dpi, A4-like: 2480 x 3508 physical, printable 2400 x 3400 at (40, 50).
  TPrinterGeometry p{300, 300, 2480, 3508, 2400, 3400, 40, 50};
  TPrintArea a;
  ASSERT_TRUE(ComputePrintArea(p, TPrintMargins{}, 96, a));
  EXPECT_EQ(a.MarginLeft, 236 - 40);  // trunc(2 / 2.54 × 300) - unprintable left
  EXPECT_EQ(a.MarginRight, 236 - (2480 - 2400 - 40));
  EXPECT_EQ(a.MarginTop, 236 - 50);
  EXPECT_EQ(a.MarginBottom, 236 - (3508 - 3400 - 50));
  EXPECT_EQ(a.Width, (2400 - 196 - 196) * 96 / 300);
  EXPECT_EQ(a.Top, 186 * 96 / 300);
  EXPECT_FALSE(ComputePrintArea(p, TPrintMargins{11, 11, 2, 2}, 96, a)) << "no width left";
  EXPECT_FALSE(ComputePrintArea(p, TPrintMargins{2, 2, 15, 15}, 96, a)) << "no height left";
  // Halves round to the even number.
  EXPECT_EQ(PrintUnitsPerInch(96, 1.0), 96);
  EXPECT_EQ(PrintUnitsPerInch(96, 0.25), 24);
  EXPECT_EQ(PrintUnitsPerInch(3, 0.5), 2);
  EXPECT_EQ(PrintUnitsPerInch(5, 0.5), 2);
  EXPECT_EQ(PrintUnitsPerInch(7, 0.5), 4);
}
