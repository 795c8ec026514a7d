/*
 * Unsigned integers of any size, stored as 64-bit limbs with the least significant limb first. A
 * value is built from a 128-bit integer, then scaled by powers of five, ten or two, divided
 * exactly, and written out as decimal digits. Every operation that can leave a zero top limb ends
 * with Trim, so Compare can decide by limb count first. Large powers of five come from a static
 * table of 5^(256K) that is built on first use.
 */
#include "host/convert/convert_big_natural.h"

#include <algorithm>
#include <array>
#include <bit>

namespace vyr::detail {

BigNatural::BigNatural(UInt128 V) {
  // Takes 64 bits per pass; V = 2^64 + 3 gives the limbs {3, 1}, and V = 0 gives no limbs.
  for (; V != 0; V >>= 64) FLimbs.push_back(static_cast<std::uint64_t>(V));
}

std::size_t BigNatural::BitLength() const {
  if (FLimbs.empty()) return 0;
  // With limbs {x, 1}: 128 - 63 = 65 bits.
  return 64 * FLimbs.size() - static_cast<std::size_t>(std::countl_zero(FLimbs.back()));
}

// Bits above the top limb read as 0.
bool BigNatural::Bit(std::size_t I) const { return I / 64 < FLimbs.size() && ((FLimbs[I / 64] >> (I % 64)) & 1u) != 0; }

// Only the limb that N cuts through is masked; e.g. N = 70 tests all of limb 0 and the low 6 bits
// of limb 1.
bool BigNatural::AnyBitBelow(std::size_t N) const {
  for (std::size_t i = 0; i < FLimbs.size() && 64 * i < N; ++i) {
    const std::size_t bits = N - 64 * i;
    const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1u;
    if ((FLimbs[i] & mask) != 0) return true;
  }
  return false;
}

// The carry starts as A, so an empty number with A != 0 becomes A. The largest t is (2^64-1)^2 +
// 2^64 - 1, which is below 2^128.
void BigNatural::MultiplyAdd(std::uint64_t M, std::uint64_t A) {
  std::uint64_t carry = A;
  for (auto& limb : FLimbs) {
    const UInt128 t = UInt128{limb} * M + carry;
    limb = static_cast<std::uint64_t>(t);
    carry = static_cast<std::uint64_t>(t >> 64);
  }
  if (carry != 0) FLimbs.push_back(carry);
  Trim();  // a zero factor
}

void BigNatural::Multiply(const BigNatural& O) {
  // Row i ends at product[i + size of O], which no earlier row has written, so that slot is
  // assigned and not added to.
  std::vector<std::uint64_t> product(FLimbs.size() + O.FLimbs.size(), 0);
  for (std::size_t i = 0; i < FLimbs.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < O.FLimbs.size(); ++j) {
      const UInt128 t = UInt128{FLimbs[i]} * O.FLimbs[j] + product[i + j] + carry;  // < 2^128
      product[i + j] = static_cast<std::uint64_t>(t);
      carry = static_cast<std::uint64_t>(t >> 64);
    }
    product[i + O.FLimbs.size()] = carry;
  }
  FLimbs = std::move(product);
  Trim();
}

namespace {

constexpr std::uint64_t kFive27 = 7450580596923828125u;  // the largest power of five below 2^64
constexpr std::size_t kFiveStep = 256, kFiveSteps = 20;  // 5^256 .. 5^5120, the Extended range

// Multiplies by 5^Count: whole 5^27 passes first, then one pass for the rest, which is at most
// 5^26 and fits 64 bits. E.g. Count = 60 gives two 5^27 passes, then 5^6 = 15625.
void MultiplyByFiveSteps(BigNatural& N, std::size_t Count) {
  for (; Count >= 27; Count -= 27) N.MultiplyAdd(kFive27, 0);
  std::uint64_t rest = 1;
  while (Count-- > 0) rest *= 5;
  if (rest != 1) N.MultiplyAdd(rest, 0);
}

// 5^(256 K) for 1 <= K <= 20, made on first use (about 15 KB): the exact paths of the Extended
// range need powers up to about 5^5200, and one big product beats 190 passes of small ones.
const BigNatural& LargePowerOfFive(std::size_t K) {
  // The function-local static is built once, on the first call; each entry is the one before it
  // times 5^256.
  static const std::array<BigNatural, kFiveSteps + 1> powers = [] {
    std::array<BigNatural, kFiveSteps + 1> p;
    p[0] = BigNatural(1);
    for (std::size_t k = 1; k <= kFiveSteps; ++k) {
      p[k] = p[k - 1];
      MultiplyByFiveSteps(p[k], kFiveStep);
    }
    return p;
  }();
  return powers[K];
}

}  // namespace

