// Tables of the data structures beside what a user would otherwise pick: TAssocArray against
// std::unordered_map<std::string, Variant> for adding and resolving keys, and the feature
// matrix's text file written and read back (MB/s of file, peak memory) beside a plain
// std::from_chars loop and pandas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <vector>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "vyrkestrum/VYR_dstruct.h"

namespace {

using namespace vyr;

constexpr int KeyCount = 200000;

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    k.reserve(KeyCount);
    for (int i = 0; i < KeyCount; ++i) k.push_back("sample.key." + std::to_string(i * 7919 % 1000003));
    return k;
  }();
  return keys;
}

void AssocArrayAddResolve(benchmark::State& state, bool ignoreCase) {
  const auto& keys = Keys();
  for (auto _ : state) {
    TAssocArray a(nullptr);
    a.SetIgnoreCase(ignoreCase);
    for (int i = 0; i < KeyCount; ++i) a.Add(keys[static_cast<size_t>(i)], i);
    Int64 sum = 0;
    for (const std::string& key : keys) sum += static_cast<Integer>(a.Resolve(key));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * KeyCount * 2);
}

void BM_AssocArray_AddResolve(benchmark::State& state) { AssocArrayAddResolve(state, true); }
void BM_AssocArray_AddResolve_CaseSensitive(benchmark::State& state) { AssocArrayAddResolve(state, false); }

void BM_UnorderedMap_AddResolve(benchmark::State& state) {
  const auto& keys = Keys();
  for (auto _ : state) {
    std::unordered_map<std::string, Variant> map;
    for (int i = 0; i < KeyCount; ++i) map.insert_or_assign(keys[static_cast<size_t>(i)], Variant(i));
    Int64 sum = 0;
    for (const std::string& key : keys) {
      const auto it = map.find(key);
      const Variant v = it == map.end() ? Null() : it->second;
      sum += static_cast<Integer>(v);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * KeyCount * 2);
}

// 40,000 keys that differ only in letter case, added with case significant, against 40,000
// distinct keys; and 40,000 exact duplicates kept by SetKeys. All three should cost about the same.
constexpr int VariantCount = 40000;

std::string CaseVariant(int i) {
  std::string key = "abcdefghijklmnop";
  for (int bit = 0; bit < 16; ++bit)
    if (i >> bit & 1) key[static_cast<size_t>(bit)] = static_cast<char>(key[static_cast<size_t>(bit)] - 32);
  return key;
}

void BM_AssocArray_CaseVariants(benchmark::State& state) {
  for (auto _ : state) {
    TAssocArray a(nullptr);
    a.SetIgnoreCase(false);
    for (int i = 0; i < VariantCount; ++i) a.Add(CaseVariant(i), i);
    benchmark::DoNotOptimize(a.NumEntries());
  }
  state.SetItemsProcessed(state.iterations() * VariantCount);
}

void BM_AssocArray_DistinctKeys(benchmark::State& state) {
  for (auto _ : state) {
    TAssocArray a(nullptr);
    a.SetIgnoreCase(false);
    for (int i = 0; i < VariantCount; ++i) a.Add("abcdefghij" + std::to_string(i), i);
    benchmark::DoNotOptimize(a.NumEntries());
  }
  state.SetItemsProcessed(state.iterations() * VariantCount);
}

void BM_AssocArray_Duplicates(benchmark::State& state) {
  for (auto _ : state) {
    TAssocArray a(nullptr);
    for (int i = 0; i < VariantCount; ++i) a.Add("k" + std::to_string(i), i);
    for (int i = 1; i <= VariantCount; ++i) a.SetKeys(i, "same");
    benchmark::DoNotOptimize(a.Resolve("same"));
  }
  state.SetItemsProcessed(state.iterations() * VariantCount);
}

BENCHMARK(BM_AssocArray_CaseVariants)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssocArray_DistinctKeys)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssocArray_Duplicates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssocArray_AddResolve)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AssocArray_AddResolve_CaseSensitive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMap_AddResolve)->Unit(benchmark::kMillisecond);

