#include "host/files/safe_save.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <iostream>
#endif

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

TEST(SafeSave, TheFirstSaveIntoAFolderRemovesAbandonedScratchFiles) {
  test::TempDir dir;
  const std::string abandoned = dir.Join(".~vyr0123456789abcdef.tmp");
  const std::string live = dir.Join(".~vyrfedcba9876543210.tmp");
  const std::string foreign = dir.Join(".~vyr-not-ours.tmp");
  for (const std::string& name : {abandoned, live, foreign}) test::WriteFileBytes(name, "debris");
#ifdef _WIN32
  // A writer holds its file open; one not written for a minute and open nowhere is abandoned.
  const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  std::filesystem::last_write_time(abandoned, past);
  std::filesystem::last_write_time(foreign, past);
#else
  // A writer holds its file locked for as long as it lives.
  const int writer = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(0, ::flock(writer, LOCK_EX));
  const std::string outside = dir.Join("outside");
  test::WriteFileBytes(outside, "keep");
  const std::string planted = dir.Join(".~vyr00000000000000aa.tmp");
  std::filesystem::create_symlink(outside, planted);
#endif
  detail::SaveWholeFile(dir.Join("target.txt"), "saved");
  EXPECT_FALSE(std::filesystem::exists(abandoned));
  EXPECT_TRUE(std::filesystem::exists(live));
  EXPECT_TRUE(std::filesystem::exists(foreign));
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_symlink(planted));
  EXPECT_EQ("keep", test::ReadFileBytes(outside));
  // Only the first save in a process looks: the writer gone now, its file waits for the next
  // process that saves here.
  ::close(writer);
  detail::SaveWholeFile(dir.Join("target.txt"), "again");
  EXPECT_TRUE(std::filesystem::exists(live));
  // A forked child is such a process.
  const pid_t child = ::fork();
  if (child == 0) {
    detail::SaveWholeFile(dir.Join("target.txt"), "child");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(child, ::waitpid(child, &status, 0));
  EXPECT_FALSE(std::filesystem::exists(live));
#endif
}

#ifdef _WIN32
TEST(SafeSave, TheNulDeviceIsWrittenInPlace) {
  // Moving a scratch file onto a device fails; writing to it in place works.
  EXPECT_NO_THROW(detail::SaveWholeFile("NUL", "nothing"));
}
#endif

#ifdef __linux__
TEST(SafeSave, AnUnfinishedSaveHasNoName) {
  test::TempDir dir;
  const int probe = ::open(dir.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "this file system makes no unnamed files (O_TMPFILE): saves use named scratch files";
  ::close(probe);
  const std::string target = dir.Join("target.txt");
  test::WriteFileBytes(target, "old");
  detail::FileError error;
  for (const bool commit : {false, true}) {
    std::unique_ptr<detail::NativeFile> file(detail::NativeFile::CreateScratch(target, error));
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->WriteAt("new", 3, 0, error));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    if (commit) {
      EXPECT_TRUE(file->CommitScratch(error));
    }
  }
  EXPECT_EQ("new", test::ReadFileBytes(target));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}
#endif

#ifndef _WIN32
// The kind of node at Path itself ('l' link, 'p' FIFO, 'c' character device, 'b' block device,
// 's' socket, '-' file, '?' missing).
char NodeKind(const std::string& Path) {
  struct stat st {};
  if (::lstat(Path.c_str(), &st) != 0) return '?';
  return S_ISLNK(st.st_mode) ? 'l' : S_ISFIFO(st.st_mode) ? 'p' : S_ISCHR(st.st_mode) ? 'c'
         : S_ISBLK(st.st_mode) ? 'b' : S_ISSOCK(st.st_mode) ? 's' : '-';
}

TEST(SafeSave, ADeviceOrFifoIsWrittenInPlaceNeverReplaced) {
  // Writable character devices and FIFOs take the bytes where they are; a failed write to a
  // device is reported.
  EXPECT_NO_THROW(detail::SaveWholeFile("/dev/null", "nothing"));
  EXPECT_EQ(NodeKind("/dev/null"), 'c');
  if (NodeKind("/dev/full") == 'c') {
    EXPECT_THROW(detail::SaveWholeFile("/dev/full", "too much"), EFCreateError);
    EXPECT_EQ(NodeKind("/dev/full"), 'c');
  }

  test::TempDir dir;
  const std::string fifo = dir.Join("fifo");
  const std::string link = dir.Join("link");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink(fifo, link);
  // Nobody reads: the save fails at once instead of waiting for a reader.
  for (const std::string& name : {fifo, link}) EXPECT_THROW(detail::SaveWholeFile(name, "x"), EFCreateError) << name;
  for (const std::string& name : {fifo, link}) {
    std::string got;
    std::thread reader([&] { got = test::ReadFileBytes(fifo); });
    // The reader's open may come after the save's: retry until it is there.
    for (int i = 0; i < 2000; ++i) {
      try {
        detail::SaveWholeFile(name, "through " + name);
        break;
      } catch (const EFCreateError&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
    reader.join();
    EXPECT_EQ(got, "through " + name);
  }
  EXPECT_EQ(NodeKind(fifo), 'p');
  EXPECT_EQ(NodeKind(link), 'l');

  // A copy of /dev/null made here, where the system allows it; a block device and a socket are
  // refused outright.
  const std::string null = dir.Join("null");
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    EXPECT_NO_THROW(detail::SaveWholeFile(null, "gone"));
    EXPECT_EQ(NodeKind(null), 'c');
    const std::string block = dir.Join("block");
    ASSERT_EQ(::mknod(block.c_str(), S_IFBLK | 0600, makedev(7, 250)), 0);
    EXPECT_THROW(detail::SaveWholeFile(block, "x"), EFCreateError);
    EXPECT_EQ(NodeKind(block), 'b');
  } else {
    std::cout << "[  NOTE    ] mknod is not permitted here: device copies not tested\n";
  }
  const std::string socketName = dir.Join("socket");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socketName.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, socketName.c_str(), socketName.size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_THROW(detail::SaveWholeFile(socketName, "x"), EFCreateError);
  EXPECT_EQ(NodeKind(socketName), 's');
  ::close(sock);
  // No scratch file stays behind anywhere.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    EXPECT_EQ(entry.path().filename().string().rfind(".~vyr", 0), std::string::npos) << entry.path();
}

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
