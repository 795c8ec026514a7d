/*
 * Smoke test of a linked install: exit status 0 needs matching header and package versions, a
 * conversion error caught by type, and a module start count of exactly one.
 */
#include <cstdio>
#include <cstring>

#include <vyrkestrum/VYR_vyrbase.h>
#include <vyrkestrum/version.h>

int main() {
  vyr::TComponent c(nullptr);
  c.SetName("Consumer");
  std::printf("%s (vyrkestrum %s)\n", vyr::ComponentMessage(c, "linked against vyrkestrum").c_str(), VYR_VERSION_STRING);
#ifdef VYR_PACKAGE_VERSION
  if (std::strcmp(VYR_PACKAGE_VERSION, VYR_VERSION_STRING) != 0) {
    std::printf("version.h says %s, the CMake package %s\n", VYR_VERSION_STRING, VYR_PACKAGE_VERSION);
    return 1;
  }
#endif
  // The library's exceptions cross the library boundary with their type.
  try {
    (void)vyr::StrToInt("twelve");
    // Getting here means no exception was thrown for an unparsable number, so the test fails.
    return 1;
  } catch (const vyr::EConvertError&) {
  }
  return vyr::ModuleStartCount(vyr::vmCpuid) == 1 ? 0 : 1;
}
