// A scroll bar control over the system SCROLLBAR class. Its scroll
// notifications arrive reflected as CN_HSCROLL / CN_VSCROLL.
#pragma once

#include "platform/components/win_control.h"

namespace comp {

enum class TScrollBarKind { sbHorizontal, sbVertical };
// The order must match the system's SB_ codes, from SB_LINEUP = 0 to SB_ENDSCROLL = 8, because
// WndProc casts the code straight to this type.
enum class TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,
  scTrack,
  scTop,
  scBottom,
  scEndScroll
};
using TScrollEvent = TEvent<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

class TScrollBar : public TWinControl {
 public:
  explicit TScrollBar(TComponent* owner);
  const wchar_t* ClassName() const override { return L"TScrollBar"; }
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind k);
  int Position() const { return position_; }
  void SetPosition(int p);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int PageSize() const { return page_; }
  void SetParams(int position, int min, int max, int page);
  int SmallChange() const { return small_change_; }
  // The step sizes are used by DoScroll alone and are not sent to the window.
  void SetSmallChange(int s) { small_change_ = s; }
  int LargeChange() const { return large_change_; }
  void SetLargeChange(int l) { large_change_ = l; }
  void WndProc(TMessage& m) override;
  TNotifyEvent OnChange;
  // Raised before the position is stored. A handler may change ScrollPos, and the result is still
  // limited to the range.
  TScrollEvent OnScroll;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWindowHandle(const TCreateParams& params) override;
  // Moves by a scroll code: the default handling of CN_HSCROLL / CN_VSCROLL.
  virtual void DoScroll(TScrollCode code, int track_position);
  // Called by SetParams when the position differs from the old one; a change of range or page
  // alone does not raise it.
  virtual void Change();

 private:
  void Apply();
  TScrollBarKind kind_ = TScrollBarKind::sbHorizontal;
  // SetParams keeps min_ <= position_ <= max_ and page_ >= 0.
  int position_ = 0, min_ = 0, max_ = 100, page_ = 0;
  int small_change_ = 1, large_change_ = 1;
};

}  // namespace comp
