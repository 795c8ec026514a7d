#include "vyrkestrum/filesys/dir_listing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

#include "file_tree_fixture.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr::test {
namespace {

namespace fs = std::filesystem;

class ListingTest : public FileTreeTest {
 protected:
  void SetUp() override {
    File("a.txt");
    File("b.TXT");
    File("c.log");
    File("sub/d.txt");
    File("sub/deep/e.txt");
    Dir("sub/empty");
    Dir("dir.txt");
  }
  // What the library lists for Rel: on Windows the directory part comes upper-cased.
  std::string Listed(const std::string& Rel) const {
#ifdef _WIN32
    const std::string p = P(Rel);
    const size_t slash = p.find_last_of(Sep);
    return UpperCase(p.substr(0, slash + 1)) + p.substr(slash + 1);
#else
    return P(Rel);
#endif
  }
  static std::vector<std::string> Lines(const TStringList& L) {
    std::vector<std::string> v;
    for (Integer i = 0; i < L.Count(); ++i) v.push_back(L[i]);
    return v;
  }
};

TEST_F(ListingTest, ScanListsFilesDirectoryByDirectory) {
  TStringList list;
  list.Add("kept");
  std::vector<std::string> dirs;
  ScanFilesToStrList(P("*.txt"), true, &list, [&](const std::string& Dir, Integer) { dirs.push_back(Dir); });
  auto got = Lines(list);
  ASSERT_EQ(5u, got.size());
  EXPECT_EQ("kept", got[0]);
  // The files of the top directory come before those below it; each directory before its own.
  std::vector<std::string> top(got.begin() + 1, got.begin() + 3);
  std::sort(top.begin(), top.end());
  EXPECT_EQ((std::vector<std::string>{Listed("a.txt"), Listed("b.TXT")}), top);
  EXPECT_EQ(Listed("sub/d.txt"), got[3]);
  EXPECT_EQ(Listed("sub/deep/e.txt"), got[4]);
  EXPECT_EQ(5u, dirs.size());  // root, dir.txt, sub, sub/deep, sub/empty
  EXPECT_EQ(4, CountFiles(P("*.txt"), true));

  list.Clear();
  ScanFilesToStrList(P("*.*"), false, &list);
  EXPECT_EQ(3, list.Count());
  EXPECT_EQ(3, CountFiles(P("*"), false));
  ScanFilesToStrList(P("*.*"), true, nullptr);  // no list: nothing happens
  EXPECT_EQ(0, CountFiles(P("missing/*.*"), true));
}

#ifndef _WIN32
TEST_F(ListingTest, LinksToDirectoriesAreNotDescended) {
  fs::create_directory_symlink(P(""), P("sub/loop"));
  fs::create_directory_symlink(P("sub"), P("alias"));
  EXPECT_EQ(4, CountFiles(P("*.txt"), true));
}
#endif

TEST_F(ListingTest, HiddenDirectoriesAreNotDescendedHiddenFilesAreListed) {
  File(".cache/f.txt");
  File(".hidden.txt");
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesA(P(".cache").c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(SetFileAttributesA(P(".hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN));
#endif
  std::vector<std::string> dirs;
  EXPECT_EQ(5, CountFiles(P("*.txt"), true, [&](const std::string& Dir, Integer) { dirs.push_back(Dir); }));
  for (const std::string& dir : dirs) EXPECT_EQ(std::string::npos, dir.find(".cache")) << dir;
}

TEST_F(ListingTest, FileDetect) {
  EXPECT_EQ(Listed("a.txt"), FileDetect(P("a.txt")));
  // The subdirectory's name comes as the file system has it.
#ifdef _WIN32
  EXPECT_EQ(UpperCase(Root) + "\\sub\\d.txt", FileDetect(P("d.txt")));
#else
  EXPECT_EQ(P("sub/d.txt"), FileDetect(P("d.txt")));
#endif
  EXPECT_EQ("", FileDetect(P("e.txt")));  // two levels down: not searched
  EXPECT_EQ("", FileDetect(P("dir.txt")));  // a directory is no file
  EXPECT_EQ("", FileDetect(P("nothing.here")));
}

TEST_F(ListingTest, DirectoryTests) {
  EXPECT_FALSE(DirEmpty(P("sub")));
  EXPECT_TRUE(DirEmpty(P("sub/empty")));
  EXPECT_FALSE(DirEmpty(P("sub/deep")));
  EXPECT_TRUE(DirEmpty(P("missing")));
  Dir("holder/empty");
  EXPECT_FALSE(DirEmpty(P("holder")));  // only an empty subdirectory: not empty

  EXPECT_TRUE(DirExists(P("sub")));
  EXPECT_TRUE(DirExists(P("sub") + Sep));
  EXPECT_FALSE(DirExists(P("a.txt")));
  EXPECT_FALSE(DirExists(P("missing")));
  EXPECT_FALSE(DirExists(""));
}

TEST_F(ListingTest, DirIsReadOnlyProbesWithoutHarm) {
  EXPECT_FALSE(DirIsReadOnly(P("sub")));
  EXPECT_TRUE(DirIsReadOnly(P("missing")));
  // An entry of the probe's name is never emptied or removed.
  File("sub/$%$LO%$.$$$", "someone's data");
  EXPECT_FALSE(DirIsReadOnly(P("sub")));
  EXPECT_EQ("someone's data", Bytes("sub/$%$LO%$.$$$"));
  EXPECT_EQ((std::vector<std::string>{"$%$LO%$.$$$", "d.txt", "deep", "empty"}), Names("sub"));
}

TEST_F(ListingTest, GetFileSize) {
  File("ten", "0123456789");
  EXPECT_EQ(10, GetFileSize(P("ten")));
  EXPECT_EQ(-1, GetFileSize(P("missing")));
#ifndef _WIN32
  // Sizes beyond the Integer range saturate (a sparse file takes no room).
  fs::resize_file(P("ten"), Int64{3} << 30);
  EXPECT_EQ(2147483647, GetFileSize(P("ten")));
#endif
}

}  // namespace
}  // namespace vyr::test
