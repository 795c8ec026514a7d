// One half of the check that the POSIX store and the Windows registry editor speak the same
// format; scripts/check-registry-crosscheck.sh runs the steps in turn, on POSIX and under Wine:
//   write  (POSIX)   the values below into a store in $VYR_REGCHECK_DIR;
//   (Wine's regedit imports those files, then exports the keys again into another directory)
//   verify (either)  read the values back: on POSIX from the store in $VYR_REGCHECK_DIR, on
//                    Windows from the registry, and compare them with the table.
// $VYR_REGCHECK_STEP chooses the step; without it the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "vyrkestrum/host/registry.h"

namespace vyr {
namespace {

const char* const kUserKey = "Software\\VyrkestrumCrossCheck";
const char* const kClassesKey = ".vyrcrosscheck";

struct Entry {
  Cardinal Root;
  std::string Key;
  std::string Name;
  TRegDataType Type;
  std::string Text;          // rdString, rdExpandString
  Integer Number = 0;        // rdInteger
  std::vector<Byte> Binary;  // rdBinary
};

Entry Text(Cardinal Root, const std::string& Key, const std::string& Name, const std::string& Value,
           TRegDataType Type = rdString) {
  return {Root, Key, Name, Type, Value, 0, {}};
}
Entry Number(const std::string& Name, Integer Value) {
  return {HKEY_CURRENT_USER, kUserKey, Name, rdInteger, "", Value, {}};
}
Entry Binary(const std::string& Name, std::vector<Byte> Value) {
  return {HKEY_CURRENT_USER, kUserKey, Name, rdBinary, "", 0, std::move(Value)};
}

std::vector<Entry> Table() {
  const Cardinal user = HKEY_CURRENT_USER, classes = HKEY_CLASSES_ROOT;
  std::vector<Byte> long_(200);
  for (std::size_t i = 0; i < long_.size(); ++i) long_[i] = static_cast<Byte>(i * 7);
  const std::string command = std::string(kClassesKey) + "\\shell\\open\\command";
  return {
      Number("integer", 42),
      Number("negative", -2),
      Binary("binary", {0, 1, 0x7f, 0x80, 0xff}),
      Binary("long binary", long_),
      Binary("empty binary", {}),
      Text(user, kUserKey, "text", "3,75"),
      Text(user, kUserKey, "quotes \"and\" \\", "C:\\Program Files\\\"x\"\\"),
      Text(user, kUserKey, "latin", "\xC4rger \x80 \xDF"),
      Text(user, kUserKey, "empty", ""),
      Text(user, kUserKey, "", "the default value"),
      Text(user, kUserKey, "expand", "%USERPROFILE%\\data", rdExpandString),
      Text(user, std::string(kUserKey) + "\\Nested\\Deeper", "truth", "TRUE"),
      Text(classes, kClassesKey, "", "VyrCrossCheck.File"),
      Text(classes, command, "", "viewer.exe \"%1\""),
  };
}

TEST(RegistryCrossCheck, Step) {
  const char* step = std::getenv("VYR_REGCHECK_STEP");
  if (!step) GTEST_SKIP() << "run by scripts/check-registry-crosscheck.sh";
#ifndef _WIN32
  const char* dir = std::getenv("VYR_REGCHECK_DIR");
  ASSERT_NE(dir, nullptr) << "VYR_REGCHECK_DIR names the store directory";
  SetRegistryStoreDirectory(dir);
#endif
  const std::string what = step;
  ASSERT_TRUE(what == "write" || what == "verify") << what;
  for (const Entry& e : Table()) {
    SCOPED_TRACE(e.Key + " / " + e.Name);
    TRegistry reg;
    reg.SetRootKey(e.Root);
    if (what == "write") {
      ASSERT_TRUE(reg.OpenKey(e.Key, true));
      switch (e.Type) {
        case rdString:
          reg.WriteString(e.Name, e.Text);
          break;
        case rdExpandString:
          reg.WriteExpandString(e.Name, e.Text);
          break;
        case rdInteger:
          reg.WriteInteger(e.Name, e.Number);
          break;
        default:
          reg.WriteBinaryData(e.Name, e.Binary.data(), static_cast<Integer>(e.Binary.size()));
          break;
      }
      continue;
    }
    ASSERT_TRUE(reg.OpenKeyReadOnly(e.Key));
    ASSERT_EQ(reg.GetDataType(e.Name), e.Type);
    if (e.Type == rdInteger) {
      EXPECT_EQ(reg.ReadInteger(e.Name), e.Number);
    } else if (e.Type == rdBinary) {
      std::vector<Byte> got(e.Binary.size() + 1);
      ASSERT_EQ(reg.ReadBinaryData(e.Name, got.data(), static_cast<Integer>(got.size())),
                static_cast<Integer>(e.Binary.size()));
      got.pop_back();
      EXPECT_EQ(got, e.Binary);
    } else {
      EXPECT_EQ(reg.ReadString(e.Name), e.Text);
    }
  }
}

}  // namespace
}  // namespace vyr
