// A tour of the library for a new user: prints a few of its tables.
#include <cstdio>

#include <vyrkestrum/VYR_vyrbase.h>

int main() {
  std::printf("vyrkestrum showcase\n");
  for (int m = 0; m < vyr::VyrModuleCount; ++m)
    std::printf("module %-16s started %d time(s)\n", vyr::ModuleName(static_cast<vyr::TVyrModule>(m)),
                vyr::ModuleStartCount(static_cast<vyr::TVyrModule>(m)));
  return 0;
}
