// Every writer of whole files in the library, each as one table row the fault programs drive:
// the system-call faults, the save hook and the killed writers.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace vyr::test {

struct WholeFileWriter {
  std::string Name;
  // The file the writer writes, inside the folder Dir.
  std::function<std::string(const std::string& Dir)> Target;
  // Writes content number Which (0 or 1) into Dir: true when done, false when the writer
  // reported a failure (its exception or result code). Any other exception escapes.
  std::function<bool(const std::string& Dir, int Which)> Write;
  // Reads the target back as the writer's own file: false when that fails.
  std::function<bool(const std::string& Dir)> Load;
  // Appends: the old bytes stay and the new part is added, rather than replaced as a whole.
  bool Appends = false;
};

// The writers; Large makes the contents of the killed-writer test (a feature matrix of about
// 10 MB, a registry store of 1,000 values) instead of small ones.
std::vector<WholeFileWriter> WholeFileWriters(bool Large = false);

// The writers the killed-writer test uses: feature matrix, palette, registry store.
std::vector<WholeFileWriter> KilledWriters();

// Names of the library's scratch files in Dir.
std::vector<std::string> ScratchFilesIn(const std::string& Dir);

}  // namespace vyr::test
