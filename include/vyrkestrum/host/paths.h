// How the library's Windows-style paths reach the operating system.
//
// On POSIX, "\" and "/" both separate, and a drive prefix "X:" stands for the directory the drive
// table maps the letter to: by default only C: exists and is the root "/". Relative paths stay
// relative. On Windows every path goes to the system unchanged and the table is not used. On both,
// a path containing a NUL character never reaches the system: opening, creating or deleting it
// fails as for a path that does not exist.
// On POSIX the library's Windows-1252 text becomes the system's UTF-8 on the way in and back on
// the way out; bytes that are not UTF-8 or not Windows-1252 characters travel as 0x81 + byte
// pairs, so every path handed out can be handed back (docs/host.md, "Text at the POSIX boundary").
// Docs: docs/host.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"

namespace vyr {

// Maps drive letter Drive (either case) to the absolute host directory Directory; an empty
// Directory removes the mapping, so the drive no longer exists. Other characters are ignored.
VYR_API void SetDriveMapping(char Drive, const std::string& Directory);
// The directory drive Drive is mapped to, or "" when the drive does not exist.
VYR_API std::string DriveMapping(char Drive);

// The native form of LibraryPath, the one form in which a path may reach the system. "" (which
// no file has) for a path containing a NUL character, on both platforms, and on POSIX for a path
// on a drive that does not exist. On POSIX "." and ".." behind a drive prefix are resolved from
// the drive's root as Windows resolves them: "D:\..\f" is "D:\f", inside D:'s directory.
VYR_API std::string HostPath(const std::string& LibraryPath);

// The library form of a native path: on POSIX an absolute path under a mapped directory (the
// longest match wins) becomes "X:\..." with "\" separators; other paths only swap "/" for "\".
// On Windows the path is returned unchanged.
VYR_API std::string LibraryPath(const std::string& NativePath);

}  // namespace vyr
