/*
 * Joins a link's focus interface to a one-pixel control on the paint panel. The factory makes the
 * control and its adapter, which passes focus and key events on to the handlers given to
 * SetEvents. Either side may be freed first, so each points to the other and clears that pointer
 * on its way out.
 */
#include "htmlengine/win32/focus_control.h"

namespace htmlengine {

class GdiFocusControl : public IFocusControl {
 public:
  explicit GdiFocusControl(ThtTabcontrol* control) : control_(control) {
    control_->adapter_ = this;
    control_->OnEnter = [this](comp::TObject*) {
      if (events_.OnEnter) events_.OnEnter();
    };
    control_->OnExit = [this](comp::TObject*) {
      if (events_.OnExit) events_.OnExit();
    };
    control_->OnKeyDown = [this](comp::TObject*, WORD& key, comp::TShiftState shift) {
      if (!events_.OnKeyDown) return;
      uint16_t k = key;
      events_.OnKeyDown(k, shift & (comp::ssShift | comp::ssAlt | comp::ssCtrl));
      // What the handler leaves in k goes back to the control.
      key = k;
    };
  }
  ~GdiFocusControl() override {
    if (control_) {
      // Cut before the delete, so the control's destructor does not write back into this adapter.
      control_->adapter_ = nullptr;
      delete control_;
    }
  }
  bool TakeTabOrder(int order) override {
    if (!control_) return false;
    control_->SetTabOrder(order);
    return true;
  }
  void SetEvents(TFocusEvents events) override { events_ = std::move(events); }
  ThtTabcontrol* control_;

 private:
  TFocusEvents events_;
};

ThtTabcontrol::~ThtTabcontrol() {
  if (adapter_) adapter_->control_ = nullptr;
}

void ThtTabcontrol::WndProc(comp::TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    // Asks the dialog manager to leave the arrow keys to this control instead of moving the focus
    // with them.
    m.Result = DLGC_WANTARROWS;  // 1
    return;
  }
  comp::TWinControl::WndProc(m);
}

std::unique_ptr<IFocusControl> PanelControlFactory::CreateFocusControl() {
  auto* c = new ThtTabcontrol(panel_);
  // A newsletter's links would cost a window each at every load and
  // another destroy at the next; the window comes when Tab reaches it.
  c->SetHandleOnDemand(true);
  c->SetBounds(-4000, 0, 1, 1);
  c->SetTabStop(true);
  c->SetParent(panel_);
  return std::make_unique<GdiFocusControl>(c);
}

ThtTabcontrol* TabControlOf(IFocusControl* control) {
  auto* c = dynamic_cast<GdiFocusControl*>(control);
  return c ? c->control_ : nullptr;
}

}  // namespace htmlengine
