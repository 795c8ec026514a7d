// A temporary directory with helpers to lay out small file trees, in the platform's own path
// spelling ("\" on Windows, "/" on POSIX).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace vyr::test {

#ifdef _WIN32
constexpr char Sep = '\\';
#else
constexpr char Sep = '/';
#endif

class FileTreeTest : public ::testing::Test {
 protected:
  FileTreeTest() : Root(Native(Temp.Path())) {}

  static std::string Native(std::string Path) {
    for (char& c : Path)
      if (c == '/' || c == '\\') c = Sep;
    return Path;
  }
  // Root + Sep + Rel, with "/" in Rel turned into Sep.
  std::string P(const std::string& Rel) const { return Root + Sep + Native(Rel); }

  void File(const std::string& Rel, const std::string& Bytes = "x") const {
    std::filesystem::create_directories(std::filesystem::path(P(Rel)).parent_path());
    WriteFileBytes(P(Rel), Bytes);
  }
  void Dir(const std::string& Rel) const { std::filesystem::create_directories(P(Rel)); }
  bool Exists(const std::string& Rel) const {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(P(Rel), ec));
  }
  std::string Bytes(const std::string& Rel) const { return ReadFileBytes(P(Rel)); }
  // Names in the directory Rel ("" for the root), sorted.
  std::vector<std::string> Names(const std::string& Rel = "") const;
  void SetReadOnly(const std::string& Rel, bool ReadOnly) const;

  TempDir Temp;
  std::string Root;
};

}  // namespace vyr::test
