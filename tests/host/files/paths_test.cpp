/*
 * Tests how library paths with drive letters map to POSIX paths and back through the process-wide
 * drive table, both directly through detail::MapToPosix and detail::MapFromPosix and through
 * TFileStream, TextFile and TStringList, which open files through the same table. Each test that
 * changes the table holds a DriveTableGuard, so the table is put back afterwards. The cases cover
 * unmapped drives, ".." clamped at a drive's root, and names containing NUL. All of these must map
 * to an empty path or fail with a set exception or error code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host/files/path_mapping.h"
#include "support/test_support.h"
#include "vyrkestrum/host/paths.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/textfile.h"

namespace vyr {
namespace {

// Restores the drive table when a test is over.
class DriveTableGuard {
 public:
  // Saves all 26 letters A to Z. The destructor writes each one back, empty entries included, so a
  // drive that a test maps disappears again.
  DriveTableGuard() {
    for (int i = 0; i < 26; ++i) FSaved[i] = DriveMapping(static_cast<char>('A' + i));
  }
  ~DriveTableGuard() {
    for (int i = 0; i < 26; ++i) SetDriveMapping(static_cast<char>('A' + i), FSaved[i]);
  }

 private:
  // FSaved[i] holds the mapping for letter 'A' + i.
  std::string FSaved[26];
};

TEST(PathsTest, LibraryPathsToPosix) {
  DriveTableGuard guard;
  // By default C maps to "/" and D has no mapping. Drive letters are looked up in either case.
  EXPECT_EQ(DriveMapping('c'), "/");
  EXPECT_EQ(DriveMapping('D'), "");
  // The trailing slash is not stored, so "/mnt/data/" reads back as "/mnt/data".
  SetDriveMapping('d', "/mnt/data/");
  // '1' is not a drive letter, so it gets no entry. That is why "1:\\x" below only has its
  // backslash turned into "/".
  SetDriveMapping('1', "/ignored");
  EXPECT_EQ(DriveMapping('D'), "/mnt/data");
  // A bare "D:" gives the directory with a trailing slash, and "C:rel" resolves from the drive's
  // root. Surplus ".." is clamped: "d:/sub/../../../x" leaves sub, then the next two ".." stop at
  // /mnt/data, giving "/mnt/data/x".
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
                                                       {"1:\\x", "1:/x"},
                                                       // ".." stops at a drive's root, as on Windows
                                                       {"D:\\..\\secret.txt", "/mnt/data/secret.txt"},
                                                       {"d:/sub/../../../x", "/mnt/data/x"},
                                                       {"D:..\\x", "/mnt/data/x"},
                                                       {"C:\\..\\etc", "/etc"},
                                                       {"D:\\sub\\.\\\\f\\", "/mnt/data/sub/f/"},
                                                       {"D:\\sub\\..", "/mnt/data/"},
                                                       {std::string("C:\\a\0b", 6), ""},
                                                       // Windows-1252 text reaches the system as UTF-8
                                                       {"C:\\caf\xE9\\\x80", "/caf\xC3\xA9/\xE2\x82\xAC"},
                                                       {"C:\\lat\x81\xE9", "/lat\xE9"},
                                                       {"F:\\x\xE9", "/m\xC3\xA9/x\xC3\xA9"}};
  // This is set after the table and before the loop, so the F case sees it. Only the library part
  // is re-encoded; the stored directory is used as given.
  SetDriveMapping('F', "/m\xC3\xA9");  // the table holds native directories
  for (const auto& [library, posix] : cases) EXPECT_EQ(detail::MapToPosix(library), posix) << library;
  // An empty mapping makes D unmapped, so it behaves like E above.
  SetDriveMapping('D', "");
  EXPECT_EQ(detail::MapToPosix("D:\\x"), "");
}

TEST(PathsTest, PosixPathsToLibrary) {
  DriveTableGuard guard;
  SetDriveMapping('D', "/mnt/data");
  // A drive matches only on whole path components. "/mnt/database" is not under "/mnt/data", so it
  // falls to C, whose "/" covers every absolute path.
  const std::pair<std::string, std::string> cases[] = {{"/etc/x", "C:\\etc\\x"},
                                                       {"/", "C:\\"},
                                                       {"/mnt/data/f", "D:\\f"},
                                                       {"/mnt/data", "D:\\"},
                                                       {"/mnt/database", "C:\\mnt\\database"},
                                                       {"rel/f", "rel\\f"},
                                                       {"/caf\xC3\xA9", "C:\\caf\xE9"},
                                                       {"/lat\xE9", "C:\\lat\x81\xE9"}};
  for (const auto& [posix, library] : cases) EXPECT_EQ(detail::MapFromPosix(posix), library) << posix;
  SetDriveMapping('C', "");
  // With no drive covering the path, the result keeps its leading backslash and has no drive
  // letter.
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
  // WriteLn ends each line with CR LF.
  EXPECT_EQ(test::ReadFileBytes(dir.Join("a.txt")), "via drive Q\r\n");
  EXPECT_EQ(LibraryPath(dir.Join("a.txt")), "Q:\\a.txt");

  // ".." at the drive's root stays inside the drive's directory.
  SetDriveMapping('Q', dir.Join("inner"));
  std::filesystem::create_directory(dir.Join("inner"));
  test::WriteFileBytes(dir.Join("secret.txt"), "outside");
  test::WriteFileBytes(dir.Join("inner/secret.txt"), "inside");
  TStringList read;
  // The ".." stops at the root of Q, so this reads inner/secret.txt.
  read.LoadFromFile("Q:\\..\\secret.txt");
  EXPECT_EQ(read.Text(), "inside\r\n");
  read.SaveToFile("Q:\\..\\..\\secret.txt");
  // Both ".." are clamped, so the save lands in inner and the outer file keeps "outside".
  EXPECT_EQ(test::ReadFileBytes(dir.Join("secret.txt")), "outside");

  SetDriveMapping('Q', "");  // the drive no longer exists
  EXPECT_THROW(TFileStream("Q:\\a.txt", fmOpenRead), EFOpenError);
  AssignFile(t, "Q:\\a.txt");
  try {
    Reset(t);
    FAIL() << "opened";
  } catch (const EInOutError& e) {
    // An unmapped drive is reported as error 3.
    EXPECT_EQ(e.ErrorCode, 3);
  }
}
#endif

// The system reads a name up to its first NUL: "victim.txt\0.bak" would act on victim.txt.
TEST(PathsTest, NamesWithANulNeverReachTheSystem) {
  test::TempDir dir;
  const std::string victim = dir.Join("victim.txt");
  const std::string name = victim + std::string(1, '\0') + ".bak";
  test::WriteFileBytes(victim, "keep");
  // HostPath returns "" for any name with a NUL, so none of the calls below reaches the system.
  EXPECT_EQ(HostPath(name), "");
  EXPECT_THROW(TFileStream(name, fmCreate), EFCreateError);
  EXPECT_THROW(TFileStream(name, fmOpenReadWrite), EFOpenError);
  TStringList list;
  EXPECT_THROW(list.LoadFromFile(name), EFOpenError);
  EXPECT_THROW(list.SaveToFile(name), EFCreateError);
  TextFile f;
  AssignFile(f, name);
  // Each of the four operations must throw EInOutError with code 3 instead of touching victim.txt.
  for (void (*operation)(TextFile&) : {Reset, Rewrite, Append, Erase}) {
    try {
      operation(f);
      FAIL() << "reached the file";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.ErrorCode, 3);
    }
  }
  EXPECT_EQ(test::ReadFileBytes(victim), "keep");
}

}  // namespace
}  // namespace vyr
