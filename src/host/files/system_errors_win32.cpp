/*
 * Translates Win32 error codes into FileError. SetError picks the classic code from a fixed table
 * or falls back to the caller's value, and always takes the message from SystemText.
 */
#include "host/files/system_errors_win32.h"

namespace vyr::detail {

std::string SystemText(DWORD Code) {
  char* text = nullptr;
  const DWORD n =
      FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, Code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
  // FormatMessageA allocates the text itself; when it fails, "System error N" is used instead, and
  // any allocated buffer is freed either way.
  std::string result = n && text ? std::string(text, n) : "System error " + std::to_string(Code);
  if (text) LocalFree(text);
  while (!result.empty() && (result.back() == '\r' || result.back() == '\n' || result.back() == ' ')) result.pop_back();
  return result;
}

void SetError(FileError& Error, DWORD Code, Integer Fallback) {
  switch (Code) {
    case ERROR_FILE_NOT_FOUND:
      Error.Code = 2;
      break;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
      Error.Code = 3;
      break;
    case ERROR_TOO_MANY_OPEN_FILES:
      Error.Code = 4;
      break;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      Error.Code = 5;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      Error.Code = 32;
      break;
    default:
      Error.Code = Fallback;
      break;
  }
  Error.SystemMessage = SystemText(Code);
}

}  // namespace vyr::detail
