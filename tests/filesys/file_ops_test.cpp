#include "vyrkestrum/filesys/file_ops.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

#include "file_tree_fixture.h"
#include "vyrkestrum/filesys/dir_listing.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/paths.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr::test {
namespace {

namespace fs = std::filesystem;

using Calls = std::vector<std::pair<Int64, Int64>>;

TFileCopyFeedback Record(Calls& calls) {
  return [&calls](Int64 Done, Int64 Total) { calls.emplace_back(Done, Total); };
}

class FileCopyTest : public FileTreeTest {};

TEST_F(FileCopyTest, CopiesInBlocksWithFeedbackAndSourceDate) {
  const std::string data = std::string(20000, 'a') + "";
  File("src.bin", data);
  const auto stamp = fs::last_write_time(P("src.bin")) - std::chrono::hours(30);
  fs::last_write_time(P("src.bin"), stamp);
  Calls calls;
  EXPECT_EQ(0, FileCopyFeedBk(P("src.bin"), P("dst.bin"), false, Record(calls)));
  EXPECT_EQ((Calls{{0, 20000}, {0, 20000}, {8192, 20000}, {16384, 20000}, {20000, 20000}}), calls);
  EXPECT_EQ(data, Bytes("dst.bin"));
  EXPECT_EQ(stamp, fs::last_write_time(P("dst.bin")));
  EXPECT_EQ((std::vector<std::string>{"dst.bin", "src.bin"}), Names());  // no scratch file left
}

TEST_F(FileCopyTest, FeedbackBoundaries) {
  // A size that is a multiple of the block ends with an empty block; an empty file has only it.
  const std::vector<std::pair<size_t, Calls>> cases = {
      {0, {{0, 0}, {0, 0}, {0, 0}}},
      {16384, {{0, 16384}, {0, 16384}, {8192, 16384}, {16384, 16384}, {16384, 16384}}},
  };
  for (const auto& [size, expected] : cases) {
    File("s", std::string(size, 'q'));
    Calls calls;
    EXPECT_EQ(0, FileCopyFeedBk(P("s"), P("d"), false, Record(calls)));
    EXPECT_EQ(expected, calls) << size;
    EXPECT_EQ(size, Bytes("d").size());
  }
}

TEST_F(FileCopyTest, CopiesLargeFilesAcrossTransferBlocks) {
  std::string data(3 * 1024 * 1024 + 123, '\0');
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
  File("big", data);
  Int64 calls = 0;
  EXPECT_EQ(0, FileCopyFeedBk(P("big"), P("copy"), false, [&](Int64, Int64) { ++calls; }));
  EXPECT_EQ(data, Bytes("copy"));
  EXPECT_EQ(static_cast<Int64>(data.size() / 8192 + 3), calls);
}

TEST_F(FileCopyTest, IntoExistingDirectoryUnderSourceName) {
  File("a.txt", "hello");
  Dir("target");
  EXPECT_EQ(0, FileCopyFeedBk(P("a.txt"), P("target"), false));
  EXPECT_EQ("hello", Bytes("target/a.txt"));
}

TEST_F(FileCopyTest, AbortInSecondBlockLeavesNoDestination) {
  for (const bool destExisted : {false, true}) {
    File("src.bin", std::string(20000, 's'));
    if (destExisted) File("dst.bin", "old contents");
    Calls calls;
    const Integer rc = FileCopyFeedBk(P("src.bin"), P("dst.bin"), false, [&](Int64 Done, Int64 Total) {
      calls.emplace_back(Done, Total);
      if (Done == 8192) AbortAnyFileCopying();
    });
    EXPECT_EQ(0, rc);
    EXPECT_EQ((Calls{{0, 20000}, {0, 20000}, {8192, 20000}, {16384, 20000}}), calls);
    if (destExisted)
      EXPECT_EQ("old contents", Bytes("dst.bin"));
    else
      EXPECT_FALSE(Exists("dst.bin"));
    EXPECT_EQ(destExisted ? 2u : 1u, Names().size()) << "scratch file left behind";
    fs::remove(P("dst.bin"));
  }
}

TEST_F(FileCopyTest, AbortBeforeTheCopyHasNoEffect) {
  File("a", "abc");
  AbortAnyFileCopying();
  EXPECT_EQ(0, FileCopyFeedBk(P("a"), P("b"), false));
  EXPECT_EQ("abc", Bytes("b"));
}

TEST_F(FileCopyTest, OntoItselfUnderAnySpellingKeepsTheSource) {
  File("d/a.bin", "precious");
  std::vector<std::string> spellings = {P("d/a.bin"), P("d/./a.bin"), P("d/../d/a.bin"), P("d")};
#ifdef _WIN32
  spellings.push_back(UpperCase(P("d/a.bin")));
#endif
  for (const std::string& dest : spellings) {
    Calls calls;
    EXPECT_EQ(0, FileCopyFeedBk(P("d/a.bin"), dest, false, Record(calls))) << dest;
    EXPECT_TRUE(calls.empty()) << dest;
    EXPECT_EQ("precious", Bytes("d/a.bin")) << dest;
  }
  // A trailing separator names no file: refused, and the source is untouched.
  EXPECT_EQ(-2, FileCopyFeedBk(P("d/a.bin"), P("d/a.bin") + Sep, false));
  EXPECT_EQ("precious", Bytes("d/a.bin"));
  EXPECT_EQ(std::vector<std::string>{"a.bin"}, Names("d"));
}

TEST_F(FileCopyTest, Failures) {
  File("src", "data");
  EXPECT_THROW(FileCopyFeedBk(P("missing"), P("dst"), false), EInOutError);
  EXPECT_FALSE(Exists("dst"));
  Calls calls;
  EXPECT_EQ(-2, FileCopyFeedBk(P("src"), P("no/such/dir/dst"), false, Record(calls)));
  EXPECT_EQ((Calls{{0, 4}, {0, 4}}), calls);
  File("ro", "keep");
  SetReadOnly("ro", true);
  EXPECT_EQ(-2, FileCopyFeedBk(P("src"), P("ro"), false));
  SetReadOnly("ro", false);
  EXPECT_EQ("keep", Bytes("ro"));
  EXPECT_EQ((std::vector<std::string>{"ro", "src"}), Names());
}

TEST_F(FileCopyTest, CopyAttributesClearsReadOnly) {
  File("src", "data");
  SetReadOnly("src", true);
  EXPECT_EQ(0, FileCopyFeedBk(P("src"), P("dst"), true));
  SetReadOnly("src", false);
  const auto perms = fs::status(P("dst")).permissions();
  EXPECT_NE(fs::perms::none, perms & fs::perms::owner_write);
}

class TreeTest : public FileTreeTest {
 protected:
  void Layout() {
    File("src/a.txt", "A");
    File("src/b.dat", std::string(9000, 'b'));
    File("src/sub/c.txt", "C");
    File("src/sub/deeper/d.txt", "D");
    Dir("src/empty");
  }
};

TEST_F(TreeTest, CopyFileTreeCopiesEverythingWithFeedback) {
  Layout();
  std::vector<std::pair<std::string, Integer>> afterFiles;
  Integer calls = 0;
  const Integer rc = CopyFileTree(P("src"), P("out/copy"), false,
                                  [&](Int64 Done, Int64 Total, const std::string& Dest, Integer Number) {
                                    ++calls;
                                    if (Done == Total) afterFiles.emplace_back(Dest, Number);
                                  });
  EXPECT_EQ(ctrDone, rc);
  EXPECT_EQ("A", Bytes("out/copy/a.txt"));
  EXPECT_EQ(std::string(9000, 'b'), Bytes("out/copy/b.dat"));
  EXPECT_EQ("C", Bytes("out/copy/sub/c.txt"));
  EXPECT_EQ("D", Bytes("out/copy/sub/deeper/d.txt"));
  EXPECT_TRUE(fs::is_directory(P("out/copy/empty")));
  // Four files, numbered in the order they were started; each reports its full destination.
  ASSERT_FALSE(afterFiles.empty());
  EXPECT_EQ(4, afterFiles.back().second);
  for (const auto& [dest, number] : afterFiles) EXPECT_EQ(0u, dest.rfind(P("out/copy"), 0)) << dest;
  EXPECT_GT(calls, 8);
}

TEST_F(TreeTest, CopyFileTreeRefusesItselfAndItsInside) {
  Layout();
  const auto before = Names("src");
  std::vector<std::string> targets = {P("src"), P("src") + Sep, P("src/."), P("src/sub/new"), P("src/sub/../inner")};
#ifdef _WIN32
  targets.push_back(UpperCase(P("src")));
#endif
  for (const std::string& dest : targets) {
    EXPECT_EQ(ctrRefused, CopyFileTree(P("src"), dest, false)) << dest;
    EXPECT_EQ(before, Names("src")) << dest;
    EXPECT_EQ((std::vector<std::string>{"c.txt", "deeper"}), Names("src/sub")) << dest;
  }
  // A sibling whose name starts like the source is not inside it.
  EXPECT_EQ(ctrDone, CopyFileTree(P("src"), P("src2"), false));
  EXPECT_EQ(ctrIncomplete, CopyFileTree(P("missing"), P("out"), false));
}

TEST_F(TreeTest, AbortStopsTheTreeCopy) {
  Layout();
  const Integer rc = CopyFileTree(P("src"), P("out"), false, [](Int64, Int64, const std::string&, Integer Number) {
    if (Number == 1) AbortAnyFileCopying();
  });
  EXPECT_EQ(ctrAborted, rc);
  EXPECT_FALSE(Exists("out/sub/deeper/d.txt"));
}

TEST_F(TreeTest, DelDirTreeRemovesEverything) {
  Layout();
  EXPECT_EQ("", DelDirTree(P("src")));
  EXPECT_FALSE(Exists("src"));
  EXPECT_EQ("", DelDirTree(""));
  EXPECT_EQ(P("missing") + Sep, DelDirTree(P("missing")));
}

TEST_F(TreeTest, ReadOnlyFileStopsDelDirTree) {
  Layout();
  SetReadOnly("src/sub/c.txt", true);
  EXPECT_EQ(P("src/sub/c.txt"), DelDirTree(P("src")));
  EXPECT_TRUE(Exists("src/sub/c.txt"));
  EXPECT_TRUE(Exists("src/sub"));
  SetReadOnly("src/sub/c.txt", false);
}

TEST_F(FileCopyTest, DeleteFilesByMask) {
  File("a.txt");
  File("B.TXT");
  File("c.log");
  File(".hidden.txt");
  Dir("dir.txt");
  EXPECT_EQ(2, DeleteFiles(P("*.txt")));
  EXPECT_EQ((std::vector<std::string>{".hidden.txt", "c.log", "dir.txt"}), Names());
  EXPECT_EQ(0, DeleteFiles(P("none/*.*")));
}

#ifdef _WIN32
TEST_F(FileCopyTest, MasksMatchLongNamesOnlyAsListingsDo) {
  File("page.html");
  File("x.htm");
  char shortName[MAX_PATH] = {};
  const DWORD n = GetShortPathNameA(P("page.html").c_str(), shortName, MAX_PATH);
  if (n == 0 || P("page.html") == shortName) GTEST_SKIP() << "this volume makes no 8.3 short names";
  EXPECT_EQ(1, CountFiles(P("*.htm"), false));
  EXPECT_EQ(1, DeleteFiles(P("*.htm")));
  EXPECT_EQ((std::vector<std::string>{"page.html"}), Names());
}
#endif

TEST_F(FileCopyTest, SetAllFilenameCaseRenamesAndDescends) {
  File("Mixed.Txt");
  File("Sub/Inner.txt");
  File("other.dat");
  SetAllFilenameCase(P("*.*"), true);
  EXPECT_EQ((std::vector<std::string>{"MIXED.TXT", "OTHER.DAT", "SUB"}), Names());
  EXPECT_EQ(std::vector<std::string>{"INNER.TXT"}, Names("SUB"));
  SetAllFilenameCase(P("*.txt"), false);
  EXPECT_EQ((std::vector<std::string>{"OTHER.DAT", "SUB", "mixed.txt"}), Names());
  EXPECT_EQ(std::vector<std::string>{"INNER.TXT"}, Names("SUB"));  // SUB does not match *.txt
}

#ifndef _WIN32
TEST_F(FileCopyTest, SetAllFilenameCaseNeverReplacesAnotherFile) {
  File("a.txt", "lower");
  File("A.TXT", "upper");
  EXPECT_THROW(SetAllFilenameCase(P("a.txt"), true), EInOutError);
  EXPECT_EQ("lower", Bytes("a.txt"));
  EXPECT_EQ("upper", Bytes("A.TXT"));
}
#endif

#ifndef _WIN32
TEST_F(FileCopyTest, OntoADeviceWritesInPlaceAndReportsAFailedWrite) {
  File("src", std::string(20000, 's'));
  EXPECT_EQ(0, FileCopyFeedBk(P("src"), "/dev/null", true));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  Calls calls;
  EXPECT_EQ(-3, FileCopyFeedBk(P("src"), "/dev/full", true, Record(calls)));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_EQ((std::vector<std::string>{"src"}), Names());
}

TEST_F(TreeTest, CopyFileTreeLeavesOutFifosAndSocketsWithoutWaiting) {
  Layout();
  ASSERT_EQ(0, mkfifo(P("src/sub/fifo").c_str(), 0600));
  EXPECT_EQ(ctrIncomplete, CopyFileTree(P("src"), P("out"), false));
  EXPECT_FALSE(Exists("out/sub/fifo"));
  EXPECT_EQ("D", Bytes("out/sub/deeper/d.txt"));
  EXPECT_EQ((std::vector<std::string>{"c.txt", "deeper"}), Names("out/sub"));
}

TEST_F(TreeTest, CopyFileTreeBeyondThePathLimitIsNeverDone) {
  // A chain of directories deeper than any path the system takes, made relative to each level,
  // with a file at the bottom.
  File("src/top.txt", "T");
  int fd = open(P("src").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  const int levels = PATH_MAX / 2 + 100;
  for (int i = 0; i < levels && fd >= 0; ++i) {
    ASSERT_EQ(0, mkdirat(fd, "d", 0700));
    const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
    close(fd);
    fd = next;
  }
  ASSERT_GE(fd, 0);
  const int bottom = openat(fd, "bottom.txt", O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(bottom, 0);
  close(bottom);
  close(fd);
  EXPECT_EQ(ctrIncomplete, CopyFileTree(P("src"), P("out"), false));
  EXPECT_EQ("T", Bytes("out/top.txt"));
  // The standard library's removal stops at the path limit; rm walks relative to each level.
  for (const char* dir : {"src", "out"}) EXPECT_EQ(0, std::system(("rm -rf '" + P(dir) + "'").c_str()));
}

// Links inside a tree lead outside it: both walks must treat them as links.
class LinkTreeTest : public TreeTest {
 protected:
  void SetUp() override {
    Layout();
    File("outside/keep.txt", "K");
    fs::create_directory_symlink(P("outside"), P("src/dirlink"));
    fs::create_symlink(P("outside/keep.txt"), P("src/filelink"));
    fs::create_directory_symlink(P("src"), P("src/sub/loop"));
  }
};

TEST_F(LinkTreeTest, CopyFileTreeCopiesLinksAsLinks) {
  EXPECT_EQ(ctrDone, CopyFileTree(P("src"), P("out"), false));
  EXPECT_TRUE(fs::is_symlink(P("out/dirlink")));
  EXPECT_EQ(fs::path(P("outside")), fs::read_symlink(P("out/dirlink")));
  EXPECT_TRUE(fs::is_symlink(P("out/filelink")));
  EXPECT_TRUE(fs::is_symlink(P("out/sub/loop")));
  EXPECT_EQ("D", Bytes("out/sub/deeper/d.txt"));
}

TEST_F(LinkTreeTest, DelDirTreeRemovesLinksNotTheirTargets) {
  EXPECT_EQ("", DelDirTree(P("src")));
  EXPECT_FALSE(Exists("src"));
  EXPECT_EQ("K", Bytes("outside/keep.txt"));
  // A link given as the tree itself goes, and what it leads to stays.
  fs::create_directory_symlink(P("outside"), P("link"));
  EXPECT_EQ("", DelDirTree(P("link") + Sep));
  EXPECT_FALSE(Exists("link"));
  EXPECT_EQ("K", Bytes("outside/keep.txt"));
}

TEST_F(FileCopyTest, MoveToRecycleBinUsesTheDesktopTrash) {
  // A trash of our own: the test must not touch the user's.
  const std::string data = P("xdg");
  const char* old = std::getenv("XDG_DATA_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  File("one/same name.txt", "first");
  File("two/same name.txt", "second");
  File("two/other.dat", "other");
  EXPECT_EQ(1, MoveToRecycleBin(P("one/*.txt")));
  EXPECT_EQ(1, MoveToRecycleBin(P("two/*.txt")));
  EXPECT_EQ(0, MoveToRecycleBin(P("one/*.txt")));
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_FALSE(Exists("one/same name.txt"));
  EXPECT_TRUE(Exists("two/other.dat"));
  // Both files survive under names of their own, each with its record.
  const auto files = Names("xdg/Trash/files");
  ASSERT_EQ(2u, files.size());
  std::string contents;
  for (const auto& name : files) contents += Bytes("xdg/Trash/files/" + name);
  EXPECT_TRUE(contents == "firstsecond" || contents == "secondfirst") << contents;
  for (const auto& name : files) {
    const std::string info = Bytes("xdg/Trash/info/" + name + ".trashinfo");
    EXPECT_EQ(0u, info.rfind("[Trash Info]\nPath=/", 0)) << info;
    EXPECT_NE(std::string::npos, info.find("same%20name.txt\nDeletionDate=")) << info;
  }
  // The desktop's own view of the trash (GIO with its trash backend) lists both with their paths.
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  std::string listing;
  const int status = RunForOutput({"timeout", "60", "dbus-run-session", "--", "gio", "list", "-a",
                                   "trash::orig-path", "trash://"},
                                  listing);
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (status != 0) GTEST_SKIP() << "gio cannot list the trash here (needs gvfs and dbus): " << listing;
  EXPECT_NE(std::string::npos, listing.find("trash::orig-path=" + P("one/same name.txt"))) << listing;
  EXPECT_NE(std::string::npos, listing.find("trash::orig-path=" + P("two/same name.txt"))) << listing;
}

// The desktop's trash tool lists what the library trashed, accents and blanks included, under
// the original path, and puts it back there.
TEST_F(FileCopyTest, TrashCliListsAndRestoresAccentedNames) {
  File("docs/r\xC3\xA9sum\xC3\xA9 final.txt", "kept");  // UTF-8 on disk, as the library writes it
  EnvSetting trash("XDG_DATA_HOME", P("xdg"));
  EXPECT_EQ(1, MoveToRecycleBin(P("docs/r\xE9sum\xE9 final.txt")));
  EXPECT_FALSE(Exists("docs/r\xC3\xA9sum\xC3\xA9 final.txt"));
  std::string listing;
  if (RunForOutput({"trash-list"}, listing) != 0) GTEST_SKIP() << "trash-list (package trash-cli) is not installed";
  EXPECT_NE(std::string::npos, listing.find(P("docs/r\xC3\xA9sum\xC3\xA9 final.txt"))) << listing;
  std::string restored;
  RunForOutput({"trash-restore", P("docs")}, restored, "0\n");
  EXPECT_EQ("kept", Bytes("docs/r\xC3\xA9sum\xC3\xA9 final.txt")) << restored;
}

// Names made by another program: UTF-8 (as every desktop program writes them), Latin-1 bytes
// that are not UTF-8, and a character Windows-1252 lacks. Every one is listed, opened, copied,
// renamed and deleted through the name the library lists; the library's own names reach the
// disk as UTF-8.
TEST_F(FileCopyTest, ForeignNamesAreUsableThroughTheirListedNames) {
  fs::create_directory(P("in"));
  std::string output;
  const int status = RunForOutput(
      {"python3", "-c",
       "import os,sys\n"
       "for n in [b'caf\\xc3\\xa9.txt', b'lat\\xe9.txt', b'\\xe6\\x97\\xa5.txt']:\n"
       "    fd = os.open(os.path.join(os.fsencode(sys.argv[1]), n), os.O_CREAT | os.O_WRONLY)\n"
       "    os.write(fd, n); os.close(fd)\n",
       P("in")},
      output);
  if (status != 0) GTEST_SKIP() << "python3 is needed to make the names";
  TStringList list;
  ScanFilesToStrList(P("in/*.txt"), false, &list);
  std::vector<std::string> names;
  for (Integer i = 0; i < list.Count(); ++i) names.push_back(list[i].substr(P("in/").size()));
  std::sort(names.begin(), names.end());
  const std::string m = "\x81";
  EXPECT_EQ((std::vector<std::string>{"caf\xE9.txt", "lat" + m + "\xE9.txt", m + "\xE6" + m + "\x97" + m + "\xA5.txt"}),
            names);
  fs::create_directory(P("out"));
  for (const std::string& name : names) {
    EXPECT_GT(TFileStream(P("in/") + name, fmOpenRead).Size(), 0) << name;
    EXPECT_EQ(0, FileCopyFeedBk(P("in/") + name, P("out/") + name, false)) << name;
  }
  EXPECT_EQ(Names("in"), Names("out"));  // the same bytes on disk
  SetAllFilenameCase(P("out/*.txt"), true);
  EXPECT_EQ((std::vector<std::string>{"CAF\xC3\xA9.TXT", "LAT\xE9.TXT", "\xE6\x97\xA5.TXT"}), Names("out"));
  EXPECT_EQ(3, DeleteFiles(P("out/*.*")));
  EXPECT_EQ(3, DeleteFiles(P("in/*.txt")));
  // A name the library makes is UTF-8 on disk.
  { TFileStream made(P("in/") + "r\xE9sum\xE9.txt", fmCreate); }
  EXPECT_EQ((std::vector<std::string>{"r\xC3\xA9sum\xC3\xA9.txt"}), Names("in"));
}

// A name planted in a tree that the path layer would read as several components ("\" is an
// ordinary character in a POSIX name) or as a drive: no operation on the tree may reach the
// files it points at.
class PlantedNameTest : public FileTreeTest {
 protected:
  // The planted name, written past the fixture's helpers (they read "\\" as a separator).
  std::string Planted() const { return P("tree") + "/sub\\..\\..\\victim.txt"; }
  void SetUp() override {
    File("victim.txt", "V");
    File("tree/sub/keep.txt", "K");
    WriteFileBytes(Planted(), "planted");
    File("tree/c:victim.txt", "planted");
  }
  void ExpectVictimSafe() {
    EXPECT_EQ("V", Bytes("victim.txt"));
    EXPECT_TRUE(fs::exists(Planted()));
  }
};

TEST_F(PlantedNameTest, TreeOperationsStayInsideTheTree) {
  // Listed from inside the tree, "c:victim.txt" alone would name the victim on drive C:.
  const std::string cwd = fs::current_path();
  fs::current_path(P("tree"));
  SetDriveMapping('C', Root);
  EXPECT_EQ(0, DeleteFiles("*victim.txt"));
  SetDriveMapping('C', "/");
  fs::current_path(cwd);
  EXPECT_EQ(0, DeleteFiles(P("tree/*.txt")));
  ExpectVictimSafe();
  TStringList list;
  ScanFilesToStrList(P("tree/*.*"), true, &list);
  EXPECT_EQ(1, list.Count());
  EXPECT_EQ(1, CountFiles(P("tree/*.*"), true));
  EXPECT_EQ(ctrDone, CopyFileTree(P("tree"), P("copy"), false));
  EXPECT_EQ((std::vector<std::string>{"sub"}), Names("copy"));
  {
    EnvSetting trash("XDG_DATA_HOME", P("xdg"));  // a trash of the test's own
    EXPECT_EQ(0, MoveToRecycleBin(P("tree/*.txt")));
  }
  ExpectVictimSafe();
  // The tree cannot be removed whole (the planted names stay), but nothing outside it goes.
  EXPECT_NE("", DelDirTree(P("tree")));
  ExpectVictimSafe();
  EXPECT_FALSE(Exists("tree/sub"));
}
#endif

}  // namespace
}  // namespace vyr::test