// The feature matrix's text file: 1,000 features x 10,000 objects = 10 million double cells
// (about 175 MB), written and read back. Figures are MB/s of file over the wall time (page cache
// warm; Save includes the safe save's sync to disk). Load runs in a fresh child process so that
// its peak memory is its own: "peak_MB" is the growth of the maximum resident set during Load,
// "table_MB" what the loaded matrix keeps, "peak_per_table" their ratio, "cpu_ms" the processor
// time it took (on a busy machine the wall time can be far longer). Beside them: the limit,
// a plain std::from_chars loop over the same file's bytes; and pandas read_csv / to_csv on the
// same numbers as CSV, run as a program (skipped where Debian's python3-pandas is missing).
constexpr Integer Features = 1000;
constexpr Integer Objects = 10000;

std::string TempFile(const char* name) { return (std::filesystem::temp_directory_path() / name).generic_string(); }
std::string MatrixFile() { return TempFile("vyr_bench_matrix.ftm"); }
std::string CsvFile() { return TempFile("vyr_bench_matrix.csv"); }

void FillMatrix(TFeatureMatrix& m) {
  m.Resize(Features, Objects);
  m.SetFeatType(0, 0, fkDouble);
  for (Integer f = 1; f <= Features; ++f)
    for (Integer o = 1; o <= Objects; ++o) m.SetFeatValDouble(f, o, f * 0.5 + o * 0.001);
}

