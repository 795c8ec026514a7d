#include "host/decimal_to_binary.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string_view>
#include <vector>

namespace vyr::detail {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A natural number in base 2^32, least significant limb first, without leading zero limbs.
__extension__ typedef unsigned __int128 UInt128;

class BinaryNat {
 public:
  BinaryNat() = default;
  explicit BinaryNat(UInt128 V) {
    for (; V != 0; V >>= 32) FLimbs.push_back(static_cast<std::uint32_t>(V));
  }

  // this = this * M + A
  void MultiplyAdd(std::uint32_t M, std::uint32_t A) {
    std::uint64_t carry = A;
    for (auto& limb : FLimbs) {
      const std::uint64_t t = std::uint64_t{limb} * M + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) FLimbs.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOfTen(std::int64_t Count) {
    for (; Count >= 9; Count -= 9) MultiplyAdd(1000000000u, 0);
    std::uint32_t rest = 1;
    while (Count-- > 0) rest *= 10;
    if (rest != 1) MultiplyAdd(rest, 0);
  }

  void ShiftLeft(std::size_t Bits) {
    if (FLimbs.empty() || Bits == 0) return;
    const std::size_t limbs = Bits / 32, bits = Bits % 32;
    if (bits != 0) {
      std::uint32_t carry = 0;
      for (auto& limb : FLimbs) {
        const std::uint32_t next = limb >> (32 - bits);
        limb = (limb << bits) | carry;
        carry = next;
      }
      if (carry != 0) FLimbs.push_back(carry);
    }
    FLimbs.insert(FLimbs.begin(), limbs, 0u);
  }

  void ShiftRightOne() {
    for (std::size_t i = 0; i < FLimbs.size(); ++i) {
      FLimbs[i] >>= 1;
      if (i + 1 < FLimbs.size()) FLimbs[i] |= FLimbs[i + 1] << 31;
    }
    Trim();
  }

  std::size_t BitLength() const {
    if (FLimbs.empty()) return 0;
    std::size_t bits = 32 * FLimbs.size();
    for (std::uint32_t top = FLimbs.back(); (top & 0x80000000u) == 0; top <<= 1) --bits;
    return bits;
  }

  bool Bit(std::size_t I) const { return I / 32 < FLimbs.size() && ((FLimbs[I / 32] >> (I % 32)) & 1u) != 0; }

  bool AnyBitBelow(std::size_t N) const {
    for (std::size_t i = 0; i < FLimbs.size() && 32 * i < N; ++i) {
      const std::size_t bits = N - 32 * i;
      const std::uint32_t mask = bits >= 32 ? ~0u : (1u << bits) - 1u;
      if ((FLimbs[i] & mask) != 0) return true;
    }
    return false;
  }

  bool IsZero() const { return FLimbs.empty(); }

  bool operator>=(const BinaryNat& O) const {
    if (FLimbs.size() != O.FLimbs.size()) return FLimbs.size() > O.FLimbs.size();
    for (auto i = FLimbs.size(); i-- > 0;)
      if (FLimbs[i] != O.FLimbs[i]) return FLimbs[i] > O.FLimbs[i];
    return true;
  }

  // this -= O, for this >= O.
  void Subtract(const BinaryNat& O) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < FLimbs.size(); ++i) {
      std::int64_t t = std::int64_t{FLimbs[i]} - borrow - (i < O.FLimbs.size() ? std::int64_t{O.FLimbs[i]} : 0);
      borrow = t < 0 ? 1 : 0;
      FLimbs[i] = static_cast<std::uint32_t>(t + (borrow << 32));
    }
    Trim();
  }

 private:
  void Trim() {
    while (!FLimbs.empty() && FLimbs.back() == 0) FLimbs.pop_back();
  }
  std::vector<std::uint32_t> FLimbs;
};

BinaryNat FromDigits(std::string_view Digits) {
  BinaryNat n;
  std::size_t i = 0;
  while (i < Digits.size()) {
    std::uint32_t chunk = 0, scale = 1;
    for (int k = 0; k < 9 && i < Digits.size(); ++k, ++i) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(Digits[i] - '0');
      scale *= 10;
    }
    n.MultiplyAdd(scale, chunk);
  }
  return n;
}

// A binary format: Precision significand bits; a finite value is M * 2^Q with M < 2^Precision
// and MinQ <= Q <= MaxQ (M >= 2^(Precision-1) unless Q = MinQ, the subnormals).
struct BinaryFormat {
  int Precision, MinQ, MaxQ;
};
constexpr BinaryFormat kExtended{64, -16445, 16320};
constexpr BinaryFormat kDouble{53, -1074, 971};

