// The POSIX registry store: its files, its directory, damaged files, and writers in several
// processes at once.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/registry/registry_native.h"
#include "support/registry_sandbox.h"
#include "support/test_support.h"
#include "vyrkestrum/host/registry.h"

namespace vyr {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, then restores it.
class EnvSetting {
 public:
  EnvSetting(const char* Name, const char* Value) : FName(Name) {
    if (const char* old = std::getenv(Name)) FOld = old;
    Value ? setenv(Name, Value, 1) : unsetenv(Name);
  }
  ~EnvSetting() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }

 private:
  const char* FName;
  std::optional<std::string> FOld;
};

std::string ErrorOf(const std::function<void()>& F) {
  try {
    F();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return "(no error)";
}

TEST(RegistryStoreTest, OneUtf16FilePerRootKeyReplacedWithoutLeftovers) {
  test::RegistrySandbox box;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey(box.Base(), true));
  reg.WriteString("v", "1");
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKey(".vyr", true));

  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(box.StoreDir())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"HKEY_CLASSES_ROOT.reg", "HKEY_CLASSES_ROOT.reg.lock",
                                          "HKEY_CURRENT_USER.reg", "HKEY_CURRENT_USER.reg.lock"}));
  const std::string file = test::ReadFileBytes(box.StoreDir() + "/HKEY_CURRENT_USER.reg");
  const std::string header = "\xFF\xFEW\0i\0n\0d\0o\0w\0s\0";
  EXPECT_EQ(file.substr(0, header.size()), std::string(header.data(), header.size()));
  struct stat st {};
  ASSERT_EQ(stat(box.StoreDir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);  // settings may be private: only the user reads them
  ASSERT_EQ(stat((box.StoreDir() + "/HKEY_CURRENT_USER.reg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(RegistryStoreTest, AnEightBitFileIsReadAndRewrittenWithEverythingInIt) {
  test::RegistrySandbox box;
  fs::create_directories(box.StoreDir());
  const std::string path = box.StoreDir() + "/HKEY_CURRENT_USER.reg";
  test::WriteFileBytes(path,
                       "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Other]\r\n"
                       "\"multi\"=hex(7):61,00,00,00,00,00\r\n\"q\"=hex(b):01,00,00,00,00,00,00,00\r\n");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("New", true));
  reg.WriteString("v", "x");
  const std::string file = test::ReadFileBytes(path);
  ASSERT_EQ(file.substr(0, 2), "\xFF\xFE");
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\Other"));
  EXPECT_EQ(reg.GetDataType("multi"), rdUnknown);  // kinds the class does not know are kept
  EXPECT_EQ(reg.GetDataSize("multi"), 6);
  EXPECT_EQ(reg.GetDataSize("q"), 8);
}

TEST(RegistryStoreTest, ADamagedFileIsReportedAndLeftAsItIs) {
  test::RegistrySandbox box;
  fs::create_directories(box.StoreDir());
  const std::string path = box.StoreDir() + "/HKEY_CURRENT_USER.reg";
  const std::string damaged = "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n\"v\"=dword:xyz\n";
  test::WriteFileBytes(path, damaged);
  TRegistry reg;
  const std::string expected = "Registry store " + path + ": is damaged (line 3: invalid dword); it is left as it is";
  EXPECT_EQ(ErrorOf([&] { reg.OpenKeyReadOnly("a"); }), expected);
  EXPECT_EQ(ErrorOf([&] { reg.OpenKey("b", true); }), expected);
  EXPECT_EQ(ErrorOf([&] { reg.WriteString("v", "1"); }), expected);
  EXPECT_EQ(test::ReadFileBytes(path), damaged);
}

TEST(RegistryStoreTest, ALinkInPlaceOfTheFileIsReadButNotReplaced) {
  test::RegistrySandbox box;
  fs::create_directories(box.StoreDir());
  test::TempDir elsewhere;
  const std::string target = elsewhere.Join("real.reg");
  const std::string content = "REGEDIT4\n[HKEY_CURRENT_USER\\a]\n\"v\"=\"1\"\n";
  test::WriteFileBytes(target, content);
  fs::create_symlink(target, box.StoreDir() + "/HKEY_CURRENT_USER.reg");
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("a", false));
  EXPECT_EQ(reg.ReadString("v"), "1");
  EXPECT_NE(ErrorOf([&] { reg.WriteString("v", "2"); }).find("is not a regular file"), std::string::npos);
  EXPECT_EQ(test::ReadFileBytes(target), content);
  EXPECT_TRUE(fs::is_symlink(box.StoreDir() + "/HKEY_CURRENT_USER.reg"));
}

TEST(RegistryStoreTest, DirectoryDefaultsToTheXdgConfigurationDirectory) {
  SetRegistryStoreDirectory("");
  {
    EnvSetting xdg("XDG_CONFIG_HOME", "/xdg/conf");
    EXPECT_EQ(RegistryStoreDirectory(), "/xdg/conf/vyrkestrum/registry");
  }
  {
    EnvSetting xdg("XDG_CONFIG_HOME", "relative/is/ignored");
    EnvSetting home("HOME", "/home/someone");
    EXPECT_EQ(RegistryStoreDirectory(), "/home/someone/.config/vyrkestrum/registry");
  }
  SetRegistryStoreDirectory("C:\\var\\store\\");  // a library path is mapped to the host's
  EXPECT_EQ(RegistryStoreDirectory(), "/var/store");
  SetRegistryStoreDirectory("");
}

// A store file is read again whenever it changed, even in place with the same size: the
// parsed tree kept between calls must never hide a change.
TEST(RegistryStoreTest, ReadsAgainWhateverChangedTheFile) {
  test::RegistrySandbox box;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("a", true));
  reg.WriteString("v", "one");
  EXPECT_EQ(reg.ReadString("v"), "one");
  const std::string path = box.StoreDir() + "/HKEY_CURRENT_USER.reg";
  std::string file = test::ReadFileBytes(path);
  const std::size_t at = file.find(std::string("o\0n\0e\0", 6));
  ASSERT_NE(at, std::string::npos);
  file.replace(at, 6, std::string("t\0w\0o\0", 6));
  {
    std::FILE* f = std::fopen(path.c_str(), "r+b");  // in place: same inode, same size
    ASSERT_NE(f, nullptr);
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
  EXPECT_EQ(reg.ReadString("v"), "two");
  reg.WriteString("w", "three");  // a change starts from what the file holds now
  TRegistry other;
  ASSERT_TRUE(other.OpenKeyReadOnly("a"));
  EXPECT_EQ(other.ReadString("v"), "two");
  EXPECT_EQ(other.ReadString("w"), "three");
}

// Store and lock files that are no regular files are refused at once instead of blocking or
// being read without end; a file beyond the size limit is refused unread.
TEST(RegistryStoreTest, FifosDevicesAndHugeFilesAreRefusedWithoutWaiting) {
  const std::string user = "/HKEY_CURRENT_USER.reg";
  const struct {
    const char* What;
    std::function<void(const std::string& Dir)> Plant;
    const char* Error;
  } cases[] = {
      {"fifo", [&](const std::string& d) { ASSERT_EQ(mkfifo((d + user).c_str(), 0600), 0); }, "is not a regular file"},
      {"link to an endless device", [&](const std::string& d) { fs::create_symlink("/dev/zero", d + user); },
       "is not a regular file"},
      {"fifo as the lock", [&](const std::string& d) { ASSERT_EQ(mkfifo((d + user + ".lock").c_str(), 0600), 0); },
       "is not a regular file"},
      {"65 MiB file",
       [&](const std::string& d) {
         test::WriteFileBytes(d + user, "REGEDIT4\n");
         fs::resize_file(d + user, 65 << 20);  // sparse: no disk space taken
       },
       "is larger than the store's limit of 64 MiB"},
  };
  for (const auto& c : cases) {
    test::RegistrySandbox box;
    fs::create_directories(box.StoreDir());
    c.Plant(box.StoreDir());
    TRegistry reg;
    const std::string error = ErrorOf([&] {
      reg.OpenKey("k", true);
      reg.WriteString("v", "1");
    });
    EXPECT_NE(error.find(c.Error), std::string::npos) << c.What << ": " << error;
  }
}

TEST(RegistryStoreTest, ALockHeldElsewhereIsAwaitedForABoundedTime) {
  test::RegistrySandbox box;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKey("k", true));
  const std::string lockFile = box.StoreDir() + "/HKEY_CURRENT_USER.reg.lock";
  const int fd = open(lockFile.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);  // another open file: it conflicts as another process would
  detail::SetRegistryLockWait(std::chrono::milliseconds(200));
  const std::string error = ErrorOf([&] { reg.WriteString("v", "1"); });
  EXPECT_EQ(error, "Registry store " + lockFile + ": is locked by another process; gave up after 200 ms");
  EXPECT_EQ(reg.ReadString("v"), "");  // readers need no lock
  close(fd);
  reg.WriteString("v", "1");
  detail::SetRegistryLockWait(std::chrono::milliseconds(10000));
  EXPECT_EQ(reg.ReadString("v"), "1");
}

