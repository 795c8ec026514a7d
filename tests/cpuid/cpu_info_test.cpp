/*
 * Checks the processor-identification routines at three levels: decoding a fixed signature word
 * and brand-string text, which runs on any build; plausibility of live queries on x86 builds; and,
 * on Linux x86, agreement with the kernel's /proc/cpuinfo and its time-stamp counter frequency.
 * The kernel comparisons skip themselves when those files cannot be read, so they fail only on a
 * real disagreement.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "vyrkestrum/VYR_cpuid.h"

namespace vyr {
namespace {

TEST(CpuSignature, FieldsOfAGivenSignature) {
  // Bits 0-3 give stepping 9, bits 4-7 model 0xA = 10, bits 8-11 family 6, bits 12-13 type 0, bits
  // 16-19 extended model 3 and bits 20-27 extended family 0.
  const Cardinal s = 0x000306A9;
  EXPECT_EQ(CPU_Family(s), 6);
  EXPECT_EQ(CPU_Model(s), 10);
  EXPECT_EQ(CPU_ExModel(s), 3);
  EXPECT_EQ(CPU_Stepping(s), 9);
  EXPECT_EQ(CPU_Type(s), 0);
  EXPECT_EQ(CPU_ExFamily(s), 0);
  // All eight extended-family bits set read back as 0xFF, so the field keeps its full width.
  EXPECT_EQ(CPU_ExFamily(0x0FF00F00u), 0xFF);
  const struct {
    Cardinal Signature;
    bool OverDrive;
  } types[] = {{0x1000, true}, {0x2000, false}, {0x3000, false}, {0x0000, false}, {0x1FFF, true}};
  // Only type 1 in bits 12-13 counts as OverDrive: 0x1FFF also sets lower bits and still reads
  // true, while types 2 and 3 read false.
  for (const auto& t : types) EXPECT_EQ(CPU_OverDrive(t.Signature), t.OverDrive) << std::hex << t.Signature;
  EXPECT_EQ(CPU_Family(0u), 0);
  EXPECT_EQ(CPU_Type(0u), 0);
}

TEST(CpuSignature, BrandStringRule) {
  const struct {
    std::string In, Out;
  } cases[] = {
      {"      Intel(R) Xeon(R) CPU  ", "Intel(R) Xeon(R) CPU"},
      {std::string("AMD EPYC\0\0\0", 11), "AMD EPYC"},
      {"Bad\x07" "Brand", "unknown"},
      {std::string(48, ' '), ""},
      {std::string(48, '\0'), ""},
  };
  // Leading and trailing spaces and trailing NULs are trimmed, a control byte anywhere gives
  // "unknown", and pure padding gives an empty name; the BEL case is split into two literals so
  // that the hex escape does not swallow the B that follows.
  for (const auto& c : cases) EXPECT_EQ(CPU_MarketName(c.In), c.Out) << c.In;
}

TEST(CpuFeatures, NamesAndDivision) {
  EXPECT_EQ(CPUFeatureNames[cpuft_fpu], "Floating Point Unit");
  EXPECT_EQ(CPUFeatureNames[cpuft_simd2], "SSE2 (WNI) instructions");
  EXPECT_EQ(CPUFeatureNames[cpuft_3dnow], "3DNow! instructions available");
  // 3DNow! sits at bit 31, the top bit of the 32-bit set that the feature checks below shift into.
  EXPECT_EQ(cpuft_3dnow, 31);
  EXPECT_FALSE(CPU_FDIVBugPresent());
  EXPECT_GE(CPU_Count(), 1);
}

TEST(CpuSpeed, ZeroDurationIsRefused) { EXPECT_THROW(CPU_Speed(0), EVYRCpuIdError); }

#if defined(__x86_64__) || defined(__i386__)

TEST(CpuQueries, ThisProcessor) {
  ASSERT_TRUE(CPU_IDSupport());
  EXPECT_EQ(CPU_VendorString().size(), 12u);
  EXPECT_EQ(CPU_SerialNumber().size(), 24u);
  EXPECT_EQ(CPU_SerialNumber().find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_NE(CPU_Signature(), 0u);
  EXPECT_TRUE(CPU_FeatureSet() & (1u << cpuft_fpu));
  EXPECT_TRUE(CPU_FeatureSet() & (1u << cpuft_simd2));  // every x86-64 processor has SSE2
  EXPECT_EQ(CPU_Stepping(), CPU_Stepping(CPU_Signature()));
  // A real clock: the time-stamp counter runs at hundreds of MHz at least.
  EXPECT_GT(CPU_Speed(20), 100.0f);
}

#endif

#if defined(__linux__) && (defined(__x86_64__) || defined(__i386__))

// The first processor's entries of /proc/cpuinfo.
std::map<std::string, std::string> ProcCpuInfo() {
  // Reads until the first blank line, which ends the first processor's block, and skips lines
  // without a colon. Keys lose the padding tabs and spaces before the colon, and values start two
  // characters past it to skip ": ". An unreadable file yields an empty map.
  std::map<std::string, std::string> info;
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line) && !line.empty()) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::string key = line.substr(0, colon);
    key.erase(key.find_last_not_of(" \t") + 1);
    info[key] = colon + 2 <= line.size() ? line.substr(colon + 2) : "";
  }
  return info;
}

TEST(CpuQueries, AgreeWithTheKernel) {
  const auto info = ProcCpuInfo();
  if (info.empty()) GTEST_SKIP() << "/proc/cpuinfo cannot be read";
  EXPECT_EQ(CPU_VendorString(), info.at("vendor_id"));
  // The kernel folds the extended fields in where the processor's makers say they apply.
  const Integer family = CPU_Family() == 15 ? CPU_Family() + CPU_ExFamily() : CPU_Family();
  const Integer model = CPU_Family() == 6 || CPU_Family() == 15 ? CPU_ExModel() << 4 | CPU_Model() : CPU_Model();
  EXPECT_EQ(std::to_string(family), info.at("cpu family"));
  EXPECT_EQ(std::to_string(model), info.at("model"));
  if (info.count("stepping")) {
    EXPECT_EQ(std::to_string(CPU_Stepping()), info.at("stepping"));
  }
  // Some virtual machines and sandboxes give the kernel a model name of their own, so the brand
  // string is compared only where the kernel's name is the processor's.
  std::string name = info.at("model name");
  name.erase(name.find_last_not_of(' ') + 1);
  const std::string brand = CPU_MarketName();
  // If neither name contains the other, the kernel's name is taken to be its own and is only
  // noted; otherwise the two must match exactly.
  if (brand.find(name) == std::string::npos && name.find(brand) == std::string::npos)
    std::printf("note: the kernel names the processor \"%s\", its brand string is \"%s\"\n", name.c_str(),
                brand.c_str());
  else
    EXPECT_EQ(brand, name);
  std::istringstream flags(info.at("flags"));
  std::map<std::string, bool> has;
  // Flags the kernel does not list read as false through the map's default value.
  for (std::string f; flags >> f;) has[f] = true;
  const struct {
    const char* Flag;
    TCPUFeatures Bit;
  } bits[] = {{"fpu", cpuft_fpu}, {"tsc", cpuft_tsc},   {"cx8", cpuft_cx8},  {"cmov", cpuft_cmov},
              {"mmx", cpuft_mmx}, {"fxsr", cpuft_xsr},  {"sse", cpuft_simd}, {"sse2", cpuft_simd2},
              {"pae", cpuft_pae}, {"apic", cpuft_apic}, {"pat", cpuft_pat},  {"clflush", cpuft_clflush}};
  // Each listed bit must be set exactly when the kernel lists its flag; fxsr maps to cpuft_xsr,
  // and sse and sse2 map to the simd bits.
  for (const auto& b : bits) EXPECT_EQ(has[b.Flag], (CPU_FeatureSet() >> b.Bit & 1) != 0) << b.Flag;
}

TEST(CpuSpeed, MatchesTheKernelsTimeStampFrequency) {
  std::ifstream khz("/sys/devices/system/cpu/cpu0/tsc_freq_khz");
  double kernelKhz = 0;
  if (!(khz >> kernelKhz) || kernelKhz <= 0)
    GTEST_SKIP() << "the kernel does not report the time-stamp counter frequency (tsc_freq_khz)";
  const double mhz = CPU_Speed(200);
  // Allows 10 percent either way: a tsc_freq_khz of 2400000 accepts 2400 ± 240 MHz.
  EXPECT_NEAR(mhz, kernelKhz / 1000, kernelKhz / 1000 * 0.10);
}

#endif

}  // namespace
}  // namespace vyr
