// File and directory services of the host layer beyond opening files: attributes and dates,
// creating, removing and renaming entries, links, identity. One implementation per platform
// (file_services_posix.cpp, file_services_win32.cpp). Paths are library paths (see
// host/paths.h); a path with a NUL character is refused (code 3) before it reaches the system.
// Failures return false (or -1) and fill Error with the classic code and the system's text.
#pragma once
#include <string>

#include "host/files/native_file.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Whether the file system takes names without regard to case (Windows) or not (POSIX).
bool FileNamesIgnoreCase();

// The attributes (host/files/dir_search.h bits) of the entry itself (a final link is not followed),
// -1 when it does not exist or cannot be examined.
Integer EntryAttributes(const std::string& Path);

// Gives the entry the read-only, hidden, system and archive bits of Attr. POSIX keeps only
// read-only, as the absence of every write permission bit; the other bits are ignored there.
bool SetEntryAttributes(const std::string& Path, Integer Attr, FileError& Error);

// Gives To the last-modification time of From.
bool CopyFileTime(const std::string& From, const std::string& To, FileError& Error);

// Creates one directory (its parent must exist).
bool CreateDir(const std::string& Path, FileError& Error);

// Removes an empty directory; a link to a directory is removed as a link.
bool RemoveDir(const std::string& Path, FileError& Error);

// Deletes a file or a link (never what a link leads to). A read-only file is refused with
// code 5 on every platform, as Windows refuses it.
bool DeleteEntry(const std::string& Path, FileError& Error);

// Renames From to To; an existing To is never replaced, unless it is From itself under
// another spelling (a change of letter case).
bool RenameEntry(const std::string& From, const std::string& To, FileError& Error);

// Whether A and B both exist and are one file (the same spelling, another spelling, a hard
// link).
bool SameFile(const std::string& A, const std::string& B);

// Whether Path itself is a regular file: not a directory, link, FIFO, socket or device (Windows:
// an entry that is no directory).
bool IsRegularFile(const std::string& Path);

// Makes To a link with the same target as the link From.
bool CopyLink(const std::string& From, const std::string& To, FileError& Error);

// Creates the empty file Path, failing when any entry of that name exists (a link
// included): the way to claim a scratch name.
bool CreateNewFile(const std::string& Path, FileError& Error);

// The absolute form of Path with "." and ".." resolved (Windows: the system's full path
// name; POSIX: a native path whose existing part has its links resolved too, so that two
// spellings of one directory give one text). "" when it cannot be formed.
std::string ResolvedPath(const std::string& Path);

}  // namespace vyr::detail
