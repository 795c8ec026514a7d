// The shell's recycle bin: a delete that allows undo and asks nothing.
#include "host/files/trash.h"

#include <windows.h>
#include <shellapi.h>

#include "host/files/system_errors_win32.h"

namespace vyr::detail {

bool MoveToTrash(const std::string& Path, FileError& Error) {
  if (Path.empty() || Path.find('\0') != std::string::npos) {
    SetError(Error, ERROR_PATH_NOT_FOUND, 3);
    return false;
  }
  // The shell takes a list of names, each ended by a NUL, the list by one more; the buffer is
  // as long as the path needs, so that no path is cut.
  std::string from = Path;
  from.append(2, '\0');
  SHFILEOPSTRUCTA op{};
  op.hwnd = nullptr;
  op.wFunc = FO_DELETE;
  op.pFrom = from.c_str();
  op.pTo = nullptr;
  op.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION;  // 0x50: undo allowed, no confirmation asked
  const int rc = SHFileOperationA(&op);
  if (rc == 0 && !op.fAnyOperationsAborted) return true;
  SetError(Error, rc != 0 ? static_cast<DWORD>(rc) : ERROR_CANCELLED, 5);
  return false;
}

}  // namespace vyr::detail
