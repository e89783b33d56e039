// Components: objects with an owner. Freeing an owner frees every component
// it owns, once; a component can ask to be told when another one goes away.
#pragma once

#include <string>
#include <vector>

#include "platform/components/types.h"

namespace comp {

enum class TOperation { opInsert, opRemove };

class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;
  const wchar_t* ClassName() const override { return L"TComponent"; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }
  TComponent* FindComponent(const std::wstring& name) const;  // case-insensitive
  void InsertComponent(TComponent* c);
  void RemoveComponent(TComponent* c);

  const std::wstring& Name() const { return name_; }
  void SetName(const std::wstring& name) { name_ = name; }
  intptr_t Tag() const { return tag_; }
  void SetTag(intptr_t tag) { tag_ = tag; }

  // c's Notification(this, opRemove) runs when this component is freed.
  void FreeNotification(TComponent* c);
  void RemoveFreeNotification(TComponent* c);
  bool Destroying() const { return destroying_; }

 protected:
  virtual void Notification(TComponent* c, TOperation operation);
  // Derived destructors call this first so that owned parts go while the
  // derived object is still whole.
  void DestroyComponents();

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> notify_;
  std::wstring name_;
  intptr_t tag_ = 0;
  bool destroying_ = false;
};

}  // namespace comp
