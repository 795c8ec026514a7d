// Writing a whole file under a scratch name beside its target and putting it in the target's
// place only when complete, so that a failed or interrupted write never leaves a half-written
// target and an existing target is either the old file or the new one.
#pragma once
#include <functional>
#include <string>

#include "host/native_file.h"
#include "vyrkestrum/host/textfile.h"

namespace vyr::detail {

class ScratchTarget {
 public:
  explicit ScratchTarget(std::string Target) : FTarget(std::move(Target)) {}
  // Removes the scratch file unless it was committed.
  ~ScratchTarget();
  ScratchTarget(const ScratchTarget&) = delete;
  ScratchTarget& operator=(const ScratchTarget&) = delete;

  // Claims a new, empty scratch file with a short unique name in the target's folder (created
  // exclusively, never through a link). False with Error filled when none can be made.
  bool Create(FileError& Error);
  const std::string& Path() const { return FPath; }

  // Puts the scratch file in the target's place. An existing target is replaced in one step
  // after the data is flushed to the disk; a new target just takes the name (Flush forces the
  // flush there too). A target that may not be written, or (POSIX) is a link, is refused.
  bool Commit(bool Flush, FileError& Error);

 private:
  std::string FTarget;
  std::string FPath;
  bool FCommitted = false;
};

// Writes the text file Target as a whole: Write fills the open scratch file, which then takes
// Target's place (flushed first). Any failure raises EInOutError and leaves Target as it was.
void WriteTextThroughScratch(const std::string& Target, const std::function<void(TextFile& Out)>& Write);

}  // namespace vyr::detail
