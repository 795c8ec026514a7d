/*
 * Checks the drive table that maps library paths (drive letter, backslashes) to host POSIX paths
 * and back, and that file streams and text files open through it. Each test first builds a
 * DriveTableGuard, which copies every drive's mapping when constructed and writes them all back
 * when destroyed, so mappings a test sets or clears do not leak into later tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/path_mapping.h"
#include "support/test_support.h"
#include "vyrkestrum/host/paths.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/textfile.h"

namespace vyr {
namespace {

// Restores the drive table when a test is over.
class DriveTableGuard {
 public:
  DriveTableGuard() {
    // Letters are read in upper case only; the table treats 'd' and 'D' alike, as the lookups
    // below show.
    for (int i = 0; i < 26; ++i) FSaved[i] = DriveMapping(static_cast<char>('A' + i));
  }
  ~DriveTableGuard() {
    for (int i = 0; i < 26; ++i) SetDriveMapping(static_cast<char>('A' + i), FSaved[i]);
  }

 private:
  std::string FSaved[26];
};

TEST(PathsTest, LibraryPathsToPosix) {
  DriveTableGuard guard;
  EXPECT_EQ(DriveMapping('c'), "/");
  EXPECT_EQ(DriveMapping('D'), "");
  SetDriveMapping('d', "/mnt/data/");
  // Not a letter, so no drive is set: "1:\x" below stays a plain relative path.
  SetDriveMapping('1', "/ignored");
  // The trailing slash given when setting D is dropped.
  EXPECT_EQ(DriveMapping('D'), "/mnt/data");
  // A drive-relative path such as "C:rel" resolves from the drive's root, a bare "D:" keeps the
  // separator ("/mnt/data/"), a drive with no mapping gives "", and paths without a drive only
  // have their backslashes turned.
  const std::pair<std::string, std::string> cases[] = {{"C:\\Data\\a.txt", "/Data/a.txt"},
                                                       {"c:/x", "/x"},
                                                       {"C:", "/"},
                                                       {"C:\\", "/"},
                                                       {"C:rel", "/rel"},
                                                       {"d:\\sub\\f", "/mnt/data/sub/f"},
                                                       {"D:", "/mnt/data/"},
                                                       {"E:\\x", ""},
                                                       {"sub\\f.txt", "sub/f.txt"},
                                                       {"\\root\\f", "/root/f"},
                                                       {"..\\up", "../up"},
                                                       {"", ""},
                                                       {"1:\\x", "1:/x"}};
  for (const auto& [library, posix] : cases) EXPECT_EQ(detail::MapToPosix(library), posix) << library;
  SetDriveMapping('D', "");
  EXPECT_EQ(detail::MapToPosix("D:\\x"), "");
}

TEST(PathsTest, PosixPathsToLibrary) {
  DriveTableGuard guard;
  SetDriveMapping('D', "/mnt/data");
  // Only a whole path component matches a mapping: "/mnt/database" shares a prefix with D's
  // "/mnt/data" yet stays on C.
  const std::pair<std::string, std::string> cases[] = {{"/etc/x", "C:\\etc\\x"},
                                                       {"/", "C:\\"},
                                                       {"/mnt/data/f", "D:\\f"},
                                                       {"/mnt/data", "D:\\"},
                                                       {"/mnt/database", "C:\\mnt\\database"},
                                                       {"rel/f", "rel\\f"}};
  for (const auto& [posix, library] : cases) EXPECT_EQ(detail::MapFromPosix(posix), library) << posix;
  // With C unmapped, a path outside every mapped drive keeps its root but gets no drive letter.
  SetDriveMapping('C', "");
  EXPECT_EQ(detail::MapFromPosix("/etc/x"), "\\etc\\x");
}

#ifndef _WIN32
TEST(PathsTest, FilesOpenThroughTheDriveTable) {
  DriveTableGuard guard;
  test::TempDir dir;
  SetDriveMapping('Q', dir.Path());
  EXPECT_EQ(HostPath("Q:\\a.txt"), dir.Join("a.txt"));
  { TFileStream f("q:\\a.txt", fmCreate); }
  TextFile t;
  AssignFile(t, "Q:/a.txt");
  Rewrite(t);
  WriteLn(t, "via drive Q");
  CloseFile(t);
  EXPECT_EQ(test::ReadFileBytes(dir.Join("a.txt")), "via drive Q\r\n");
  EXPECT_EQ(LibraryPath(dir.Join("a.txt")), "Q:\\a.txt");

  SetDriveMapping('Q', "");  // the drive no longer exists
  // Once Q is unmapped, both ways of opening fail: the stream with EFOpenError, Reset with
  // EInOutError code 3.
  EXPECT_THROW(TFileStream("Q:\\a.txt", fmOpenRead), EFOpenError);
  AssignFile(t, "Q:\\a.txt");
  try {
    Reset(t);
    FAIL() << "opened";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, 3);
  }
}
#endif

}  // namespace
}  // namespace vyr
