#include "varnhtml/viewer_pool.h"

uint32_t ViewerPool::Acquire(uintptr_t parent, uintptr_t callback, void* ref, IViewerForms& forms,
                             std::vector<std::string>& log) {
  const uintptr_t live_parent = parent != 0 && forms.IsWindow(parent) ? parent : 0;
  for (uint32_t n = 1; n <= kViewerSlots; ++n) {
    ViewerSlot& slot = slots_[n - 1];
    if (slot.state == SlotState::in_use) {
      // A number is handed out again only once its host window is gone.
      if (!forms.IsWindow(slot.parent)) {
        forms.DestroyForm(slot.form);
        slot = ViewerSlot{};
        log.push_back("7CV Viewer not being used, recycled");
      }
      continue;
    }
    if (slot.state == SlotState::free) {
      slot.form = forms.CreateForm(live_parent);
      log.push_back("7CV created #" + std::to_string(n));
    } else {
      forms.Reparent(slot.form, live_parent);
      log.push_back("7CV re-using #" + std::to_string(n));
    }
    slot.state = live_parent ? SlotState::in_use : SlotState::parked;
    slot.parent = live_parent;
    slot.callback = callback;
    slot.ref = ref;
    slot.hits = slot.downloads = 0;
    slot.remote_fetch = false;
    return n;
  }
  log.push_back("2CV too many viewers");
  return 0;
}

void ViewerPool::Park(uint32_t viewer, IViewerForms& forms) {
  ViewerSlot& slot = Slot(viewer);
  if (slot.state == SlotState::free) return;
  forms.Reparent(slot.form, 0);
  slot.state = SlotState::parked;
  slot.parent = 0;
  slot.remote_fetch = false;
}

ViewerEntry ViewerPool::Check(uint32_t viewer) const {
  if (viewer < 1 || viewer > kViewerSlots) return ViewerEntry::out_of_range;
  return Slot(viewer).state == SlotState::in_use ? ViewerEntry::ok : ViewerEntry::not_in_use;
}

uint32_t ViewerPool::SlotOf(const void* form) const {
  for (uint32_t n = 1; n <= kViewerSlots; ++n)
    if (slots_[n - 1].state == SlotState::in_use && slots_[n - 1].form == form) return n;
  return 0;
}

void ViewerPool::Clear(IViewerForms& forms) {
  for (ViewerSlot& slot : slots_) {
    if (slot.form) forms.DestroyForm(slot.form);
    slot = ViewerSlot{};
  }
}
