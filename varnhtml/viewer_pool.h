// The 32 viewer slots and their life: which slot a new viewer gets, when
// an old one is recycled, and which slots a command may reach. Each slot
// keeps the callback and reference its CreateViewer passed, so every
// viewer calls back its own host window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kViewerSlots = 32;

enum class SlotState : uint16_t { free = 0, in_use = 1, parked = 2 };

// The windows behind the slots (the forms, their parents), so that the
// rules can be tested without them.
class IViewerForms {
 public:
  virtual ~IViewerForms() = default;
  virtual bool IsWindow(uintptr_t wnd) = 0;
  // A new form as a child of parent, or parked when parent is 0.
  virtual void* CreateForm(uintptr_t parent) = 0;
  virtual void DestroyForm(void* form) = 0;
  // Moves the form under parent, or parks it when parent is 0.
  virtual void Reparent(void* form, uintptr_t parent) = 0;
};

struct ViewerSlot {
  SlotState state = SlotState::free;
  void* form = nullptr;
  uintptr_t parent = 0;
  uintptr_t callback = 0;  // the host's TMsgFunc; 0 = none, never called
  void* ref = nullptr;
  uint32_t hits = 0, downloads = 0;
  bool remote_fetch = false;
};

enum class ViewerEntry { ok, out_of_range, not_in_use };

class ViewerPool {
 public:
  // The slot number (1-32) for a new viewer, 0 when none is left. A slot
  // whose parent window is gone is recycled on the way and not taken by
  // the same call. Log lines are appended.
  uint32_t Acquire(uintptr_t parent, uintptr_t callback, void* ref, IViewerForms& forms, std::vector<std::string>& log);
  // VC_DESTROY and closing: the form stays, under the parking window.
  void Park(uint32_t viewer, IViewerForms& forms);
  ViewerEntry Check(uint32_t viewer) const;
  ViewerSlot& Slot(uint32_t viewer) { return slots_[viewer - 1]; }
  const ViewerSlot& Slot(uint32_t viewer) const { return slots_[viewer - 1]; }
  // The in-use slot holding form, 0 when none.
  uint32_t SlotOf(const void* form) const;
  // Destroys every form (module unload).
  void Clear(IViewerForms& forms);

 private:
  ViewerSlot slots_[kViewerSlots];
};