// Rounds (N + a sticky part below its last bit) * 2^Exponent2 to Format, ties to even. False on
// overflow. N must have at least Precision + 2 bits when Sticky is set.
bool RoundToFormat(const BinaryNat& N, std::int64_t Exponent2, bool Sticky, const BinaryFormat& Format,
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
// Decimal exponents (of the leading digit, plus one) beyond which every value overflows or
// rounds to zero even in the Extended format.
constexpr std::int64_t kOverflowLead = 4934, kUnderflowLead = -4952;

template <typename Real>
bool ConvertDecimal(const DecimalNumber& Number, const BinaryFormat& Format, Real& Value) {
  std::string_view digits = Number.Significand;
  std::int64_t exponent10 = Number.Exponent10;
  while (!digits.empty() && digits.back() == '0') {
    digits.remove_suffix(1);
    ++exponent10;
  }
  const Real zero = Number.Negative ? -Real(0) : Real(0);
  if (digits.empty()) {
    Value = zero;
    return true;
  }
  std::string capped;
  if (digits.size() > kMaxSignificantDigits) {
    capped.assign(digits.substr(0, kMaxSignificantDigits));
    capped.push_back('1');  // the dropped digits are not all zero: they were stripped above
    exponent10 += static_cast<std::int64_t>(digits.size() - kMaxSignificantDigits) - 1;
    digits = capped;
  }
  const std::int64_t lead = static_cast<std::int64_t>(digits.size()) + exponent10;
  if (lead > kOverflowLead) return false;
  if (lead < kUnderflowLead) {
    Value = zero;
    return true;
  }

  std::uint64_t m;
  std::int64_t q;
  bool finite;
  if (digits.size() <= 19 && exponent10 >= -18 && exponent10 <= 19) {
    // Common numbers: 128-bit integers hold the product, or a quotient of at least 67 bits.
    std::uint64_t significand = 0;
    for (char c : digits) significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
    std::uint64_t power = 1;
    for (auto i = exponent10 < 0 ? -exponent10 : exponent10; i > 0; --i) power *= 10;
    if (exponent10 >= 0) {
      finite = RoundToFormat(BinaryNat(UInt128{significand} * power), 0, false, Format, m, q);
    } else {
      const int s = std::countl_zero(significand) + 64;  // top bit of the dividend at bit 127
      const UInt128 dividend = UInt128{significand} << s;
      finite = RoundToFormat(BinaryNat(dividend / power), -s, dividend % power != 0, Format, m, q);
    }
  } else if (BinaryNat n = FromDigits(digits); exponent10 >= 0) {
    n.MultiplyByPowerOfTen(exponent10);
    finite = RoundToFormat(n, 0, false, Format, m, q);
  } else {
    // Quotient of n and 10^-exponent10, scaled by 2^s so that it has Precision + 2 to + 3 bits;
    // the remainder only matters as a sticky bit.
    BinaryNat divisor;
    divisor.MultiplyAdd(1, 1);
    divisor.MultiplyByPowerOfTen(-exponent10);
    const std::int64_t s = Format.Precision + 2 + static_cast<std::int64_t>(divisor.BitLength()) -
                           static_cast<std::int64_t>(n.BitLength());
    if (s > 0) n.ShiftLeft(static_cast<std::size_t>(s));
    else divisor.ShiftLeft(static_cast<std::size_t>(-s));
    const int quotientBits = Format.Precision + 3;
    divisor.ShiftLeft(static_cast<std::size_t>(quotientBits));
    BinaryNat quotient;
    for (int i = quotientBits; i >= 0; --i) {
      const bool bit = n >= divisor;
      if (bit) n.Subtract(divisor);
      quotient.MultiplyAdd(2, bit ? 1u : 0u);
      divisor.ShiftRightOne();
    }
    finite = RoundToFormat(quotient, -s, !n.IsZero(), Format, m, q);
  }
  if (!finite) return false;
  const Real magnitude = std::ldexp(static_cast<Real>(m), static_cast<int>(q));
  Value = Number.Negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

bool ParseDecimal(const std::string& S, const DecimalSyntax& Syntax, DecimalNumber& Number) {
  const std::size_t n = S.size();
  std::size_t i = 0;
  while (i < n && S[i] == ' ') ++i;
  Number = DecimalNumber{};
  if (i < n && (S[i] == '+' || S[i] == '-')) Number.Negative = S[i++] == '-';
  std::int64_t intDigits = 0, fracDigits = 0;
  auto take = [&](char c) {
    if (!Number.Significand.empty() || c != '0') Number.Significand.push_back(c);
  };
  for (; i < n && IsDigit(S[i]); ++i, ++intDigits) take(S[i]);
  if (i < n && S[i] == Syntax.Separator) {
    ++i;
    for (; i < n && IsDigit(S[i]); ++i, ++fracDigits) take(S[i]);
    if (fracDigits == 0 && !Syntax.BareSeparator) return false;
  }
  if (intDigits + fracDigits == 0) return false;
  std::int64_t exponent = 0;
  if (i < n && (S[i] == 'E' || S[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < n && (S[i] == '+' || S[i] == '-')) negative = S[i++] == '-';
    if (i == n || !IsDigit(S[i])) return false;
    for (; i < n && IsDigit(S[i]); ++i)
      if (exponent < 1000000000) exponent = exponent * 10 + (S[i] - '0');  // saturates far out of range
    if (negative) exponent = -exponent;
  }
  if (Syntax.TrailingBlanks)
    while (i < n && S[i] == ' ') ++i;
  if (i != n) return false;
  Number.Exponent10 = exponent - fracDigits;
  return true;
}

bool DecimalToBinary(const DecimalNumber& Number, Extended& Value) { return ConvertDecimal(Number, kExtended, Value); }
bool DecimalToBinary(const DecimalNumber& Number, Double& Value) { return ConvertDecimal(Number, kDouble, Value); }

}  // namespace vyr::detail
