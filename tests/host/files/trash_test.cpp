/*
 * Tests how detail::VolumeTrash picks the current user's trash folder under a volume's top
 * directory. It uses ".Trash/<uid>" only when .Trash is a real directory with the sticky bit set.
 * Otherwise it falls back to ".Trash-<uid>". It returns "" when each candidate is open to others
 * or belongs to another user. The fixture builds these paths inside a temporary directory, and the
 * tests run on POSIX only.
 */
#include "host/files/trash.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace vyr {
namespace {

// A scratch folder standing for a volume's top directory.
class VolumeTrashTest : public ::testing::Test {
 protected:
  std::string Top() const { return FDir.Path(); }
  std::string Shared() const { return FDir.Join(".Trash"); }
  std::string Own() const { return FDir.Join(".Trash/" + std::to_string(getuid())); }
  std::string Private() const { return FDir.Join(".Trash-" + std::to_string(getuid())); }
  // mkdir's mode is reduced by the umask, so chmod then sets the exact bits, sticky bit included.
  void MakeShared(mode_t Mode) const {
    ASSERT_EQ(0, ::mkdir(Shared().c_str(), 0777));
    ASSERT_EQ(0, ::chmod(Shared().c_str(), Mode));
  }
  static mode_t Mode(const std::string& Path) {
    // lstat looks at a link itself, not its target. The mask keeps the permission, setuid, setgid
    // and sticky bits, and the function gives 0 when Path is missing.
    struct stat st {};
    return ::lstat(Path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  // Gives Path to another user; false where this process may not.
  static bool GiveAway(const std::string& Path) { return ::lchown(Path.c_str(), 65534, 65534) == 0; }

  test::TempDir FDir;
};

TEST_F(VolumeTrashTest, TheSharedTrashIsUsedOnlyWithTheStickyBit) {
  MakeShared(01777);
  EXPECT_EQ(Own(), detail::VolumeTrash(Top()));
  // The chosen folder is created with mode 0700.
  EXPECT_EQ(0700u, Mode(Own()));
  EXPECT_FALSE(std::filesystem::exists(Private()));

  test::TempDir other;
  ASSERT_EQ(0, ::mkdir((other.Path() + "/.Trash").c_str(), 0777));
  // Here 0777 lacks the sticky bit, so the shared folder is refused and the private fallback is
  // returned.
  ASSERT_EQ(0, ::chmod((other.Path() + "/.Trash").c_str(), 0777));  // no sticky bit
  EXPECT_EQ(other.Join(".Trash-" + std::to_string(getuid())), detail::VolumeTrash(other.Path()));
}

TEST_F(VolumeTrashTest, ALinkedOrOpenSharedTrashIsPassedBy) {
  // .Trash as a link to a sticky folder elsewhere.
  test::TempDir elsewhere;
  ASSERT_EQ(0, ::chmod(elsewhere.Path().c_str(), 01777));
  std::filesystem::create_directory_symlink(elsewhere.Path(), Shared());
  EXPECT_EQ(Private(), detail::VolumeTrash(Top()));
  EXPECT_EQ(0700u, Mode(Private()));
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
}

TEST_F(VolumeTrashTest, AUserFolderOthersMayEnterIsPassedBy) {
  MakeShared(01777);
  ASSERT_EQ(0, ::mkdir(Own().c_str(), 0700));
  // A user folder that others may enter is passed by, in favour of the fallback.
  ASSERT_EQ(0, ::chmod(Own().c_str(), 0755));
  EXPECT_EQ(Private(), detail::VolumeTrash(Top()));
  // The same for the fallback: then there is no trash on this volume.
  ASSERT_EQ(0, ::chmod(Private().c_str(), 0755));
  EXPECT_EQ("", detail::VolumeTrash(Top()));
}

TEST_F(VolumeTrashTest, FoldersPlantedByAnotherUserAreNeverUsed) {
  MakeShared(01777);
  ASSERT_EQ(0, ::mkdir(Own().c_str(), 0700));
  // Skips where lchown fails, as changing a file's owner needs privilege.
  if (!GiveAway(Own())) GTEST_SKIP() << "this process may not give a folder to another user (needs root)";
  EXPECT_EQ(Private(), detail::VolumeTrash(Top()));
  // This gives away the fallback folder that the previous call created, so neither candidate
  // remains and the result is "".
  ASSERT_TRUE(GiveAway(Private()));
  EXPECT_EQ("", detail::VolumeTrash(Top()));
}

}  // namespace
}  // namespace vyr
#endif
