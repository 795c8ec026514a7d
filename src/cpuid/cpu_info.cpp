// CPU identification through the CPUID instruction, the signature fields and the brand string.
#include "vyrkestrum/cpuid/cpu_info.h"

#include <algorithm>

#include "host/cpu/cpu_paths.h"
#include "host/cpu/processor.h"
#include "vyrkestrum/host/convert.h"

namespace vyr {

// Display text for each feature enumerator from the first up to cpuft_3dnow, in enumerator order,
// so a feature's name is CPUFeatureNames[feature]; the array's size follows cpuft_3dnow.
const std::string CPUFeatureNames[cpuft_3dnow + 1] = {
    "Floating Point Unit",
    "V86 Mode Extensions",
    "Debug Extensions - I/O breakpoints supported",
    "Page Size Extensions (4 MB pages supported)",
    "Time Stamp Counter and RDTSC instruction are available",
    "Model Specific Registers",
    "Physical Address Extensions (36-bit address, 2MB pages)",
    "Machine Check Exception supported",
    "Compare Exchange Eight Byte instruction available",
    "Local APIC present (multiprocessor operation support)",
    "Fast system calls (AMD only)",
    "Fast system calls",
    "Memory Type Range Registers",
    "Page Global Enable",
    "Machine Check Architecture",
    "Conditional MOVe instructions",
    "Page Attribute Table",
    "36 bit Page Size Extensions",
    "Processor Serial Number",
    "Cache Flush",
    "reserved",
    "Debug Trace Store",
    "ACPI support",
    "MultiMedia Extensions",
    "FXSAVE and FXRSTOR instructions",
    "SSE instructions",
    "SSE2 (WNI) instructions",
    "self snoop",
    "reserved",
    "Automatic clock control",
    "IA64 instructions",
    "3DNow! instructions available",
};

namespace {

// CPUID of Level after the checks every query makes.
detail::TCpuIdRegs Query(std::uint32_t Level) {
  // Every public query goes through here, so each one throws EVYRCpuIdError when the instruction
  // is missing, before any CPUID is run.
  if (!detail::CpuIdInstructionExists()) throw EVYRCpuIdError("Cannot acquire CPU information (CPUID not supported)");
  // Eax of level 0 is the highest basic level and Eax of 0x80000000 the highest extended level;
  // the request is refused only when Level is above both.
  if (Level > detail::CpuIdQuery(0).Eax && Level > detail::CpuIdQuery(0x80000000u).Eax)
    throw EVYRCpuIdError("CPUID: execution level not supported");
  return detail::CpuIdQuery(Level);
}

// A register as four characters, its lowest byte first (zero bytes included).
std::string RegisterText(std::uint32_t R) {
  // Starting from four NUL characters keeps zero bytes in the text instead of shortening it; for
  // example R = 0x64636261 gives "abcd".
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>(R >> (8 * i) & 0xFF);
  return s;
}

// Takes Count bits of Signature starting at bit Low; Count must stay below 32. Example for
// Signature 0x000306A9: stepping (0, 4) = 9, model (4, 4) = 10, family (8, 4) = 6, type (12, 2) =
// 0, extended model (16, 4) = 3, extended family (20, 8) = 0.
Integer Bits(Cardinal Signature, int Low, int Count) {
  return static_cast<Integer>(Signature >> Low & ((1u << Count) - 1));
}

}  // namespace

Boolean CPU_IDSupport() { return detail::CpuIdInstructionExists(); }

Integer CPU_Count() { return detail::ProcessorCount(); }

std::string CPU_VendorString() {
  // The vendor text is the twelve bytes of Ebx, then Edx, then Ecx.
  const detail::TCpuIdRegs r = Query(0);
  return RegisterText(r.Ebx) + RegisterText(r.Edx) + RegisterText(r.Ecx);
}

Cardinal CPU_Signature() { return Query(1).Eax; }
Cardinal CPU_FeatureSet() { return Query(1).Edx; }
Cardinal CPU_ExtendedFeatureSet() { return Query(0x80000001u).Edx; }
// Only the low byte of Ebx from level 1 is kept.
Integer CPU_BrandID() { return static_cast<Integer>(Query(1).Ebx & 0xFF); }

Integer CPU_Type(Cardinal Signature) { return Bits(Signature, 12, 2); }
Boolean CPU_OverDrive(Cardinal Signature) { return CPU_Type(Signature) == 1; }
Integer CPU_Family(Cardinal Signature) { return Bits(Signature, 8, 4); }
Integer CPU_ExFamily(Cardinal Signature) { return Bits(Signature, 20, 8); }
Integer CPU_Model(Cardinal Signature) { return Bits(Signature, 4, 4); }
Integer CPU_ExModel(Cardinal Signature) { return Bits(Signature, 16, 4); }
Integer CPU_Stepping(Cardinal Signature) { return Bits(Signature, 0, 4); }

// Each of these reads level 1 again through CPU_Signature on every call, so each can throw as
// Query does.
Integer CPU_Type() { return CPU_Type(CPU_Signature()); }
Boolean CPU_OverDrive() { return CPU_OverDrive(CPU_Signature()); }
Integer CPU_Family() { return CPU_Family(CPU_Signature()); }
Integer CPU_ExFamily() { return CPU_ExFamily(CPU_Signature()); }
Integer CPU_Model() { return CPU_Model(CPU_Signature()); }
Integer CPU_ExModel() { return CPU_ExModel(CPU_Signature()); }
Integer CPU_Stepping() { return CPU_Stepping(CPU_Signature()); }

Boolean CPU_FDIVBugPresent() {
  // volatile: the division must happen at run time, on this processor.
  volatile Extended x = 4195835.0L, y = 3145727.0L;
  // The remainder is computed in extended precision; any nonzero result is reported as true.
  const Extended r = x - (x / y) * y;
  return r != 0;
}

std::string CPU_SerialNumber() {
  const detail::TCpuIdRegs first = Query(1);
  const detail::TCpuIdRegs second = Query(1);
  // Three 8-digit hexadecimal fields, 24 characters in all.
  return IntToHex(static_cast<Int64>(first.Eax), 8) + IntToHex(static_cast<Int64>(second.Edx), 8) +
         IntToHex(static_cast<Int64>(second.Ecx), 8);
}

// Trims bytes up to 32 (space, controls, NUL padding) from both ends; bytes 128 and above count as
// text because the test is on unsigned char. A control character left inside, such as "a\tb",
// gives "unknown".
std::string CPU_MarketName(const std::string& BrandText) {
  auto low = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  const auto first = std::find_if_not(BrandText.begin(), BrandText.end(), low);
  const auto last = std::find_if_not(BrandText.rbegin(), BrandText.rend(), low).base();
  // When every byte is padding the reverse search stops at the start, so an empty or all-padding
  // input gives an empty string.
  if (first >= last) return std::string();
  std::string name(first, last);
  if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
    return "unknown";
  return name;
}

std::string CPU_MarketName() {
  std::string brand;
  // Levels 0x80000002 to 0x80000004 give 16 bytes each, 48 in all; if Query refuses any of them
  // the exception ends the call.
  for (std::uint32_t level = 0x80000002u; level <= 0x80000004u; ++level) {
    const detail::TCpuIdRegs r = Query(level);
    brand += RegisterText(r.Eax) + RegisterText(r.Ebx) + RegisterText(r.Ecx) + RegisterText(r.Edx);
  }
  return CPU_MarketName(brand);
}

}  // namespace vyr
