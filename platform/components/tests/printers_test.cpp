#include "platform/components/printers.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace comp;

namespace {

TEST(MetafilePrinter, RecordsOnePagePerNewPage) {
  TMetafilePrinter printer(nullptr);
  EXPECT_GT(printer.PageWidth(), 0);
  EXPECT_THROW(printer.Canvas(), std::logic_error);
  printer.BeginDoc();
  EXPECT_TRUE(printer.Printing());
  printer.Canvas().Brush().SetColor(clRed);
  printer.Canvas().FillRect(RECT{0, 0, 50, 50});
  printer.NewPage();
  printer.Canvas().TextOut(10, 10, L"page two");
  EXPECT_EQ(printer.PageNumber(), 2);
  printer.EndDoc();
  ASSERT_EQ(printer.PageCount(), 2);

  TBitmap preview(printer.PageWidth() / 4, printer.PageHeight() / 4);
  preview.Canvas().StretchDraw(RECT{0, 0, preview.Width(), preview.Height()}, printer.Pages(0));
  EXPECT_EQ(preview.ScanLine(2)[2], 0xFF0000u);
  EXPECT_THROW(printer.NewPage(), std::logic_error);
}

TEST(MetafilePrinter, AbortDropsThePages) {
  TMetafilePrinter printer(nullptr);
  printer.BeginDoc();
  printer.Abort();
  EXPECT_TRUE(printer.Aborted());
  EXPECT_EQ(printer.PageCount(), 0);
}

TEST(MetafilePrinter, FreedWhilePrintingEndsTheDocument) {
  // An exception thrown while a page is drawn unwinds through the printer.
  EXPECT_THROW(
      {
        TMetafilePrinter printer(nullptr);
        printer.BeginDoc();
        printer.Canvas().TextOut(0, 0, L"half a page");
        throw std::runtime_error("drawing failed");
      },
      std::runtime_error);
}

TEST(Printer, WithoutAPrinterBeginDocFailsCleanly) {
  TPrinter printer;
  if (printer.OpenDefaultPrinter()) GTEST_SKIP() << "this machine has a printer";
  EXPECT_THROW(printer.BeginDoc(), std::runtime_error);
  EXPECT_FALSE(printer.Printing());
}

}  // namespace
