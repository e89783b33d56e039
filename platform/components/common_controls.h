// Controls of the common-controls library: up-down, page control with its
// tab sheets, and the status bar.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include "platform/components/custom_control.h"

namespace comp {

void InitCommonControlClasses();  // once per process, on first use

enum class TUDBtnType { btNext, btPrev };
using TUDClickEvent = TEvent<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

class TUpDown : public TWinControl {
 public:
  explicit TUpDown(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TUpDown"; }
  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetRange(int min, int max);
  int Position();
  void SetPosition(int p);
  int Increment() const { return increment_; }
  void SetIncrement(int i);
  // The edit whose number it steps; it sits at the edit's right edge.
  TWinControl* Associate() const { return associate_; }
  void SetAssociate(TWinControl* edit);
  void WndProc(TMessage& m) override;
  TUDClickEvent OnClick;
  TUDChangingEvent OnChanging;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandle(const TCreateParams& params) override;
  void Notification(TComponent* c, TOperation operation) override;

 private:
  int min_ = 0, max_ = 100, position_ = 0, increment_ = 1;
  TWinControl* associate_ = nullptr;
};

class TPageControl;

class TTabSheet : public TCustomControl {
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  const wchar_t* ClassName() const override { return L"TTabSheet"; }
  TPageControl* PageControl() const { return page_control_; }
  void SetPageControl(TPageControl* p);
  int PageIndex() const;
  void WndProc(TMessage& m) override;

 private:
  friend class TPageControl;
  TPageControl* page_control_ = nullptr;
};

class TPageControl : public TWinControl {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  const wchar_t* ClassName() const override { return L"TPageControl"; }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const { return pages_.at(index); }
  TTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const;
  void SetActivePageIndex(int index);
  void WndProc(TMessage& m) override;
  TNotifyEvent OnChange;
  TEvent<void(TObject* Sender, bool& AllowChange)> OnChanging;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandle(const TCreateParams& params) override;
  void AdjustClientRect(RECT& r) override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void SyncTabs();
  void ShowActive();
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TStatusBar"; }
  bool SimplePanel() const { return simple_panel_; }
  void SetSimplePanel(bool s);
  const std::wstring& SimpleText() const { return simple_text_; }
  void SetSimpleText(const std::wstring& t);
  bool SizeGrip() const { return size_grip_; }
  void SetSizeGrip(bool g);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandle(const TCreateParams& params) override;

 private:
  bool simple_panel_ = false, size_grip_ = true;
  std::wstring simple_text_;
};

}  // namespace comp
