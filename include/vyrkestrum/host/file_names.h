// The host run-time library's file-name splitting and expansion, by the Windows rules on every
// platform: the directory part of a name runs up to and including its last "\" or ":", the
// extension starts at the last dot after that. See docs/host.md.
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"

namespace vyr {

// "C:\d\a.txt" gives "C:\d\", "C:a" gives "C:", "a" gives "".
VYR_API std::string ExtractFilePath(const std::string& FileName);
// The part after the directory part.
VYR_API std::string ExtractFileName(const std::string& FileName);
// From the last dot of the name on ("C:\d\a.b.c" gives ".c", "C:\x.d\f" gives ""), "" without one.
VYR_API std::string ExtractFileExt(const std::string& FileName);

// The full path of FileName: a relative name is taken from the current directory, "/" becomes
// "\", repeated separators collapse (except the two of a network path "\\server\share"), "." and
// ".." components are resolved, and ".." at a drive's root stays there. A trailing separator is
// kept. On Windows this is the system's expansion (GetFullPathName); on POSIX the current
// directory is the library form of the process's working directory, and "X:name" counts from
// the root of drive X as the drive table has no current directory per drive. "" stays "".
VYR_API std::string ExpandFileName(const std::string& FileName);

}  // namespace vyr
