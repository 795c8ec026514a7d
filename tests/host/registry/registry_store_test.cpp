// The POSIX registry store: its files, its directory, damaged files, and writers in several
// processes at once.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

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

TEST(RegistryStoreTest, TwoProcessesWritingAtOnceLoseNothing) {
  test::RegistrySandbox box;
  FastDir memory;
  if (!memory.Path().empty()) SetRegistryStoreDirectory(memory.Path());
  constexpr int kWrites = 1000;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int rc = 0;
      try {
        TRegistry reg;
        if (!reg.OpenKey("\\" + box.Base(), true)) _exit(1);
        for (int i = 0; i < kWrites; ++i) reg.WriteInteger(std::string(1, char('a' + c)) + std::to_string(i), 2 * i + c);
      } catch (...) {
        rc = 2;
      }
      _exit(rc);
    }
    children[c] = pid;
  }
  // Meanwhile the file must parse whenever it is read.
  int reads = 0, running = 2, status[2] = {-1, -1};
  std::string readError;
  while (running > 0) {
    for (int c = 0; c < 2; ++c)
      if (status[c] == -1 && waitpid(children[c], &status[c], WNOHANG) == children[c]) --running;
    readError = ErrorOf([&] {
      TRegistry reg;
      TStringList names;
      if (reg.OpenKeyReadOnly("\\" + box.Base())) reg.GetValueNames(names);
    });
    ASSERT_EQ(readError, "(no error)");
    ++reads;
    usleep(10000);
  }
  for (int c = 0; c < 2; ++c) EXPECT_TRUE(WIFEXITED(status[c]) && WEXITSTATUS(status[c]) == 0) << c;
  TRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("\\" + box.Base()));
  TStringList names;
  reg.GetValueNames(names);
  EXPECT_EQ(names.Count(), 2 * kWrites);
  for (int c = 0; c < 2; ++c)
    for (int i = 0; i < kWrites; ++i)
      ASSERT_EQ(reg.ReadInteger(std::string(1, char('a' + c)) + std::to_string(i)), 2 * i + c) << c << " " << i;
  EXPECT_GT(reads, 1);
}

}  // namespace
}  // namespace vyr
#endif
