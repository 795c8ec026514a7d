#include "host/convert/convert_decimal_to_binary.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

#include "host/convert/convert_big_natural.h"
#include "host/convert/convert_power_of_ten.h"

namespace vyr::detail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A binary format: Precision significand bits; a finite value is M * 2^Q with M < 2^Precision
// and MinQ <= Q <= MaxQ (M >= 2^(Precision-1) unless Q = MinQ, the subnormals).
struct BinaryFormat {
  int Precision, MinQ, MaxQ;
};
constexpr BinaryFormat kExtended{64, -16445, 16320};
constexpr BinaryFormat kDouble{53, -1074, 971};

enum class Rounding { Done, Overflow, Undecided };

// ---- Exact: big integers ----------------------------------------------------------------------

// Rounds (N + a sticky part below its last bit) * 2^Exponent2 to Format, ties to even. False on
// overflow. N must have at least Precision + 2 bits when Sticky is set.
bool RoundToFormat(const BigNatural& N, std::int64_t Exponent2, bool Sticky, const BinaryFormat& Format,
                   std::uint64_t& M, std::int64_t& Q) {
  const auto length = static_cast<std::int64_t>(N.BitLength());
  Q = std::max<std::int64_t>(Exponent2 + length - Format.Precision, Format.MinQ);
  const std::int64_t shift = Q - Exponent2;
  M = 0;
  if (shift <= 0) {  // exact: fewer bits than the format holds
    for (std::int64_t i = length - 1; i >= 0; --i) M = (M << 1) | (N.Bit(static_cast<std::size_t>(i)) ? 1u : 0u);
    M <<= -shift;
  } else {
    for (int i = Format.Precision - 1; i >= 0; --i)
      M = (M << 1) | (N.Bit(static_cast<std::size_t>(shift + i)) ? 1u : 0u);
    const bool half = N.Bit(static_cast<std::size_t>(shift - 1));
    const bool rest = Sticky || N.AnyBitBelow(static_cast<std::size_t>(shift - 1));
    if (half && (rest || (M & 1u) != 0)) {
      ++M;
      if (Format.Precision == 64 ? M == 0 : M == (std::uint64_t{1} << Format.Precision)) {
        M = std::uint64_t{1} << (Format.Precision - 1);
        ++Q;
      }
    }
  }
  return Q <= Format.MaxQ;
}

// More significant digits than any halfway point between two Extended values has: the digits
// beyond it can only tell "exactly" from "a little more", which one sticky digit keeps.
constexpr std::size_t kMaxSignificantDigits = 20000;

BigNatural FromDigits(std::string_view Digits) {
  BigNatural n;
  std::size_t i = 0;
  while (i < Digits.size()) {
    std::uint64_t chunk = 0;
    int count = 0;
    for (; count < 19 && i < Digits.size(); ++count, ++i)
      chunk = chunk * 10 + static_cast<std::uint64_t>(Digits[i] - '0');
    n.MultiplyAdd(kPowersOfTen[static_cast<std::size_t>(count)], chunk);
  }
  return n;
}

// Digits (no leading or trailing zero) * 10^Exponent10 rounded to Format.
bool ExactDecimalToBinary(std::string_view Digits, std::int64_t Exponent10, const BinaryFormat& Format,
                          std::uint64_t& M, std::int64_t& Q) {
  std::string capped;
  if (Digits.size() > kMaxSignificantDigits) {
    capped.assign(Digits.substr(0, kMaxSignificantDigits));
    capped.push_back('1');  // the dropped digits are not all zero: trailing zeros were stripped
    Exponent10 += static_cast<std::int64_t>(Digits.size() - kMaxSignificantDigits) - 1;
    Digits = capped;
  }
  BigNatural n = FromDigits(Digits);
  if (Exponent10 >= 0) {
    n.MultiplyByPowerOfTen(static_cast<std::size_t>(Exponent10));
    return RoundToFormat(n, 0, false, Format, M, Q);
  }
  // Quotient of n and 10^-Exponent10, scaled by 2^s so that it has Precision + 2 to + 3 bits;
  // the remainder only matters as a sticky bit.
  BigNatural divisor(1);
  divisor.MultiplyByPowerOfTen(static_cast<std::size_t>(-Exponent10));
  const std::int64_t s =
      Format.Precision + 2 + static_cast<std::int64_t>(divisor.BitLength()) - static_cast<std::int64_t>(n.BitLength());
  if (s > 0)
    n.ShiftLeft(static_cast<std::size_t>(s));
  else
    divisor.ShiftLeft(static_cast<std::size_t>(-s));
  const BigNatural quotient = n.DivideBy(divisor);
  return RoundToFormat(quotient, -s, !n.IsZero(), Format, M, Q);
}

