// Windows drives, free space, directories and environment through the system's calls.
#include "host/files/system_info.h"

#include <windows.h>

#include "host/files/system_text_win32.h"

namespace vyr::detail {

namespace {

// Builds the root of drive Drive (0 = A) as "A:\"; its callers range-check Drive first.
std::string Root(Integer Drive) { return std::string(1, static_cast<char>('A' + Drive)) + ":\\"; }

}  // namespace

// GetLogicalDrives sets bit n for drive n; the mask keeps only the 26 letter bits.
Cardinal LogicalDriveMask() { return static_cast<Cardinal>(GetLogicalDrives()) & 0x3FFFFFFu; }

Integer DriveType(Integer Drive) {
  if (Drive < 0 || Drive > 25) return 1;
  // GetDriveTypeA's results use the same 0 to 6 numbering that DriveType promises, so they pass
  // through unchanged.
  return static_cast<Integer>(GetDriveTypeA(Root(Drive).c_str()));
}

Int64 DriveFreeBytes(Integer Drive) {
  if (Drive < 0 || Drive > 25) return -1;
  ULARGE_INTEGER free{}, total{}, totalFree{};
  if (!GetDiskFreeSpaceExA(Root(Drive).c_str(), &free, &total, &totalFree)) return -1;
  // free is the space available to this caller, which can be less than the volume's total free
  // space.
  return static_cast<Int64>(free.QuadPart);
}

std::string SystemDirectory() {
  return ReadSystemText([](char* B, UINT N) { return GetSystemDirectoryA(B, N); });
}

std::string WindowsDirectory() {
  return ReadSystemText([](char* B, UINT N) { return GetWindowsDirectoryA(B, N); });
}

std::string TempDirectory() {
  // GetTempPathA takes the size before the buffer, hence the swapped arguments; its path already
  // ends with a backslash.
  return ReadSystemText([](char* B, UINT N) { return static_cast<UINT>(GetTempPathA(N, B)); });
}

std::vector<std::string> EnvironmentEntries() {
  std::vector<std::string> entries;
  char* block = GetEnvironmentStringsA();
  if (!block) return entries;
  // The block holds NUL-ended entries closed by an empty one; each step moves past the entry just
  // copied and its NUL.
  for (const char* p = block; *p; p += entries.back().size() + 1) entries.emplace_back(p);
  FreeEnvironmentStringsA(block);
  return entries;
}

bool EnvironmentIgnoresCase() { return true; }

}  // namespace vyr::detail
