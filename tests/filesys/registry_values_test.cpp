// The one-call registry helpers and program associations, on the platform's registry.
#include "vyrkestrum/filesys/registry_values.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/registry_sandbox.h"
#include "support/test_support.h"

namespace vyr {
namespace {

// Fills the sandbox key with the values the read tests use: integers, binary data, strings in
// several number and truth spellings, an unexpanded %TEMP% string and the unnamed default value.
class RegistryValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(Key, true));
    const Byte bytes[] = {1, 2, 3};
    reg.WriteInteger("int", 42);
    reg.WriteBinaryData("bin", bytes, 3);
    reg.WriteString("comma", "3,75");
    reg.WriteString("point", "-1.5e2 m");
    reg.WriteString("TRUE", "TRUE");
    reg.WriteString("yes", "yes");
    reg.WriteString("one", "1");
    reg.WriteString("num", "  -17abc");
    reg.WriteExpandString("exp", "%TEMP%\\x");
    reg.WriteString("", "default");
    reg.WriteInteger("intOne", 1);
  }
  test::RegistrySandbox Box;
  // Members initialize in declaration order, so Box exists before Base() is called here.
  const std::string Key = Box.Base();
};

TEST_F(RegistryValuesTest, ValuesReadAsTextNumbersAndTruth) {
  // Expected readings per value: a number is parsed from the leading text, integers stopping at
  // "." or "," and doubles taking either as decimal point plus an exponent, so "-1.5e2 m" gives -1
  // and -150; among these only the text "TRUE" reads as true, and binary data reads as an error
  // text.
  const struct {
    const char* Name;
    std::string Text;
    Integer AsInt;
    Double AsDouble;
    Boolean AsBoolean;
  } cases[] = {
      {"int", "42", 42, 42, false},
      {"bin", "ERROR (unknown type)", 0, 0, false},
      {"comma", "3,75", 3, 3.75, false},
      {"point", "-1.5e2 m", -1, -150, false},
      {"TRUE", "TRUE", 0, 0, true},
      {"yes", "yes", 0, 0, false},
      {"one", "1", 1, 1, false},
      {"intOne", "1", 1, 1, false},  // an integer 1 is not true
      {"num", "  -17abc", -17, -17, false},
      {"exp", "%TEMP%\\x", 0, 0, false},  // not expanded
      {"", "default", 0, 0, false},
      {"missing", "", 0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetRegValue(HKEY_CURRENT_USER, Key, c.Name), c.Text) << c.Name;
    EXPECT_EQ(GetRegValueAsInt(HKEY_CURRENT_USER, Key, c.Name), c.AsInt) << c.Name;
    EXPECT_DOUBLE_EQ(GetRegValueAsDouble(HKEY_CURRENT_USER, Key, c.Name), c.AsDouble) << c.Name;
    EXPECT_EQ(GetRegValueAsBoolean(HKEY_CURRENT_USER, Key, c.Name), c.AsBoolean) << c.Name;
    // A value exists exactly where its expected text is non-empty, so the binary value counts as
    // existing although it reads as an error text.
    EXPECT_EQ(RegValueExists(HKEY_CURRENT_USER, Key, c.Name), c.Text != "") << c.Name;
  }
  EXPECT_EQ(GetRegValue(0, Key, "int"), "42");  // 0 keeps the default root, the current user's
  // A missing key reads like a missing value: empty text and 0.
  EXPECT_EQ(GetRegValue(HKEY_CURRENT_USER, Key + "\\missing", "int"), "");
  EXPECT_EQ(GetRegValueAsInt(HKEY_CURRENT_USER, Key + "\\missing", "int"), 0);
  EXPECT_FALSE(RegValueExists(HKEY_CURRENT_USER, Key + "\\missing", "int"));
}

