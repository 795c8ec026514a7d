// Finding, listing and counting files, testing directories, and the size of a file.
// See docs/filesys-files.md.
//
// Masks are paths whose name may hold the wildcards * and ?, matched by the Windows rules
// without regard to case. Listed paths are the mask's directory part followed by the names as
// the file system has them. On Windows the directory part is upper-cased as given; on POSIX,
// whose file systems tell case apart, it keeps its case, so that every listed path can be opened.
#pragma once
#include <functional>
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Progress of a listing: the directory being searched and the files found so far.
using TFileScanFeedback = std::function<void(const std::string& Dir, Integer FilesFound)>;

// Where FileName (a path) is: the directory part plus the name as found, when the file exists
// there as a plain file (not hidden, no directory); else the first plain subdirectory (one with
// no attribute but the directory bit) of the directory part that holds it. Empty when neither.
VYR_API std::string FileDetect(const std::string& FileName);

// Adds the files (not directories) matching Mask to List, directory by directory: the files of
// a directory first, then, when Recursive, those of each subdirectory in the order the file
// system gives them. Links to directories are not descended. The list is not cleared first;
// nothing happens without a list. Feedback, when given, hears each directory before its search.
VYR_API void ScanFilesToStrList(const std::string& Mask, Boolean Recursive, TStrings* List,
                                const TFileScanFeedback& Feedback = nullptr);

// The number of files ScanFilesToStrList would list.
VYR_API Integer CountFiles(const std::string& Mask, Boolean Recursive, const TFileScanFeedback& Feedback = nullptr);

// True when Dir holds no entry besides "." and "..", also when it does not exist.
VYR_API Boolean DirEmpty(const std::string& Dir);
// True when Dir names an existing directory (or a link to one).
VYR_API Boolean DirExists(const std::string& Dir);
// True when no file can be created in Dir (tested with a probe file "$%$LO%$.$$$" that is
// erased again); also for a directory that does not exist. "" tests the current directory.
// Raises EInOutError when the probe can be created but not closed or erased.
VYR_API Boolean DirIsReadOnly(const std::string& Dir);

// The size of FileName in bytes, -1 when it is not found; sizes of 2 GiB and more give
// 2147483647, the largest Integer.
VYR_API Integer GetFileSize(const std::string& FileName);

}  // namespace vyr
