/*
 * Builds the preview window, shows recorded pages in it and replays them on the system printer.
 * Showing the form runs DoShow, which calls RenderPages to have the handler fill the metafile
 * printer and then selects the first page. Buttons and keys go through SetCurrentPage, and a
 * change of page ends in PageChanged, which brings the label, the buttons and the page control in
 * line with current_. Screen and printer output both place the page with FitPage.
 */
#include "platform/components/preview_form.h"

#include <algorithm>
#include <stdexcept>

namespace comp {
namespace {

constexpr int kPaperGap = 10;  // grey around the paper on the screen

// The device the pages are laid out for: the system printer when there is one.
HDC LayoutDevice() {
  TPrinter& p = Printer();
  // A context that is already open is reused, so the user's earlier printer choice decides the
  // layout; the default printer is opened only when there is none.
  if (!p.Handle() && !p.OpenDefaultPrinter()) return nullptr;
  return p.Handle();
}

}  // namespace

// ---- page

TPreviewPage::TPreviewPage(TPreviewForm* form) : TCustomControl(form), form_(form) { SetColor(clGray); }

// Tries the full width first and falls back to the full height if that is too tall, then centres
// the result. A 100 x 200 page in a 200 x 100 area at the origin would be 400 high, so it becomes
// 50 x 100 with its left edge at 75.
RECT TPreviewPage::FitPage(const RECT& area, int width, int height) {
  const int aw = std::max(0, static_cast<int>(area.right - area.left));
  const int ah = std::max(0, static_cast<int>(area.bottom - area.top));
  // A page without a size gives an empty rectangle and avoids dividing by zero below.
  if (width <= 0 || height <= 0) return RECT{area.left, area.top, area.left, area.top};
  // The whole page fits on the side that limits it.
  int w = aw, h = MulDiv(aw, height, width);
  if (h > ah) h = ah, w = MulDiv(ah, width, height);
  const int left = area.left + (aw - w) / 2, top = area.top + (ah - h) / 2;
  return RECT{left, top, left + w, top + h};
}

void TPreviewPage::Paint() {
  TCanvas& c = Canvas();
  const RECT client = ClientRect();
  c.Brush().SetColor(Color());
  c.FillRect(client);
  if (form_->CurrentPage() == 0) return;
  TMetafilePrinter& printer = form_->MFPrinter();
  RECT area = client;
  InflateRect(&area, -kPaperGap, -kPaperGap);
  const RECT paper = FitPage(area, printer.PageWidth(), printer.PageHeight());
  RECT shadow = paper;
  // The shadow sticks out by 3 pixels, which fits in the gap around the paper. It is filled first
  // so that the paper covers the rest of it.
  OffsetRect(&shadow, 3, 3);
  c.Brush().SetColor(clBlack);
  c.FillRect(shadow);
  c.Brush().SetColor(clWhite);
  c.FillRect(paper);
  // current_ counts from 1, Pages from 0.
  c.StretchDraw(paper, printer.Pages(form_->CurrentPage() - 1));
}

// ---- form

TPreviewForm::TPreviewForm(TComponent* owner)
    : TForm(owner), printer_(std::make_unique<TMetafilePrinter>(LayoutDevice())) {
  SetCaption(L"Print Preview");
  SetPosition(TPosition::poScreenCenter);
  SetClientSize(560, 640);
  SetKeyPreview(true);

  ToolBar = new TPanel(this);
  ToolBar->SetBevelOuter(TBevelCut::bvNone);
  ToolBar->SetShowCaption(false);
  ToolBar->SetHeight(34);
  ToolBar->SetAlign(TAlign::alTop);
  ToolBar->SetParent(this);

  // The lambda places a button at x and advances x by its width plus 6, so the calls run from left
  // to right: Print at 6, Prior at 82, Next at 158. The label then starts at 238 and Close at 374.
  int x = 6;
  auto button = [&](const wchar_t* caption, int width) {
    auto* b = new TButton(this);
    b->SetCaption(caption);
    b->SetBounds(x, 5, width, 24);
    b->SetParent(ToolBar);
    x += width + 6;
    return b;
  };
  PrintButton = button(L"&Print", 70);
  PriorButton = button(L"< P&rior", 70);
  NextButton = button(L"&Next >", 70);
  PageLabel = new TStaticText(this);
  PageLabel->SetBounds(x + 4, 10, 130, 18);
  PageLabel->SetParent(ToolBar);
  x += 140;
  CloseButton = button(L"&Close", 70);
  CloseButton->SetCancel(true);
  CloseButton->SetModalResult(mrCancel);

  PrintButton->OnClick = [this](TObject*) { PrintPages(); };
  PriorButton->OnClick = [this](TObject*) { PriorPage(); };
  NextButton->OnClick = [this](TObject*) { NextPage(); };

  Page = new TPreviewPage(this);
  Page->SetAlign(TAlign::alClient);
  Page->SetParent(this);
  // Must come last, as it uses the label, the buttons and the page control created above.
  PageChanged();
}

TPreviewForm::~TPreviewForm() = default;

void TPreviewForm::RenderPages() {
  if (OnRenderPages) OnRenderPages(*printer_);
  current_ = PageCount() > 0 ? 1 : 0;
  const std::wstring& title = printer_->Title();
  SetCaption(title.empty() ? L"Print Preview" : L"Print Preview - " + title);
  // Called directly because SetCurrentPage returns early when the number is unchanged, though the
  // pages themselves are new.
  PageChanged();
}

void TPreviewForm::SetCurrentPage(int page) {
  // The empty case is handled apart because std::clamp needs its lower bound not to exceed its
  // upper one, and 1 to 0 would break that.
  const int clamped = PageCount() == 0 ? 0 : std::clamp(page, 1, PageCount());
  if (clamped == current_) return;
  current_ = clamped;
  PageChanged();
}

void TPreviewForm::PageChanged() {
  const int count = PageCount();
  PageLabel->SetCaption(count == 0 ? L"No pages"
                                   : L"Page " + std::to_wstring(current_) + L" of " + std::to_wstring(count));
  // A button that ends up disabled hands its focus on, so the keys keep
  // reaching the form.
  const bool prior = current_ > 1, next = current_ < count;
  auto enable = [this](TButton* b, bool on, TButton* instead) {
    if (!on && b->HandleAllocated() && GetFocus() == b->Handle()) SetActiveControl(instead);
    b->SetEnabled(on);
  };
  // Buttons to be enabled come first, so the focus can move to one that is ready to take it. Going
  // from page 2 back to page 1 of 2 enables Next before Prior gives up the focus to it.
  if (prior) PriorButton->SetEnabled(true);
  if (next) NextButton->SetEnabled(true);
  enable(PriorButton, prior, next ? NextButton : CloseButton);
  enable(NextButton, next, prior ? PriorButton : CloseButton);
  enable(PrintButton, count > 0, CloseButton);
  Page->Invalidate();
}

void TPreviewForm::PrintPages() {
  if (PageCount() == 0) return;
  TPrinter& p = Printer();
  if (!p.Handle() && !p.OpenDefaultPrinter()) return;
  p.SetTitle(printer_->Title());
  p.BeginDoc();
  try {
    for (int i = 0; i < PageCount(); ++i) {
      // BeginDoc has already started the first page.
      if (i > 0) p.NewPage();
      // Laid out for another device (the screen, or another printer): the
      // page keeps its proportions.
      const RECT paper = TPreviewPage::FitPage(RECT{0, 0, p.PageWidth(), p.PageHeight()}, printer_->PageWidth(),
                                               printer_->PageHeight());
      p.Canvas().StretchDraw(paper, printer_->Pages(i));
    }
    p.EndDoc();
  } catch (...) {
    // Ends the job before passing the exception on, so the shared printer is not left in its
    // printing state.
    p.Abort();
    throw;
  }
  // Set before the form closes, so code that runs on closing already sees the result.
  cancelled_ = false;
  if (Modal()) SetModalResult(mrOk);
  else Close();
}

void TPreviewForm::KeyDown(WORD& key, TShiftState shift) {
  // Only plain PgUp and PgDn turn pages; with Shift, Ctrl or Alt they go on to the base class.
  // Setting key to 0 marks the keystroke as used.
  if (!(shift & (ssShift | ssCtrl | ssAlt))) {
    if (key == VK_NEXT) {
      NextPage();
      key = 0;
      return;
    }
    if (key == VK_PRIOR) {
      PriorPage();
      key = 0;
      return;
    }
  }
  TForm::KeyDown(key, shift);
}

void TPreviewForm::DoShow() {
  // Reset at each showing, so an earlier print does not count for a form that is shown again.
  cancelled_ = true;
  RenderPages();
  TForm::DoShow();
}

}  // namespace comp
