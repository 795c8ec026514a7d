#include "filesys/scratch_target.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "filesys/dir_paths.h"
#include "host/dir_search.h"
#include "host/file_services.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr::detail {

namespace {

// Names differ by a process-wide counter mixed with the clock, so that two processes writing
// into one folder rarely meet; when they do, exclusive creation tells and the next name is tried.
std::string ScratchName() {
  static std::atomic<std::uint64_t> counter{0};
  const auto stamp = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::uint64_t x = stamp ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
  x ^= x >> 29;
  char name[32];
  std::snprintf(name, sizeof name, "~vyr%08x.tmp", static_cast<unsigned>(x & 0xFFFFFFFFu));
  return name;
}

}  // namespace

ScratchTarget::~ScratchTarget() {
  if (!FPath.empty()) {
    FileError ignored;
    DeleteEntry(FPath, ignored);
  }
}

bool ScratchTarget::Create(FileError& Error) {
  const std::string folder = DirPart(FTarget);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = folder + ScratchName();
    if (CreateNewFile(candidate, Error)) {
      FPath = candidate;
      return true;
    }
    if (EntryAttributes(candidate) < 0) return false;  // not a name clash: the folder refuses
  }
  return false;
}

}  // namespace vyr::detail
