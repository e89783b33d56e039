#include "platform/components/component.h"

#include <windows.h>

#include <algorithm>

namespace comp {

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  destroying_ = true;
  // Tell the watchers first, while this object is still listed as theirs.
  while (!notify_.empty()) {
    TComponent* c = notify_.back();
    notify_.pop_back();
    c->RemoveFreeNotification(this);
    c->Notification(this, TOperation::opRemove);
  }
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

void TComponent::DestroyComponents() {
  destroying_ = true;
  // Each freed component takes itself out of the list (and may free others
  // that this owner also owns), so the list is read again every time.
  while (!components_.empty()) {
    TComponent* c = components_.back();
    components_.pop_back();
    c->owner_ = nullptr;
    Notification(c, TOperation::opRemove);
    delete c;
  }
}

TComponent* TComponent::FindComponent(const std::wstring& name) const {
  for (TComponent* c : components_)
    if (!name.empty() && lstrcmpiW(c->name_.c_str(), name.c_str()) == 0) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* c) {
  if (c->owner_) c->owner_->RemoveComponent(c);
  c->owner_ = this;
  components_.push_back(c);
  Notification(c, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find(components_.begin(), components_.end(), c);
  if (it == components_.end()) return;
  components_.erase(it);
  c->owner_ = nullptr;
  Notification(c, TOperation::opRemove);
}

void TComponent::FreeNotification(TComponent* c) {
  if (c && c != this && std::find(notify_.begin(), notify_.end(), c) == notify_.end()) {
    notify_.push_back(c);
    c->FreeNotification(this);  // both ways, so neither keeps a dangling entry
  }
}

void TComponent::RemoveFreeNotification(TComponent* c) {
  auto it = std::find(notify_.begin(), notify_.end(), c);
  if (it != notify_.end()) {
    notify_.erase(it);
    c->RemoveFreeNotification(this);
  }
}

void TComponent::Notification(TComponent*, TOperation) {}

}  // namespace comp
