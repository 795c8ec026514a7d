// The decimal and real number scanners, generic over their byte source so that streams, the mixed
// file stream and text scanners share one state machine. A source is a callable returning the
// next byte (0..255), or -1 when there is none; every byte it returns counts as taken, so the
// byte that ends a number is taken too and nothing is ever given back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/convert/convert_decimal_to_binary.h"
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

// The real-number state machine. The scanners differ only in these rules.
struct RealScanRules {
  bool PointSeparates = true;       // "." is the decimal separator
  bool CommaSeparates = false;      // "," is one too (read as a point)
  bool ExpAllowed = true;           // "E"/"e" starts an exponent; else it ends the number
  bool ControlBlanks = false;       // TAB, LF and CR are blanks as well as the space
  bool BareExponentEnds = false;    // an exponent letter or sign without digits ends the number
  bool ExponentLimitFails = false;  // an exponent beyond the limit fails the scan (else it is cut)
};

// Exponent digits stop counting once the exponent read exceeds this magnitude.
constexpr std::int64_t ScanExponentLimit = 4200;
// Significant digits kept; the rest only tell whether the number lies above the digits kept.
constexpr std::size_t ScanDigitLimit = 20000;

// A number as the machine reads it: +-Significand * 10^Exponent10, the significant digits without
// leading zeros (empty for zero).
struct ScannedNumber {
  bool Negative = false;
  std::string Significand;
  std::int64_t Exponent10 = 0;
};

// The value of a scanned number, clamped to +-uc_MaxDouble.
Double ScannedRealValue(const ScannedNumber& Number);
// The same for a number whose significant digits (at most 19) are the integer M.
Double ShortRealValue(bool Negative, std::uint64_t M, std::int64_t Exponent10);

// ScanRealNumber's verdict on the bytes Data[0 .. Size) where it is plain to tell: blanks, a sign,
// at most 19 significant digits around a separator, an exponent of at most three digits, and the
// byte that ends the number, all within the bytes. True with the value and the count of bytes
// the scanner would take; false (nothing decided) for anything else, which the byte-wise
// machine then reads.
bool ScanRealSpan(const Byte* Data, std::size_t Size, bool ExpAllowed, Integer SepMode, Double& Value,
                  std::size_t& Taken);

// Classes of the bytes, after upper-casing.
enum TScanClass { scSeparator, scSign, scBlank, scDigit, scExponent, scOther };

inline TScanClass ClassifyForRealScan(int C, const RealScanRules& Rules) {
  if (C >= '0' && C <= '9') return scDigit;
  if ((C == '.' && Rules.PointSeparates) || (C == ',' && Rules.CommaSeparates)) return scSeparator;
  if (C == '+' || C == '-') return scSign;
  if (C == ' ' || (Rules.ControlBlanks && (C == '\t' || C == '\n' || C == '\r'))) return scBlank;
  if (C == 'E' && Rules.ExpAllowed) return scExponent;
  return scOther;
}

// Runs the machine. States: 1 start, 2 after sign, 3 integer digits, 4 after separator,
// 5 fraction digits, 6 after exponent letter, 7 after exponent sign, 8 exponent digits, then 9
// accepted or -1 failed. True when accepted; Number then holds the number read (its exponent
// without digits counting as 0).
template <typename NextByte>
bool ScanRealNumberText(NextByte&& Next, const RealScanRules& Rules, ScannedNumber& Number) {
  const signed char bare = Rules.BareExponentEnds ? 9 : -1;
  //                              sep sign blank digit exp other
  const signed char Moves[8][6] = {{4, 2, 1, 3, -1, -1},       // 1 start
                                   {4, -1, -1, 3, -1, -1},     // 2 after sign
                                   {4, 9, 9, 3, 6, 9},         // 3 integer digits
                                   {-1, 9, 9, 5, 6, 9},        // 4 after separator
                                   {-1, 9, 9, 5, 6, 9},        // 5 fraction digits
                                   {-1, 7, -1, 8, -1, bare},   // 6 after exponent letter
                                   {-1, -1, -1, 8, -1, bare},  // 7 after exponent sign
                                   {9, 9, 9, 8, 9, 9}};        // 8 exponent digits
  Number = ScannedNumber();
  bool dropped = false;  // a non-zero digit beyond ScanDigitLimit
  bool exponentNegative = false;
  std::int64_t exponentRead = 0;  // the exponent digits so far, saturated above the limit
  std::int64_t exponentKept = 0;  // the part of them that counts
  int state = 1;
  do {
    int c = Next();
    if (c < 0) c = 'Z';  // the end of the input is an ordinary "other" byte
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    int next = Moves[state - 1][ClassifyForRealScan(c, Rules)];
    switch (next) {
      case 2:
        Number.Negative = c == '-';
        break;
      case 3:
      case 5: {
        const bool fraction = next == 5;
        if (Number.Significand.empty() && c == '0') {
          if (fraction) --Number.Exponent10;  // a leading zero only scales
        } else if (Number.Significand.size() < ScanDigitLimit) {
          Number.Significand.push_back(static_cast<char>(c));
          if (fraction) --Number.Exponent10;
        } else {
          if (!fraction) ++Number.Exponent10;
          dropped = dropped || c != '0';
        }
        break;
      }
      case 7:
        exponentNegative = c == '-';
        break;
      case 8:
        exponentRead = state == 8 ? exponentRead * 10 + (c - '0') : c - '0';
        if (exponentRead > ScanExponentLimit) {
          exponentRead = ScanExponentLimit + 1;  // stays beyond
          if (Rules.ExponentLimitFails) next = -1;
        } else {
          exponentKept = exponentRead;
        }
        break;
      default:
        break;
    }
    state = next;
  } while (state >= 1 && state <= 8);
  if (state != 9) return false;
  if (dropped) {
    Number.Significand.push_back('1');
    --Number.Exponent10;
  }
  Number.Exponent10 += exponentNegative ? -exponentKept : exponentKept;
  return true;
}

// The real scanner of streams (ScanStreamFPNum): TAB, CR and LF are blanks, an exponent needs
// digits, SepMode picks the separator (1 ".", 2 ",", 3 either, other values none).
template <typename NextByte>
Double ScanRealNumber(NextByte&& Next, bool ExpAllowed, Integer SepMode) {
  RealScanRules rules;
  rules.PointSeparates = SepMode == 1 || SepMode == 3;
  rules.CommaSeparates = SepMode == 2 || SepMode == 3;
  rules.ExpAllowed = ExpAllowed;
  rules.ControlBlanks = true;
  ScannedNumber number;
  return ScanRealNumberText(Next, rules, number) ? ScannedRealValue(number) : 0.0;
}

}  // namespace vyr::detail
