/*
 * Checks who frees a component, how many times, and who is told about it. Destructors leave their
 * trace in a counter that outlives the objects: the shared map below, keyed by component name, or
 * a local integer. Tests that use the map clear it first, as counts from an earlier test would
 * otherwise add up.
 */
#include "platform/components/component.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/components/panels.h"
#include "platform/components/buttons.h"

using namespace comp;

namespace {

std::map<std::wstring, int> freed;

class Counted : public TComponent {
 public:
  Counted(TComponent* owner, const std::wstring& name) : TComponent(owner) { SetName(name); }
  ~Counted() override { ++freed[Name()]; }
};

class Watcher : public TComponent {
 public:
  using TComponent::TComponent;
  TComponent* gone = nullptr;

 protected:
  void Notification(TComponent* c, TOperation op) override {
    // Only the address is of use later, because the component is being destroyed.
    if (op == TOperation::opRemove) gone = c;
  }
};

TEST(Component, FreeingTheOwnerFreesEachOwnedComponentOnce) {
  freed.clear();
  auto* owner = new Counted(nullptr, L"owner");
  auto* a = new Counted(owner, L"a");
  new Counted(a, L"a.child");
  new Counted(owner, L"b");
  // The child of a belongs to a and is not counted here, which leaves a and b.
  EXPECT_EQ(owner->ComponentCount(), 2);
  EXPECT_EQ(owner->FindComponent(L"B"), owner->Components(1));
  delete owner;
  EXPECT_EQ(freed, (std::map<std::wstring, int>{{L"owner", 1}, {L"a", 1}, {L"a.child", 1}, {L"b", 1}}));
}

TEST(Component, FreedComponentLeavesItsOwnerAndTellsItsWatchers) {
  freed.clear();
  Counted owner(nullptr, L"owner");
  auto* a = new Counted(&owner, L"a");
  Watcher watcher(nullptr);
  a->FreeNotification(&watcher);
  // Kept as an integer because the pointer itself must not be used once the object is deleted.
  auto address = reinterpret_cast<uintptr_t>(a);
  delete a;
  EXPECT_EQ(owner.ComponentCount(), 0);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(watcher.gone), address);
}

// A control owned by the form but parented by a panel that the form also
// owns: freeing the panel frees the control, and the form does not again.
TEST(Component, ControlsParentedElsewhereAreFreedOnce) {
  int deleted = 0;
  struct Probe : TButton {
    int* counter;
    Probe(TComponent* o, int* c) : TButton(o), counter(c) {}
    ~Probe() override { ++*counter; }
  };
  auto* form = new TComponent(nullptr);
  auto* panel = new TPanel(form);
  auto* button = new Probe(form, &deleted);
  button->SetParent(panel);
  auto* later = new Probe(form, &deleted);
  later->SetParent(panel);
  delete panel;  // frees its children
  EXPECT_EQ(deleted, 2);
  // Zero shows that the panel and both buttons left the form's list, so deleting the form finds
  // nothing to free again.
  EXPECT_EQ(form->ComponentCount(), 0);
  delete form;
  EXPECT_EQ(deleted, 2);
}

}  // namespace
