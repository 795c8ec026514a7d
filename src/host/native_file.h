// The operating system's file handle behind TFileStream and TextFile, with positioned reads and
// writes. One implementation per platform (posix/native_file.cpp, win32/native_file.cpp).
#pragma once
#include <cstdint>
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
enum FileDisposition { fdOpenExisting, fdCreateAlways };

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
  // Closes the handle; false when the system reports a failure (the handle is gone anyway).
  // A scratch file that was not committed is removed.
  bool Close(FileError& Error);

  // --- Scratch files: the one way a whole file is saved (see host/safe_save.h) ---

  // Creates a new, empty file for writing in the folder of TargetLibraryPath under a unique,
  // unguessable name: created exclusively, never through a link. On POSIX it takes the mode of
  // an existing target (else 0666 less the umask), and a target that is a symbolic link counts
  // as the file the link points to; with OwnerOnly a new target gets 0600 (private data). Fails
  // with code 5 when the target is a directory or exists but may not be written. The file is
  // removed when closed or destroyed before CommitScratch.
  static NativeFile* CreateScratch(const std::string& TargetLibraryPath, FileError& Error, bool OwnerOnly = false);
  // Flushes the scratch file to the disk, closes it and puts it in the target's place in one
  // step, so that the target is always either the old file or the complete new one. On failure
  // the scratch file is removed and the target is left as it was.
  bool CommitScratch(FileError& Error);

 private:
  explicit NativeFile(std::intptr_t Handle) : FHandle(Handle) {}
  void DiscardScratch();  // closes and removes an uncommitted scratch file
  std::intptr_t FHandle;
  std::string FScratch;  // native paths of an uncommitted scratch file and its target
  std::string FTarget;
};

// Deletes the file; false with Error filled on failure.
bool DeleteNativeFile(const std::string& LibraryPath, FileError& Error);

// The classic text for a text-file error code ("File not found", ...).
std::string InOutErrorText(Integer Code);

}  // namespace vyr::detail
