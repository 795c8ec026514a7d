// Writers killed at random moments: the file is always one of the two complete contents, loads,
// and no scratch file accumulates. VYR_LONG_FAULTS=1 runs 200 kills per writer instead of a few.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "support/test_support.h"
#include "whole_file_writers.h"

namespace vyr::test {
namespace {

int Kills() {
  const char* wanted = std::getenv("VYR_LONG_FAULTS");
  return wanted && *wanted && *wanted != '0' ? 200 : 6;
}

// Runs Write in a child that saves content 0 and 1 alternately without end; returns its pid
// once it has finished its first save.
pid_t StartSaving(const WholeFileWriter& W, const std::string& Dir) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    bool told = false;
    for (int n = 1;; ++n) {
      W.Write(Dir, n & 1);
      if (!told && write(ready[1], "r", 1) == 1) told = true;
    }
  }
  close(ready[1]);
  char byte;
  const bool started = pid > 0 && read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  return started ? pid : -1;
}

void Stop(pid_t Pid) {
  kill(Pid, SIGKILL);
  int status = 0;
  waitpid(Pid, &status, 0);
}

TEST(KilledWriters, LeaveOneWholeContentAndNoScratchFiles) {
  std::random_device seedSource;
  const unsigned seed = seedSource();
  std::mt19937 random(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  for (const WholeFileWriter& w : KilledWriters()) {
    SCOPED_TRACE(w.Name);
    TempDir reference, dir;
    // The two contents, and how long one save takes, from saves nobody disturbs.
    ASSERT_TRUE(w.Write(reference.Path(), 1));
    ASSERT_TRUE(w.Write(reference.Path(), 0));
    const std::string first = ReadFileBytes(w.Target(reference.Path()));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(w.Write(reference.Path(), 1));
    const auto saveTime = std::chrono::steady_clock::now() - start;
    const std::string second = ReadFileBytes(w.Target(reference.Path()));
    ASSERT_NE(first, second);

    ASSERT_TRUE(w.Write(dir.Path(), 0));
    const std::string folder = std::filesystem::path(w.Target(dir.Path())).parent_path().string();
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(saveTime * 2).count() + 1000;
    for (int i = 0; i < Kills(); ++i) {
      const pid_t pid = StartSaving(w, dir.Path());
      ASSERT_GT(pid, 0);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % longest));
      Stop(pid);
      const std::string now = ReadFileBytes(w.Target(dir.Path()));
      EXPECT_TRUE(now == first || now == second) << "kill " << i << ": " << now.size() << " bytes";
      EXPECT_TRUE(w.Load(dir.Path())) << "kill " << i;
      // At most the debris of this kill: each new writer's first save removes what came before.
      EXPECT_LE(ScratchFilesIn(folder).size(), 1u) << "kill " << i;
    }
    // A last writer that finishes cleans up after the last kill.
    const pid_t last = fork();
    if (last == 0) _exit(w.Write(dir.Path(), 0) ? 0 : 1);
    int status = 0;
    ASSERT_EQ(last, waitpid(last, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(ScratchFilesIn(folder).empty());
    EXPECT_EQ(first, ReadFileBytes(w.Target(dir.Path())));
  }
}

}  // namespace
}  // namespace vyr::test
#endif