// E.g. Count = 600: one multiply by 5^512 from the table, then the remaining 88 in small passes.
// Counts beyond 5120 leave more than 256 for the small passes.
void BigNatural::MultiplyByPowerOfFive(std::size_t Count) {
  if (Count >= kFiveStep) {
    const std::size_t steps = std::min(Count / kFiveStep, kFiveSteps);
    Multiply(LargePowerOfFive(steps));
    Count -= steps * kFiveStep;
  }
  MultiplyByFiveSteps(*this, Count);
}

// 10^n = 5^n * 2^n, so the power of two is a shift.
void BigNatural::MultiplyByPowerOfTen(std::size_t Count) {
  MultiplyByPowerOfFive(Count);
  ShiftLeft(Count);
}

// Zero stays without limbs. The guard on bits avoids a shift by 64, which C++ leaves undefined;
// whole limbs are added at the bottom last.
void BigNatural::ShiftLeft(std::size_t Bits) {
  if (FLimbs.empty() || Bits == 0) return;
  const std::size_t limbs = Bits / 64, bits = Bits % 64;
  if (bits != 0) {
    std::uint64_t carry = 0;
    for (auto& limb : FLimbs) {
      const std::uint64_t next = limb >> (64 - bits);
      limb = (limb << bits) | carry;
      carry = next;
    }
    if (carry != 0) FLimbs.push_back(carry);
  }
  FLimbs.insert(FLimbs.begin(), limbs, 0u);
}

// Shifting out every limb gives zero; otherwise the top limb may become zero, and Trim removes it.
void BigNatural::ShiftRight(std::size_t Bits) {
  const std::size_t limbs = Bits / 64, bits = Bits % 64;
  if (limbs >= FLimbs.size()) {
    FLimbs.clear();
    return;
  }
  FLimbs.erase(FLimbs.begin(), FLimbs.begin() + static_cast<std::ptrdiff_t>(limbs));
  if (bits != 0) {
    for (std::size_t i = 0; i < FLimbs.size(); ++i) {
      FLimbs[i] >>= bits;
      if (i + 1 < FLimbs.size()) FLimbs[i] |= FLimbs[i + 1] << (64 - bits);
    }
  }
  Trim();
}

// Comparing limb counts first is valid only because both values are trimmed.
int BigNatural::Compare(const BigNatural& A, const BigNatural& B) {
  if (A.FLimbs.size() != B.FLimbs.size()) return A.FLimbs.size() > B.FLimbs.size() ? 1 : -1;
  for (auto i = A.FLimbs.size(); i-- > 0;)
    if (A.FLimbs[i] != B.FLimbs[i]) return A.FLimbs[i] > B.FLimbs[i] ? 1 : -1;
  return 0;
}

// Each borrow is worked out before the old borrow is taken off. The caller must make sure this >=
// O, so no borrow is left at the end.
void BigNatural::Subtract(const BigNatural& O) {
  std::uint64_t borrow = 0;
  for (std::size_t i = 0; i < FLimbs.size(); ++i) {
    const std::uint64_t o = i < O.FLimbs.size() ? O.FLimbs[i] : 0;
    const std::uint64_t t = FLimbs[i] - o;
    const std::uint64_t nextBorrow = (FLimbs[i] < o) | (t < borrow);
    FLimbs[i] = t - borrow;
    borrow = nextBorrow;
  }
  Trim();
}

