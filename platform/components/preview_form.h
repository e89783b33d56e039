// The print preview form: it owns a metafile printer, has its owner render
// the pages into it, shows one page at a time scaled to fit, pages with its
// buttons and PgUp/PgDn, and prints the recorded pages on the system printer.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/components/buttons.h"
#include "platform/components/custom_control.h"
#include "platform/components/forms.h"
#include "platform/components/panels.h"
#include "platform/components/printers.h"

namespace comp {

class TPreviewForm;

// Where the page is shown: the current page on white paper, as large as the
// control allows with its proportions kept.
class TPreviewPage : public TCustomControl {
 public:
  TPreviewPage(TPreviewForm* form);
  const wchar_t* ClassName() const override { return L"TPreviewPage"; }
  // The paper's rectangle in the control for a page of width x height.
  static RECT FitPage(const RECT& client, int width, int height);

 protected:
  void Paint() override;

 private:
  TPreviewForm* form_;
};

// Fills the printer with pages; the printer's own job calls (BeginDoc,
// NewPage, EndDoc) are the renderer's.
using TRenderPagesEvent = std::function<void(TMetafilePrinter& printer)>;

class TPreviewForm : public TForm {
 public:
  // The pages are laid out for the system printer when there is one, else
  // for the screen.
  explicit TPreviewForm(TComponent* owner);
  ~TPreviewForm() override;
  const wchar_t* ClassName() const override { return L"TPreviewForm"; }

  TMetafilePrinter& MFPrinter() { return *printer_; }
  // Asks OnRenderPages for the pages again (also done when the form shows)
  // and goes to the first page.
  void RenderPages();
  int PageCount() const { return printer_->PageCount(); }
  int CurrentPage() const { return current_; }  // 1-based; 0 without pages
  // Clamped to the pages there are.
  void SetCurrentPage(int page);
  void NextPage() { SetCurrentPage(current_ + 1); }
  void PriorPage() { SetCurrentPage(current_ - 1); }
  // Plays every page on the system printer as one job and closes the form
  // with mrOk; without a printer it stays open and does nothing.
  void PrintPages();
  // Closed without printing (Close, Escape or the system menu).
  bool Cancelled() const { return cancelled_; }

  void KeyDown(WORD& key, TShiftState shift) override;

  TRenderPagesEvent OnRenderPages;
  TPanel* ToolBar;
  TButton *PrintButton, *PriorButton, *NextButton, *CloseButton;
  TStaticText* PageLabel;
  TPreviewPage* Page;

 protected:
  void DoShow() override;

 private:
  void PageChanged();

  std::unique_ptr<TMetafilePrinter> printer_;
  int current_ = 0;
  bool cancelled_ = true;
};

}  // namespace comp
