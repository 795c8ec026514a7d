// Reading a 100 MB text file byte by byte and line by line: the host layer's buffered file
// stream and text file against std::ifstream; loading it whole into a TMemoryStream against one
// read(2) of the whole file into a malloc'd buffer.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/textfile.h"

namespace {

constexpr std::int64_t FileSize = 100 * 1024 * 1024;

// A temporary file of lines of varied length ending in CR LF, made once and removed at exit.
const std::string& SampleFile() {
  struct Sample {
    std::string Name;
    Sample() {
      Name = (std::filesystem::temp_directory_path() / "vyr_host_io_bench.txt").string();
      std::ofstream out(Name, std::ios::binary | std::ios::trunc);
      std::string line;
      for (std::int64_t written = 0, n = 0; written < FileSize; ++n) {
        line.assign(static_cast<size_t>(20 + n % 80), static_cast<char>('a' + n % 26));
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

void FileStreamByteByByte(benchmark::State& state) {
  for (auto _ : state) {
    vyr::TFileStream file(SampleFile(), vyr::fmOpenRead | vyr::fmShareDenyWrite);
    vyr::TStream& s = file;
    unsigned sum = 0;
    unsigned char b;
    while (s.Read(&b, 1) == 1) sum += b;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * FileSize);
}

void IfstreamGet(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(SampleFile(), std::ios::binary);
    unsigned sum = 0;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) sum += static_cast<unsigned>(c);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * FileSize);
}

void TextFileReadLn(benchmark::State& state) {
  for (auto _ : state) {
    vyr::TextFile f;
    vyr::AssignFile(f, SampleFile());
    vyr::Reset(f);
    std::string line;
    size_t total = 0;
    while (!vyr::Eof(f)) {
      vyr::ReadLn(f, line);
      total += line.size();
    }
    vyr::CloseFile(f);
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * FileSize);
}

void IfstreamGetline(benchmark::State& state) {
  for (auto _ : state) {
    std::ifstream in(SampleFile(), std::ios::binary);
    std::string line;
    size_t total = 0;
    while (std::getline(in, line)) total += line.size();  // LF lines; the CR stays in the line
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * FileSize);
}

void MemoryStreamLoadFromFile(benchmark::State& state) {
  for (auto _ : state) {
    vyr::TMemoryStream memory;
    memory.LoadFromFile(SampleFile());
    benchmark::DoNotOptimize(memory.Memory());
  }
  state.SetBytesProcessed(state.iterations() * FileSize);
}

// The floor: the size from fstat, one malloc, one read of the whole file.
void ReadWholeFile(benchmark::State& state) {
  for (auto _ : state) {
    const int fd = open(SampleFile().c_str(), O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) state.SkipWithError("open");
    char* data = static_cast<char*>(std::malloc(static_cast<size_t>(st.st_size)));
    if (read(fd, data, static_cast<size_t>(st.st_size)) != st.st_size) state.SkipWithError("read");
    benchmark::DoNotOptimize(data);
    std::free(data);
    close(fd);
  }
  state.SetBytesProcessed(state.iterations() * FileSize);
}

BENCHMARK(FileStreamByteByByte)->Unit(benchmark::kMillisecond);
BENCHMARK(IfstreamGet)->Unit(benchmark::kMillisecond);
BENCHMARK(TextFileReadLn)->Unit(benchmark::kMillisecond);
BENCHMARK(IfstreamGetline)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryStreamLoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadWholeFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
