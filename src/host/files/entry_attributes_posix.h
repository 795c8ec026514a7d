// Windows-style attributes of a POSIX directory entry, shared by the search and the file
// services of the POSIX host layer.
#pragma once
#include <sys/stat.h>

#include <string>

#include "host/files/dir_search.h"

namespace vyr::detail {

// The attributes of a file of the given lstat result and name: directories faDirectory, other
// entries faArchive; a symbolic link faSymLink plus faDirectory when it leads to a directory
// (Target is the stat of what it leads to, or null when it leads nowhere); names beginning
// with a dot faHidden; files and directories without any write permission bit faReadOnly.
Integer AttributesOf(const struct stat& Own, const struct stat* Target, const std::string& Name);

// Fills E.Attr and E.Size for the entry NativeName (the system's bytes) of the directory open
// as DirFd (AT_FDCWD for a path). False when the entry cannot be examined.
bool ReadEntryAttributes(int DirFd, const std::string& NativeName, DirEntry& E);

}  // namespace vyr::detail
