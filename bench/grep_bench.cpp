// TGrep against std::regex (ECMAScript) and RE2: the first match of a pattern in a 1 MB subject
// of text lines, where every pattern either first matches in the last line or not at all, so that
// each search reads the whole subject. Patterns ending in "$" come with the same tokens
// unanchored. The patterns keep to what the three read the same way; "[^\n]" stands for
// "." where a repetition would otherwise run across lines (TGrep's "." takes any character).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop

#if __has_include(<re2/re2.h>)
#include <re2/re2.h>
#define VYR_BENCH_RE2 1
#endif

#include <vyrkestrum/VYR_stringl.h>

namespace {

struct Pattern {
  const char* Name;
  const char* Text;
};

const Pattern kPatterns[] = {
    {"literal", "zebra"},
    {"literal_none", "zebras"},
    {"set_repetition", "[0-9]+"},
    {"set_repetition_none", "[0-9]+%"},
    {"a_any_b", "a.*b"},
    {"a_any_b_none", "a.*B"},
    {"three_lazy", "x[^\n]*y[^\n]*z[^\n]*w"},
    {"two_lazy_none", "x[^\n]*y[^\n]*Q"},
    {"three_lazy_none", "x[^\n]*y[^\n]*z[^\n]*Q"},
    {"w_digits_end", "w [0-9]+$"},
    {"w_digits", "w [0-9]+"},
    {"digits_end", "[0-9]+$"},
    {"z_lazy_end", "z[^\n]*[0-9]$"},
    {"z_lazy", "z[^\n]*[0-9]"},
};

// Lines of 63 characters drawn from letters without a, b, w and digits, then a last line that
// holds every pattern's match.
const std::string& Subject() {
  static const std::string s = [] {
    static const char filler[] = "cdefghijklmnopqrstuvxyz  ";
    std::string out;
    std::uint32_t seed = 12345;
    while (out.size() < (1u << 20) - 64) {
      for (int i = 0; i < 63; ++i) {
        seed = seed * 1664525u + 1013904223u;
        out.push_back(filler[(seed >> 16) % (sizeof filler - 1)]);
      }
      out.push_back('\n');
    }
    return out + "zebra a-x-b x-y-z-w 67890";
  }();
  return s;
}

long VyrFirst(vyr::TGrep& g) {
  vyr::Integer pos = 0;
  return g.MatchString(Subject(), pos) ? pos - 1 : -1;
}

long StdFirst(const std::regex& re) {
  std::smatch m;
  return std::regex_search(Subject(), m, re) ? static_cast<long>(m.position(0)) : -1;
}

#ifdef VYR_BENCH_RE2
long Re2First(const re2::RE2& re) {
  re2::StringPiece found;
  const std::string& s = Subject();
  return re.Match(s, 0, s.size(), re2::RE2::UNANCHORED, &found, 1) ? static_cast<long>(found.data() - s.data()) : -1;
}
#endif

void Vyr(benchmark::State& state, const char* pattern) {
  vyr::TGrep g(nullptr);
  g.SetRegExp(pattern);
  for (auto _ : state) benchmark::DoNotOptimize(VyrFirst(g));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Subject().size()));
}

void StdRegex(benchmark::State& state, const char* pattern) {
  const std::regex re(pattern, std::regex::ECMAScript);
  for (auto _ : state) benchmark::DoNotOptimize(StdFirst(re));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Subject().size()));
}

#ifdef VYR_BENCH_RE2
void Re2(benchmark::State& state, const char* pattern) {
  const re2::RE2 re(pattern);
  for (auto _ : state) benchmark::DoNotOptimize(Re2First(re));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Subject().size()));
}
#endif

// All engines must find the same first match, or the comparison means nothing.
void CheckAgreement() {
  for (const auto& p : kPatterns) {
    vyr::TGrep g(nullptr);
    g.SetRegExp(p.Text);
    const long vyr = VyrFirst(g);
    const long std_ = StdFirst(std::regex(p.Text, std::regex::ECMAScript));
    long re2 = vyr;
#ifdef VYR_BENCH_RE2
    re2 = Re2First(re2::RE2(p.Text));
#endif
    if (vyr != std_ || vyr != re2) {
      std::fprintf(stderr, "%s: engines disagree (%ld, %ld, %ld)\n", p.Name, vyr, std_, re2);
      std::exit(1);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  CheckAgreement();
  for (const auto& p : kPatterns) {
    benchmark::RegisterBenchmark((std::string("Grep/") + p.Name + "/vyr").c_str(), Vyr, p.Text)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Grep/") + p.Name + "/std_regex").c_str(), StdRegex, p.Text)
        ->Unit(benchmark::kMillisecond);
#ifdef VYR_BENCH_RE2
    benchmark::RegisterBenchmark((std::string("Grep/") + p.Name + "/re2").c_str(), Re2, p.Text)
        ->Unit(benchmark::kMillisecond);
#endif
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