// ---- Fast: 128 bits ---------------------------------------------------------------------------

// Rounds (Z + t) * 2^G to Format, ties to even, where 0 <= t < Error (Error 0: t = 0, Z exact).
// Undecided when t could put the value on either side of a rounding boundary.
Rounding RoundToFormat(UInt128 Z, std::int64_t G, UInt128 Error, const BinaryFormat& Format, std::uint64_t& M,
                       std::int64_t& Q) {
  Q = std::max<std::int64_t>(G + BitLength(Z) - Format.Precision, Format.MinQ);
  const std::int64_t shift = Q - G;
  UInt128 r;
  if (shift <= 0) {  // every bit fits
    if (Error != 0) return Rounding::Undecided;
    r = Z << -shift;
  } else if (shift > 128) {  // below half the smallest subnormal, unless t carries Z past 2^128
    if (shift == 129 && Z > ~UInt128{0} - Error) return Rounding::Undecided;
    r = 0;
  } else {
    r = shift == 128 ? 0 : Z >> shift;
    const UInt128 fraction = shift == 128 ? Z : Z & ((UInt128{1} << shift) - 1u);
    const UInt128 half = UInt128{1} << (shift - 1);
    bool up;
    if (Error == 0)
      up = fraction > half || (fraction == half && (r & 1u) != 0);
    else if (fraction > half)
      up = true;
    else if (fraction + Error <= half)
      up = false;
    else
      return Rounding::Undecided;
    if (up && (++r >> Format.Precision) != 0) {  // carried into a new bit
      r >>= 1;
      ++Q;
    }
  }
  M = static_cast<std::uint64_t>(r);
  return Q <= Format.MaxQ ? Rounding::Done : Rounding::Overflow;
}

// Reads up to Count digits of Head, then Tail, from Position on into Value.
std::size_t Accumulate(std::string_view Head, std::string_view Tail, std::size_t Position, std::size_t Count,
                       std::uint64_t& Value) {
  const std::size_t end = std::min(Position + Count, Head.size() + Tail.size());
  for (std::size_t i = Position; i < std::min(end, Head.size()); ++i)
    Value = Value * 10 + static_cast<std::uint64_t>(Head[i] - '0');
  for (std::size_t i = std::max(Position, Head.size()); i < end; ++i)
    Value = Value * 10 + static_cast<std::uint64_t>(Tail[i - Head.size()] - '0');
  return end - Position;
}

// The first 38 significant digits, two runs of 19: about (High * 10^LowCount + Low) * 10^Q.
// Dropped tells whether digits follow (never all zeros: trailing zeros were stripped).
struct LeadingDigits {
  std::uint64_t High = 0, Low = 0;
  std::size_t LowCount = 0;
  bool Dropped = false;
  std::int64_t Q = 0;
};

LeadingDigits ReadLeadingDigits(std::string_view Head, std::string_view Tail, std::int64_t Exponent10) {
  LeadingDigits d;
  const std::size_t count = Head.size() + Tail.size();
  const std::size_t highCount = Accumulate(Head, Tail, 0, 19, d.High);
  d.LowCount = Accumulate(Head, Tail, highCount, 19, d.Low);
  d.Dropped = count > highCount + d.LowCount;
  d.Q = Exponent10 + static_cast<std::int64_t>(count - highCount - d.LowCount);
  return d;
}

Rounding FastDecimalToBinary(const LeadingDigits& D, const BinaryFormat& Format, std::uint64_t& M, std::int64_t& Q) {
  if (D.Q < kMinCachedPower || D.Q > kMaxCachedPower) return Rounding::Undecided;
  const auto q = static_cast<int>(D.Q);
  if (D.LowCount == 0) {
    if (q >= 0 && q < static_cast<int>(kPowersOfFive.size()))  // High * 5^q * 2^q exactly
      return RoundToFormat(UInt128{D.High} * kPowersOfFive[static_cast<std::size_t>(q)], q, 0, Format, M, Q);
    const int s = std::countl_zero(D.High);
    const ScaledProduct v = ScaleByPowerOfTen(D.High << s, q);
    return RoundToFormat(v.Z, std::int64_t{v.G} - s, kScaleError, Format, M, Q);
  }
  const UInt128 w = UInt128{D.High} * kPowersOfTen[D.LowCount] + D.Low;
  const int s = 128 - BitLength(w);
  const ScaledProduct v = ScaleByPowerOfTen(w << s, q);
  // The dropped digits add less than 10^q, that is less than 2^s * (2^128 + 3) / 2^128 units of Z.
  const UInt128 error = kScaleError + (D.Dropped ? (UInt128{1} << s) + 1 : 0);
  return RoundToFormat(v.Z, std::int64_t{v.G} - s, error, Format, M, Q);
}

