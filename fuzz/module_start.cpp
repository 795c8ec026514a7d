// The fuzz programs link the library's objects rather than the shared library, so nothing else
// starts its modules. libFuzzer calls this once, after the static objects exist.
#include "vyrkestrum/host/modules.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vyr::StartAllModules();
  return 0;
}
