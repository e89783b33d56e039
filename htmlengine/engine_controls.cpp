/*
 * Keeps one process-wide key-state pointer, which is not owned; with none installed, queries reach
 * a fallback that reports Tab as up.
 */
#include "htmlengine/engine_controls.h"

namespace htmlengine {
namespace {

class NothingDown : public IKeyState {
 public:
  bool TabDown() override { return false; }
};

IKeyState* installed = nullptr;

}  // namespace

IKeyState& EngineKeyState() {
  static NothingDown none;
  return installed ? *installed : none;
}

void SetEngineKeyState(IKeyState* keys) { installed = keys; }

}  // namespace htmlengine
