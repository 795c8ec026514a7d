// The operating system's file handle behind TFileStream and TextFile, with positioned reads and
// writes. One implementation per platform (native_file_posix.cpp, native_file_win32.cpp).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Why a file operation failed: the classic text-file error code (2 File not found, 3 Path not
// found, 4 Too many open files, 5 Access denied, 32 Sharing violation, 100 Disk read error,
// 101 Disk write error) and the system's own description.
struct FileError {
  Integer Code = 0;
  std::string SystemMessage;
};

enum FileAccess { faRead, faWrite, faReadWrite };
enum FileShare { fsExclusive, fsDenyWrite, fsDenyRead, fsDenyNone };
// fdOpenRegular opens an existing regular file only: anything else (a FIFO, a device, a socket)
// is refused with code 5, without waiting for a FIFO's writer.
enum FileDisposition { fdOpenExisting, fdCreateAlways, fdOpenRegular };
// When CommitScratch flushes the data to the disk.
enum CommitFlush { cfAlways, cfWhenReplacing };
// The file of a CopyRangeFrom that failed.
enum CopySide { csSource, csDest };

// How CopyRangeFrom may move data on Linux: copy_file_range, else sendfile, else read and write
// through a buffer (the only way elsewhere). Each handle steps down on its own when the kernel
// refuses a call (another file system, an old kernel); the test hook starts every handle lower.
enum KernelCopy { kcCopyRange, kcSendFile, kcBuffered };
void SetKernelCopy(KernelCopy Highest);
KernelCopy KernelCopyAllowed();

class NativeFile {
 public:
  // Opens LibraryPath (translated by HostPath). Returns nullptr and fills Error on failure.
  static NativeFile* Open(const std::string& LibraryPath, FileAccess Access, FileShare Share,
                          FileDisposition Disposition, FileError& Error);
  ~NativeFile();
  NativeFile(const NativeFile&) = delete;
  NativeFile& operator=(const NativeFile&) = delete;

  // Reads up to Count bytes at Offset; returns the count (0 at the end), -1 on error.
  Int64 ReadAt(void* Buffer, Int64 Count, Int64 Offset, FileError& Error);
  // Writes all Count bytes at Offset; false on error.
  bool WriteAt(const void* Buffer, Int64 Count, Int64 Offset, FileError& Error);
  // The file's size, -1 on error.
  Int64 Size(FileError& Error);
  bool SetSize(Int64 NewSize, FileError& Error);
  // Copies up to Count bytes of Source, from SourceOffset on, into this file at Offset, letting
  // the kernel move them where it can. Returns the count, less than Count only at the source's
  // end; -1 on failure, with Failed telling which file failed and Error why.
  Int64 CopyRangeFrom(NativeFile& Source, Int64 SourceOffset, Int64 Count, Int64 Offset, CopySide& Failed,
                      FileError& Error);
  // Closes the handle; false when the system reports a failure (the handle is gone anyway).
  // A scratch file that was not committed is removed.
  bool Close(FileError& Error);

  // --- Scratch files: the one way a whole file is saved (see host/files/safe_save.h) ---

  // Creates a new, empty file for writing in the folder of TargetLibraryPath: created
  // exclusively, never through a link, under no name at all where the system allows (Linux
  // O_TMPFILE) or else under a unique, unguessable one. On POSIX it takes the mode of an existing
  // target (else 0666 less the umask), and a target that is a symbolic link counts as the file
  // the link points to; with OwnerOnly a new target gets 0600 (private data). Fails with code 5
  // when the target is a directory, a block device or a socket, or exists but may not be
  // written. The file is removed when closed or destroyed before CommitScratch.
  // A target that is a character device or a FIFO (a pipe; on Windows also a console or "NUL")
  // is never replaced: the handle then writes straight to it (WritesInPlace), and a FIFO that no
  // process reads fails at once (code 5) instead of waiting for a reader.
  // The first save into a folder in each process removes the scratch files there whose writer
  // is gone (killed mid-save): on POSIX those no writer holds locked (scratch_files_posix.h), on
  // Windows those no one holds open that were last written a minute ago or earlier.
  static NativeFile* CreateScratch(const std::string& TargetLibraryPath, FileError& Error, bool OwnerOnly = false);
  // Flushes the scratch file to the disk, closes it and puts it in the target's place in one
  // step, so that the target is always either the old file or the complete new one. On failure
  // the scratch file is removed and the target is left as it was. With cfWhenReplacing a target
  // that does not exist is only named, unflushed, as the system's own copies do: for a copy whose
  // source remains, where a flush would cost more than the copy itself. For a target written in
  // place it only closes the handle, reporting a failure of the close.
  bool CommitScratch(FileError& Error, CommitFlush Flush = cfAlways);
  // Whether this handle of CreateScratch writes straight into a device or FIFO target.
  bool WritesInPlace() const { return FInPlace; }

 private:
  explicit NativeFile(std::intptr_t Handle) : FHandle(Handle) {}
  void DiscardScratch();  // closes and removes an uncommitted scratch file
  // CopyRangeFrom through a buffer of this handle (platform-neutral, native_file.cpp).
  Int64 CopyRangeBuffered(NativeFile& Source, Int64 SourceOffset, Int64 Count, Int64 Offset, CopySide& Failed,
                          FileError& Error);
  std::intptr_t FHandle;
  // Native paths of an uncommitted scratch file and its target. The target is set while a
  // scratch file is uncommitted; the scratch name is empty while the file has none (O_TMPFILE).
  std::string FScratch;
  std::string FTarget;
  bool FInPlace = false;  // writes go straight to a device or FIFO target
  int FKernelCopy = -1;                 // the KernelCopy this handle has come down to, -1 before any
  std::unique_ptr<char[]> FCopyBuffer;  // for CopyRangeBuffered, made on first use
};

// Deletes the file; false with Error filled on failure.
bool DeleteNativeFile(const std::string& LibraryPath, FileError& Error);

// The classic text for a text-file error code ("File not found", ...).
std::string InOutErrorText(Integer Code);

}  // namespace vyr::detail
