// Drives, free space, the system's directories and environment variables.
// See docs/filesys-files.md.
//
// Drives are numbered from 0 for A. On POSIX the drives are the letters of the drive table of
// host/paths.h whose directory exists (by default C:, the root "/"); the system, Windows and
// temporary directories are /usr/lib, /etc and $TMPDIR (else /tmp), as library paths ("C:\tmp").
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// True when no file can be created in the drive's root (probe file as for DirIsReadOnly; any
// failure while creating, closing or erasing it counts).
VYR_API Boolean DiskIsReadOnly(Byte Drive);

// 0 type unknown (also for a drive number above 25), 1 no root directory, 2 removable,
// 3 fixed, 4 remote, 5 optical disc, 6 RAM disk.
VYR_API Integer GetDiskDriveType(Byte Drive);

// Clears List and adds "A:", "B:", ... for the drives that exist, in alphabetical order.
VYR_API void BuildDriveList(TStrings& List);

// The bytes free for the caller on the drive, -1 when it cannot be asked.
VYR_API Int64 DiskFreeExtended(Byte Drive);

// The system's directories without a trailing separator; empty when the system has none.
VYR_API std::string GetSystemDir();
VYR_API std::string GetWindowsDir();
VYR_API std::string GetTempDir();

// The value of the environment variable Name, "" when it is not set (or Name is empty).
// Windows compares names without regard to case; POSIX, where two names may differ only in
// case, compares them exactly. When the environment holds a name twice the last one wins.
VYR_API std::string GetEnviroVar(const std::string& Name);

}  // namespace vyr
