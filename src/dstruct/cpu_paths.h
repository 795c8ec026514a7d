// Which processor-specific code paths the checksum and encoding routines may take. The best path
// the processor supports is chosen at run time; tests lower the ceiling to reach the others.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#define VYR_X86 1
// Windows does not align the stack beyond 16 bytes, so spilled 512-bit registers could fault:
// the AVX-512 paths are left to the other platforms.
#if !defined(_WIN32)
#define VYR_X86_AVX512 1
#endif
#endif

namespace vyr::detail {

enum TCpuPathLevel {
  cplPortable,  // plain C++ only
  cplSse,       // 128-bit instructions: PCLMULQDQ, SHA-NI, SSSE3
  cplAvx512,    // 512-bit instructions: VPCLMULQDQ
};

// The highest level the routines may use (default: cplAvx512, i.e. whatever the CPU has).
void SetCpuPathCeiling(TCpuPathLevel Level);
TCpuPathLevel CpuPathCeiling();

// Whether the processor (and this build) offers each accelerated path.
bool CpuHasClmul();
bool CpuHasAvx512Clmul();
bool CpuHasShaNi();
bool CpuHasSsse3();

}  // namespace vyr::detail
