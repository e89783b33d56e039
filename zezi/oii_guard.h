// The guard at the host boundary: a callback answers a result code and
// never raises into the host. Running out of memory answers OII_E_NOMEM,
// any other exception OII_E_FAILED; both reach the suite's error reporter,
// a silent abort does not.
#pragma once

#include <cstdint>
#include <new>

#include "boundary/guard.h"
#include "interfaces/oii_interface.h"

// Inside a catch block: the result code for what was thrown.
inline int32_t oii_failure() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return OII_E_NOMEM;
  } catch (...) {
    return OII_E_FAILED;
  }
}

template <class F>
int32_t oii_guarded(F&& body) noexcept {
  return boundary::GuardChoosing<int32_t>("zezi callback", oii_failure, body);
}

// What a class descriptor's slot holds: the callback behind the guard, with
// the callback's own arguments and calling convention.
template <auto Callback>
struct oii_guarded_slot;

template <class... Args, int32_t(OII_CALL* Callback)(Args...)>
struct oii_guarded_slot<Callback> {
  static int32_t OII_CALL call(Args... args) noexcept {
    return oii_guarded([&] { return Callback(args...); });
  }
};

template <auto Callback>
void* oii_slot() {
  return reinterpret_cast<void*>(&oii_guarded_slot<Callback>::call);
}
