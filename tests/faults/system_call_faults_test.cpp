// Real system calls failing under every writer and reader, through libfiu's POSIX wrappers: run
// the program as `fiu-run -x vyr_test_faults` (scripts/test.sh does). Each call of a kind fails in
// turn, the first, the second, ... until a save makes fewer such calls.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "support/test_support.h"
#include "whole_file_writers.h"

#ifdef VYR_HAVE_FIU
#include <fcntl.h>
#include <fiu-control.h>
#include <fiu.h>
#include <unistd.h>
#endif

namespace vyr::test {
namespace {

#ifdef VYR_HAVE_FIU

// The calls of a save and of a load that are made to fail, by libfiu's names.
const char* const WriterCalls[] = {"posix/io/oc/open",   "posix/io/rw/write",       "posix/io/rw/pwrite",
                                   "posix/io/sync/fsync", "posix/io/sync/fdatasync", "posix/io/oc/close",
                                   "posix/io/dir/rename", "posix/io/rw/read",        "posix/io/rw/pread"};
const char* const ReaderCalls[] = {"posix/io/oc/open", "posix/io/rw/read", "posix/io/rw/pread"};
const int Errors[] = {ENOSPC, EIO, EACCES};
// Beyond this many calls of one kind a save is not followed further.
constexpr int MostCalls = 40;

// libfiu's wrapper of open passes no mode with O_TMPFILE, so a file new under `fiu-run` gets mode
// 000 (and reads as write-protected): the test gives its files their usual mode back.
bool Prepare(const WholeFileWriter& W, const std::string& Dir, int Which) {
  const bool written = W.Write(Dir, Which);
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Dir, ec))
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                   (entry.is_directory() ? std::filesystem::perms::owner_exec
                                                                         : std::filesystem::perms::none),
                                 std::filesystem::perm_options::add, ec);
  return written;
}

// libfiu's close fails without closing, where a real close frees the descriptor whatever it
// reports: the descriptors left open on files of Dir are closed as the system would have (else a
// lock they hold, the registry store's, would stay taken).
void CloseLeftDescriptors(const std::string& Dir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    const auto target = std::filesystem::read_symlink(entry.path(), ec);
    if (!ec && target.string().rfind(Dir + "/", 0) == 0) ::close(std::stoi(entry.path().filename().string()));
  }
}

// One injection: the FailAt-th call of the point fails; Calls counts the calls made.
int Calls = 0;
int FailAt = 0;

int CountAndFail(const char*, int*, void**, unsigned*) { return ++Calls == FailAt; }

// Runs Do with the FailAt-th call of Point failing with Error; returns how many calls it made.
template <class Action>
int WithFault(const char* Point, int At, int Error, Action Do) {
  Calls = 0;
  FailAt = At;
  fiu_enable_external(Point, 1, reinterpret_cast<void*>(static_cast<std::intptr_t>(Error)), 0, CountAndFail);
  Do();
  fiu_disable(Point);
  return Calls;
}

class SystemCallFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* preload = std::getenv("LD_PRELOAD");
    if (!preload || !std::strstr(preload, "fiu_posix_preload"))
      GTEST_SKIP() << "not run under `fiu-run -x`: the system calls cannot be made to fail";
    fiu_init(0);
  }
};

TEST_F(SystemCallFaults, WritersKeepTheOldFileAndReportTheFailure) {
  for (const WholeFileWriter& w : WholeFileWriters()) {
    SCOPED_TRACE(w.Name);
    TempDir reference, dir;
    ASSERT_TRUE(Prepare(w, reference.Path(), 0));
    const std::string first = ReadFileBytes(w.Target(reference.Path()));
    ASSERT_TRUE(Prepare(w, reference.Path(), 1));
    const std::string second = ReadFileBytes(w.Target(reference.Path()));
    ASSERT_TRUE(Prepare(w, dir.Path(), 0));
    const std::string folder = std::filesystem::path(w.Target(dir.Path())).parent_path().string();
    int failed = 0, injected = 0, kept = 0;
    for (const char* point : WriterCalls) {
      bool more = true;
      for (int at = 1; more && at <= MostCalls; ++at) {
        for (const int error : Errors) {
          SCOPED_TRACE(std::string(point) + " call " + std::to_string(at) + " errno " + std::to_string(error));
          const std::string before = ReadFileBytes(w.Target(dir.Path()));
          bool saved = false;
          const int calls = WithFault(point, at, error, [&] { saved = w.Write(dir.Path(), 1); });
          CloseLeftDescriptors(dir.Path());
          const std::string after = ReadFileBytes(w.Target(dir.Path()));
          EXPECT_TRUE(ScratchFilesIn(folder).empty());
          if (w.Appends) {
            // The old lines stay; the new one is there whole or not at all.
            const std::string line = second.substr(first.size());
            EXPECT_TRUE(after == before + line || (!saved && after == before)) << after.size();
            kept += !saved && after == before;
          } else if (saved) {
            EXPECT_EQ(second, after);
          } else {
            // A failure can come after the new content is complete (FilterCopyTextFile reports a
            // failing close of its source as -1): never anything in between.
            EXPECT_TRUE(after == before || after == second) << after.size() << " bytes";
            kept += after == before;
          }
          if (calls < at) {
            EXPECT_TRUE(saved) << "a save with no failing call failed";
            more = false;
            break;
          }
          failed += !saved;
          ++injected;
          // Back to the first content for the next round.
          if (!w.Appends) {
            ASSERT_TRUE(Prepare(w, dir.Path(), 0));
          }
        }
      }
    }
    EXPECT_GT(failed, 0) << "no injected failure reached this writer";
    std::cout << "[  FAULTS  ] " << w.Name << ": " << injected << " failing calls, " << failed << " saves reported failed, " << kept
              << " of them with the old file kept\n";
  }
}

TEST_F(SystemCallFaults, ReadersReportAFailedReadOrOpen) {
  for (const WholeFileWriter& w : WholeFileWriters()) {
    SCOPED_TRACE(w.Name);
    TempDir dir;
    ASSERT_TRUE(Prepare(w, dir.Path(), 0));
    for (const char* point : ReaderCalls) {
      for (int at = 1; at <= MostCalls; ++at) {
        SCOPED_TRACE(std::string(point) + " call " + std::to_string(at));
        bool loaded = false;
        const int calls = WithFault(point, at, Errors[at % 3], [&] {
          try {
            loaded = w.Load(dir.Path());
          } catch (const std::exception& e) {
            ADD_FAILURE() << "raised \"" << e.what() << "\" where it reports failure by its result";
          }
        });
        if (calls < at) {
          EXPECT_TRUE(loaded);
          break;
        }
      }
    }
    EXPECT_TRUE(w.Load(dir.Path()));
  }
}

#endif

}  // namespace
}  // namespace vyr::test
