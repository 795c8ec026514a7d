// Windows file handles: CreateFileA with the requested share flags, positioned ReadFile and
// WriteFile through OVERLAPPED offsets. Every name passes HostPath first, which refuses names
// with a NUL (the system would stop reading at it).
#include "host/files/native_file.h"

#include <windows.h>

#include <cstdint>

#include "host/files/safe_save.h"
#include "vyrkestrum/host/paths.h"
#include "host/files/system_errors_win32.h"

namespace vyr::detail {

namespace {

HANDLE H(std::intptr_t Handle) { return reinterpret_cast<HANDLE>(Handle); }

OVERLAPPED At(Int64 Offset) {
  OVERLAPPED ov{};
  ov.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(Offset) & 0xFFFFFFFFu);
  ov.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(Offset) >> 32);
  return ov;
}

constexpr DWORD MaxChunk = 1u << 30;

// Deletes the scratch files in Folder whose writer is gone. A writer holds its scratch file
// open without sharing until just before the move, so deleting fails while it lives; a file
// written in the last minute is left alone, as its writer may be between that close and the move.
void RemoveAbandonedScratch(const std::string& Folder) {
  if (!FirstSaveInto(Folder.empty() ? "." : Folder, 0)) return;  // no fork here
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA((Folder + ".~vyr*.tmp").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const auto ticks = [](const FILETIME& T) { return (std::uint64_t(T.dwHighDateTime) << 32) | T.dwLowDateTime; };
  constexpr std::uint64_t Minute = 60ull * 10000000ull;  // in 100 ns ticks
  do {
    const bool plain = !(data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    if (plain && IsScratchFileName(data.cFileName) && ticks(now) >= ticks(data.ftLastWriteTime) + Minute)
      DeleteFileA((Folder + data.cFileName).c_str());
  } while (FindNextFileA(find, &data));
  FindClose(find);
}

}  // namespace

NativeFile* NativeFile::Open(const std::string& LibraryPath, FileAccess Access, FileShare Share,
                             FileDisposition Disposition, FileError& Error) {
  static const DWORD access[] = {GENERIC_READ, GENERIC_WRITE, GENERIC_READ | GENERIC_WRITE};
  static const DWORD share[] = {0, FILE_SHARE_READ, FILE_SHARE_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE};
  const std::string path = HostPath(LibraryPath);
  HANDLE h = CreateFileA(path.c_str(), access[Access], share[Share], nullptr,
                         Disposition == fdCreateAlways ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetError(Error, GetLastError(), Disposition == fdCreateAlways ? 101 : 100);
    return nullptr;
  }
  if (Disposition == fdOpenRegular && GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    SetError(Error, ERROR_ACCESS_DENIED, 5);
    return nullptr;
  }
  return new NativeFile(reinterpret_cast<std::intptr_t>(h));
}

NativeFile::~NativeFile() {
  if (!FScratch.empty())
    DiscardScratch();
  else if (FHandle != 0)
    CloseHandle(H(FHandle));
}

Int64 NativeFile::ReadAt(void* Buffer, Int64 Count, Int64 Offset, FileError& Error) {
  Int64 done = 0;
  while (done < Count) {
    OVERLAPPED ov = At(Offset + done);
    const DWORD want = Count - done > MaxChunk ? MaxChunk : static_cast<DWORD>(Count - done);
    DWORD got = 0;
    if (!ReadFile(H(FHandle), static_cast<char*>(Buffer) + done, want, &got, &ov)) {
      const DWORD code = GetLastError();
      if (code == ERROR_HANDLE_EOF) break;
      SetError(Error, code, 100);
      return done > 0 ? done : -1;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

bool NativeFile::WriteAt(const void* Buffer, Int64 Count, Int64 Offset, FileError& Error) {
  if (!FScratch.empty() && SafeSaveFault(ssWrite)) {
    SetError(Error, ERROR_DISK_FULL, 101);
    return false;
  }
  Int64 done = 0;
  while (done < Count) {
    OVERLAPPED ov = At(Offset + done);
    const DWORD want = Count - done > MaxChunk ? MaxChunk : static_cast<DWORD>(Count - done);
    DWORD put = 0;
    if (!WriteFile(H(FHandle), static_cast<const char*>(Buffer) + done, want, &put, &ov)) {
      SetError(Error, GetLastError(), 101);
      return false;
    }
    if (put == 0) {
      SetError(Error, ERROR_DISK_FULL, 101);
      return false;
    }
    done += put;
  }
  return true;
}

// The data goes through the handle's buffer: the system's own copy calls copy whole files and
// would not stop between the blocks a caller reports progress for.
Int64 NativeFile::CopyRangeFrom(NativeFile& Source, Int64 SourceOffset, Int64 Count, Int64 Offset, CopySide& Failed,
                                FileError& Error) {
  return CopyRangeBuffered(Source, SourceOffset, Count, Offset, Failed, Error);
}

Int64 NativeFile::Size(FileError& Error) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(H(FHandle), &size)) {
    SetError(Error, GetLastError(), 100);
    return -1;
  }
  return size.QuadPart;
}

bool NativeFile::SetSize(Int64 NewSize, FileError& Error) {
  // Reads and writes carry their own offsets, so the handle's file pointer is free for this.
  LARGE_INTEGER size{};
  size.QuadPart = NewSize;
  if (SetFilePointerEx(H(FHandle), size, nullptr, FILE_BEGIN) && SetEndOfFile(H(FHandle))) return true;
  SetError(Error, GetLastError(), 101);
  return false;
}

bool NativeFile::Close(FileError& Error) {
  if (!FScratch.empty()) {
    DiscardScratch();
    return true;
  }
  HANDLE h = H(FHandle);
  FHandle = 0;
  if (CloseHandle(h)) return true;
  SetError(Error, GetLastError(), 101);
  return false;
}

NativeFile* NativeFile::CreateScratch(const std::string& TargetLibraryPath, FileError& Error, bool /*OwnerOnly*/) {
  const std::string target = HostPath(TargetLibraryPath);
  if (target.empty()) {  // no name, or a NUL in it
    SetError(Error, ERROR_PATH_NOT_FOUND, 3);
    return nullptr;
  }
  if (SafeSaveFault(ssCreate)) {
    SetError(Error, ERROR_DISK_FULL, 101);
    return nullptr;
  }
  // A device ("NUL", "CON", a COM port) or a pipe is never replaced: it is written in place.
  HANDLE probe = CreateFileA(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    const DWORD type = GetFileType(probe);
    CloseHandle(probe);
    if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
      HANDLE h = CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h == INVALID_HANDLE_VALUE) {
        SetError(Error, GetLastError(), 101);
        return nullptr;
      }
      auto* file = new NativeFile(reinterpret_cast<std::intptr_t>(h));
      file->FInPlace = true;
      return file;
    }
  }
  // A read-only file refuses being replaced, as it refuses being rewritten.
  const DWORD attributes = GetFileAttributesA(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
    SetError(Error, ERROR_ACCESS_DENIED, 5);
    return nullptr;
  }
  const auto slash = target.find_last_of("\\/");
  const std::string folder = slash != std::string::npos               ? target.substr(0, slash + 1)
                             : target.size() >= 2 && target[1] == ':' ? target.substr(0, 2)
                                                                      : std::string();
  RemoveAbandonedScratch(folder);
  for (int attempt = 0; attempt < ScratchNameAttempts; ++attempt) {
    const std::string scratch = folder + ScratchFileName();
    // CREATE_NEW fails on any existing name, a link included; no one else may open it meanwhile.
    HANDLE h = CreateFileA(scratch.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD code = GetLastError();
      if (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS) continue;
      SetError(Error, code, 101);
      return nullptr;
    }
    auto* file = new NativeFile(reinterpret_cast<std::intptr_t>(h));
    file->FScratch = scratch;
    file->FTarget = target;
    return file;
  }
  SetError(Error, ERROR_FILE_EXISTS, 101);
  return nullptr;
}

