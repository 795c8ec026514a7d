/*
 * Checks the host helpers from system_drives: environment lookup by exact name, with case folding
 * only on Windows; the system, Windows and temp directories; and the drive list with its type,
 * free-space and read-only queries by drive number. On other platforms, drive letters are first
 * mapped to directories with SetDriveMapping. The drive test unmaps D: again at its end.
 */
#include "vyrkestrum/filesys/system_drives.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "file_tree_fixture.h"
#include "vyrkestrum/filesys/dir_listing.h"
#include "vyrkestrum/host/paths.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace vyr::test {
namespace {

// Sets a process environment variable and overwrites any existing value, through
// SetEnvironmentVariableA on Windows or POSIX setenv elsewhere.
void SetVar(const std::string& Name, const std::string& Value) {
#ifdef _WIN32
  SetEnvironmentVariableA(Name.c_str(), Value.c_str());
#else
  setenv(Name.c_str(), Value.c_str(), 1);
#endif
}

TEST(EnvironmentTest, GetEnviroVar) {
  // The value contains '=' several times and must still come back whole.
  SetVar("VyrFilesysProbe", "value=with=equals");
  EXPECT_EQ("value=with=equals", GetEnviroVar("VyrFilesysProbe"));
  EXPECT_EQ("", GetEnviroVar("VyrFilesysProb"));  // a prefix of a name is no name
  EXPECT_EQ("", GetEnviroVar("VyrNoSuchVariable"));
  EXPECT_EQ("", GetEnviroVar(""));
#ifdef _WIN32
  EXPECT_EQ("value=with=equals", GetEnviroVar("vyrfilesysprobe"));
#else
  // POSIX names differ by case: each is found exactly.
  EXPECT_EQ("", GetEnviroVar("vyrfilesysprobe"));
  SetVar("vyrfilesysprobe", "lower");
  EXPECT_EQ("lower", GetEnviroVar("vyrfilesysprobe"));
  EXPECT_EQ("value=with=equals", GetEnviroVar("VyrFilesysProbe"));
#endif
}

TEST(SystemDirsTest, ExistWithoutTrailingSeparator) {
  // All three directories face the same checks: not empty, no trailing backslash, and present on
  // disk.
  for (const std::string& dir : {GetSystemDir(), GetWindowsDir(), GetTempDir()}) {
    ASSERT_FALSE(dir.empty());
    EXPECT_NE('\\', dir.back()) << dir;
    EXPECT_TRUE(DirExists(dir)) << dir;
  }
}

class DriveTest : public FileTreeTest {};

TEST_F(DriveTest, DrivesTypesAndFreeSpace) {
#ifndef _WIN32
  // Off Windows, D: is mapped to the fixture's temporary directory, and Q: to an empty path, which
  // leaves it unmapped.
  SetDriveMapping('D', Temp.Path());
  SetDriveMapping('Q', "");
#endif
  TStringList drives;
  // The stale entry shows that BuildDriveList empties the list before filling it.
  drives.Add("stale");
  BuildDriveList(drives);
  ASSERT_GT(drives.Count(), 0);
  EXPECT_EQ(-1, drives.IndexOf("stale"));
  // Entries must be strictly ascending, which also rules out duplicates.
  for (Integer i = 1; i < drives.Count(); ++i) EXPECT_LT(drives[i - 1], drives[i]);
  EXPECT_NE(-1, drives.IndexOf("C:"));
  // Drive numbers start at 0 for A:, so 2 is C:, 3 is D: and 16 is Q:, while 26 lies past Z:.
  EXPECT_EQ(3, GetDiskDriveType(2));
  EXPECT_GT(DiskFreeExtended(2), 0);
  EXPECT_EQ(0, GetDiskDriveType(26));
  // A number far past the letters gives -1 free space and counts as read-only.
  EXPECT_EQ(-1, DiskFreeExtended(200));
  EXPECT_TRUE(DiskIsReadOnly(200));
#ifndef _WIN32
  EXPECT_NE(-1, drives.IndexOf("D:"));
  EXPECT_FALSE(DiskIsReadOnly(3));  // D: is our temporary directory
  EXPECT_EQ(1, GetDiskDriveType(16));  // Q: is not mapped
  EXPECT_EQ(-1, DiskFreeExtended(16));
  EXPECT_TRUE(DiskIsReadOnly(16));
  SetDriveMapping('D', "");
#endif
}

}  // namespace
}  // namespace vyr::test
