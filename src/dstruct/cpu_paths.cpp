#include "dstruct/cpu_paths.h"

#if defined(__clang__) && defined(VYR_X86)
#include <cpuid.h>
#endif

namespace vyr::detail {

namespace {
TCpuPathLevel GCeiling = cplAvx512;
}

void SetCpuPathCeiling(TCpuPathLevel Level) { GCeiling = Level; }
TCpuPathLevel CpuPathCeiling() { return GCeiling; }

#ifdef VYR_X86
// __builtin_cpu_init makes the probes safe however early they run.
bool CpuHasClmul() {
  static const bool Has = (__builtin_cpu_init(), __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1"));
  return Has;
}
bool CpuHasShaNi() {
  static const bool Has = [] {
    __builtin_cpu_init();
#if defined(__clang__)
    // Older clang does not know the "sha" name: CPUID leaf 7, EBX bit 29. The SHA instructions
    // use only XMM state, which every x86-64 system saves.
    unsigned a, b, c, d;
    const bool sha = __get_cpuid_count(7, 0, &a, &b, &c, &d) && (b >> 29 & 1);
#else
    const bool sha = __builtin_cpu_supports("sha");
#endif
    return sha && __builtin_cpu_supports("sse4.1");
  }();
  return Has;
}
bool CpuHasSsse3() {
  static const bool Has = (__builtin_cpu_init(), __builtin_cpu_supports("ssse3"));
  return Has;
}
#else
bool CpuHasClmul() { return false; }
bool CpuHasShaNi() { return false; }
bool CpuHasSsse3() { return false; }
#endif

#ifdef VYR_X86_AVX512
bool CpuHasAvx512Clmul() {
  static const bool Has =
      (__builtin_cpu_init(), __builtin_cpu_supports("vpclmulqdq") && __builtin_cpu_supports("avx512f")) &&
      CpuHasClmul();
  return Has;
}
#else
bool CpuHasAvx512Clmul() { return false; }
#endif

}  // namespace vyr::detail
