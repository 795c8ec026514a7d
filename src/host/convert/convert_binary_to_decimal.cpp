#include "host/convert/convert_binary_to_decimal.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "host/convert/convert_big_natural.h"
#include "host/convert/convert_power_of_ten.h"

namespace vyr::detail {
namespace {

static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the 80-bit x87 format");

// |X| = M * 2^E with M's top bit set; M = 0 for zero.
struct BinaryParts {
  std::uint64_t M;
  int E;
};

BinaryParts Decompose(RealBits X) {
  // The x87 layout: a 64-bit significand with an explicit integer bit, then sign and a 15-bit
  // biased exponent. Reading it directly keeps every bit, whatever the platform's frexp does.
  if (X.Significand == 0) return {0, 0};
  const int biased = X.SignExponent & 0x7FFF;
  const int shift = std::countl_zero(X.Significand);
  return {X.Significand << shift, (biased == 0 ? 1 : biased) - 16383 - 63 - shift};
}

// 10^0 .. 10^32: the significant digits the fast path can give (it keeps 20 bits for rounding).
constexpr std::array<UInt128, 33> kWidePowersOfTen = [] {
  std::array<UInt128, 33> powers{};
  UInt128 p = 1;
  for (auto& x : powers) {
    x = p;
    p *= 10;
  }
  return powers;
}();

// floor(K * log10(2)) for |K| < 20000: the 32-bit fraction of log10(2) is off by less than
// 2^-32, far less than K * log10(2) ever comes to an integer in that range.
int FloorLog10OfPowerOfTwo(int K) { return static_cast<int>((std::int64_t{K} * 1292913986) >> 32); }

// R = Y rounded half up, Y = M * 2^E * 10^T, when 128-bit arithmetic decides it (R < 2^127).
bool FastRound(BinaryParts X, int T, UInt128& R) {
  if (T >= 0 && T < static_cast<int>(kPowersOfFive.size())) {
    // Exact: M * 5^T fits 127 bits, and the power of two is a shift.
    const UInt128 v = UInt128{X.M} * kPowersOfFive[static_cast<std::size_t>(T)];
    const int shift = X.E + T;
    if (shift >= 0) {
      if (BitLength(v) + shift > 126) return false;
      R = v << shift;
    } else if (shift <= -128) {  // v < 2^127: below a half
      R = 0;
    } else {
      R = (v >> -shift) + ((v >> (-shift - 1)) & 1u);
    }
    return true;
  }
  if (T < kMinCachedPower || T > kMaxCachedPower) return false;
  // Y = (Z + t) * 2^-fractionBits with 0 <= t < kScaleError; 20 fraction bits or more leave
  // the error far below the half (so Y < 2^108, 32 digits).
  const ScaledProduct y = ScaleByPowerOfTen(X.M, T);
  const int fractionBits = -X.E - y.G;
  if (fractionBits >= 130) {  // Y < (2^128 + 4) / 2^130 < 1/2
    R = 0;
    return true;
  }
  if (fractionBits < 20 || fractionBits > 127) return false;
  const UInt128 q = y.Z >> fractionBits;
  const UInt128 fraction = y.Z & ((UInt128{1} << fractionBits) - 1u);
  const UInt128 half = UInt128{1} << (fractionBits - 1);
  if (fraction >= half) {  // Y >= q + 1/2 for sure
    R = q + 1;
    return true;
  }
  if (fraction + kScaleError <= half) {  // Y < q + 1/2 for sure
    R = q;
    return true;
  }
  return false;  // too close to the half to tell
}

// The digits of Y rounded half up, Y = M * 2^E * 10^T, with exact big integers.
std::string ExactRound(BinaryParts X, int T) {
  BigNatural n(X.M);
  const std::int64_t shift = std::int64_t{X.E} + T;
  if (T >= 0) {  // M * 5^T * 2^shift
    n.MultiplyByPowerOfFive(static_cast<std::size_t>(T));
    if (shift >= 0) {
      n.ShiftLeft(static_cast<std::size_t>(shift));
    } else {
      const bool up = n.Bit(static_cast<std::size_t>(-shift - 1));
      n.ShiftRight(static_cast<std::size_t>(-shift));
      if (up) n.MultiplyAdd(1, 1);
    }
    return n.Decimal();
  }
  // M * 2^shift / 5^-T, the remainder compared with half the divisor.
  BigNatural divisor(1);
  divisor.MultiplyByPowerOfFive(static_cast<std::size_t>(-T));
  if (shift >= 0)
    n.ShiftLeft(static_cast<std::size_t>(shift));
  else
    divisor.ShiftLeft(static_cast<std::size_t>(-shift));
  BigNatural quotient = n.DivideBy(divisor);
  n.ShiftLeft(1);
  if (n >= divisor) quotient.MultiplyAdd(1, 1);
  return quotient.Decimal();
}

// Y * 10^-T = 0.Digits * 10^Point for the digits of the integer Y, trailing zeros dropped.
DecimalDigits Scaled(std::string Digits, int T) {
  DecimalDigits d;
  d.Point = static_cast<Integer>(Digits.size()) - T;
  const auto last = Digits.find_last_not_of('0');
  Digits.resize(last == std::string::npos ? 0 : last + 1);
  d.Digits = std::move(Digits);
  return d;
}

}  // namespace

char* WriteDigitsBackwards(char* End, std::uint64_t V) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  char* p = End;
  for (; V >= 100; V /= 100) std::memcpy(p -= 2, kPairs + 2 * (V % 100), 2);
  if (V >= 10)
    std::memcpy(p -= 2, kPairs + 2 * V, 2);
  else
    *--p = static_cast<char>('0' + V);
  return p;
}

