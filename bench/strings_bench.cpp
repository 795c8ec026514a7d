// Replacing, counting and tab conversion on large texts: the library's functions side by side
// with a plain single-pass std::string version and with Boost's string algorithms, at 4 MB and
// 16 MB to show that the time grows linearly.
#include <benchmark/benchmark.h>

#include <boost/algorithm/string.hpp>
#include <boost/algorithm/string/find_format.hpp>
#include <boost/algorithm/string/find_iterator.hpp>
#include <cstddef>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <map>
#include <random>
#include <string>

#include "vyrkestrum/VYR_stringl.h"

namespace {

constexpr std::size_t kMB = 1u << 20;

// Prose-like text: words of a small vocabulary, single and double blanks, a few colons and
// "+/-" signs, line ends. The same text for every run of a given size.
const std::string& Text(std::size_t size) {
  static std::map<std::size_t, std::string> texts;
  std::string& text = texts[size];
  if (text.empty()) {
    static const char* const kWords[] = {"the",  "measured", "value", "of",     "theta", "is",     "1.25", "+/-",
                                         "0.01", "and",      "there", "other:", "then",  "result", "x",    "mean"};
    static const char* const kGaps[] = {" ", " ", " ", "  ", " ", "\r\n", " ", "    "};
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> word(0, 15), gap(0, 7);
    text.reserve(size + 16);
    while (text.size() < size) text.append(kWords[word(rng)]).append(kGaps[gap(rng)]);
    text.resize(size);
  }
  return text;
}

std::string StdReplace(const std::string& s, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(s.size());
  std::size_t copied = 0;
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + from.size())) {
    out.append(s, copied, at - copied).append(to);
    copied = at + from.size();
  }
  return out.append(s, copied, std::string::npos);
}

int StdCount(const std::string& s, const std::string& sub) {
  int count = 0;
  for (std::size_t at = s.find(sub); at != std::string::npos; at = s.find(sub, at + sub.size())) ++count;
  return count;
}

std::string StdRunsToTabs(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s[i] != ' ') {
      out += s[i++];
      continue;
    }
    std::size_t end = s.find_first_not_of(' ', i);
    if (end == std::string::npos) end = s.size();
    out += end - i >= 2 ? '\t' : ' ';
    i = end;
  }
  return out;
}

// Boost formatter: a run of two or more blanks becomes a tab, a single blank stays.
struct BlankRunFormatter {
  template <typename Range>
  std::string operator()(const Range& run) const {
    return boost::size(run) >= 2 ? std::string("\t") : std::string(" ");
  }
};

template <typename F>
void Run(benchmark::State& state, F f) {
  const std::string& text = Text(static_cast<std::size_t>(state.range(0)) * kMB);
  for (auto _ : state) benchmark::DoNotOptimize(f(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void Replace_Vyr(benchmark::State& st) {
  Run(st, [](const std::string& t) { return vyr::ReplaceStringInString(t, "the", "THE", false); });
}
void Replace_StdString(benchmark::State& st) {
  Run(st, [](const std::string& t) { return StdReplace(t, "the", "THE"); });
}
void Replace_Boost(benchmark::State& st) {
  Run(st, [](const std::string& t) { return boost::algorithm::replace_all_copy(t, "the", "THE"); });
}
void ReplaceIgnoreCase_Vyr(benchmark::State& st) {
  Run(st, [](const std::string& t) { return vyr::ReplaceStringInString(t, "THE", "a", true); });
}
void ReplaceIgnoreCase_Boost(benchmark::State& st) {
  Run(st, [](const std::string& t) { return boost::algorithm::ireplace_all_copy(t, "THE", "a"); });
}

void Count_Vyr(benchmark::State& st) {
  Run(st, [](const std::string& t) { return vyr::CountStringInString("value", t, true); });
}
void Count_StdString(benchmark::State& st) {
  Run(st, [](const std::string& t) { return StdCount(t, "value"); });
}
void Count_Boost(benchmark::State& st) {
  Run(st, [](const std::string& t) {
    int count = 0;
    using Finder = boost::algorithm::find_iterator<std::string::const_iterator>;
    for (Finder it = boost::algorithm::make_find_iterator(t, boost::algorithm::first_finder("value")); it != Finder();
         ++it)
      ++count;
    return count;
  });
}

void ConvertToTabs_Vyr(benchmark::State& st) {
  Run(st, [](const std::string& t) { return vyr::ConvertToTabs(t, false, false); });
}
void ConvertToTabsAllSteps_Vyr(benchmark::State& st) {
  Run(st, [](const std::string& t) { return vyr::ConvertToTabs(t, true, true); });
}
void ConvertToTabs_StdString(benchmark::State& st) {
  Run(st, [](const std::string& t) { return StdRunsToTabs(t); });
}
void ConvertToTabs_Boost(benchmark::State& st) {
  Run(st, [](const std::string& t) {
    return boost::algorithm::find_format_all_copy(
        t, boost::algorithm::token_finder(boost::algorithm::is_any_of(" "), boost::algorithm::token_compress_on),
        BlankRunFormatter());
  });
}

#define VYR_SIZES ->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond)
BENCHMARK(Replace_Vyr) VYR_SIZES;
BENCHMARK(Replace_StdString) VYR_SIZES;
BENCHMARK(Replace_Boost) VYR_SIZES;
BENCHMARK(ReplaceIgnoreCase_Vyr) VYR_SIZES;
BENCHMARK(ReplaceIgnoreCase_Boost) VYR_SIZES;
BENCHMARK(Count_Vyr) VYR_SIZES;
BENCHMARK(Count_StdString) VYR_SIZES;
BENCHMARK(Count_Boost) VYR_SIZES;
BENCHMARK(ConvertToTabs_Vyr) VYR_SIZES;
BENCHMARK(ConvertToTabsAllSteps_Vyr) VYR_SIZES;
BENCHMARK(ConvertToTabs_StdString) VYR_SIZES;
BENCHMARK(ConvertToTabs_Boost) VYR_SIZES;

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Keep the large result strings on the heap instead of fresh pages from the system for every
  // call, so that page faults (which cost every contender the same) do not drown the work.
  mallopt(M_MMAP_THRESHOLD, 256 << 20);
  mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