// Clinger's observation: an integer below 2^53 and a power of ten up to 10^22 are exact Doubles,
// so one multiplication or division rounds their product or quotient correctly (SSE2 arithmetic,
// the same in both builds on x86-64).
bool ExactDoubleArithmetic(const LeadingDigits& D, Double& Magnitude) {
  static constexpr Double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (D.LowCount != 0 || D.High > (std::uint64_t{1} << 53) || D.Q < -22 || D.Q > 22) return false;
  const auto w = static_cast<Double>(D.High);
  Magnitude = D.Q < 0 ? w / kPowers[-D.Q] : w * kPowers[D.Q];
  return true;
}

// W * 10^Q (W > 0) rounded to a normal Double from one 64 x 64-bit product, when its upper half
// decides the rounding; false (M, E untouched) when the value may lie too near a rounding
// boundary (a few texts in a thousand), is subnormal or too large, or Q is beyond the table.
// With A = W * 2^s (top bit set) and 10^Q in [P, P + 3) * 2^e, A * 10^Q / 2^(e + 64) lies in
// [Z, Z + 2^64 + 3), Z = A * (P's upper 64 bits): P's lower half adds less than 2^64.
inline bool QuickDoubleRounding(std::uint64_t W, std::int64_t Q, std::uint64_t& M, std::int64_t& E) {
  if (Q < kMinTabledPower || Q > kMaxTabledPower) return false;
  const PowerOfTen p = TabledPowerOfTen(static_cast<int>(Q));
  const int s = std::countl_zero(W);
  const UInt128 z = UInt128{W << s} * static_cast<std::uint64_t>(p.Mantissa >> 64);
  const auto upper = static_cast<std::uint64_t>(z >> 64), lower = static_cast<std::uint64_t>(z);
  // Z >= 2^126: its 53 leading bits are Upper's from bit 10 or 11 up. Below them, in units of
  // 2^64, the value's fraction lies in [Fraction + Lower / 2^64, Fraction + 2 + 3 / 2^64).
  const int shift = 10 + static_cast<int>(upper >> 63);
  const std::uint64_t fraction = upper & ((std::uint64_t{1} << shift) - 1u), half = std::uint64_t{1} << (shift - 1);
  std::uint64_t m = upper >> shift;
  std::int64_t e = std::int64_t{p.Exponent} + 128 - s + shift;
  if (fraction + 2 < half) {
    // below the half whatever the truncated part adds: rounds down
  } else if ((fraction > half || (fraction == half && lower != 0)) && fraction + 2 < 2 * half) {
    if (++m >> 53 != 0) {  // above the half and short of the next unit: rounds up
      m >>= 1;
      ++e;
    }
  } else {
    return false;
  }
  if (e < kDouble.MinQ || e > kDouble.MaxQ) return false;
  M = m;
  E = e;
  return true;
}

// ---- Both -------------------------------------------------------------------------------------

void Compose(bool Negative, std::uint64_t M, std::int64_t Q, Double& Value) {
  std::uint64_t bits =
      M >> 52 == 0 ? M : static_cast<std::uint64_t>(Q + 1075) << 52 | (M & ((std::uint64_t{1} << 52) - 1u));
  if (Negative) bits |= std::uint64_t{1} << 63;
  std::memcpy(&Value, &bits, sizeof bits);
}

void Compose(bool Negative, std::uint64_t M, std::int64_t Q, Extended& Value) {
  const auto biased = static_cast<std::uint16_t>(M >> 63 == 0 ? 0 : Q + 16446);
  const auto signExponent = static_cast<std::uint16_t>(biased | (Negative ? 0x8000u : 0u));
  Value = 0;
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &Value, sizeof bytes);
  std::memcpy(bytes, &M, 8);
  std::memcpy(bytes + 8, &signExponent, 2);
  std::memcpy(&Value, bytes, sizeof bytes);
}

// Decimal exponents (of the leading digit, plus one) beyond which every value overflows or
// rounds to zero even in the Extended format.
constexpr std::int64_t kOverflowLead = 4934, kUnderflowLead = -4952;

