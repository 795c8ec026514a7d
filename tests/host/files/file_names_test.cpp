/*
 * Checks how file names split into path, name and extension, and how they are expanded against a
 * fixed current directory. ExpandFileNameFrom takes the base directory as an argument, so its
 * table does not depend on the process's real directory. Only the last test calls ExpandFileName
 * itself, so it checks just the shape of the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/files/expand_file_name.h"
#include "vyrkestrum/host/file_names.h"

namespace vyr {
namespace {

TEST(FileNames, SplittingByTheWindowsRules) {
  struct Case {
    std::string Name, Path, File, Ext;
  };
  // Only the backslash and the drive colon end a path, so a forward slash stays in the name. The
  // extension starts at the last dot and includes it, so a name that starts with its only dot is
  // all extension.
  const Case cases[] = {
      {"C:\\d\\a.txt", "C:\\d\\", "a.txt", ".txt"}, {"C:\\x.d\\f", "C:\\x.d\\", "f", ""},
      {"C:a.b.c", "C:", "a.b.c", ".c"},             {".profile", "", ".profile", ".profile"},
      {"d/a.txt", "", "d/a.txt", ".txt"},          {"a.", "", "a.", "."},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.Name), c.Path) << c.Name;
    EXPECT_EQ(ExtractFileName(c.Name), c.File) << c.Name;
    EXPECT_EQ(ExtractFileExt(c.Name), c.Ext) << c.Name;
  }
}

TEST(FileNames, ExpansionAsAStringFunction) {
  const std::pair<std::string, std::string> cases[] = {
      {"a.txt", "C:\\work\\dir\\a.txt"},
      {"..\\..\\..\\..\\x", "C:\\x"},  // ".." stops at the root
      {".\\sub/./f\\", "C:\\work\\dir\\sub\\f\\"},
      {"\\top\\\\f", "C:\\top\\f"},
      {"D:\\a\\..\\b", "D:\\b"},
      {"d:rel", "d:\\rel"},
      {"C:", "C:\\"},
      {"\\\\server\\share\\a\\..\\b", "\\\\server\\share\\b"},
      {"//server/share/x/../..", "\\\\server\\share\\"},
      {".", "C:\\work\\dir"},
      {"", ""},
  };
  // Forward slashes become backslashes, '.' and empty parts are dropped, and '..' never climbs
  // above the drive root or the server share.
  for (const auto& [in, out] : cases) EXPECT_EQ(detail::ExpandFileNameFrom(in, "C:\\work\\dir"), out) << in;
  EXPECT_EQ(detail::ExpandFileNameFrom("f", "\\\\srv\\sh\\d"), "\\\\srv\\sh\\d\\f");
}

TEST(FileNames, ExpandFileNameGivesAnAbsolutePath) {
  const std::string full = ExpandFileName("some.file");
  EXPECT_TRUE(full.ends_with("\\some.file")) << full;
  // Expanding a name that is already full leaves it unchanged.
  EXPECT_EQ(ExpandFileName(full), full);
}

}  // namespace
}  // namespace vyr
