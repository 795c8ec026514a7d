// Facts about the processor the program runs on, read from the hardware at every call (nothing is
// cached): CPUID support, vendor, signature fields, feature flags, brand string, serial text, the
// historic division flaw and a measured clock speed. Usage and decisions: docs/cpuid.md.
#pragma once
#include <string>

#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// The feature flags of CPU_FeatureSet (EDX of level 1), ordinal = bit number; cpuft_3dnow is bit
// 31 of CPU_ExtendedFeatureSet.
enum TCPUFeatures {
  cpuft_fpu,
  cpuft_vme,
  cpuft_de,
  cpuft_pse,
  cpuft_tsc,
  cpuft_msr,
  cpuft_pae,
  cpuft_mce,
  cpuft_cx8,
  cpuft_apic,
  cpuft_sepamd,
  cpuft_sep,
  cpuft_mtrr,
  cpuft_pge,
  cpuft_mca,
  cpuft_cmov,
  cpuft_pat,
  cpuft_pse36,
  cpuft_serial,
  cpuft_clflush,
  cpuft_reserved1,
  cpuft_dts,
  cpuft_acpi,
  cpuft_mmx,
  cpuft_xsr,
  cpuft_simd,
  cpuft_simd2,
  cpuft_ss,
  cpuft_reserved2,
  cpuft_tm,
  cpuft_ia64,
  cpuft_3dnow
};

// A description of each feature ("Floating Point Unit", ...).
extern VYR_API const std::string CPUFeatureNames[cpuft_3dnow + 1];

// ---- Queries ----
// Every function that executes CPUID raises EVYRCpuIdError "Cannot acquire CPU information (CPUID
// not supported)" on a processor without it (any non-x86 build), and "CPUID: execution level not
// supported" for a level above both the highest standard and the highest extended level.

// Whether the CPUID instruction exists.
VYR_API Boolean CPU_IDSupport();
// Processors the operating system reports.
VYR_API Integer CPU_Count();
// The maker's 12-character identification (EBX, EDX, ECX of level 0).
VYR_API std::string CPU_VendorString();
// EAX of level 1.
VYR_API Cardinal CPU_Signature();
// EDX of level 1.
VYR_API Cardinal CPU_FeatureSet();
// EDX of level 0x80000001.
VYR_API Cardinal CPU_ExtendedFeatureSet();
// The lowest byte of EBX of level 1.
VYR_API Integer CPU_BrandID();

// Signature fields, of the processor's signature or of a given one (0 for a signature of 0; the
// base and extended fields are not combined).
VYR_API Integer CPU_Type();  // bits 12-13
VYR_API Integer CPU_Type(Cardinal Signature);
VYR_API Boolean CPU_OverDrive();  // type 1
VYR_API Boolean CPU_OverDrive(Cardinal Signature);
VYR_API Integer CPU_Family();  // bits 8-11
VYR_API Integer CPU_Family(Cardinal Signature);
VYR_API Integer CPU_ExFamily();  // bits 20-27
VYR_API Integer CPU_ExFamily(Cardinal Signature);
VYR_API Integer CPU_Model();  // bits 4-7
VYR_API Integer CPU_Model(Cardinal Signature);
VYR_API Integer CPU_ExModel();  // bits 16-19
VYR_API Integer CPU_ExModel(Cardinal Signature);
VYR_API Integer CPU_Stepping();  // bits 0-3
VYR_API Integer CPU_Stepping(Cardinal Signature);

// Whether 4195835 - (4195835 / 3145727) * 3145727, in extended precision, is not exactly 0.
VYR_API Boolean CPU_FDIVBugPresent();
// 24 upper-case hexadecimal digits: EAX of level 1, then EDX and ECX of a second query.
VYR_API std::string CPU_SerialNumber();
// The brand string of levels 0x80000002..4 without characters of code 32 or less at its ends;
// "unknown" when a control character remains inside.
VYR_API std::string CPU_MarketName();
// The brand string rule on the 48 characters given (for a brand string read elsewhere).
VYR_API std::string CPU_MarketName(const std::string& BrandText);

// The clock in MHz: time-stamp counts over Duration milliseconds of the tick counter, with the
// process and thread priorities raised meanwhile (best effort where raising is refused) and
// restored after. The interval starts at the first tick change, so it is up to one tick shorter
// than Duration while the division uses all of it. Duration 0 raises EVYRCpuIdError.
VYR_API Single CPU_Speed(Cardinal Duration);

}  // namespace vyr