TEST_F(RegistryValuesTest, KeysAndValueNamesAreListedAndDeleted) {
  SetRegValue(HKEY_CURRENT_USER, Key + "\\b\\deep", "v", "1");  // creates the missing parents
  SetRegValue(0, Key + "\\a", "v", "2");
  EXPECT_TRUE(RegKeyExists(HKEY_CURRENT_USER, Key + "\\b"));
  EXPECT_EQ(GetRegValue(HKEY_CURRENT_USER, Key + "\\b\\deep", "v"), "1");

  TStringList list;
  list.Add("stale");
  // The list is replaced, not appended to: "stale" is gone, and the two subkeys come back as lines
  // ended by CR LF.
  EXPECT_EQ(GetAllRegSubkeys(HKEY_CURRENT_USER, Key, list), 2);
  EXPECT_EQ(list.Text(), "a\r\nb\r\n");
  EXPECT_EQ(GetAllRegValueNames(HKEY_CURRENT_USER, Key + "\\a", list), 1);
  EXPECT_EQ(list.Text(), "v\r\n");
  // Eleven: the ten named values from SetUp plus the default one, whose name is empty.
  EXPECT_EQ(GetAllRegValueNames(HKEY_CURRENT_USER, Key, list), 11);
  // A missing key gives 0 and still empties the list, as it does for value names below.
  EXPECT_EQ(GetAllRegSubkeys(HKEY_CURRENT_USER, Key + "\\missing", list), 0);  // cleared
  EXPECT_EQ(list.Count(), 0);
  list.Add("stale");
  EXPECT_EQ(GetAllRegValueNames(HKEY_CURRENT_USER, Key + "\\missing", list), 0);
  EXPECT_EQ(list.Count(), 0);

  EXPECT_TRUE(DeleteRegValue(HKEY_CURRENT_USER, Key, "int"));
  EXPECT_FALSE(DeleteRegValue(HKEY_CURRENT_USER, Key, "int"));
  EXPECT_FALSE(DeleteRegValue(HKEY_CURRENT_USER, Key + "\\missing", "v"));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Key + "\\missing"));  // not created by the attempt
  EXPECT_TRUE(DeleteRegKey(HKEY_CURRENT_USER, Key + "\\b"));
  EXPECT_FALSE(RegKeyExists(HKEY_CURRENT_USER, Key + "\\b\\deep"));
  EXPECT_FALSE(DeleteRegKey(HKEY_CURRENT_USER, Key + "\\b"));
}

TEST_F(RegistryValuesTest, SetRegValueLetsTheRegistryErrorThrough) {
  // The doubled backslash leaves an empty part in the key name and 0x7777 is no root key; both
  // failures surface as ERegistryException from SetRegValue.
  EXPECT_THROW(SetRegValue(HKEY_CURRENT_USER, Key + "\\x\\\\y", "v", "1"), ERegistryException);  // no such key name
  EXPECT_THROW(SetRegValue(0x7777u, "Software", "v", "1"), ERegistryException);                // no such root
  SetRegValue(HKEY_CURRENT_USER, Key, "int", "now text");  // a value changes its kind
  EXPECT_EQ(GetRegValue(HKEY_CURRENT_USER, Key, "int"), "now text");
}

TEST_F(RegistryValuesTest, ProgramAssociationsByExtensionAndFileType) {
  // Each extension and type gets a name from Box.Unique, and Track hands every key the test
  // creates under HKEY_CLASSES_ROOT to the sandbox.
  const std::string direct = Box.Unique("d"), typed = Box.Unique("t"), bare = Box.Unique("b"), odd = Box.Unique("o");
  const std::string type = Box.Unique("file"), noCommand = Box.Unique("nocmd");
  for (const std::string& k : {direct, typed, bare, odd}) Box.Track(HKEY_CLASSES_ROOT, "." + k);
  for (const std::string& k : {type, noCommand}) Box.Track(HKEY_CLASSES_ROOT, k);

  // direct has its own open command and also names a type; typed only names a type that has one;
  // bare names a type with no open command; odd gets a non-text default below.
  SetRegValue(HKEY_CLASSES_ROOT, "." + direct + "\\shell\\open\\command", "", "direct.exe \"%1\"");
  SetRegValue(HKEY_CLASSES_ROOT, "." + direct, "", type);  // the command under the extension wins
  SetRegValue(HKEY_CLASSES_ROOT, "." + typed, "", type);
  SetRegValue(HKEY_CLASSES_ROOT, type + "\\shell\\open\\command", "", "viewer.exe \"%1\"");
  SetRegValue(HKEY_CLASSES_ROOT, "." + bare, "", noCommand);
  SetRegValue(HKEY_CLASSES_ROOT, noCommand, "", "A file type without open command");
  TRegistry reg;
  reg.SetRootKey(HKEY_CLASSES_ROOT);
  ASSERT_TRUE(reg.OpenKey("." + odd, true));
  reg.WriteInteger("", 5);  // a default value that is no text names no file type

  // The search tries an open command under the extension, then under its file type, then falls
  // back to the type's name.
  const struct {
    std::string Ext;
    std::string Command;
  } cases[] = {
      {direct, "direct.exe \"%1\""},
      {typed, "viewer.exe \"%1\""},
      {bare, noCommand},  // no open command: the file type's name
      {odd, ""},
      {Box.Unique("none"), ""},  // no such extension
  };
  for (const auto& c : cases) EXPECT_EQ(GetProgAssoc(c.Ext), c.Command) << c.Ext;
}

