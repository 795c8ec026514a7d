// Real <-> text: the library's exact conversions beside the standard library's <charconv>,
// which a user would otherwise pick (correctly rounded, locale-free, Double only).
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_stringl.h"

namespace {

const std::vector<double>& Values() {
  static const std::vector<double> values = {3.14159, -1234.567, 0.000123, 6.02214076e23, 1.0 / 3, 42.0, 9.99e-7, 123456789.0};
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

}  // namespace

BENCHMARK_MAIN();