namespace {

// R * 10^-T into Out, trailing zeros dropped; R < 2^127.
void Scaled(UInt128 R, int T, ShortDigits& Out) {
  if (R == 0) {
    Out.Begin = sizeof Out.Digits;
    return;
  }
  int trailingZeros = 0;
  char* const end = Out.Digits + sizeof Out.Digits;
  char* p = end;
  std::uint64_t r;
  // Past 64 bits (rare): 128-bit divisions, and the low 19 digits written out in full.
  for (; (R >> 64) != 0 && R % 10 == 0; R /= 10) ++trailingZeros;
  if ((R >> 64) != 0) {
    constexpr std::uint64_t kTen19 = kPowersOfTen[19];
    auto low = static_cast<std::uint64_t>(R % kTen19);
    r = static_cast<std::uint64_t>(R / kTen19);  // R < 2^127: r < 2^64, and not zero
    for (int i = 0; i < 19; ++i, low /= 10) *--p = static_cast<char>('0' + low % 10);
  } else {
    for (r = static_cast<std::uint64_t>(R); r % 10 == 0; r /= 10) ++trailingZeros;
  }
  p = WriteDigitsBackwards(p, r);
  Out.Begin = static_cast<Integer>(p - Out.Digits);
  Out.Point = Out.Size() + trailingZeros - T;
}

DecimalDigits ToDecimalDigits(const ShortDigits& D) {
  return {std::string(D.Data(), static_cast<std::size_t>(D.Size())), D.Point};
}

bool IsPowerOfTen(const std::string& Digits) {
  return Digits.size() >= 1 && Digits[0] == '1' && Digits.find_first_not_of('0', 1) == std::string::npos;
}

}  // namespace

bool FastSignificantRound(RealBits X, Integer Count, UInt128& Scaled, int& T) {
  const BinaryParts x = Decompose(X);
  if (x.M == 0) {
    Scaled = 0;
    T = 0;
    return true;
  }
  if (Count >= static_cast<Integer>(kWidePowersOfTen.size())) return false;
  const UInt128 low = kWidePowersOfTen[static_cast<std::size_t>(Count - 1)];
  const UInt128 high = kWidePowersOfTen[static_cast<std::size_t>(Count)];
  // p is floor(log10 |X|) or one less; a wrong guess shows as a result of the wrong length, and
  // the corrections move p towards the truth only: two at most.
  int p = FloorLog10OfPowerOfTwo(x.E + 63);
  for (int attempt = 0; attempt < 3; ++attempt) {
    T = static_cast<int>(Count) - 1 - p;
    if (!FastRound(x, T, Scaled)) return false;
    // Scaled == 10^Count is a carry out of the first digit, or the same "1" one place higher.
    if (Scaled > high)
      ++p;
    else if (Scaled < low)
      --p;
    else
      return true;
  }
  return false;
}

bool FastSignificantDigits(RealBits X, Integer Count, ShortDigits& Out) {
  UInt128 r;
  int t;
  if (!FastSignificantRound(X, Count, r, t)) return false;
  if (r == 0)
    Out.Begin = sizeof Out.Digits;
  else
    Scaled(r, t, Out);
  return true;
}

DecimalDigits SignificantDigits(Extended X, Integer Count, bool ExactOnly) {
  if (ShortDigits fast; !ExactOnly && FastSignificantDigits(BitsOf(X), Count, fast)) return ToDecimalDigits(fast);
  const BinaryParts x = Decompose(BitsOf(X));
  if (x.M == 0) return {};
  // p is floor(log10 |X|) or one less, corrected as in the fast half. A fast 19-digit rounding
  // spares the big integers a wrong guess where it can tell.
  int p = FloorLog10OfPowerOfTwo(x.E + 63);
  if (UInt128 r; !ExactOnly && FastRound(x, 18 - p, r) && r >= kWidePowersOfTen[19]) ++p;
  for (;;) {
    const int t = Count - 1 - p;
    std::string digits = ExactRound(x, t);
    const auto length = static_cast<Integer>(digits.size());
    if (length > Count + 1 || (length == Count + 1 && !IsPowerOfTen(digits)))
      ++p;
    else if (length < Count)
      --p;
    else
      return Scaled(std::move(digits), t);
  }
}

bool FastFixedRound(RealBits X, Integer Decimals, UInt128& Scaled) { return FastRound(Decompose(X), Decimals, Scaled); }

bool FastFixedDigits(RealBits X, Integer Decimals, ShortDigits& Out) {
  UInt128 r;
  if (!FastFixedRound(X, Decimals, r)) return false;
  Scaled(r, Decimals, Out);
  return true;
}

DecimalDigits FixedDigits(Extended X, Integer Decimals, bool ExactOnly) {
  if (ShortDigits fast; !ExactOnly && FastFixedDigits(BitsOf(X), Decimals, fast)) return ToDecimalDigits(fast);
  const BinaryParts x = Decompose(BitsOf(X));
  if (x.M == 0) return {};
  return Scaled(ExactRound(x, Decimals), Decimals);
}

Integer DecimalExponentEstimate(Extended X) {
  const BinaryParts x = Decompose(BitsOf(X));
  return x.M == 0 ? 0 : FloorLog10OfPowerOfTwo(x.E + 63);
}

}  // namespace vyr::detail