#ifndef _WIN32
// Where the application wrote no keys, the desktop's MIME database answers: a scratch database
// with a type, two default lists (the user's wins) and an application whose Exec has field codes.
TEST_F(RegistryValuesTest, ProgramAssociationsFromTheDesktop) {
  // A scratch XDG layout: globs2 maps patterns to MIME types with weights, .desktop files give
  // Exec lines, and two mimeapps.list files name default applications.
  test::TempDir xdg;
  const std::string data = xdg.Join("data"), config = xdg.Join("config");
  std::filesystem::create_directories(data + "/mime");
  std::filesystem::create_directories(data + "/applications");
  std::filesystem::create_directories(config);
  test::WriteFileBytes(data + "/mime/globs2", "# comment\n50:application/x-vyr-plot:*.vyrplot\n"
                                              "60:application/x-vyr-plot:*.VYRP\n10:text/x-vyr-bare:*.vyrbare\n");
  const std::string plotter = xdg.Join("plotter");  // xdg-mime wants the program to exist
  test::WriteFileBytes(plotter, "#!/bin/sh\n");
  std::filesystem::permissions(plotter, std::filesystem::perms::owner_all);
  test::WriteFileBytes(data + "/applications/vyr-plotter.desktop",
                       "[Desktop Entry]\nType=Application\nName=Plotter\nExec=" + plotter + " --view %F %i\n");
  test::WriteFileBytes(data + "/applications/vyr-other.desktop", "[Desktop Entry]\nExec=other %u\n");
  // This user list names vyr-plotter first and beats the data directory's list naming vyr-other;
  // the bare type's default names a .desktop file that does not exist.
  test::WriteFileBytes(config + "/mimeapps.list",
                       "[Added Associations]\napplication/x-vyr-plot=vyr-other.desktop\n"
                       "[Default Applications]\napplication/x-vyr-plot=vyr-plotter.desktop;vyr-other.desktop\n"
                       "text/x-vyr-bare=missing.desktop\n");
  test::WriteFileBytes(data + "/applications/mimeapps.list",
                       "[Default Applications]\napplication/x-vyr-plot=vyr-other.desktop\n");
  // The *_DIRS variables point at a directory that is never created, so only the scratch data and
  // config trees are searched.
  test::EnvSetting dataHome("XDG_DATA_HOME", data), dataDirs("XDG_DATA_DIRS", xdg.Join("none"));
  test::EnvSetting configHome("XDG_CONFIG_HOME", config), configDirs("XDG_CONFIG_DIRS", xdg.Join("none"));
  test::EnvSetting desktop("XDG_CURRENT_DESKTOP", std::nullopt);

  EXPECT_EQ(GetProgAssoc("vyrplot"), plotter + " --view \"%1\"");
  EXPECT_EQ(GetProgAssoc("VyrP"), plotter + " --view \"%1\"");  // globs ignore case
  EXPECT_EQ(GetProgAssoc("vyrbare"), "text/x-vyr-bare");  // no installed application: the type's name
  EXPECT_EQ(GetProgAssoc("vyrnone"), "");
  // Keys the application wrote come first.
  const std::string ext = Box.Unique("vyrplot");
  Box.Track(HKEY_CLASSES_ROOT, "." + ext);
  // The default value OwnType names a type without open command, so its name comes back instead of
  // the desktop's plotter.
  SetRegValue(HKEY_CLASSES_ROOT, "." + ext, "", "OwnType");
  EXPECT_EQ(GetProgAssoc(ext), "OwnType");

  // The desktop's own tool agrees on the default application.
  std::string answer;
  // A non-zero result from RunForOutput means xdg-mime could not answer, and the comparison is
  // skipped rather than failed.
  if (test::RunForOutput({"xdg-mime", "query", "default", "application/x-vyr-plot"}, answer) != 0)
    GTEST_SKIP() << "xdg-mime (package xdg-utils) is not installed";
  EXPECT_EQ(answer, "vyr-plotter.desktop\n");
}
#endif

}  // namespace
}  // namespace vyr
