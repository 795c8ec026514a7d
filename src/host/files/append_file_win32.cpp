#include <windows.h>

#include "host/files/append_file.h"
#include "host/files/system_errors_win32.h"
#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

bool AppendToFile(const std::string& LibraryPath, std::string_view Data, FileError& Error) {
  const std::string path = HostPath(LibraryPath);
  // Append-only access (no FILE_WRITE_DATA): every write goes to the file's end at that moment.
  // Read access only so that the handle may take a byte-range lock.
  HANDLE h = CreateFileA(path.c_str(), FILE_READ_DATA | FILE_APPEND_DATA | SYNCHRONIZE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    SetError(Error, GetLastError(), 101);
    return false;
  }
  // Not every file system (nor Wine) keeps one append from splitting another, and a text longer
  // than one write is several writes anyway: appenders take turns on a lock far beyond any data,
  // which readers never meet. Where locks are not supported, the append goes ahead unlocked.
  OVERLAPPED turn{};
  turn.Offset = 0xFFFFFFF0u;
  turn.OffsetHigh = 0x7FFFFFFFu;
  const bool locked = LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &turn) != 0;
  bool ok = true;
  constexpr std::size_t kMaxChunk = 1u << 30;
  for (std::size_t done = 0; ok && done < Data.size();) {
    const DWORD want = static_cast<DWORD>(Data.size() - done > kMaxChunk ? kMaxChunk : Data.size() - done);
    DWORD wrote = 0;
    if (!WriteFile(h, Data.data() + done, want, &wrote, nullptr)) {
      SetError(Error, GetLastError(), 101);
      ok = false;
    } else if (wrote == 0) {
      SetError(Error, ERROR_DISK_FULL, 101);
      ok = false;
    } else {
      done += wrote;
    }
  }
  if (locked) UnlockFileEx(h, 0, 1, 0, &turn);
  if (!CloseHandle(h) && ok) {
    SetError(Error, GetLastError(), 101);
    ok = false;
  }
  return ok;
}

}  // namespace vyr::detail
