// The decimal and real number scanners, generic over their byte source so that streams, the mixed
// file stream and text scanners share one state machine. A source is a callable returning the
// next byte (0..255), or -1 when there is none; every byte it returns counts as taken, so the
// byte that ends a number is taken too and nothing is ever given back.
#pragma once
#include <cstdint>

#include "host/decimal_to_binary.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Skips blanks, CR and LF (not TAB), takes one '-' or '+', then decimal digits up to the first
// other byte. No digits give 0; the value wraps around modulo 2^32.
template <typename NextByte>
Integer ScanDecimalNumber(NextByte&& Next) {
  int c;
  do c = Next();
  while (c == ' ' || c == '\n' || c == '\r');
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = Next();
  std::uint32_t value = 0;
  for (; c >= '0' && c <= '9'; c = Next()) value = value * 10u + static_cast<std::uint32_t>(c - '0');
  return static_cast<Integer>(negative ? 0u - value : value);
}

// Classes of the bytes the real scanner reads, after upper-casing.
enum TScanClass { scSeparator, scSign, scBlank, scDigit, scExponent, scOther };

inline TScanClass ClassifyForRealScan(int C, bool ExpAllowed, Integer SepMode) {
  if (C >= '0' && C <= '9') return scDigit;
  if ((C == '.' && (SepMode == 1 || SepMode == 3)) || (C == ',' && (SepMode == 2 || SepMode == 3))) return scSeparator;
  if (C == '+' || C == '-') return scSign;
  if (C == ' ' || C == '\t' || C == '\n' || C == '\r') return scBlank;
  if (C == 'E' && ExpAllowed) return scExponent;
  return scOther;
}

// Exponent digits stop counting once the exponent read exceeds this magnitude.
constexpr std::int64_t ScanExponentLimit = 4200;
// Significant digits kept; the rest only tell whether the number lies above the digits kept.
constexpr std::size_t ScanDigitLimit = 20000;

// The value of a scanned number, clamped to +-uc_MaxDouble.
Double ScannedRealValue(const DecimalNumber& Number);

// Scans a real number by the state machine of ScanStreamFPNum (see its documentation).
// States: 1 start, 2 after sign, 3 integer digits, 4 after separator, 5 fraction digits,
// 6 after exponent letter, 7 after exponent sign, 8 exponent digits, 9 accepted, -1 failed.
template <typename NextByte>
Double ScanRealNumber(NextByte&& Next, bool ExpAllowed, Integer SepMode) {
  //                                  sep sign blank digit exp other
  static constexpr signed char Moves[8][6] = {{4, 2, 1, 3, -1, -1},     // 1 start
                                              {4, -1, -1, 3, -1, -1},   // 2 after sign
                                              {4, 9, 9, 3, 6, 9},       // 3 integer digits
                                              {-1, 9, 9, 5, 6, 9},      // 4 after separator
                                              {-1, 9, 9, 5, 6, 9},      // 5 fraction digits
                                              {-1, 7, -1, 8, -1, -1},   // 6 after exponent letter
                                              {-1, -1, -1, 8, -1, -1},  // 7 after exponent sign
                                              {9, 9, 9, 8, 9, 9}};      // 8 exponent digits
  DecimalNumber number;
  bool dropped = false;            // a non-zero digit beyond ScanDigitLimit
  bool exponentNegative = false;
  std::int64_t exponentRead = 0;   // the exponent digits so far, saturated above the limit
  std::int64_t exponentKept = 0;   // the part of them that counts
  int state = 1;
  do {
    int c = Next();
    if (c < 0) c = 'Z';  // the end of the input is an ordinary "other" byte
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    const int next = Moves[state - 1][ClassifyForRealScan(c, ExpAllowed, SepMode)];
    switch (next) {
      case 2: number.Negative = c == '-'; break;
      case 3:
      case 5: {
        const bool fraction = next == 5;
        if (number.Significand.empty() && c == '0') {
          if (fraction) --number.Exponent10;  // a leading zero only scales
        } else if (number.Significand.size() < ScanDigitLimit) {
          number.Significand.push_back(static_cast<char>(c));
          if (fraction) --number.Exponent10;
        } else {
          if (!fraction) ++number.Exponent10;
          dropped = dropped || c != '0';
        }
        break;
      }
      case 7: exponentNegative = c == '-'; break;
      case 8:
        exponentRead = state == 8 ? exponentRead * 10 + (c - '0') : c - '0';
        if (exponentRead > ScanExponentLimit) exponentRead = ScanExponentLimit + 1;  // stays beyond
        else exponentKept = exponentRead;
        break;
      default: break;
    }
    state = next;
  } while (state >= 1 && state <= 8);
  if (state != 9) return 0.0;
  if (dropped) {
    number.Significand.push_back('1');
    --number.Exponent10;
  }
  number.Exponent10 += exponentNegative ? -exponentKept : exponentKept;
  return ScannedRealValue(number);
}

}  // namespace vyr::detail
