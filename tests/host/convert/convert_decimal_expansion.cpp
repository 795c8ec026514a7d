#include "convert_decimal_expansion.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace vyr::test {
namespace {

static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must be the 80-bit x87 format");

// A natural number in base 10^9, least significant limb first; only ever multiplied by small
// factors, so no division is needed to read its decimal digits.
class DecimalNat {
 public:
  explicit DecimalNat(std::uint64_t V) {
    do {
      FLimbs.push_back(static_cast<std::uint32_t>(V % kBase));
      V /= kBase;
    } while (V != 0);
  }

  // Multiplies by F <= 2^31: a limb times F plus the carry stays below 2^63.
  void Multiply(std::uint32_t F) {
    std::uint64_t carry = 0;
    for (auto& limb : FLimbs) {
      const std::uint64_t t = std::uint64_t{limb} * F + carry;
      limb = static_cast<std::uint32_t>(t % kBase);
      carry = t / kBase;
    }
    while (carry != 0) {
      FLimbs.push_back(static_cast<std::uint32_t>(carry % kBase));
      carry /= kBase;
    }
  }

  // Multiplies by Base^Count, using the largest power of Base below 2^31 for each step.
  void MultiplyByPower(std::uint32_t Base, std::uint32_t Count) {
    std::uint32_t step = 1, stepCount = 0;
    while (std::uint64_t{step} * Base <= (1u << 31)) {
      step *= Base;
      ++stepCount;
    }
    for (; Count >= stepCount; Count -= stepCount) Multiply(step);
    std::uint32_t rest = 1;
    while (Count-- > 0) rest *= Base;
    if (rest != 1) Multiply(rest);
  }

  std::string Digits() const {
    std::string out = std::to_string(FLimbs.back());
    for (auto i = FLimbs.size() - 1; i-- > 0;) {
      const std::string part = std::to_string(FLimbs[i]);
      out.append(9 - part.size(), '0').append(part);
    }
    return out;
  }

 private:
  static constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> FLimbs;
};

}  // namespace

ExpandedDigits ExactDecimal(Extended X) {
  // The x87 layout: a 64-bit significand with an explicit integer bit, then sign and a 15-bit
  // biased exponent. Reading it directly keeps every bit, whatever the platform's frexp does.
  unsigned char bytes[sizeof(Extended)];
  std::memcpy(bytes, &X, sizeof bytes);
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  ExpandedDigits result;
  if (significand == 0) return result;
  const int biased = signExponent & 0x7FFF;
  int exponent2 = (biased == 0 ? 1 : biased) - 16383 - 63;  // |X| = significand * 2^exponent2
  const int zeros = std::countr_zero(significand);
  significand >>= zeros;
  exponent2 += zeros;

  DecimalNat n(significand);
  if (exponent2 >= 0) {
    n.MultiplyByPower(2, static_cast<std::uint32_t>(exponent2));
  } else {
    n.MultiplyByPower(5, static_cast<std::uint32_t>(-exponent2));  // m / 2^k = m * 5^k / 10^k
  }
  result.Digits = n.Digits();
  result.Point = static_cast<Integer>(result.Digits.size()) + (exponent2 < 0 ? exponent2 : 0);
  while (result.Digits.back() == '0') result.Digits.pop_back();
  return result;
}

void RoundDecimal(ExpandedDigits& D, Integer Keep) {
  auto& digits = D.Digits;
  if (Keep < 0 || digits.empty()) {
    digits.clear();
    return;
  }
  if (static_cast<size_t>(Keep) >= digits.size()) return;
  const bool up = digits[static_cast<size_t>(Keep)] >= '5';
  digits.resize(static_cast<size_t>(Keep));
  if (up) {
    auto i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++D.Point;
    } else {
      ++digits[i - 1];
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

char DigitAt(const ExpandedDigits& D, Integer I) {
  return I >= 0 && static_cast<size_t>(I) < D.Digits.size() ? D.Digits[static_cast<size_t>(I)] : '0';
}

}  // namespace vyr::test
