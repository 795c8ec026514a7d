// Shared helpers of the fuzz programs: a check that stops the run with a readable report, and
// the ways the programs draw arguments from the fuzzer's bytes.
#pragma once
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "vyrkestrum/host/types.h"

// Stops the run (the fuzzer records the input) when Cond is false, printing Detail.
// For the plain models a program checks the library against: the fuzzer learns nothing from the
// model's branches, and tracing its comparisons made a slow model slower still.
#if defined(__clang__)
#define FUZZ_MODEL __attribute__((no_sanitize("coverage", "address", "undefined")))
#else
#define FUZZ_MODEL
#endif

#define FUZZ_CHECK(Cond, Detail)                                                                                       \
  do {                                                                                                                 \
    if (!(Cond)) {                                                                                                     \
      std::fprintf(stderr, "%s:%d: check failed: %s\n  %s\n", __FILE__, __LINE__, #Cond, std::string(Detail).c_str()); \
      std::abort();                                                                                                    \
    }                                                                                                                  \
  } while (0)

namespace vyr::fuzz {

// A file name of this process in the temporary folder, for targets whose readers take only files;
// never in the working folder, where a run would leave its files beside the sources.
inline std::string ScratchFilePath(const std::string& Stem, const std::string& Extension) {
  return (std::filesystem::temp_directory_path() / (Stem + std::to_string(::getpid()) + Extension)).string();
}

// Mostly small counts and positions, where the interesting cases lie, sometimes any Integer
// (negative and huge ones included).
inline Integer SmallOrAnyInteger(FuzzedDataProvider& In, Integer Bound = 300) {
  return In.ConsumeBool() ? In.ConsumeIntegralInRange<Integer>(-Bound, Bound) : In.ConsumeIntegral<Integer>();
}

// A text for arguments that come before the last one; the last usually takes the remaining bytes.
inline std::string Text(FuzzedDataProvider& In, size_t MaxLength = 64) {
  return In.ConsumeRandomLengthString(MaxLength);
}

// An 80-bit real from its raw fields, the invalid encodings included (unnormals with the
// integer bit clear, pseudo-denormals, pseudo-infinities and pseudo-NaNs). Exponents far outside
// the Double range make the exact digit expansions slow, so they come up less often.
inline long double SomeExtendedBits(FuzzedDataProvider& In) {
  const auto significand = In.ConsumeIntegral<std::uint64_t>();
  std::uint16_t signExponent = 0;
  switch (In.ConsumeIntegralInRange(0, 7)) {  // 0 when the bytes have run out: a cheap case
    case 5:
      signExponent = In.ConsumeIntegral<std::uint16_t>();
      break;
    case 6:
      signExponent = 0;
      break;
    case 7:
      signExponent = 0x7FFF;
      break;
    default:
      signExponent = static_cast<std::uint16_t>(0x3FFF + In.ConsumeIntegralInRange(-1100, 1100));
      break;
  }
  if (In.ConsumeBool()) signExponent |= 0x8000;
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  long double x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// Printable form of a text for check reports.
inline std::string Quoted(const std::string& S) {
  std::string out = "\"";
  for (unsigned char c : S) {
    if (c >= 32 && c < 127 && c != '\\' && c != '"') {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out + "\"";
}

}  // namespace vyr::fuzz
