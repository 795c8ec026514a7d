/*
 * Converts the binary form's values between their stored and in-memory shapes: ten-byte extended
 * floats built from sign, exponent and mantissa with frexp and ldexp, UTF-8 and UTF-16 text with
 * U+FFFD for whatever cannot be decoded, and the range test an ordinal property value must pass
 * before it is set. The functions keep no state and need no call order.
 */
#include "host/forms/form_values.h"

#include <cmath>
#include <cstdint>

namespace vyr::detail {

// Splits Value into a 64-bit mantissa whose integer bit is explicit and a 15-bit exponent biased
// by 16383. NaN gets exponent 0x7FFF with the top two mantissa bits set, and infinity gets 0x7FFF
// with only the top bit set.
void EncodeExtended(Extended Value, unsigned char Out[10]) {
  std::uint64_t mantissa = 0;
  unsigned exponent = 0;
  const bool negative = std::signbit(Value);
  if (std::isnan(Value)) {
    exponent = 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(Value)) {
    exponent = 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (Value != 0) {
    int e = 0;
    const Extended m = std::frexp(std::fabs(Value), &e);  // m in [0.5, 1)
    // frexp gives m in [0.5, 1), but the format wants a mantissa in [2^63, 2^64), so the exponent
    // drops by one. For 1.0, m is 0.5 and e is 1, giving biased 16383 (0x3FFF) and mantissa 2^63.
    int biased = e - 1 + 16383;
    Extended scaled = std::ldexp(m, 64);  // exact: at most 64 significant bits
    if (biased <= 0) {                    // below the normal range: a denormal
      // Exponent field 0 scales by 2^(1-16383), so the mantissa shrinks by 2^(biased-1); biased 0
      // halves it.
      scaled = std::ldexp(scaled, biased - 1);
      biased = 0;
    }
    // A value beyond the format's largest exponent is stored as infinity; this can only happen
    // where Extended has a wider range.
    if (biased >= 0x7FFF) {
      exponent = 0x7FFF;
      mantissa = 0x8000000000000000ull;
    } else {
      // 2^64 itself cannot occur: m < 1.
      mantissa = static_cast<std::uint64_t>(scaled);
      exponent = static_cast<unsigned>(biased);
    }
  }
  for (int i = 0; i < 8; ++i) Out[i] = static_cast<unsigned char>(mantissa >> (8 * i));
  // The sign sits in the top bit of the last byte, so -0.0 keeps its sign alongside an all-zero
  // mantissa.
  const unsigned top = exponent | (negative ? 0x8000u : 0u);
  Out[8] = static_cast<unsigned char>(top);
  Out[9] = static_cast<unsigned char>(top >> 8);
}

Extended DecodeExtended(const unsigned char In[10]) {
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= static_cast<std::uint64_t>(In[i]) << (8 * i);
  const unsigned top = In[8] | (In[9] << 8);
  const bool negative = (top & 0x8000) != 0;
  const int exponent = static_cast<int>(top & 0x7FFF);
  Extended value;
  if (exponent == 0x7FFF) {
    // Exponent 0x7FFF means infinity when every mantissa bit below the integer bit is clear, and
    // NaN otherwise.
    value = (mantissa << 1) == 0 ? HUGE_VALL : NAN;
  } else {
    // The value is mantissa times 2^(exponent-16383-63), with field 0 read as 1 for denormals.
    // Exponent 0x3FFF with mantissa 2^63 gives 1.0.
    value = std::ldexp(static_cast<Extended>(mantissa), (exponent == 0 ? 1 : exponent) - 16383 - 63);
  }
  return negative ? -value : value;
}

std::u16string Utf8ToUtf16(const std::string& S) {
  std::u16string out;
  out.reserve(S.size());
  const auto* p = reinterpret_cast<const unsigned char*>(S.data());
  const size_t n = S.size();
  size_t i = 0;
  while (i < n) {
    const unsigned b = p[i];
    unsigned cp = 0xFFFD;
    size_t len = 1;
    // These inputs each yield U+FFFD and consume one byte: lead bytes 0xC0, 0xC1 and above 0xF4,
    // stray continuation bytes, truncated sequences, overlong forms, surrogates, and values past
    // U+10FFFF.
    auto cont = [&](size_t k) { return i + k < n && (p[i + k] & 0xC0) == 0x80; };
    if (b < 0x80) {
      cp = b;
    } else if (b >= 0xC2 && b < 0xE0 && cont(1)) {
      cp = ((b & 0x1F) << 6) | (p[i + 1] & 0x3F);
      len = 2;
    } else if (b >= 0xE0 && b < 0xF0 && cont(1) && cont(2)) {
      const unsigned c = ((b & 0x0F) << 12) | ((p[i + 1] & 0x3F) << 6) | (p[i + 2] & 0x3F);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        cp = c;
        len = 3;
      }
    } else if (b >= 0xF0 && b < 0xF5 && cont(1) && cont(2) && cont(3)) {
      const unsigned c =
          ((b & 0x07) << 18) | ((p[i + 1] & 0x3F) << 12) | ((p[i + 2] & 0x3F) << 6) | (p[i + 3] & 0x3F);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        cp = c;
        len = 4;
      }
    }
    // A code point above the BMP becomes a surrogate pair. U+1F600 minus 0x10000 is 0xF600, which
    // gives 0xD83D and 0xDE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

std::string Utf16ToUtf8(const std::u16string& S) {
  std::string out;
  out.reserve(S.size());
  for (size_t i = 0; i < S.size(); ++i) {
    unsigned cp = S[i];
    // Only a high surrogate directly followed by a low one is combined. For example, 0xD83D then
    // 0xDE00 gives 0x1F600, which is written as four bytes.
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < S.size() && S[i + 1] >= 0xDC00 && S[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (S[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool FitOrdinal(const TTypeInfo& Type, Int64& Value) {
  switch (Type.Kind) {
    case tkInteger:
      // A Cardinal accepts a negative Int32 as its bit pattern and skips the range test, so -1
      // becomes 4294967295.
      if (Type.OrdType == otULong && Value < 0 && Value >= INT32_MIN) {
        Value = static_cast<Int64>(static_cast<std::uint32_t>(static_cast<std::int32_t>(Value)));
        return true;
      }
      return Value >= Type.MinValue && Value <= Type.MaxValue;
    case tkChar:
    case tkEnumeration:
      return Value >= Type.MinValue && Value <= Type.MaxValue;
    case tkSet: {
      // A set with count elements holds bits below 2^count: elements 0 to 2 give count 3 and allow
      // 0 to 7. Without CompType only 0 fits, and 64 or more elements admit any value.
      const Int64 count = Type.CompType ? Type.CompType->MaxValue + 1 : 0;
      return count >= 64 || (Value >= 0 && Value < (Int64(1) << count));
    }
    case tkInt64:
      return true;
    default:
      return false;
  }
}

}  // namespace vyr::detail
