// Built without coverage of its own (see CMakeLists.txt): an instrumented file that names the
// counters' section would get its own bounds of it, and the counters would not be registered.
#include "unit_rejection.h"

#include <algorithm>
#include <cstdint>

// The coverage counters of the instrumented code (the linker names the section's bounds), and
// the lowest stack address the instrumented code has reached in this unit.
extern "C" {
extern uint8_t __start___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern uint8_t __stop___sancov_cntrs[] __attribute__((weak, visibility("hidden")));
extern thread_local uintptr_t __sancov_lowest_stack;
}

void RejectUnit() {
  if (__start___sancov_cntrs != nullptr)
    std::fill(__start___sancov_cntrs, __stop___sancov_cntrs, 0);
  // As shallow as this call: a depth every unit reaches.
  int here = 0;
  __sancov_lowest_stack = reinterpret_cast<uintptr_t>(&here);
}
