// Reading a text data file line by line, counting its lines and reading up to a delimiter: the
// stream readers on TFileStream and TMemoryStream against std::getline on std::ifstream (into one
// reused string, and into a new string per line as ReadLnStream returns) and a
// memchr count over an std::ifstream read in 64 KB blocks, on a file of 1.5 million CR LF lines
// of numbers and words.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "vyrkestrum/VYR_streams.h"

namespace {

constexpr int LineCount = 1500000;

const std::string& DataFile() {
  struct Sample {
    std::string Name;
    Sample() {
      Name = (std::filesystem::temp_directory_path() / "vyr_text_lines_bench.txt").string();
      std::ofstream out(Name, std::ios::binary | std::ios::trunc);
      static const char* const words[] = {"alpha", "beta", "gamma", "sensor", "run", "ok", "FAILED", "probe"};
      std::mt19937 random(7);
      char number[32];
      std::string line;
      for (int i = 0; i < LineCount; ++i) {
        line = std::to_string(i);
        for (int j = 0, n = 1 + static_cast<int>(random() % 4); j < n; ++j) {
          std::snprintf(number, sizeof number, " %.3f", static_cast<double>(random() % 100000) / 7.0);
          line += number;
        }
        line += ' ';
        line += words[random() % 8];
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
      }
    }
    ~Sample() { std::remove(Name.c_str()); }
  };
  static Sample sample;
  return sample.Name;
}

std::int64_t DataSize() { return static_cast<std::int64_t>(std::filesystem::file_size(DataFile())); }

void ReadLnFileStream(benchmark::State& state) {
  for (auto _ : state) {
    vyr::TFileStream file(DataFile(), vyr::fmOpenRead | vyr::fmShareDenyWrite);
    size_t total = 0;
    for (vyr::Boolean eos = false; !eos;) total += vyr::ReadLnStream(file, eos, 4).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * DataSize());
}

// The file in a memory stream: loaded once before the timing, or inside it, as a program that
// reads a file this way has to.
template <bool WithLoad>
void ReadLnMemoryStream(benchmark::State& state) {
  vyr::TMemoryStream loaded;
  loaded.LoadFromFile(DataFile());
  for (auto _ : state) {
    vyr::TMemoryStream fresh;
    if (WithLoad) fresh.LoadFromFile(DataFile());
    vyr::TMemoryStream& memory = WithLoad ? fresh : loaded;
    memory.SetPosition(0);
    size_t total = 0;
    for (vyr::Boolean eos = false; !eos;) total += vyr::ReadLnStream(memory, eos, 4).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * DataSize());
}

void GetlineIfstream(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(DataFile(), std::ios::binary);
    std::string line;
    size_t total = 0;
    while (std::getline(in, line)) total += line.size();
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * DataSize());
}

// getline with a new string for every line, as ReadLnStream returns one: what a caller that keeps
// or hands on each line pays with getline too.
void GetlineIfstreamNewString(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(DataFile(), std::ios::binary);
    size_t total = 0;
    for (;;) {
      std::string line;
      if (!std::getline(in, line)) break;
      total += line.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * DataSize());
}

void CountLinesFileStream(benchmark::State& state) {
  for (auto _ : state) {
    vyr::TFileStream file(DataFile(), vyr::fmOpenRead | vyr::fmShareDenyWrite);
    benchmark::DoNotOptimize(vyr::CountLinesInStream(file));
  }
  state.SetBytesProcessed(state.iterations() * DataSize());
}

void MemchrCountIfstream(benchmark::State& state) {
  static char block[64 * 1024];
  for (auto _ : state) {
    std::ifstream in(DataFile(), std::ios::binary);
    long lines = 0;
    while (in) {
      in.read(block, sizeof block);
      const char* p = block;
      const char* end = block + in.gcount();
      while (const void* hit = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
        ++lines;
        p = static_cast<const char*>(hit) + 1;
      }
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * DataSize());
}

// ReadStreamUntil over 1 MB that nearly matches the delimiter over and over before it comes at
// the end: a delimiter of 2 bytes, and one of 500 KB. The cost per byte should be about the same.
void ReadUntil(benchmark::State& state) {
  const bool longDelimiter = state.range(0) != 0;
  const std::string delimiter = longDelimiter ? std::string(500000, 'a') + "b" : std::string("ab");
  std::string text;
  while (text.size() < 1000000) text += std::string(longDelimiter ? 499999 : 1, 'A') + "c";
  text += delimiter;
  vyr::TStringStream s(text);
  for (auto _ : state) {
    s.SetPosition(0);
    vyr::Integer status = 0;
    benchmark::DoNotOptimize(vyr::ReadStreamUntil(s, delimiter, status).size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

}  // namespace

BENCHMARK(ReadLnFileStream)->Name("Lines/ReadLnStream_TFileStream")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLnMemoryStream<false>)->Name("Lines/ReadLnStream_TMemoryStream")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLnMemoryStream<true>)->Name("Lines/ReadLnStream_TMemoryStream_with_load")->Unit(benchmark::kMillisecond);
BENCHMARK(GetlineIfstream)->Name("Lines/std_getline_ifstream")->Unit(benchmark::kMillisecond);
BENCHMARK(GetlineIfstreamNewString)->Name("Lines/std_getline_ifstream_new_string")->Unit(benchmark::kMillisecond);
BENCHMARK(CountLinesFileStream)->Name("Count/CountLinesInStream_TFileStream")->Unit(benchmark::kMillisecond);
BENCHMARK(MemchrCountIfstream)->Name("Count/memchr_ifstream_64KB_blocks")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadUntil)->Name("Until/ReadStreamUntil_1MB")->Arg(0)->Arg(1)->ArgNames({"long_delimiter"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  DataFile();  // made before any timing starts
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
