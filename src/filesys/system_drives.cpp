// Drives, free space, the system's directories and environment variables.
#include "vyrkestrum/filesys/system_drives.h"

#include "filesys/write_probe.h"
#include "host/files/system_info.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

// Drive is zero-based, 0 for A; a value above 25 counts as read-only, else the root "X:\" is
// probed.
Boolean DiskIsReadOnly(Byte Drive) {
  if (Drive > 25) return true;
  return detail::ProbeReadOnly(std::string(1, static_cast<char>('A' + Drive)) + ":\\", false);
}

Integer GetDiskDriveType(Byte Drive) { return Drive > 25 ? 0 : detail::DriveType(Drive); }

void BuildDriveList(TStrings& List) {
  List.Clear();
  const Cardinal mask = detail::LogicalDriveMask();
  for (Integer i = 0; i < 26; ++i)
    if (mask & (Cardinal{1} << i)) List.Add(std::string(1, static_cast<char>('A' + i)) + ":");
}

Int64 DiskFreeExtended(Byte Drive) { return Drive > 25 ? -1 : detail::DriveFreeBytes(Drive); }

std::string GetSystemDir() { return detail::SystemDirectory(); }

std::string GetWindowsDir() { return detail::WindowsDirectory(); }

// Drops the last character the host returns: "C:\Temp\" would become "C:\Temp".
std::string GetTempDir() {
  std::string dir = detail::TempDirectory();
  if (!dir.empty()) dir.pop_back();
  return dir;
}

std::string GetEnviroVar(const std::string& Name) {
  if (Name.empty()) return {};
  const bool ignoreCase = detail::EnvironmentIgnoresCase();
  std::string value;
  for (const std::string& entry : detail::EnvironmentEntries()) {
    // Entries are NAME=value; an entry counts only if '=' sits right after the name's length, and
    // a later match overwrites an earlier one.
    if (entry.size() <= Name.size() || entry[Name.size()] != '=') continue;
    const std::string name = entry.substr(0, Name.size());
    if (ignoreCase ? SameText(name, Name) : name == Name) value = entry.substr(Name.size() + 1);
  }
  return value;
}

}  // namespace vyr
