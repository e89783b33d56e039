// Calls a stdcall function with exactly the given words on the stack and
// reports how far the stack pointer moved: 0 when the callee popped all of
// them, as the convention demands.
#pragma once

#include <cstdint>

inline int32_t call_counting_pops(const void* fn, const uint32_t* words, uint32_t count, int32_t* esp_moved) {
  int32_t result;
  int32_t moved;
  uintptr_t target = reinterpret_cast<uintptr_t>(fn);
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "movl %%ebx, %%ecx\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "decl %%ecx\n\t"
      "pushl (%%edi,%%ecx,4)\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "call *%%edx\n\t"
      "movl %%esp, %%ecx\n\t"
      "subl %%esi, %%ecx\n\t"
      "movl %%esi, %%esp\n\t"
      : "=a"(result), "=c"(moved), "+d"(target)
      : "D"(words), "b"(count)
      : "esi", "memory", "cc");
  *esp_moved = moved;
  return result;
}
