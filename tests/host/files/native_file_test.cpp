#include "host/files/native_file.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/files/safe_save.h"
#include "support/test_support.h"

namespace vyr {
namespace {

using detail::NativeFile;

// Starts every handle at the given way of copying; the kernel's fastest way again afterwards.
struct KernelCopyGuard {
  explicit KernelCopyGuard(detail::KernelCopy Highest) { detail::SetKernelCopy(Highest); }
  ~KernelCopyGuard() { detail::SetKernelCopy(detail::kcCopyRange); }
};

std::unique_ptr<NativeFile> OpenFile(const std::string& Name, detail::FileAccess Access,
                                     detail::FileDisposition Disposition = detail::fdOpenExisting) {
  detail::FileError error;
  std::unique_ptr<NativeFile> file(NativeFile::Open(Name, Access, detail::fsDenyNone, Disposition, error));
  EXPECT_TRUE(file) << Name << ": " << error.SystemMessage;
  return file;
}

// Every way gives the same bytes: the kernel's calls, and the buffer that stands in when the
// kernel refuses them (another file system, an old kernel).
TEST(NativeFileCopy, EveryWayCopiesTheRangeAndStopsAtTheSourceEnd) {
  test::TempDir dir;
  std::string data(3 * 1024 * 1024 + 123, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
  test::WriteFileBytes(dir.Join("src"), data);
  for (const auto way : {detail::kcCopyRange, detail::kcSendFile, detail::kcBuffered}) {
    SCOPED_TRACE(way);
    KernelCopyGuard guard(way);
    auto in = OpenFile(dir.Join("src"), detail::faRead);
    auto out = OpenFile(dir.Join("dst"), detail::faWrite, detail::fdCreateAlways);
    ASSERT_TRUE(in && out);
    detail::CopySide failed = detail::csSource;
    detail::FileError error;
    // A middle range lands at its offset; asking past the end gives what is there, then nothing.
    EXPECT_EQ(out->CopyRangeFrom(*in, 1000, 5000, 0, failed, error), 5000);
    EXPECT_EQ(out->CopyRangeFrom(*in, 0, 1000, 5000, failed, error), 1000);
    EXPECT_EQ(out->CopyRangeFrom(*in, 6000, Int64{1} << 40, 6000, failed, error),
              static_cast<Int64>(data.size()) - 6000);
    EXPECT_EQ(out->CopyRangeFrom(*in, static_cast<Int64>(data.size()), 8192, 0, failed, error), 0);
    out.reset();
    EXPECT_EQ(test::ReadFileBytes(dir.Join("dst")), data.substr(1000, 5000) + data.substr(0, 1000) + data.substr(6000));
  }
}

// A handle the kernel cannot copy with fails on every way in turn; the buffer's read or write
// then names the file that failed.
TEST(NativeFileCopy, AFailureNamesTheFileThatFailed) {
  test::TempDir dir;
  test::WriteFileBytes(dir.Join("a"), std::string(20000, 'a'));
  test::WriteFileBytes(dir.Join("b"), std::string(100, 'b'));
  struct Case {
    detail::FileAccess SourceAccess, DestAccess;
    detail::CopySide Expected;
  };
  for (const Case& c : std::vector<Case>{{detail::faWrite, detail::faWrite, detail::csSource},
                                         {detail::faRead, detail::faRead, detail::csDest}}) {
    auto in = OpenFile(dir.Join("a"), c.SourceAccess);
    auto out = OpenFile(dir.Join("b"), c.DestAccess);
    ASSERT_TRUE(in && out);
    detail::CopySide failed = c.Expected == detail::csSource ? detail::csDest : detail::csSource;
    detail::FileError error;
    EXPECT_EQ(out->CopyRangeFrom(*in, 0, 20000, 0, failed, error), -1);
    EXPECT_EQ(failed, c.Expected);
    EXPECT_NE(error.Code, 0);
  }
  EXPECT_EQ(test::ReadFileBytes(dir.Join("b")), std::string(100, 'b'));
}

// A file copy that creates its destination is only named; replacing a file flushes the new
// data first, so that a crash leaves the old file or the new one.
TEST(NativeFileCopy, CommitFlushesOnlyWhenReplacing) {
  test::TempDir dir;
  std::vector<detail::SafeSaveStep> steps;
  struct StepLog {
    explicit StepLog(std::vector<detail::SafeSaveStep>& Steps) {
      detail::SetSafeSaveFault([&Steps](detail::SafeSaveStep Step) {
        Steps.push_back(Step);
        return false;
      });
    }
    ~StepLog() { detail::SetSafeSaveFault(nullptr); }
  } log(steps);
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists);
    const std::string target = dir.Join(exists ? "old" : "new");
    if (exists) test::WriteFileBytes(target, "old contents");
    steps.clear();
    detail::FileError error;
    std::unique_ptr<NativeFile> file(NativeFile::CreateScratch(target, error));
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->WriteAt("copy", 4, 0, error));
    ASSERT_TRUE(file->CommitScratch(error, detail::cfWhenReplacing));
    EXPECT_EQ(test::ReadFileBytes(target), "copy");
    std::vector<detail::SafeSaveStep> expected = {detail::ssCreate, detail::ssWrite, detail::ssReplace};
    if (exists) expected.insert(expected.begin() + 2, detail::ssFlush);
    EXPECT_EQ(steps, expected);
  }
}

}  // namespace
}  // namespace vyr
