// Drives, free space, the system's directories and the environment, from the host layer. One
// implementation per platform (system_info_posix.cpp, system_info_win32.cpp).
//
// On POSIX the drives are the letters of the drive table (host/paths.h) whose directory
// exists; the system, Windows and temporary directories are the POSIX ones (/usr/lib, /etc,
// $TMPDIR or /tmp), handed out as library paths.
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Bit n set when drive n (0 = A) exists.
Cardinal LogicalDriveMask();

// Drive types: 0 unknown, 1 no root directory, 2 removable, 3 fixed, 4 remote, 5 optical
// disc, 6 RAM disk.
Integer DriveType(Integer Drive);

// Bytes free for the caller on the drive (0 = A), -1 when it cannot be asked.
Int64 DriveFreeBytes(Integer Drive);

// The system's directories; the temporary one ends with a separator, as Windows reports it.
// Empty when there is none.
std::string SystemDirectory();
std::string WindowsDirectory();
std::string TempDirectory();

// The environment as "NAME=value" entries, in the system's order.
std::vector<std::string> EnvironmentEntries();
// Whether environment names are compared without regard to case (Windows) or exactly (POSIX).
bool EnvironmentIgnoresCase();

}  // namespace vyr::detail
