// File-system work side by side with what a user would otherwise pick: copying a 256 MB file
// onto a new file and over an existing one (FileCopyFeedBk against std::filesystem::copy_file),
// counting the lines of a 100 MB file (CountLinesInTextFile against the wc -l program) and
// listing a tree of 100,000 files (ScanFilesToStrList against
// std::filesystem::recursive_directory_iterator).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "vyrkestrum/VYR_filesys.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A scratch directory for the samples, removed at exit.
const fs::path& Work() {
  struct Dir {
    fs::path Path = fs::temp_directory_path() / ("vyr_filesys_bench_" + std::to_string(getpid()));
    Dir() { fs::create_directories(Path); }
    ~Dir() {
      std::error_code ec;
      fs::remove_all(Path, ec);
    }
  };
  static Dir dir;
  return dir.Path;
}

std::string MakeFile(const std::string& Name, std::int64_t Size, bool Lines) {
  const std::string path = (Work() / Name).string();
  if (fs::exists(path)) return path;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string chunk;
  for (int n = 0; chunk.size() < (1 << 20); ++n) {
    chunk.append(static_cast<size_t>(20 + n % 60), static_cast<char>('a' + n % 26));
    chunk += Lines ? "\r\n" : "..";
  }
  chunk.resize(1 << 20);
  for (std::int64_t written = 0; written < Size; written += static_cast<std::int64_t>(chunk.size()))
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  return path;
}

// Times Copy(source, destination) of a 256 MB file onto a new destination (removed before each
// round, untimed) or, with Replace, onto an existing one.
template <typename CopyFunction>
void TimeCopy(benchmark::State& state, bool Replace, CopyFunction Copy) {
  const std::string source = MakeFile("copy_source.bin", std::int64_t{256} << 20, false);
  const std::string dest = (Work() / "copy_dest.bin").string();
  if (Replace) std::ofstream(dest, std::ios::binary) << "old";
  for (auto _ : state) {
    if (!Replace) {
      state.PauseTiming();
      fs::remove(dest);
      state.ResumeTiming();
    }
    Copy(source, dest);
  }
  state.SetBytesProcessed(state.iterations() * (std::int64_t{256} << 20));
}

void CopyLibrary(benchmark::State& state, bool Replace) {
  TimeCopy(state, Replace, [&state](const std::string& Source, const std::string& Dest) {
    if (vyr::FileCopyFeedBk(Source, Dest, false, [](vyr::Int64, vyr::Int64) {}) != 0) state.SkipWithError("copy");
  });
}

void CopyStdFilesystem(benchmark::State& state, bool Replace) {
  TimeCopy(state, Replace, [](const std::string& Source, const std::string& Dest) {
    fs::copy_file(Source, Dest, fs::copy_options::overwrite_existing);
  });
}

void CountLinesLibrary(benchmark::State& state) {
  const std::string file = MakeFile("lines.txt", std::int64_t{100} << 20, true);
  for (auto _ : state) benchmark::DoNotOptimize(vyr::CountLinesInTextFile(file));
  state.SetBytesProcessed(state.iterations() * (std::int64_t{100} << 20));
}

// Runs wc -l on the file (its own process, started from an argument vector).
void CountLinesWc(benchmark::State& state) {
  const std::string file = MakeFile("lines.txt", std::int64_t{100} << 20, true);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    std::vector<char*> argv = {const_cast<char*>("wc"), const_cast<char*>("-l"), const_cast<char*>(file.c_str()),
                               nullptr};
    pid_t pid;
    int status = 0;
    if (posix_spawnp(&pid, "wc", &actions, nullptr, argv.data(), environ) != 0 || waitpid(pid, &status, 0) < 0 ||
        status != 0)
      state.SkipWithError("wc");
  }
  posix_spawn_file_actions_destroy(&actions);
  state.SetBytesProcessed(state.iterations() * (std::int64_t{100} << 20));
}

// 100 directories of 1000 empty files each.
const std::string& Tree() {
  static const std::string root = [] {
    const fs::path dir = Work() / "tree";
    for (int d = 0; d < 100; ++d) {
      const fs::path sub = dir / ("dir" + std::to_string(d));
      fs::create_directories(sub);
      for (int f = 0; f < 1000; ++f) std::ofstream(sub / ("file" + std::to_string(f) + ".dat"));
    }
    return dir.string();
  }();
  return root;
}

void ScanLibrary(benchmark::State& state) {
  const std::string mask = Tree() + "/*.*";
  for (auto _ : state) {
    vyr::TStringList list;
    vyr::ScanFilesToStrList(mask, true, &list);
    if (list.Count() != 100000) state.SkipWithError("count");
  }
}

void ScanStdFilesystem(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(Tree()))
      if (!e.is_directory()) names.push_back(e.path().string());
    if (names.size() != 100000) state.SkipWithError("count");
  }
}

}  // namespace

BENCHMARK_CAPTURE(CopyLibrary, new_file, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CopyStdFilesystem, new_file, false)->Unit(benchmark::kMillisecond)->UseRealTime();
// Replacing a file flushes the copy to the disk before it takes the old file's place.
BENCHMARK_CAPTURE(CopyLibrary, replacing, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(CopyStdFilesystem, replacing, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CountLinesLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CountLinesWc)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanLibrary)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ScanStdFilesystem)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
