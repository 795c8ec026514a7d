// Copying files with progress and cancellation, copying and deleting directory trees,
// deleting files by mask, the recycle bin and the letter case of file names.
// See docs/filesys-files.md.
//
// Paths are Windows paths ("\" separates, "X:" names a drive); on POSIX "/" separates too and
// drives follow the drive table of host/paths.h. Wildcard masks match names by the Windows
// rules and without regard to case on every platform.
//
// Copies and tree walks never follow a symbolic link or junction out of the tree: a link is
// copied or deleted as a link. Paths the system cannot take (too long, NUL inside) fail like
// any other path; nothing is cut short.
#pragma once
#include <functional>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// ---- Feedback ----

// Progress of one file copy: bytes copied so far and the file's size. (64-bit, so that files
// beyond 2 GiB report true figures; a routine taking two Integers can be passed as well.)
using TFileCopyFeedback = std::function<void(Int64 BytesDone, Int64 BytesTotal)>;
// Progress of a tree copy: the current file's progress, its full destination name and its
// number (1 for the first file started).
using TTreeCopyFeedback =
    std::function<void(Int64 BytesDone, Int64 BytesTotal, const std::string& DestFile, Integer FileNumber)>;

// Event types for applications; no operation here takes them.
using TNumericFeedback = std::function<void(TObject* Sender, const Double num)>;
using TStringFeedback = std::function<void(TObject* Sender, const std::string& msg)>;

// ---- Copying ----

// Copies Source to Dest, or into Dest under the source's name when Dest is an existing
// directory. Result: 0 done, -1 the source cannot be opened, -2 the destination cannot be
// created, -3 write error, -4 read error. Feedback, when given, hears (0, size) before the copy,
// (bytes before the block, size) for every block of 8192 bytes, and (bytes copied, size) at
// the end: a 20000-byte file gives (0,20000) (0,20000) (8192,20000) (16384,20000) (20000,20000).
// The destination gets the source's date and, when CopyAttributes, its attributes without
// read-only. A source that cannot be opened to take its size raises EInOutError.
// The copy is made under a scratch name beside the destination and takes the destination's name
// only when complete, so a failed or aborted copy leaves no destination file and an existing
// destination unchanged. AbortAnyFileCopying stops a running copy: it still returns 0 and gives
// the final feedback, but leaves no destination. A source copied onto itself (any spelling of
// the same file) returns 0 at once with no feedback.
VYR_API Integer FileCopyFeedBk(const std::string& Source, const std::string& Dest, Boolean CopyAttributes,
                               const TFileCopyFeedback& Feedback = nullptr);

// Stops the running file or tree copy; may be called from a feedback routine or another
// thread. A call while no copy runs has no effect (every copy clears the request first).
VYR_API void AbortAnyFileCopying();

// Results of CopyFileTree.
constexpr Integer ctrDone = 0;       // every entry copied
constexpr Integer ctrRefused = -1;   // the destination is the source or lies inside it: nothing done
constexpr Integer ctrIncomplete = -2;  // some file, link or directory could not be copied
constexpr Integer ctrAborted = -3;   // stopped by AbortAnyFileCopying

// Copies the directory SourceDir with everything below it into DestDir, which is created with
// its missing parents. Files are copied with FileCopyFeedBk (CopyAttributes as there); links are
// recreated as links. Feedback hears each file's progress and once more after each file. Only
// one copy runs at a time per process. An EInOutError of a file copy ends the whole copy.
VYR_API Integer CopyFileTree(const std::string& SourceDir, const std::string& DestDir, Boolean CopyAttributes,
                             const TTreeCopyFeedback& Feedback = nullptr);

// ---- Deleting ----

// Deletes Dir with everything below it. Empty on success (also for an empty Dir), else the
// full name of the first file or directory that could not be deleted (a directory with its
// trailing "\"), and what remains stays. Read-only files cannot be deleted and stop it.
VYR_API std::string DelDirTree(const std::string& Dir);

// Deletes the files matching Mask (a path whose name may hold wildcards); names beginning with
// a dot, directories and links to directories are left alone. Returns the number deleted.
VYR_API Integer DeleteFiles(const std::string& Mask);

// Moves the files matching Mask (as DeleteFiles selects them) to the recycle bin: the shell's
// on Windows, the desktop's trash (freedesktop.org) elsewhere, from where they can be restored.
// Returns the number moved.
VYR_API Integer MoveToRecycleBin(const std::string& Mask);

// ---- Letter case ----

// Renames every entry matching Mask to its name in upper case (Upper) or lower case, and does
// the same inside each matching plain directory (one with no attribute but the directory bit).
// A rename that fails (for instance because the new name is taken) raises EInOutError.
VYR_API void SetAllFilenameCase(const std::string& Mask, Boolean Upper);

}  // namespace vyr
