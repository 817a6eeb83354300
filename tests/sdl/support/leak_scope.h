// Leak checking set aside while the window runs: the window system's libraries (the X client,
// the GL driver, the session bus) keep allocations for the life of the process, which the
// leak checker cannot tell from leaks. Memory errors are still caught.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace host::test {

class WindowSystemAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  WindowSystemAllocations() { __lsan_disable(); }
  ~WindowSystemAllocations() { __lsan_enable(); }
#else
  WindowSystemAllocations() {}   // user-provided: a scope object, not an unused variable
  ~WindowSystemAllocations() {}
#endif
  WindowSystemAllocations(const WindowSystemAllocations&) = delete;
  WindowSystemAllocations& operator=(const WindowSystemAllocations&) = delete;
};

}  // namespace host::test
