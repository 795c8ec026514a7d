#include "host/files/safe_save.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>

#include "host/files/native_file.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr::detail {

namespace {

struct FaultHook {
  std::mutex Lock;
  std::function<bool(SafeSaveStep)> Hook;
};

FaultHook& Faults() {
  static FaultHook hook;
  return hook;
}

std::uint64_t Mix(std::uint64_t X) {  // splitmix64 finaliser
  X += 0x9E3779B97F4A7C15ull;
  X = (X ^ (X >> 30)) * 0xBF58476D1CE4E5B9ull;
  X = (X ^ (X >> 27)) * 0x94D049BB133111EBull;
  return X ^ (X >> 31);
}

std::uint64_t ProcessSeed() {
  static const std::uint64_t seed = [] {
    std::random_device device;
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto here = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&device));
    return Mix((std::uint64_t(device()) << 32 | device()) ^ Mix(now) ^ here);
  }();
  return seed;
}

}  // namespace

void SetSafeSaveFault(std::function<bool(SafeSaveStep)> Hook) {
  std::lock_guard<std::mutex> guard(Faults().Lock);
  Faults().Hook = std::move(Hook);
}

bool SafeSaveFault(SafeSaveStep Step) {
  std::lock_guard<std::mutex> guard(Faults().Lock);
  return Faults().Hook && Faults().Hook(Step);
}

std::string ScratchFileName() {
  // The library's own process-wide generator stays untouched: saving must not change the
  // sequence a caller's seed reproduces.
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t bits = Mix(ProcessSeed() ^ Mix(++counter));
  static const char hex[] = "0123456789abcdef";
  std::string name = ".~vyr";
  for (int shift = 60; shift >= 0; shift -= 4) name += hex[(bits >> shift) & 0xF];
  return name + ".tmp";
}

void SaveWholeFile(const std::string& FileName, std::string_view Data, bool OwnerOnly) {
  FileError error;
  std::unique_ptr<NativeFile> file(NativeFile::CreateScratch(FileName, error, OwnerOnly));
  // A scratch file that is not committed is removed when the NativeFile goes.
  const bool saved = file && file->WriteAt(Data.data(), static_cast<Int64>(Data.size()), 0, error) &&
                     file->CommitScratch(error);
  if (!saved) throw EFCreateError("Cannot create file \"" + FileName + "\". " + error.SystemMessage);
}

}  // namespace vyr::detail
