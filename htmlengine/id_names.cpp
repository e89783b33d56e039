#include "htmlengine/id_names.h"

namespace htmlengine {

int32_t TChPosObj::GetYPosition() {
  int32_t y;
  if (document_ && document_->GetCaretY(document_->FindDocPos(ChPos), y)) return y;
  return 0;
}

void TIDNameList::AddObject(const std::string& name, TIDObject* object) {
  entries_.erase(name);
  entries_.emplace(name, Entry{object, nullptr});
}

void TIDNameList::AddChPosObject(const std::string& name, int32_t pos) {
  auto obj = std::make_unique<TChPosObj>(document_, pos);
  TIDObject* raw = obj.get();
  entries_.erase(name);
  entries_.emplace(name, Entry{raw, std::move(obj)});
}

void TIDNameList::RemoveObject(const TIDObject* object) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.object == object) it = entries_.erase(it);
    else ++it;
  }
}

TIDObject* TIDNameList::Find(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.object;
}

}  // namespace htmlengine
