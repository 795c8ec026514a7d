// The same table of writers through the safe save's own fault hook, on every platform (Windows
// has no libfiu): each step of a save fails in turn.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/files/safe_save.h"
#include "support/test_support.h"
#include "whole_file_writers.h"

namespace vyr::test {
namespace {

struct HookGuard {
  explicit HookGuard(detail::SafeSaveStep Step) {
    detail::SetSafeSaveFault([Step](detail::SafeSaveStep At) { return At == Step; });
  }
  ~HookGuard() { detail::SetSafeSaveFault(nullptr); }
};

TEST(SaveHookFaults, EveryFailingStepKeepsTheOldFile) {
  for (const WholeFileWriter& w : WholeFileWriters()) {
    if (w.Appends) continue;  // an append writes in place, with no save steps
    SCOPED_TRACE(w.Name);
    TempDir dir;
    ASSERT_TRUE(w.Write(dir.Path(), 0));
    const std::string old = ReadFileBytes(w.Target(dir.Path()));
    const std::string folder = std::filesystem::path(w.Target(dir.Path())).parent_path().string();
    for (const auto step : {detail::ssCreate, detail::ssWrite, detail::ssFlush, detail::ssReplace}) {
      SCOPED_TRACE("step " + std::to_string(step));
      bool saved;
      {
        HookGuard fault(step);
        saved = w.Write(dir.Path(), 1);
      }
      EXPECT_FALSE(saved);
      EXPECT_EQ(old, ReadFileBytes(w.Target(dir.Path())));
      EXPECT_TRUE(ScratchFilesIn(folder).empty());
      EXPECT_TRUE(w.Load(dir.Path()));
    }
    EXPECT_TRUE(w.Write(dir.Path(), 1));
    EXPECT_NE(old, ReadFileBytes(w.Target(dir.Path())));
  }
}

}  // namespace
}  // namespace vyr::test