template <typename Real>
bool ConvertDecimal(const DecimalNumber& Number, const BinaryFormat& Format, bool ExactOnly, Real& Value) {
  // The significant digits: Head and Tail without leading and trailing zeros, and the exponent
  // of the last one.
  std::string_view head = Number.IntegerDigits, tail = Number.FractionDigits;
  std::int64_t exponent10 = Number.Exponent - static_cast<std::int64_t>(tail.size());
  auto dropLeadingZeros = [](std::string_view& run) {
    run.remove_prefix(std::min(run.find_first_not_of('0'), run.size()));
  };
  auto dropTrailingZeros = [&](std::string_view& run) {
    const auto keep = run.find_last_not_of('0') + 1;  // 0 when all zeros
    exponent10 += static_cast<std::int64_t>(run.size() - keep);
    run = run.substr(0, keep);
  };
  dropLeadingZeros(head);
  if (head.empty()) dropLeadingZeros(tail);
  dropTrailingZeros(tail);
  if (tail.empty()) dropTrailingZeros(head);
  const auto count = static_cast<std::int64_t>(head.size() + tail.size());
  if (count == 0 || count + exponent10 < kUnderflowLead) {
    Value = Number.Negative ? -Real(0) : Real(0);
    return true;
  }
  if (count + exponent10 > kOverflowLead) return false;

  std::uint64_t m;
  std::int64_t q;
  Rounding rounding = Rounding::Undecided;
  if (!ExactOnly) {
    const LeadingDigits leading = ReadLeadingDigits(head, tail, exponent10);
    if constexpr (std::is_same_v<Real, Double>) {
      if (Double magnitude; ExactDoubleArithmetic(leading, magnitude)) {
        Value = Number.Negative ? -magnitude : magnitude;
        return true;
      }
    }
    rounding = FastDecimalToBinary(leading, Format, m, q);
  }
  if (rounding == Rounding::Undecided) {
    std::string digits;
    digits.reserve(head.size() + tail.size());
    digits.append(head).append(tail);
    rounding = ExactDecimalToBinary(digits, exponent10, Format, m, q) ? Rounding::Done : Rounding::Overflow;
  }
  if (rounding == Rounding::Overflow) return false;
  Compose(Number.Negative, m, q, Value);
  return true;
}

}  // namespace

namespace {

// Exponent digits beyond this magnitude saturate: far out of every format's range either way.
constexpr std::int64_t kExponentSaturation = 1000000000;

// Eight digits at P taken at once when they are all digits: Value = Value * 10^8 + them.
inline bool TakeEightDigits(const char* P, std::uint64_t& Value) {
  static_assert(std::endian::native == std::endian::little, "P[0] must land in the low byte");
  std::uint64_t v;
  std::memcpy(&v, P, 8);
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0, kZeros = 0x3030303030303030;
  if ((v & kHigh) != kZeros || ((v + 0x0606060606060606) & kHigh) != kZeros) return false;
  v -= kZeros;
  v = v * 10 + (v >> 8);  // pairs of digits in every other byte
  v = ((v & 0x000000FF000000FF) * (100 + (1000000ULL << 32)) +
       ((v >> 16) & 0x000000FF000000FF) * (1 + (10000ULL << 32))) >>
      32;
  Value = Value * 100000000 + v;
  return true;
}

// A run of digits from P on, accumulated into Value (modulo 2^64: the caller counts the digits
// and ignores Value past 19 significant ones); returns the end of the run.
inline const char* TakeDigits(const char* P, const char* End, std::uint64_t& Value) {
  std::uint64_t v = Value;  // a local: a store through Value could alias the text's bytes
  while (End - P >= 8 && TakeEightDigits(P, v)) P += 8;
  for (; P != End && IsDigit(*P); ++P) v = v * 10 + static_cast<unsigned>(*P - '0');
  Value = v;
  return P;
}

// The syntax of ParseDecimal, each byte looked at once; Digits gets the value of all the
// significand's digits as one integer (see TakeDigits). Always inlined: as a called function
// (which the compiler chose) its results went through memory, a fifth of a short text's time.
[[gnu::always_inline]] inline bool ScanDecimal(std::string_view S, const DecimalSyntax& Syntax, DecimalNumber& Number,
                                               std::uint64_t& Digits) {
  const char* p = S.data();
  const char* const end = p + S.size();
  while (p != end && *p == ' ') ++p;
  Number = DecimalNumber{};
  if (p != end && (*p == '+' || *p == '-')) Number.Negative = *p++ == '-';
  const char* const intStart = p;
  p = TakeDigits(p, end, Digits);
  Number.IntegerDigits = {intStart, static_cast<std::size_t>(p - intStart)};
  if (p != end && *p == Syntax.Separator) {
    const char* const fracStart = ++p;
    p = TakeDigits(p, end, Digits);
    Number.FractionDigits = {fracStart, static_cast<std::size_t>(p - fracStart)};
    if (Number.FractionDigits.empty() && !Syntax.BareSeparator) return false;
  }
  if (Number.IntegerDigits.empty() && Number.FractionDigits.empty()) return false;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p == end || !IsDigit(*p)) return false;
    std::int64_t exponent = 0;
    for (; p != end && IsDigit(*p); ++p)
      if (exponent < kExponentSaturation) exponent = exponent * 10 + (*p - '0');
    Number.Exponent = negative ? -exponent : exponent;
  }
  if (Syntax.TrailingBlanks)
    while (p != end && *p == ' ') ++p;
  return p == end;
}

