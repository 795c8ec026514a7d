// TRegistry on the platform's registry: the real one on Windows, the file store on POSIX.
#include "vyrkestrum/host/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "support/registry_sandbox.h"
#include "support/string_items.h"

namespace vyr {
namespace {

using test::Items;

// Runs f and returns the message of the ERegistryException it throws, or "(no error)" if it
// returns normally; any other exception type is not caught here, so an unexpected kind of failure
// fails the test instead of being compared.
template <class F>
std::string ErrorOf(F f) {
  try {
    f();
  } catch (const ERegistryException& e) {
    return e.Message();
  }
  return "(no error)";
}

class RegistryTest : public ::testing::Test {
 protected:
  // The leading backslash makes the path absolute, and creation is allowed, so every test starts
  // with Reg open on the key named by Box.Base().
  void SetUp() override { ASSERT_TRUE(Reg.OpenKey("\\" + Box.Base(), true)); }
  test::RegistrySandbox Box;
  TRegistry Reg;
};

TEST_F(RegistryTest, ValuesOfEveryKindReadBackWithTheirKindAndSize) {
  const std::string latin = "\xE4\xF6\xFC \x80 \"q\" back\\slash";  // Windows-1252 letters, the euro sign
  const std::vector<Byte> bytes{0, 1, 0xFE, 0xFF, 0};
  Reg.WriteString("text", latin);
  // The empty name is the key's default value; it is stored, typed and listed like any other name,
  // as the checks below show.
  Reg.WriteString("", "default");
  Reg.WriteExpandString("expand", "%SystemRoot%\\x");
  Reg.WriteInteger("int", 42);
  Reg.WriteInteger("min", INT_MIN);
  // The five bytes include zeros at both ends as well as 0xFE and 0xFF, so a reader that stopped
  // at a zero byte or handled the data as text would not get them back.
  Reg.WriteBinaryData("bin", bytes.data(), static_cast<Integer>(bytes.size()));
  // A null buffer with a count of zero still creates a value: it exists, has type rdBinary and
  // size 0.
  Reg.WriteBinaryData("empty", nullptr, 0);

  TRegistry again;  // a second object sees what the first wrote
  ASSERT_TRUE(again.OpenKeyReadOnly("\\" + Box.Base()));
  EXPECT_EQ(again.ReadString("text"), latin);
  EXPECT_EQ(again.ReadString(""), "default");
  EXPECT_EQ(again.ReadString("expand"), "%SystemRoot%\\x");  // not expanded
  EXPECT_EQ(again.ReadInteger("int"), 42);
  EXPECT_EQ(again.ReadInteger("min"), INT_MIN);
  // The buffer is larger than the value and pre-filled with 0xAA; ReadBinaryData returns the
  // stored length, 5, and only those first five bytes are compared.
  std::vector<Byte> got(8, 0xAA);
  EXPECT_EQ(again.ReadBinaryData("bin", got.data(), 8), 5);
  EXPECT_EQ(std::vector<Byte>(got.begin(), got.begin() + 5), bytes);
  EXPECT_EQ(again.ReadBinaryData("empty", got.data(), 8), 0);

  // Each character counts two bytes and the end mark two more: "default" has 7 characters, so its
  // expected size is 2*7+2 = 16.
  auto textSize = [](const std::string& S) { return static_cast<Integer>(2 * S.size() + 2); };  // UTF-16 and end mark
  const struct {
    const char* Name;
    TRegDataType Type;
    Integer Size;
  } kinds[] = {{"text", rdString, textSize(latin)},
               {"", rdString, textSize("default")},
               {"expand", rdExpandString, textSize("%SystemRoot%\\x")},
               {"int", rdInteger, 4},
               {"bin", rdBinary, 5},
               {"empty", rdBinary, 0},
               {"missing", rdUnknown, -1}};
  // ValueExists is expected to match Size >= 0, so the zero-size "empty" value counts as existing
  // and only "missing", with size -1 and rdUnknown, does not.
  for (const auto& k : kinds) {
    EXPECT_EQ(again.GetDataType(k.Name), k.Type) << k.Name;
    EXPECT_EQ(again.GetDataSize(k.Name), k.Size) << k.Name;
    EXPECT_EQ(again.ValueExists(k.Name), k.Size >= 0) << k.Name;
  }
  TStringList names;
  again.GetValueNames(names);
  // The test relies on no particular order from GetValueNames, so the names are sorted before
  // comparing; "min" is listed here though it has no row in kinds.
  std::vector<std::string> sorted = Items(names);
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"", "bin", "empty", "expand", "int", "min", "text"}));
}

