// A new, empty file with a unique name beside a target (created exclusively, never through a
// link), removed again when the object goes. Whole files are saved through the host's safe save
// (host/safe_save.h); this only claims a free name, as the write probe of a folder needs.
#pragma once
#include <string>

#include "host/native_file.h"

namespace vyr::detail {

class ScratchTarget {
 public:
  explicit ScratchTarget(std::string Target) : FTarget(std::move(Target)) {}
  // Removes the scratch file.
  ~ScratchTarget();
  ScratchTarget(const ScratchTarget&) = delete;
  ScratchTarget& operator=(const ScratchTarget&) = delete;

  // Claims a new, empty scratch file with a short unique name in the target's folder. False with
  // Error filled when none can be made.
  bool Create(FileError& Error);
  const std::string& Path() const { return FPath; }

 private:
  std::string FTarget;
  std::string FPath;
};

}  // namespace vyr::detail