// The digits of Number from its first non-zero one on.
std::size_t SignificantCount(DecimalNumber Number) {
  std::size_t count = Number.IntegerDigits.size() + Number.FractionDigits.size();
  for (const std::string_view run : {Number.IntegerDigits, Number.FractionDigits}) {
    const std::size_t zeros = std::min(run.find_first_not_of('0'), run.size());
    count -= zeros;
    if (zeros < run.size()) break;
  }
  return count;
}

// The conversion of every digit, out of line and on a copy of the number: the reader's own
// number never has its address taken, so its fields stay in registers.
template <typename Real>
[[gnu::noinline]] ReadOutcome ConvertAllDigits(DecimalNumber Number, const BinaryFormat& Format, Real& Value) {
  return ConvertDecimal(Number, Format, false, Value) ? ReadOutcome::Value : ReadOutcome::OutOfRange;
}

template <typename Real>
ReadOutcome ReadAndConvert(std::string_view S, const DecimalSyntax& Syntax, const BinaryFormat& Format, Real& Value) {
  DecimalNumber number;
  std::uint64_t digits = 0;
  if (!ScanDecimal(S, Syntax, number, digits)) return ReadOutcome::NotANumber;
  const auto exact = [&] { return ConvertAllDigits(number, Format, Value); };
  // |value| = digits * 10^q exactly while there are at most 19 significant digits.
  auto count = static_cast<std::int64_t>(number.IntegerDigits.size() + number.FractionDigits.size());
  const std::int64_t q = number.Exponent - static_cast<std::int64_t>(number.FractionDigits.size());
  if (count > 19 || count + q > kOverflowLead) {  // leading zeros may explain either
    count = static_cast<std::int64_t>(SignificantCount(number));
    if (count > 19) return exact();
  }
  // count may still include leading zeros here, which only keeps small values off the early
  // zero: the paths below round them correctly too.
  if (digits == 0 || count + q < kUnderflowLead) {
    Value = number.Negative ? -Real(0) : Real(0);
    return ReadOutcome::Value;
  }
  if (count + q > kOverflowLead) return ReadOutcome::OutOfRange;
  LeadingDigits leading;
  leading.High = digits;
  leading.Q = q;
  std::uint64_t significand;
  std::int64_t exponent2;
  if constexpr (std::is_same_v<Real, Double>) {
    if (Double magnitude; ExactDoubleArithmetic(leading, magnitude)) {
      Value = number.Negative ? -magnitude : magnitude;
      return ReadOutcome::Value;
    }
    if (QuickDoubleRounding(digits, q, significand, exponent2)) {
      Compose(number.Negative, significand, exponent2, Value);
      return ReadOutcome::Value;
    }
  }
  switch (FastDecimalToBinary(leading, Format, significand, exponent2)) {
    case Rounding::Done:
      Compose(number.Negative, significand, exponent2, Value);
      return ReadOutcome::Value;
    case Rounding::Overflow:
      return ReadOutcome::OutOfRange;
    case Rounding::Undecided:
      break;
  }
  return exact();
}

}  // namespace

bool ParseDecimal(const std::string& S, const DecimalSyntax& Syntax, DecimalNumber& Number) {
  std::uint64_t unused = 0;
  return ScanDecimal(S, Syntax, Number, unused);
}

ReadOutcome ReadDecimal(std::string_view S, const DecimalSyntax& Syntax, Double& Value) {
  return ReadAndConvert(S, Syntax, kDouble, Value);
}

ReadOutcome ReadDecimal(std::string_view S, const DecimalSyntax& Syntax, Extended& Value) {
  return ReadAndConvert(S, Syntax, kExtended, Value);
}

bool DecimalToBinary(const DecimalNumber& Number, Extended& Value, bool ExactOnly) {
  return ConvertDecimal(Number, kExtended, ExactOnly, Value);
}

bool DecimalToBinary(const DecimalNumber& Number, Double& Value, bool ExactOnly) {
  return ConvertDecimal(Number, kDouble, ExactOnly, Value);
}

}  // namespace vyr::detail