TEST_F(RegistryTest, MissingValuesAndWrongKindsReportAsDocumented) {
  Reg.WriteString("s", "12");
  Reg.WriteInteger("i", 7);
  Byte buffer[2] = {};
  const Byte three[3] = {1, 2, 3};
  Reg.WriteBinaryData("b", three, 3);
  // Reading a missing value as a string or as binary does not throw; it gives "" and 0.
  // ReadInteger on a missing name throws instead, as the first case below shows.
  EXPECT_EQ(Reg.ReadString("missing"), "");
  EXPECT_EQ(Reg.ReadBinaryData("missing", buffer, 2), 0);
  // ErrorOf runs each lambda while the array is built, in order. Reading the 3-byte value into a
  // 2-byte buffer is reported as a type error, and a negative length makes the write fail.
  const struct {
    std::string Error;
    std::string Expected;
  } cases[] = {
      {ErrorOf([&] { Reg.ReadInteger("missing"); }), "Failed to get data for 'missing'"},
      {ErrorOf([&] { Reg.ReadInteger("s"); }), "Invalid data type for 's'"},
      {ErrorOf([&] { Reg.ReadString("i"); }), "Invalid data type for 'i'"},
      {ErrorOf([&] { Reg.ReadString("b"); }), "Invalid data type for 'b'"},
      {ErrorOf([&] { Reg.ReadBinaryData("b", buffer, 2); }), "Invalid data type for 'b'"},  // too small
      {ErrorOf([&] { Reg.ReadBinaryData("s", buffer, 2); }), "Invalid data type for 's'"},
      {ErrorOf([&] { Reg.WriteBinaryData("n", buffer, -1); }), "Failed to set data for 'n'"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Error, c.Expected);
  EXPECT_EQ(buffer[0], 0);  // a refused read leaves the buffer alone
}

TEST_F(RegistryTest, KeysOpenRelativeOrAbsoluteAndImplyTheirParents) {
  ASSERT_TRUE(Reg.OpenKey("a\\b\\c", true));  // relative to the open key
  // CurrentPath is given without the leading backslash used for absolute opens.
  EXPECT_EQ(Reg.CurrentPath(), Box.Base() + "\\a\\b\\c");
  EXPECT_TRUE(Reg.KeyExists("\\" + Box.Base() + "\\a\\b"));
  EXPECT_TRUE(Reg.KeyExists("\\" + Box.Base() + "\\A\\B\\C"));  // case does not matter
  EXPECT_FALSE(Reg.OpenKey("\\" + Box.Base() + "\\nothing", false));
  EXPECT_EQ(Reg.CurrentPath(), Box.Base() + "\\a\\b\\c");  // a failed open keeps the open key
  EXPECT_FALSE(Reg.OpenKey("x\\\\y", true));               // an empty name inside the path
  EXPECT_FALSE(Reg.OpenKeyReadOnly("\\" + Box.Base() + "\\nothing"));

  ASSERT_TRUE(Reg.OpenKey("\\" + Box.Base() + "\\", false));  // a trailing backslash is ignored
  // Each OpenKey leaves the new sibling key open, so CloseKey below is what leaves no key open.
  for (const char* name : {"zeta", "Alpha", "mid"}) ASSERT_TRUE(Reg.OpenKey("\\" + Box.Base() + "\\" + name, true));
  Reg.CloseKey();
  EXPECT_EQ(Reg.CurrentPath(), "");
  ASSERT_TRUE(Reg.OpenKeyReadOnly(Box.Base()));  // no key open: relative to the root
  TStringList keys;
  keys.Add("stale");
  // GetKeyNames replaces the list's contents, so "stale" disappears. The expected order puts "a"
  // before "Alpha", which plain byte order would reverse, and it is not creation order either.
  Reg.GetKeyNames(keys);
  EXPECT_EQ(Items(keys), (std::vector<std::string>{"a", "Alpha", "mid", "zeta"}));
}

TEST_F(RegistryTest, DeletingKeysAndValues) {
  ASSERT_TRUE(Reg.OpenKey("tree\\leaf", true));
  Reg.WriteInteger("v", 1);
  ASSERT_TRUE(Reg.OpenKey("\\" + Box.Base(), false));
  Reg.WriteInteger("v", 2);
  // This removes the base key's v; the v under tree\leaf goes later with the whole tree. The
  // second call finds nothing and returns false.
  EXPECT_TRUE(Reg.DeleteValue("v"));
  EXPECT_FALSE(Reg.DeleteValue("v"));
  EXPECT_FALSE(Reg.ValueExists("v"));

  ASSERT_TRUE(Reg.OpenKey("tree\\leaf", false));
  EXPECT_TRUE(Reg.DeleteKey("\\" + Box.Base() + "\\tree"));  // with its subkeys and values
  EXPECT_EQ(Reg.CurrentPath(), "");                          // the open key went with it
  EXPECT_FALSE(Reg.KeyExists("\\" + Box.Base() + "\\tree"));
  EXPECT_FALSE(Reg.DeleteKey("\\" + Box.Base() + "\\tree"));
  EXPECT_FALSE(Reg.DeleteKey("\\"));  // never the root itself
  EXPECT_TRUE(Reg.KeyExists("\\" + Box.Base()));
}

TEST_F(RegistryTest, ReadOnlyKeysRefuseWrites) {
  // Written while SetUp's writable key is still open; after the read-only reopen, writes throw,
  // DeleteValue returns false and the value keeps its text.
  Reg.WriteString("v", "kept");
  ASSERT_TRUE(Reg.OpenKeyReadOnly("\\" + Box.Base()));
  EXPECT_EQ(ErrorOf([&] { Reg.WriteString("v", "changed"); }), "Failed to set data for 'v'");
  EXPECT_EQ(ErrorOf([&] { Reg.WriteInteger("w", 1); }), "Failed to set data for 'w'");
  EXPECT_FALSE(Reg.DeleteValue("v"));
  EXPECT_EQ(Reg.ReadString("v"), "kept");
}

TEST_F(RegistryTest, RootKeysAreSeparateAndAnUnknownRootOpensNothing) {
  Reg.WriteString("where", "user");
  TRegistry other;
  // The sandbox key sits under the default root, HKEY_CURRENT_USER (checked at the end), so it
  // cannot be found under HKEY_CLASSES_ROOT.
  other.SetRootKey(HKEY_CLASSES_ROOT);
  EXPECT_FALSE(other.KeyExists("\\" + Box.Base()));
  // With a root value that matches no known key, opening and existence checks fail and a string
  // read gives "" as for a missing value, while a write throws.
  other.SetRootKey(0x12345u);
  EXPECT_FALSE(other.OpenKey("x", true));
  EXPECT_FALSE(other.KeyExists(""));
  EXPECT_EQ(other.ReadString("where"), "");
  EXPECT_THROW(other.WriteString("where", "nowhere"), ERegistryException);
  EXPECT_EQ(TRegistry().RootKey(), HKEY_CURRENT_USER);
}

}  // namespace
}  // namespace vyr
