#include <cstdio>

#include <vyrkestrum/VYR_vyrbase.h>

int main() {
  vyr::TComponent c(nullptr);
  c.SetName("Consumer");
  std::printf("%s\n", vyr::ComponentMessage(c, "linked against vyrkestrum").c_str());
  return vyr::ModuleStartCount(vyr::vmCpuid) == 1 ? 0 : 1;
}
