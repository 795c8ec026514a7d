// Tables of the data structures beside what a user would otherwise pick: TAssocArray against
// std::unordered_map<std::string, Variant> for adding and resolving keys, and the feature
// matrix's text file written and read back (MB/s of file).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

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

// A 1,000 x 10,000 matrix of number texts.
constexpr Integer Features = 1000;
constexpr Integer Objects = 10000;

std::string MatrixFile() { return (std::filesystem::temp_directory_path() / "vyr_bench_matrix.ftm").generic_string(); }

void FillMatrix(TFeatureMatrix& m) {
  m.Resize(Features, Objects);
  m.SetFeatType(0, 0, fkDouble);
  for (Integer f = 1; f <= Features; ++f)
    for (Integer o = 1; o <= Objects; ++o) m.SetFeatValDouble(f, o, f * 0.5 + o * 0.001);
}

void BM_FeatureMatrix_Save(benchmark::State& state) {
  TFeatureMatrix m(nullptr);
  FillMatrix(m);
  const std::string file = MatrixFile();
  for (auto _ : state) m.Save(file);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
}

void BM_FeatureMatrix_Load(benchmark::State& state) {
  const std::string file = MatrixFile();
  {
    TFeatureMatrix m(nullptr);
    FillMatrix(m);
    m.Save(file);
  }
  TFeatureMatrix m(nullptr);
  for (auto _ : state) {
    if (m.Load(file) != 0) state.SkipWithError("load failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(file)));
  std::filesystem::remove(file);
}

BENCHMARK(BM_FeatureMatrix_Save)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FeatureMatrix_Load)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
