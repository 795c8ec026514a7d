// Helpers shared by the test programs.
#pragma once
#include <string>

namespace vyr::test {

// A fresh, empty directory for one test, removed with its contents when the object dies.
// Path() ends without a separator; Join() appends a file name with '/'.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return FPath; }
  std::string Join(const std::string& Name) const { return FPath + "/" + Name; }

 private:
  std::string FPath;
};

// Whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& Path);
// Writes Bytes to Path, replacing it.
void WriteFileBytes(const std::string& Path, const std::string& Bytes);

}  // namespace vyr::test
