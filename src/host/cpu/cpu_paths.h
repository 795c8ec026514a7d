// The one place that asks the processor: the CPUID and time-stamp instructions, the feature
// probes of the accelerated code paths (the best path the processor supports is chosen at run
// time; tests lower the ceiling to reach the others) and the x87 unit's precision.
#pragma once
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#define VYR_X86 1
// Windows does not align the stack beyond 16 bytes, so spilled 256- and 512-bit registers could
// fault: the AVX2 and AVX-512 paths are left to the other platforms.
#if !defined(_WIN32)
#define VYR_X86_AVX2 1
#define VYR_X86_AVX512 1
#endif
#endif

namespace vyr::detail {

enum TCpuPathLevel {
  cplPortable,  // plain C++ only
  cplSse,       // 128-bit instructions: SSE2, PCLMULQDQ, SHA-NI, SSSE3
  cplAvx2,      // 256-bit instructions: AVX2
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
bool CpuHasAvx2();

// True when the x87 unit rounds to nearest with the full 64-bit significand, as the fast decimal
// paths need. A host application may have set it otherwise.
bool X87RoundsToExtended();

// ---- Raw instructions ----

struct TCpuIdRegs {
  std::uint32_t Eax = 0, Ebx = 0, Ecx = 0, Edx = 0;
};
// Whether the CPUID instruction exists: on x86 bit 21 of the flags register can be flipped; on
// x86-64 it always exists; other processors have none.
bool CpuIdInstructionExists();
// CPUID with EAX = Level (ECX = 0); all zero where the instruction does not exist.
TCpuIdRegs CpuIdQuery(std::uint32_t Level);
// The time-stamp counter; 0 where there is none.
std::uint64_t ReadTimeStampCounter();

}  // namespace vyr::detail
