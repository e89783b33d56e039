// The guard at the host boundary: a callback answers a result code and
// never raises into the host. Running out of memory answers OII_E_NOMEM,
// any other exception OII_E_FAILED.
#pragma once

#include <cstdint>
#include <new>

#include "zezi/oii_interface.h"

template <class F>
int32_t oii_guarded(F&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return OII_E_NOMEM;
  } catch (...) {
    return OII_E_FAILED;
  }
}

// What a class descriptor's slot holds: the callback behind the guard, with
// the callback's own arguments and calling convention.
template <auto Callback>
struct oii_guarded_slot;

template <class... Args, int32_t(WINAPI* Callback)(Args...)>
struct oii_guarded_slot<Callback> {
  static int32_t WINAPI call(Args... args) noexcept {
    return oii_guarded([&] { return Callback(args...); });
  }
};

template <auto Callback>
void* oii_slot() {
  return reinterpret_cast<void*>(&oii_guarded_slot<Callback>::call);
}
