#include "host/files/safe_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "host/files/native_file.h"
#include "support/safe_save_check.h"
#include "support/test_support.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"

namespace vyr {
namespace {

TEST(SafeSave, StringListAndMemoryStreamFilesSurviveEveryFailure) {
  TStringList list;
  list.Add("new line");
  test::CheckSafeSaveRaising<EFCreateError>([&](const std::string& Name) { list.SaveToFile(Name); });
  TMemoryStream memory;
  memory.WriteBuffer("new\0bytes", 9);
  test::CheckSafeSaveRaising<EFCreateError>([&](const std::string& Name) {
    memory.SaveToFile(Name);
    EXPECT_EQ(test::ReadFileBytes(Name), std::string("new\0bytes", 9));
  });
}

TEST(SafeSave, TextFileSaveDropsTheScratchFileWhenTheWriterThrows) {
  test::TempDir dir;
  const std::string name = dir.Join("t.txt");
  test::WriteFileBytes(name, "old");
  EXPECT_THROW(detail::SaveTextFile(name,
                                    [](TextFile& F) {
                                      WriteLn(F, "half");
                                      throw EConvertError("stop");
                                    }),
               EConvertError);
  EXPECT_EQ(test::ReadFileBytes(name), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  detail::SaveTextFile(name, [](TextFile& F) { WriteLn(F, "whole"); });
  EXPECT_EQ(test::ReadFileBytes(name), "whole\r\n");
  // Writing into a folder that is a file, or onto a folder, fails before anything is written.
  for (const std::string& bad : {dir.Join("t.txt/x"), dir.Path()})
    EXPECT_THROW(detail::SaveTextFile(bad, [](TextFile& F) { WriteLn(F, "x"); }), EInOutError) << bad;
  EXPECT_EQ(test::ReadFileBytes(name), "whole\r\n");
}

TEST(SafeSave, SavesOfOneFileNeverShareAScratchFile) {
  std::set<std::string> names;
  for (int i = 0; i < 1000; ++i) names.insert(detail::ScratchFileName());
  EXPECT_EQ(names.size(), 1000u);

  // Two saves of the same file at once each write their own scratch file; the last to
  // finish wins and nothing is left over.
  test::TempDir dir;
  const std::string name = dir.Join("shared.txt");
  detail::FileError error;
  std::unique_ptr<detail::NativeFile> first(detail::NativeFile::CreateScratch(name, error));
  std::unique_ptr<detail::NativeFile> second(detail::NativeFile::CreateScratch(name, error));
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->WriteAt("first", 5, 0, error));
  ASSERT_TRUE(second->WriteAt("second", 6, 0, error));
  ASSERT_TRUE(second->CommitScratch(error));
  EXPECT_EQ(test::ReadFileBytes(name), "second");
  ASSERT_TRUE(first->CommitScratch(error));
  EXPECT_EQ(test::ReadFileBytes(name), "first");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

#ifndef _WIN32
TEST(SafeSave, ALinkAsTargetStaysALinkAndItsFileIsReplaced) {
  test::TempDir dir;
  const std::string real = dir.Join("real.txt");
  const std::string link = dir.Join("link.txt");
  test::WriteFileBytes(real, "old");
  std::filesystem::create_symlink(real, link);
  detail::SaveWholeFile(link, "new");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(test::ReadFileBytes(real), "new");
  std::filesystem::create_symlink(dir.Join("nowhere"), dir.Join("dangling.txt"));
  EXPECT_THROW(detail::SaveWholeFile(dir.Join("dangling.txt"), "x"), EFCreateError);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}
#endif

}  // namespace
}  // namespace vyr