bool NativeFile::CommitScratch(FileError& Error, CommitFlush Flush) {
  if (FInPlace) return Close(Error);
  HANDLE h = H(FHandle);
  const bool flush = Flush == cfAlways || GetFileAttributesA(FTarget.c_str()) != INVALID_FILE_ATTRIBUTES ||
                     GetLastError() != ERROR_FILE_NOT_FOUND;
  bool ok = true;
  if (flush && SafeSaveFault(ssFlush)) {
    SetError(Error, ERROR_DISK_FULL, 101);
    ok = false;
  } else if (flush && !FlushFileBuffers(h)) {
    SetError(Error, GetLastError(), 101);
    ok = false;
  }
  if (ok) {
    FHandle = 0;
    if (!CloseHandle(h)) {
      SetError(Error, GetLastError(), 101);
      ok = false;
    }
  }
  if (ok && SafeSaveFault(ssReplace)) {
    SetError(Error, ERROR_DISK_FULL, 101);
    ok = false;
  }
  if (ok && !MoveFileExA(FScratch.c_str(), FTarget.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    SetError(Error, GetLastError(), 5);
    ok = false;
  }
  if (!ok) {
    DiscardScratch();
    return false;
  }
  FScratch.clear();
  FTarget.clear();
  return true;
}

void NativeFile::DiscardScratch() {
  if (FHandle != 0) CloseHandle(H(FHandle));
  FHandle = 0;
  DeleteFileA(FScratch.c_str());
  FScratch.clear();
  FTarget.clear();
}

bool DeleteNativeFile(const std::string& LibraryPath, FileError& Error) {
  const std::string path = HostPath(LibraryPath);
  if (path.empty()) {
    SetError(Error, ERROR_PATH_NOT_FOUND, 3);
    return false;
  }
  if (DeleteFileA(path.c_str())) return true;
  SetError(Error, GetLastError(), 5);
  return false;
}

}  // namespace vyr::detail
