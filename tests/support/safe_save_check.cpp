#include "support/safe_save_check.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "host/files/safe_save.h"
#include "support/test_support.h"

namespace vyr::test {

namespace fs = std::filesystem;

namespace {

const std::string Old = "old contents";

size_t FilesIn(const std::string& Dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(Dir)) ++n;
  return n;
}

// Removes the injected fault whatever happens in the test.
struct FaultGuard {
  explicit FaultGuard(detail::SafeSaveStep Step) {
    detail::SetSafeSaveFault([Step](detail::SafeSaveStep At) { return At == Step; });
  }
  ~FaultGuard() { detail::SetSafeSaveFault(nullptr); }
};

}  // namespace

void CheckSafeSave(const std::function<bool(const std::string& Name)>& Save) {
  TempDir dir;
  const std::string target = dir.Join("target.dat");
  WriteFileBytes(target, Old);

  for (const auto step : {detail::ssCreate, detail::ssWrite, detail::ssFlush, detail::ssReplace}) {
    SCOPED_TRACE("failing step " + std::to_string(step));
    FaultGuard fault(step);
    EXPECT_FALSE(Save(target));
    EXPECT_EQ(ReadFileBytes(target), Old);
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
  }

  // The name stops at no NUL: "victim.txt\0.bak" must not reach victim.txt.
  const std::string victim = dir.Join("victim.txt");
  WriteFileBytes(victim, Old);
  EXPECT_FALSE(Save(victim + std::string(1, '\0') + ".bak"));
  EXPECT_EQ(ReadFileBytes(victim), Old);
  EXPECT_FALSE(Save(""));
  EXPECT_EQ(FilesIn(dir.Path()), 2u);

  ASSERT_TRUE(Save(target));
  const std::string saved = ReadFileBytes(target);
  EXPECT_NE(saved, Old);
  EXPECT_EQ(FilesIn(dir.Path()), 2u);

#ifndef _WIN32
  // A link planted where the scratch file once had a fixed name leads nowhere any more.
  fs::create_symlink(victim, target + ".~vyrtmp");
  WriteFileBytes(target, Old);
  ::chmod(target.c_str(), 0640);
  ::chmod(victim.c_str(), 0600);
  ASSERT_TRUE(Save(target));
  EXPECT_EQ(ReadFileBytes(victim), Old);
  EXPECT_EQ(ReadFileBytes(target), saved);
  struct stat st {};
  ASSERT_EQ(::lstat(target.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat(victim.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(FilesIn(dir.Path()), 3u);

  // A new file gets the usual mode of new files.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ASSERT_TRUE(Save(dir.Join("new.dat")));
  ASSERT_EQ(::stat(dir.Join("new.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
#endif
}

}  // namespace vyr::test