// Schoolbook long division (Knuth's algorithm D) on 64-bit limbs.
BigNatural BigNatural::DivideBy(const BigNatural& Divisor) {
  BigNatural quotient;
  // A dividend below the divisor gives quotient 0 and stays unchanged as the remainder.
  if (Compare(*this, Divisor) < 0) return quotient;
  const std::size_t n = Divisor.FLimbs.size();
  // The remainder is always below d, so every partial quotient fits 64 bits.
  if (n == 1) {
    const std::uint64_t d = Divisor.FLimbs[0];
    UInt128 remainder = 0;
    for (auto i = FLimbs.size(); i-- > 0;) {
      const UInt128 current = (remainder << 64) | FLimbs[i];
      FLimbs[i] = static_cast<std::uint64_t>(current / d);
      remainder = current % d;
    }
    Trim();
    quotient = std::move(*this);
    *this = BigNatural(remainder);
    return quotient;
  }
  // Normalise so that the divisor's top limb has its top bit set; the estimates below are then
  // at most two too large.
  const int shift = std::countl_zero(Divisor.FLimbs.back());
  BigNatural v = Divisor;
  v.ShiftLeft(static_cast<std::size_t>(shift));
  const std::size_t m = FLimbs.size();
  ShiftLeft(static_cast<std::size_t>(shift));
  // Makes sure u has m + 1 limbs, whether or not the shift pushed out a carry limb; the loop reads
  // u[j + n] up to index m.
  FLimbs.resize(m + 1, 0);
  auto& u = FLimbs;
  const std::uint64_t vTop = v.FLimbs[n - 1], vNext = v.FLimbs[n - 2];
  quotient.FLimbs.assign(m - n + 1, 0);
  for (std::size_t j = m - n + 1; j-- > 0;) {
    const UInt128 top = (UInt128{u[j + n]} << 64) | u[j + n - 1];
    UInt128 qHat = top / vTop, rHat = top % vTop;
    // Lowers the estimate while it needs more than 64 bits or the next divisor limb shows it too
    // big. Once rHat passes 64 bits the test can no longer hold.
    while ((qHat >> 64) != 0 || qHat * vNext > ((rHat << 64) | u[j + n - 2])) {
      --qHat;
      rHat += vTop;
      if ((rHat >> 64) != 0) break;
    }
    std::uint64_t borrow = 0, carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const UInt128 p = qHat * v.FLimbs[i] + carry;
      carry = static_cast<std::uint64_t>(p >> 64);
      const auto low = static_cast<std::uint64_t>(p);
      const std::uint64_t t = u[i + j] - low;
      const std::uint64_t nextBorrow = (u[i + j] < low) | (t < borrow);
      u[i + j] = t - borrow;
      borrow = nextBorrow;
    }
    const std::uint64_t t = u[j + n] - carry;
    const bool negative = (u[j + n] < carry) | (t < borrow);
    u[j + n] = t - borrow;
    if (negative) {  // the estimate was one too large: add the divisor back
      --qHat;
      std::uint64_t c = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const UInt128 s = UInt128{u[i + j]} + v.FLimbs[i] + c;
        u[i + j] = static_cast<std::uint64_t>(s);
        c = static_cast<std::uint64_t>(s >> 64);
      }
      // This addition wraps, which undoes the wrap from the negative subtraction above.
      u[j + n] += c;
    }
    quotient.FLimbs[j] = static_cast<std::uint64_t>(qHat);
  }
  Trim();
  // The remainder was scaled along with the divisor, so it is shifted back by the same amount.
  ShiftRight(static_cast<std::size_t>(shift));
  quotient.Trim();
  return quotient;
}

// Two 32-bit steps per limb keep every division 64-bit by a constant, which compiles to a
// multiplication.
std::uint64_t BigNatural::DivideBySmall(std::uint64_t Divisor) {
  // The divisor must be below 2^32, so that remainder << 32 fits 64 bits; high / Divisor then
  // stays below 2^32.
  std::uint64_t remainder = 0;
  for (auto i = FLimbs.size(); i-- > 0;) {
    const std::uint64_t high = (remainder << 32) | (FLimbs[i] >> 32);
    remainder = high % Divisor;
    const std::uint64_t low = (remainder << 32) | (FLimbs[i] & 0xFFFFFFFFu);
    remainder = low % Divisor;
    FLimbs[i] = (high / Divisor) << 32 | low / Divisor;
  }
  Trim();
  return remainder;
}

std::string BigNatural::Decimal() const {
  constexpr std::uint64_t kChunk = 1000000000;  // 9 digits; below 2^32 as DivideBySmall needs
  std::vector<std::uint32_t> chunks;
  // Chunks come out least significant first, e.g. 1234567890123 gives {567890123, 1234}.
  for (BigNatural n = *this; !n.IsZero();) chunks.push_back(static_cast<std::uint32_t>(n.DivideBySmall(kChunk)));
  std::string out;
  for (auto i = chunks.size(); i-- > 0;) {
    char buffer[9];
    std::uint32_t c = chunks[i];
    for (int k = 8; k >= 0; --k, c /= 10) buffer[k] = static_cast<char>('0' + c % 10);
    // Only the top chunk drops its leading zeros; lower chunks keep all 9 digits, so 1234 and
    // 567890123 print as "1234567890123".
    if (i + 1 == chunks.size()) {
      int first = 0;
      while (buffer[first] == '0') ++first;  // the top chunk is not zero
      out.append(buffer + first, buffer + 9);
    } else {
      out.append(buffer, 9);
    }
  }
  return out;
}

void BigNatural::Trim() {
  while (!FLimbs.empty() && FLimbs.back() == 0) FLimbs.pop_back();
}

}  // namespace vyr::detail
