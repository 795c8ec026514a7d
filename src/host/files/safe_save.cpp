/*
 * Supplies the platform-independent parts of a safe save: the test fault hook, scratch-file naming
 * and recognition, the per-process record of folders already swept, and SaveWholeFile.
 * SaveWholeFile drives a NativeFile through CreateScratch, one WriteAt of all the data at offset
 * 0, then CommitScratch. Each scratch name mixes a seed made once per process with an atomic
 * counter, so successive names in a process differ. The fault hook and the folder record are each
 * guarded by their own mutex.
 */
#include "host/files/safe_save.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <unordered_set>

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
    // Two random_device draws fill the high and low halves, and the clock and a stack address are
    // mixed in, so the seed does not rest on random_device alone.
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
  // With no hook set this answers false and every step proceeds. The hook runs under the lock, so
  // calling SetSafeSaveFault from inside it would relock the same mutex.
  return Faults().Hook && Faults().Hook(Step);
}

std::string ScratchFileName() {
  // The library's own process-wide generator stays untouched: saving must not change the
  // sequence a caller's seed reproduces.
  static std::atomic<std::uint64_t> counter{0};
  const std::uint64_t bits = Mix(ProcessSeed() ^ Mix(++counter));
  static const char hex[] = "0123456789abcdef";
  std::string name = ".~vyr";
  // The shift runs 60, 56, … 0, turning all 64 bits into 16 lowercase hex digits, the form
  // IsScratchFileName accepts.
  for (int shift = 60; shift >= 0; shift -= 4) name += hex[(bits >> shift) & 0xF];
  return name + ".tmp";
}

bool IsScratchFileName(std::string_view Name) {
  constexpr std::string_view prefix = ".~vyr", suffix = ".tmp";
  // A valid name is exactly 5 + 16 + 4 = 25 characters.
  if (Name.size() != prefix.size() + 16 + suffix.size() || !Name.starts_with(prefix) || !Name.ends_with(suffix))
    return false;
  for (const char c : Name.substr(prefix.size(), 16))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

bool FirstSaveInto(const std::string& Folder, long Process) {
  // Forgetting every folder now and then only costs another look at one.
  constexpr size_t Remembered = 256;
  static std::mutex lock;
  static std::unordered_set<std::string> seen;
  static long owner = 0;
  std::lock_guard<std::mutex> guard(lock);
  // Clearing on a full set or a new process id means the next folder asked about, even one seen
  // before, answers true and is swept again.
  if (seen.size() >= Remembered || owner != Process) seen.clear();
  owner = Process;
  return seen.insert(Folder).second;
}

void SaveWholeFile(const std::string& FileName, std::string_view Data, bool OwnerOnly) {
  FileError error;
  std::unique_ptr<NativeFile> file(NativeFile::CreateScratch(FileName, error, OwnerOnly));
  // A scratch file that is not committed is removed when the NativeFile goes.
  const bool saved = file && file->WriteAt(Data.data(), static_cast<Int64>(Data.size()), 0, error) &&
                     file->CommitScratch(error);
  // A null file means CreateScratch failed and already filled error, so the message still carries
  // its reason.
  if (!saved) throw EFCreateError("Cannot create file \"" + FileName + "\". " + error.SystemMessage);
}

}  // namespace vyr::detail
