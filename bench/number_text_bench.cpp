// Real <-> text: the library's exact conversions beside the standard library's <charconv>,
// which a user would otherwise pick (correctly rounded, locale-free, Double only).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"

namespace {

const std::vector<double>& Values() {
  static const std::vector<double> values = {3.14159, -1234.567, 0.000123, 6.02214076e23,
                                             1.0 / 3, 42.0,      9.99e-7,  123456789.0};
  return values;
}

void BM_FixedText(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values()) benchmark::DoNotOptimize(vyr::FixedText(v, 12, 4));
}
BENCHMARK(BM_FixedText);

void BM_ToCharsFixed(benchmark::State& state) {
  char buffer[400];
  for (auto _ : state)
    for (double v : Values()) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
}
BENCHMARK(BM_ToCharsFixed);

void BM_FormatData(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values()) benchmark::DoNotOptimize(vyr::FormatData(v, 12, 4));
}
BENCHMARK(BM_FormatData);

void BM_FloatToStr(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values()) benchmark::DoNotOptimize(vyr::FloatToStr(v));
}
BENCHMARK(BM_FloatToStr);

void BM_ToChars15(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state)
    for (double v : Values()) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
}
BENCHMARK(BM_ToChars15);

void BM_Strff(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values()) benchmark::DoNotOptimize(vyr::strff(v, 12, 4));
}
BENCHMARK(BM_Strff);

// Six significant digits: SigDigStr's fixed text beside the general form with the same digits.
void BM_SigDigStr(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values()) benchmark::DoNotOptimize(vyr::SigDigStr(v, 12, 6));
}
BENCHMARK(BM_SigDigStr);

void BM_ToCharsSigDig(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state)
    for (double v : Values()) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
}
BENCHMARK(BM_ToCharsSigDig);

// 1,000 random Doubles, log-uniform between 1e-6 and 1e12, either sign: all 17 digits busy.
const std::vector<double>& RandomValues() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(2026);
    std::uniform_real_distribution<double> exponent(-6, 12);
    std::vector<double> v(1000);
    for (auto& x : v) x = (random() & 1 ? -1 : 1) * std::pow(10.0, exponent(random));
    return v;
  }();
  return values;
}

void BM_FixedTextRandom(benchmark::State& state) {
  for (auto _ : state)
    for (double v : RandomValues()) benchmark::DoNotOptimize(vyr::FixedText(v, 12, 4));
}
BENCHMARK(BM_FixedTextRandom);

void BM_ToCharsFixedRandom(benchmark::State& state) {
  char buffer[400];
  for (auto _ : state)
    for (double v : RandomValues()) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
}
BENCHMARK(BM_ToCharsFixedRandom);

void BM_FloatToStrRandom(benchmark::State& state) {
  for (auto _ : state)
    for (double v : RandomValues()) benchmark::DoNotOptimize(vyr::FloatToStr(v));
}
BENCHMARK(BM_FloatToStrRandom);

void BM_ToChars15Random(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state)
    for (double v : RandomValues()) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
}
BENCHMARK(BM_ToChars15Random);

const std::vector<std::string> kTexts = {"3.14159", "-1234.567", "1.23e-4", "6.02214076e23", "0.333333333333333", "42"};

void BM_DecimalTextToDouble(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : kTexts) {
      double d = 0;
      benchmark::DoNotOptimize(vyr::TryDecimalTextToFloat(t, d));
      benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_DecimalTextToDouble);

void BM_FromChars(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : kTexts) {
      double d = 0;
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), d));
      benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_FromChars);

// The shortest texts of the random Doubles above: 15 to 17 digits mostly.
const std::vector<std::string>& RandomTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    char buffer[64];
    for (double v : RandomValues()) t.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
    return t;
  }();
  return texts;
}

void BM_DecimalTextToDoubleRandom(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : RandomTexts()) {
      double d = 0;
      benchmark::DoNotOptimize(vyr::TryDecimalTextToFloat(t, d));
      benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_DecimalTextToDoubleRandom);

void BM_FromCharsRandom(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : RandomTexts()) {
      double d = 0;
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), d));
      benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(BM_FromCharsRandom);

// Reading into an Extended, and texts with more digits than a Double holds.
const std::vector<std::string> kLongTexts = {"3.14159265358979323846", "-1.00000000000000011102230246251565",
                                             "2.718281828459045235360287e-300", "1.18973149535723176502e4932"};

void BM_DecimalTextToExtended(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : kTexts) {
      vyr::Extended x = 0;
      benchmark::DoNotOptimize(vyr::TryDecimalTextToFloat(t, x));
      benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_DecimalTextToExtended);

void BM_LongDecimalTextToExtended(benchmark::State& state) {
  for (auto _ : state)
    for (const auto& t : kLongTexts) {
      vyr::Extended x = 0;
      benchmark::DoNotOptimize(vyr::TryDecimalTextToFloat(t, x));
      benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_LongDecimalTextToExtended);

void BM_ExponentialText(benchmark::State& state) {
  for (auto _ : state)
    for (double v : Values()) benchmark::DoNotOptimize(vyr::ExponentialText(v, 20));
}
BENCHMARK(BM_ExponentialText);

void BM_ToCharsScientific(benchmark::State& state) {
  char buffer[64];
  for (auto _ : state)
    for (double v : Values()) {
      auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::scientific, 11);
      benchmark::DoNotOptimize(std::string(buffer, r.ptr));
    }
}
BENCHMARK(BM_ToCharsScientific);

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