// Writes the matrix file and the CSV of the same numbers (one row per object) once per run.
std::int64_t MakeFiles() {
  static const std::int64_t size = [] {
    TFeatureMatrix m(nullptr);
    FillMatrix(m);
    m.Save(MatrixFile());
    std::ofstream csv(CsvFile(), std::ios::binary);
    for (Integer f = 1; f <= Features; ++f) csv << (f > 1 ? ",f" : "f") << f;
    csv << '\n';
    std::string row;
    for (Integer o = 1; o <= Objects; ++o) {
      row.clear();
      for (Integer f = 1; f <= Features; ++f) (row += f > 1 ? "," : "") += m.GetFeatValStr(f, o);
      csv << row << '\n';
    }
    return static_cast<std::int64_t>(std::filesystem::file_size(MatrixFile()));
  }();
  return size;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void CountFileBytes(benchmark::State& state, std::int64_t bytes) {
  state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_FeatureMatrix_Save(benchmark::State& state) {
  const std::int64_t bytes = MakeFiles();
  TFeatureMatrix m(nullptr);
  FillMatrix(m);
  const std::string file = TempFile("vyr_bench_matrix_saved.ftm");
  for (auto _ : state) m.Save(file);
  CountFileBytes(state, bytes);
  std::filesystem::remove(file);
}

#if defined(__linux__)
// The resident set now, in KiB.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// User and system processor time of this process so far.
double ProcessorSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct ChildLoad {
  double Seconds = 0, Processor = 0;
  long PeakKiB = 0, TableKiB = 0;
  int Result = -99;
};

// Loads the file in a fresh child process and reports the time and the memory it took.
ChildLoad LoadInChild(const std::string& file) {
  int channel[2];
  ChildLoad r;
  if (pipe(channel) != 0) return r;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    ChildLoad c;
    {
      TFeatureMatrix m(nullptr);
      const long before = ResidentKiB();  // the child's peak starts at what it inherited
      const double processor = ProcessorSeconds();
      const auto start = std::chrono::steady_clock::now();
      c.Result = m.Load(file);
      c.Seconds = Seconds(start);
      c.Processor = ProcessorSeconds() - processor;
      rusage usage{};
      getrusage(RUSAGE_SELF, &usage);
      c.PeakKiB = usage.ru_maxrss - before;
      c.TableKiB = ResidentKiB() - before;
    }
    const bool written = write(channel[1], &c, sizeof c) == static_cast<ssize_t>(sizeof c);
    _exit(written ? 0 : 1);
  }
  close(channel[1]);
  if (child > 0) {
    if (read(channel[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r.Result = -99;
    waitpid(child, nullptr, 0);
  }
  close(channel[0]);
  return r;
}

void BM_FeatureMatrix_Load(benchmark::State& state) {
  const std::int64_t bytes = MakeFiles();
  ChildLoad last;
  for (auto _ : state) {
    last = LoadInChild(MatrixFile());
    if (last.Result != 0) {
      state.SkipWithError("load failed");
      return;
    }
    state.SetIterationTime(last.Seconds);
  }
  CountFileBytes(state, bytes);
  state.counters["cpu_ms"] = last.Processor * 1000;
  state.counters["peak_MB"] = static_cast<double>(last.PeakKiB) / 1024;
  state.counters["table_MB"] = static_cast<double>(last.TableKiB) / 1024;
  state.counters["peak_per_table"] = static_cast<double>(last.PeakKiB) / static_cast<double>(last.TableKiB);
}
BENCHMARK(BM_FeatureMatrix_Load)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
#endif

// The limit: the file read in one piece and every line's two numbers and value parsed with
// std::from_chars.
void BM_FromCharsLoop_Load(benchmark::State& state) {
  const std::int64_t bytes = MakeFiles();
  for (auto _ : state) {
    std::ifstream in(MatrixFile(), std::ios::binary);
    std::string text(static_cast<size_t>(bytes), '\0');
    in.read(text.data(), bytes);
    const char* p = text.data();
    const char* const end = p + text.size();
    double sum = 0;
    long cells = 0;
    for (int i = 0; i < 6 * Features + 2; ++i) p = std::find(p, end, '\n') + 1;  // the header lines
    while (p < end && *p != '#') {
      int f = 0, o = 0;
      double x = 0;
      p = std::from_chars(p, end, f).ptr + 1;
      p = std::from_chars(p, end, o).ptr + 1;
      p = std::from_chars(p, end, x).ptr + 2;  // CR LF
      sum += x;
      cells += f > 0 && o > 0;
    }
    if (cells != static_cast<long>(Features) * Objects) state.SkipWithError("unexpected file");
    benchmark::DoNotOptimize(sum);
  }
  CountFileBytes(state, bytes);
}

#if defined(__linux__)
// pandas on the CSV of the same numbers: the script times only read_csv ("read") or only to_csv
// of the frame it read ("write") and prints the seconds.
constexpr const char* PandasScript = R"(
import sys, time, pandas
mode, csv, out = sys.argv[1], sys.argv[2], sys.argv[3]
start = time.perf_counter()
frame = pandas.read_csv(csv)
if mode == 'write':
    start = time.perf_counter()
    frame.to_csv(out, index=False)
print(time.perf_counter() - start)
)";

bool PandasMissing() {
  static const bool missing = std::system("/usr/bin/python3 -c 'import pandas' >/dev/null 2>&1") != 0;
  return missing;
}

void Pandas(benchmark::State& state, const char* mode) {
  if (PandasMissing()) {
    state.SkipWithError("pandas not installed (Debian package python3-pandas for /usr/bin/python3)");
    return;
  }
  MakeFiles();
  const std::string out = TempFile("vyr_bench_pandas_out.csv");
  const std::string command = "/usr/bin/python3 -c \"" + std::string(PandasScript) + "\" " + mode + " '" + CsvFile() +
                              "' '" + out + "'";
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = -1;
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1 || (pclose(pipe) != 0) || seconds < 0) {
      state.SkipWithError("pandas script failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
  CountFileBytes(state, static_cast<std::int64_t>(std::filesystem::file_size(CsvFile())));
  std::filesystem::remove(out);
}

void BM_Pandas_ReadCsv(benchmark::State& state) { Pandas(state, "read"); }
void BM_Pandas_ToCsv(benchmark::State& state) { Pandas(state, "write"); }
BENCHMARK(BM_Pandas_ReadCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_Pandas_ToCsv)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
#endif

BENCHMARK(BM_FeatureMatrix_Save)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_FromCharsLoop_Load)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
