// Real <-> text: the library's exact conversions beside the standard library's <charconv>,
// which a user would otherwise pick (correctly rounded, locale-free, Double only).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"

namespace {

// The value sets, picked by the benchmark's argument: 0 the eight values below, 1 a thousand
// random Doubles, log-uniform between 1e-6 and 1e12, either sign (all 17 digits busy).
const std::vector<double>& Values(std::int64_t Set) {
  static const std::vector<double> eight = {3.14159, -1234.567, 0.000123, 6.02214076e23,
                                            1.0 / 3, 42.0,      9.99e-7,  123456789.0};
  static const std::vector<double> random = [] {
    std::mt19937_64 generator(2026);
    std::uniform_real_distribution<double> exponent(-6, 12);
    std::vector<double> v(1000);
    for (auto& x : v) x = (generator() & 1 ? -1 : 1) * std::pow(10.0, exponent(generator));
    return v;
  }();
  return Set == 0 ? eight : random;
}

// The peer's text in the same form, as a std::string like the library's.
template <typename... Format>
std::string ToChars(double V, Format... F) {
  char buffer[400];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, V, F...).ptr);
}

void BM_FixedText(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(vyr::FixedText(v, 12, 4));
}
BENCHMARK(BM_FixedText)->Arg(0)->Arg(1);

void BM_ToCharsFixed(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(ToChars(v, std::chars_format::fixed, 4));
}
BENCHMARK(BM_ToCharsFixed)->Arg(0)->Arg(1);

void BM_FormatData(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(0)) benchmark::DoNotOptimize(vyr::FormatData(v, 12, 4));
}
BENCHMARK(BM_FormatData);

void BM_Strff(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(vyr::strff(v, 12, 4));
}
BENCHMARK(BM_Strff)->Arg(0)->Arg(1);

void BM_FloatToStr(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(vyr::FloatToStr(v));
}
BENCHMARK(BM_FloatToStr)->Arg(0)->Arg(1);

void BM_ToChars15(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(ToChars(v, std::chars_format::general, 15));
}
BENCHMARK(BM_ToChars15)->Arg(0)->Arg(1);

// Six significant digits: SigDigStr's fixed text beside the general form with the same digits.
void BM_SigDigStr(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(vyr::SigDigStr(v, 12, 6));
}
BENCHMARK(BM_SigDigStr)->Arg(0)->Arg(1);

void BM_ToCharsSigDig(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(ToChars(v, std::chars_format::general, 6));
}
BENCHMARK(BM_ToCharsSigDig)->Arg(0)->Arg(1);

// Eleven decimals in the mantissa (a field of 20).
void BM_ExponentialText(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(vyr::ExponentialText(v, 20));
}
BENCHMARK(BM_ExponentialText)->Arg(0)->Arg(1);

void BM_ToCharsScientific(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values(state.range(0))) benchmark::DoNotOptimize(ToChars(v, std::chars_format::scientific, 11));
}
BENCHMARK(BM_ToCharsScientific)->Arg(0)->Arg(1);

// The text sets, picked by the argument: 0 six short texts, 1 the shortest texts of the random
// Doubles above (15 to 17 digits mostly), 2 texts with more digits than a Double holds.
const std::vector<std::string>& Texts(std::int64_t Set) {
  static const std::vector<std::string> six = {"3.14159",           "-1234.567", "1.23e-4", "6.02214076e23",
                                               "0.333333333333333", "42"};
  static const std::vector<std::string> random = [] {
    std::vector<std::string> t;
    for (double v : Values(1)) t.push_back(ToChars(v));
    return t;
  }();
  static const std::vector<std::string> wide = {"3.14159265358979323846", "-1.00000000000000011102230246251565",
                                                "2.718281828459045235360287e-300", "1.18973149535723176502e4932"};
  return Set == 0 ? six : Set == 1 ? random : wide;
}

void BM_DecimalTextToDouble(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : Texts(state.range(0))) {
      double d = 0;
      benchmark::DoNotOptimize(vyr::TryDecimalTextToFloat(t, d));
      benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_DecimalTextToDouble)->Arg(0)->Arg(1);

void BM_StrToFloatDouble(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : Texts(state.range(0))) {
      double d = 0;
      benchmark::DoNotOptimize(vyr::TryStrToFloat(t, d));
      benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_StrToFloatDouble)->Arg(0)->Arg(1);

void BM_FromChars(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : Texts(state.range(0))) {
      double d = 0;
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), d));
      benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_FromChars)->Arg(0)->Arg(1);

// The peer of the readers into an Extended: the standard library's reader of long double.
void BM_FromCharsLongDouble(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : Texts(state.range(0))) {
      long double x = 0;
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), x));
      benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_FromCharsLongDouble)->Arg(0)->Arg(1)->Arg(2);

// Into an Extended (StrToFloat's type); set 2 needs more digits than a Double holds.
void BM_DecimalTextToExtended(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : Texts(state.range(0))) {
      vyr::Extended x = 0;
      benchmark::DoNotOptimize(vyr::TryDecimalTextToFloat(t, x));
      benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_DecimalTextToExtended)->Arg(0)->Arg(1)->Arg(2);

void BM_StrToFloat(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : Texts(state.range(0))) benchmark::DoNotOptimize(vyr::StrToFloat(t));
}
BENCHMARK(BM_StrToFloat)->Arg(0)->Arg(1);

// Extended values far outside the Double range: the digits the text shows, not the whole expansion.
const std::vector<vyr::Extended>& ExtremeValues() {
  static const std::vector<vyr::Extended> values = {1.2345e4000L, -6.789e-4500L, 3.3e-4930L, 9.87654321e4931L};
  return values;
}

void BM_FloatToStrExtreme(benchmark::State& state) {
  for (auto _ : state)
    for (vyr::Extended v : ExtremeValues()) benchmark::DoNotOptimize(vyr::FloatToStr(v));
}
BENCHMARK(BM_FloatToStrExtreme);

void BM_FixedTextExtreme(benchmark::State& state) {
  for (auto _ : state)
    for (vyr::Extended v : ExtremeValues()) benchmark::DoNotOptimize(vyr::FixedText(v, 12, 4));
}
BENCHMARK(BM_FixedTextExtreme);

void BM_ExponentialTextExtremeWide(benchmark::State& state) {
  for (auto _ : state)
    for (vyr::Extended v : ExtremeValues()) benchmark::DoNotOptimize(vyr::ExponentialText(v, 40));
}
BENCHMARK(BM_ExponentialTextExtremeWide);

}  // namespace

BENCHMARK_MAIN();
