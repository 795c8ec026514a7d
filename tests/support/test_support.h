// Helpers shared by the test programs.
#pragma once
#include <optional>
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

#ifndef _WIN32
// Runs a program (looked up in PATH) from an argument vector, without a shell, with Input (a few
// KiB at most) as its standard input, and collects its standard output; its exit status, or -1
// when it could not be started or did not exit.
int RunForOutput(std::vector<std::string> Args, std::string& Output, const std::string& Input = {});
// The same, returning the output only when the program exits with 0 (else "").
std::string ProgramOutput(std::vector<std::string> Args);

// Sets (or, with nullopt, removes) an environment variable for the object's lifetime.
class EnvSetting {
 public:
  EnvSetting(const char* Name, const std::optional<std::string>& Value);
  ~EnvSetting();
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;

 private:
  const char* FName;
  std::optional<std::string> FOld;
};
#endif

}  // namespace vyr::test
