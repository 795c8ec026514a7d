// Module VYR_univconst: mathematical constants, numeric limits and their logarithms, and a table
// of log-factorials.
//
// The Extended constants are constexpr: each lies within one unit in the last place (of the
// 64-bit significand) of its mathematical value; the literals carry 30 significant digits and
// the compiler rounds them to the nearest 80-bit value. The limits are rounded decimal values
// (1.7e308, not the largest double) stored as the nearest Extended value.
// Docs: docs/foundation.md
#pragma once
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Mathematical constants ----
inline constexpr Extended uc_e = 2.71828182845904523536028747135L;
inline constexpr Extended uc_etom1 = 0.367879441171442321595523770161L;        // 1/e
inline constexpr Extended uc_lg2 = 0.301029995663981195213738894724L;          // log10(2)
inline constexpr Extended uc_lg5 = 0.698970004336018804786261105276L;          // log10(5)
inline constexpr Extended uc_lge = 0.434294481903251827651128918917L;          // log10(e)
inline constexpr Extended uc_lgPi = 0.497149872694133854351268288291L;         // log10(pi)
inline constexpr Extended uc_ln10 = 2.30258509299404568401799145468L;          // ln(10)
inline constexpr Extended uc_ln2 = 0.693147180559945309417232121458L;          // ln(2)
inline constexpr Extended uc_lnPi = 1.14472988584940017414342735135L;          // ln(pi)
inline constexpr Extended uc_PiH = 1.57079632679489661923132169164L;           // pi/2
inline constexpr Extended uc_PiSqr = 9.86960440108935861883449099988L;         // pi^2
inline constexpr Extended uc_Pitom1 = 0.318309886183790671537767526745L;       // 1/pi
inline constexpr Extended uc_sqrt2 = 1.41421356237309504880168872421L;         // sqrt(2)
inline constexpr Extended uc_sqrt2pi = 2.50662827463100050241576528481L;       // sqrt(2 pi)
inline constexpr Extended uc_sqrt2pitom1 = 0.398942280401432677939946059934L;  // 1/sqrt(2 pi)
inline constexpr Extended uc_GoldenR = 1.61803398874989484820458683437L;       // (1+sqrt(5))/2

// ---- Numeric limits (rounded decimal values; Real is the 48-bit real format) ----
inline constexpr Extended uc_MinReal = 2.9e-39L;
inline constexpr Extended uc_MaxReal = 1.7e38L;
inline constexpr Extended uc_MinSingle = 1.5e-45L;
inline constexpr Extended uc_MaxSingle = 3.4e38L;
inline constexpr Extended uc_MinDouble = 5.0e-324L;
inline constexpr Extended uc_MaxDouble = 1.7e308L;
inline constexpr Int64 uc_MaxInt64 = 9223372036854775807LL;
// The smallest positive Extended value, 2^-16445 (about 3.6452e-4951), a denormal.
inline constexpr Extended uc_MinExtended = 0x1p-16445L;
inline constexpr Extended uc_MaxExtended = 1.1e4932L;

// ---- Natural logarithms of the decimal limits above ----
inline constexpr Extended uc_lnMinReal = -88.7361078897753533335363861550L;
inline constexpr Extended uc_lnMaxReal = 88.0288617848359063889152184412L;
inline constexpr Extended uc_lnMinSingle = -103.210864076623891398831602345L;
inline constexpr Extended uc_lnMaxSingle = 88.7220089653958516983324505627L;
inline constexpr Extended uc_lnMinDouble = -744.428132217636701247228471985L;
inline constexpr Extended uc_lnMaxDouble = 709.726836893228241073772911206L;
inline constexpr Extended uc_lnMaxInt64 = 43.6682723752765544931772034346L;
inline constexpr Extended uc_lnMinExtended = -11398.8178615680581172554687289L;  // ln 3.6e-4951
inline constexpr Extended uc_lnMaxExtended = 11356.4449888264376384367778066L;

// ln(n!) for n = 0..1000, each rounded to 15 significant digits (entry 2 is 0.693147180559945,
// not the double nearest to ln 2). Exported data of the runtime library.
constexpr Integer uc_LnFactorialHigh = 1000;
extern VYR_API const Double uc_LnFactorial[uc_LnFactorialHigh + 1];

}  // namespace vyr
