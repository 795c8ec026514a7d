/*
 * Probes the running processor, caching each answer in a function-local static so its probe runs
 * once. Holds the ceiling that path selectors compare against alongside a probe. Without the x86
 * macros, the probes return false, CPUID registers stay zero and the counter reads 0.
 */
#include "host/cpu/cpu_paths.h"

#if defined(VYR_X86)
#include <cpuid.h>
#include <x86intrin.h>
#endif

namespace vyr::detail {

namespace {
// The default caps nothing; the probes never read it, so callers check it themselves.
TCpuPathLevel GCeiling = cplAvx512;
}

void SetCpuPathCeiling(TCpuPathLevel Level) { GCeiling = Level; }
TCpuPathLevel CpuPathCeiling() { return GCeiling; }

#ifdef VYR_X86
// __builtin_cpu_init makes the probes safe however early they run.
bool CpuHasClmul() {
  // The comma operator runs the init before the feature tests; SSE4.1 is required along with
  // PCLMUL.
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
    // __get_cpuid_count fails when leaf 7 exceeds the highest supported leaf, leaving sha false.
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

#ifdef VYR_X86_AVX2
bool CpuHasAvx2() {
  static const bool Has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return Has;
}
#else
bool CpuHasAvx2() { return false; }
#endif

bool X87RoundsToExtended() {
#ifdef VYR_X86
  unsigned short control;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  // Bits 8-9 are precision control (11 = 64-bit significand) and bits 10-11 are rounding control
  // (00 = nearest).
  return (control & 0x0F00) == 0x0300;
#else
  return false;
#endif
}

bool CpuIdInstructionExists() {
#if defined(__x86_64__)
  return true;
#elif defined(__i386__)
  return __get_cpuid_max(0, nullptr) != 0;  // flips the ID flag of EFLAGS
#else
  return false;
#endif
}

TCpuIdRegs CpuIdQuery(std::uint32_t Level) {
  TCpuIdRegs r;
#ifdef VYR_X86
  // Without CPUID, the registers keep their zero initialisers.
  if (CpuIdInstructionExists()) __cpuid_count(Level, 0, r.Eax, r.Ebx, r.Ecx, r.Edx);
#else
  (void)Level;
#endif
  return r;
}

std::uint64_t ReadTimeStampCounter() {
#ifdef VYR_X86
  return __rdtsc();
#else
  return 0;
#endif
}

}  // namespace vyr::detail
