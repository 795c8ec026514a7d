// Helpers shared by the test programs.
#pragma once
#include <string>
#include <vector>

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

#if !defined(_WIN32)
// Runs a program found on PATH (no shell) and returns its standard output; empty when it cannot
// be run or fails.
std::string ProgramOutput(std::vector<std::string> Args);
#endif

}  // namespace vyr::test