// A directory in memory where there is one (/dev/shm), else on disk: the test is about the lock,
// and two thousand flushes to a disk take minutes on a busy machine.
class FastDir {
 public:
  FastDir() {
    std::string pattern = "/dev/shm/vyrreg.XXXXXX";
    if (mkdtemp(pattern.data())) FPath = pattern;
  }
  ~FastDir() {
    std::error_code ec;
    if (!FPath.empty()) fs::remove_all(FPath, ec);
  }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// Forks a child that runs Body and exits with its result (2 when it throws).
pid_t Child(const std::function<int()>& Body) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  int rc = 2;
  try {
    rc = Body();
  } catch (...) {
  }
  _exit(rc);
}

// Four writer processes of 500 values each and two reader processes in one key: every value
// arrives, and no reader ever meets a store it cannot parse.
TEST(RegistryStoreTest, FourWritersAndTwoReadersLoseNothing) {
  test::RegistrySandbox box;
  FastDir memory;
  if (!memory.Path().empty()) SetRegistryStoreDirectory(memory.Path());
  constexpr int kWriters = 4, kReaders = 2, kWrites = 500;
  const std::string key = "\\" + box.Base();
  {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(key, true));
  }
  std::vector<pid_t> writers, readers;
  for (int c = 0; c < kWriters; ++c)
    writers.push_back(Child([&] {
      TRegistry reg;
      if (!reg.OpenKey(key, false)) return 1;
      for (int i = 0; i < kWrites; ++i) reg.WriteInteger(std::string(1, char('a' + c)) + std::to_string(i), 4 * i + c);
      return 0;
    }));
  // Readers read until the writers are done; each read must parse (else the child fails).
  const std::string stop = memory.Path().empty() ? box.StoreDir() + "/stop" : memory.Path() + "/stop";
  for (int r = 0; r < kReaders; ++r)
    readers.push_back(Child([&] {
      int reads = 0;
      while (access(stop.c_str(), F_OK) != 0) {
        TRegistry reg;
        TStringList names;
        if (!reg.OpenKeyReadOnly(key)) return 1;
        reg.GetValueNames(names);  // parses the whole store
        if (names.Count() > 0) reg.ReadInteger(names.Strings(names.Count() - 1));
        ++reads;
      }
      return reads > 0 ? 0 : 3;
    }));
  for (const pid_t pid : writers) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << status;
  }
  test::WriteFileBytes(stop, "");
  for (const pid_t pid : readers) {
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reader " << status;
  }
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(key));
  TStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(names.Count(), kWriters * kWrites);
  for (int c = 0; c < kWriters; ++c)
    for (int i = 0; i < kWrites; ++i)
      ASSERT_EQ(reg.ReadInteger(std::string(1, char('a' + c)) + std::to_string(i)), 4 * i + c) << c << " " << i;
}

}  // namespace
}  // namespace vyr
#endif
