/*
 * Checks that DOSToWinPath rebuilds a path with each component spelled as stored on disk,
 * resolving "." and "..", and that it returns ExpandFileName's result when a component is missing,
 * is a wildcard, or lies below a file. SetUp builds a small mixed-case tree in a temporary
 * directory and keeps its library form in FBase.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"
#include "vyrkestrum/VYR_filesys.h"
#include "vyrkestrum/host/file_names.h"
#include "vyrkestrum/host/paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vyr {
namespace {

class LongNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // create_directories makes both "Mixed Case Dir" and "Inner"; their casing differs from the
    // queries, so a result can only match by taking the disk's spelling.
    std::filesystem::create_directories(FDir.Join("Mixed Case Dir/Inner"));
    test::WriteFileBytes(FDir.Join("Mixed Case Dir/Sub.File.txt"), "x");
    FBase = LibraryPath(FDir.Path());
  }
  test::TempDir FDir;
  std::string FBase;  // the directory as a library path
};

TEST_F(LongNames, ComponentsGetTheirNamesFromTheDisk) {
  // "inner\\.." cancels itself and "." is dropped, so the expected tail names the file directly
  // under the mixed-case directory.
  const std::string result = DOSToWinPath(FBase + "\\mixed case dir\\.\\inner\\..\\SUB.FILE.TXT");
  EXPECT_TRUE(result.ends_with("\\Mixed Case Dir\\Sub.File.txt")) << result;
  EXPECT_EQ(ExtractDrive(result), ExtractDrive(ExpandFileName(FBase)));
  EXPECT_EQ(test::ReadFileBytes(HostPath(result)), "x");
  // A trailing separator stays; forward slashes are separators too.
  const std::string dir = DOSToWinPath(FBase + "/MIXED CASE DIR/inner/");
  EXPECT_TRUE(dir.ends_with("\\Mixed Case Dir\\Inner\\")) << dir;
}

TEST_F(LongNames, MissingComponentOrWildcardGivesTheExpandedPath) {
  for (const std::string tail : {"\\Mixed Case Dir\\missing\\Sub.File.txt", "\\Mixed Case Dir\\*.txt",
                                 "\\no such dir\\", "\\Mixed Case Dir\\Sub.File.txt\\below"}) {
    const std::string path = FBase + tail;
    EXPECT_EQ(DOSToWinPath(path), ExpandFileName(path)) << path;
  }
}

#ifdef _WIN32
TEST_F(LongNames, ShortNamesBecomeLongNames) {
  const std::string longPath = ExpandFileName(FBase + "\\Mixed Case Dir\\Sub.File.txt");
  char shortPath[MAX_PATH];
  const DWORD n = GetShortPathNameA(longPath.c_str(), shortPath, MAX_PATH);
  // GetShortPathNameA returns 0 on failure or the needed size when the buffer is too small, and an
  // unchanged name means the volume keeps no short names.
  if (n == 0 || n >= MAX_PATH || longPath == shortPath) GTEST_SKIP() << "the file system keeps no 8.3 names here";
  EXPECT_EQ(DOSToWinPath(shortPath), DOSToWinPath(longPath));
  EXPECT_TRUE(DOSToWinPath(shortPath).ends_with("\\Mixed Case Dir\\Sub.File.txt"));
}
#endif

}  // namespace
}  // namespace vyr
