// Reading lines and scanning real numbers from a 100 MB file: ReadLnStream and ScanStreamFPNum on
// a TFileStream against std::getline on std::ifstream and strtod and from_chars over the file's bytes. The
// "one byte per Read" variants pass the file stream through a plain TStream wrapper, which the
// readers can only read byte by byte, to show what reading ahead saves.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "vyrkestrum/VYR_streams.h"

namespace {

constexpr std::int64_t FileSize = 100 * 1024 * 1024;

// Lines of 6 to 12 real numbers ("-1234.567891", "0.25", "6.02214e23") separated by blanks and
// ending in CR LF, made once in the temporary directory and removed at exit.
const std::string& SampleFile() {
  struct Sample {
    std::string Name;
    Sample() {
      Name = (std::filesystem::temp_directory_path() / "vyr_streams_bench.txt").string();
      std::ofstream out(Name, std::ios::binary | std::ios::trunc);
      std::mt19937 random(1);
      std::string line;
      char number[32];
      for (std::int64_t written = 0; written < FileSize;) {
        line.clear();
        for (int i = 0, n = 6 + static_cast<int>(random() % 7); i < n; ++i) {
          const double v = (static_cast<double>(random()) - 2147483648.0) / 1000.0;
          switch (random() % 3) {
            case 0:
              std::snprintf(number, sizeof number, "%.6f", v);
              break;
            case 1:
              std::snprintf(number, sizeof number, "%.2f", v / 1000.0);
              break;
            default:
              std::snprintf(number, sizeof number, "%.5e", v * 1e20);
              break;
          }
          if (i > 0) line += ' ';
          line += number;
        }
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        written += static_cast<std::int64_t>(line.size());
      }
    }
    ~Sample() { std::remove(Name.c_str()); }
  };
  static Sample sample;
  return sample.Name;
}

std::int64_t SampleSize() { return static_cast<std::int64_t>(std::filesystem::file_size(SampleFile())); }

// Passes reads through to another stream: a stream class the readers do not know.
class PassThrough : public vyr::TStream {
 public:
  explicit PassThrough(vyr::TStream& S) : FS(S) {}
  vyr::Integer Read(void* Buffer, vyr::Integer Count) override { return FS.Read(Buffer, Count); }
  vyr::Integer Write(const void* Buffer, vyr::Integer Count) override { return FS.Write(Buffer, Count); }
  vyr::Int64 Seek(vyr::Int64 Offset, vyr::TSeekOrigin Origin) override { return FS.Seek(Offset, Origin); }

 private:
  vyr::TStream& FS;
};

template <bool ByteWise>
void ReadLnStreamLines(benchmark::State& state) {
  for (auto _ : state) {
    vyr::TFileStream file(SampleFile(), vyr::fmOpenRead | vyr::fmShareDenyWrite);
    PassThrough wrapper(file);
    vyr::TStream& s = ByteWise ? static_cast<vyr::TStream&>(wrapper) : file;
    size_t total = 0;
    for (vyr::Boolean eos = false; !eos;) total += vyr::ReadLnStream(s, eos, 4).size();
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * SampleSize());
}

void StdGetline(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(SampleFile(), std::ios::binary);
    std::string line;
    size_t total = 0;
    while (std::getline(in, line)) total += line.size();
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * SampleSize());
}

template <bool ByteWise>
void ScanStreamFPNumbers(benchmark::State& state) {
  const std::int64_t size = SampleSize();
  for (auto _ : state) {
    vyr::TFileStream file(SampleFile(), vyr::fmOpenRead | vyr::fmShareDenyWrite);
    PassThrough wrapper(file);
    vyr::TStream& s = ByteWise ? static_cast<vyr::TStream&>(wrapper) : file;
    double sum = 0;
    while (s.Position() < size) sum += vyr::ScanStreamFPNum(s, true, 1);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * size);
}

// The sample file read into memory in one go, as the peers below start from.
std::string WholeSample() {
  std::ifstream in(SampleFile(), std::ios::binary);
  std::string text(static_cast<size_t>(SampleSize()), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// Reads the file into memory in one go, then converts number after number with strtod.
void Strtod(benchmark::State& state) {
  for (auto _ : state) {
    const std::string text = WholeSample();
    const char* p = text.c_str();
    double sum = 0;
    for (char* end;; p = end) {
      sum += std::strtod(p, &end);
      if (end == p) break;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * SampleSize());
}

// The same with std::from_chars, the numbers' separators (blanks, CR LF) stepped over by hand.
void FromChars(benchmark::State& state) {
  for (auto _ : state) {
    const std::string text = WholeSample();
    const char* p = text.data();
    const char* const end = p + text.size();
    double sum = 0;
    while (p != end) {
      while (p != end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
      double x = 0;
      const auto r = std::from_chars(p, end, x);
      if (r.ec != std::errc()) break;
      sum += x;
      p = r.ptr;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * SampleSize());
}

}  // namespace

BENCHMARK(ReadLnStreamLines<false>)->Name("Lines/ReadLnStream_TFileStream")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadLnStreamLines<true>)->Name("Lines/ReadLnStream_one_byte_per_Read")->Unit(benchmark::kMillisecond);
BENCHMARK(StdGetline)->Name("Lines/std_getline_ifstream")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanStreamFPNumbers<false>)->Name("Numbers/ScanStreamFPNum_TFileStream")->Unit(benchmark::kMillisecond);
BENCHMARK(ScanStreamFPNumbers<true>)->Name("Numbers/ScanStreamFPNum_one_byte_per_Read")->Unit(benchmark::kMillisecond);
BENCHMARK(Strtod)->Name("Numbers/strtod_file_in_memory")->Unit(benchmark::kMillisecond);
BENCHMARK(FromChars)->Name("Numbers/from_chars_file_in_memory")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  SampleFile();  // made before any timing starts
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
