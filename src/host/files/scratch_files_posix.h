// The scratch files of the safe save on POSIX. Where Linux allows it (O_TMPFILE and /proc), a
// scratch file has no name until just before it replaces its target, so a process killed
// mid-save leaves nothing behind. A named scratch file is locked (flock) by its writer for its
// whole life: the lock goes with the process, so a scratch file nobody holds locked is one whose
// writer is gone, and RemoveAbandonedScratch may delete it.
#pragma once
#include <sys/types.h>

#include <string>

#include "host/files/native_file.h"

namespace vyr::detail {

// Creates a new, empty scratch file for writing in Folder (a native path) with Mode (less the
// umask), locked for this writer: unnamed where the system allows (Name becomes ""), else under
// a fresh ScratchFileName() created exclusively, never through a link (Name becomes its path).
// Returns the descriptor, or -1 with Error filled.
int CreateScratchFile(const std::string& Folder, mode_t Mode, std::string& Name, FileError& Error);

// Gives the unnamed scratch file Fd a fresh scratch name in Folder; Name becomes its path.
bool NameScratchFile(int Fd, const std::string& Folder, std::string& Name, FileError& Error);

// Deletes the scratch files in Folder (names of ScratchFileName's pattern, regular files of this
// user) that no writer holds locked. Only the first call for a folder in a process looks: a
// writer's own process never leaves one behind while it runs, so one look per process and
// folder finds the debris of every save killed before it, at the cost of one listing. A forked
// child counts as a process of its own.
void RemoveAbandonedScratch(const std::string& Folder);

}  // namespace vyr::detail
