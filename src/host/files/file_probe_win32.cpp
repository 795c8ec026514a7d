/*
 * Answers whether a file exists through the wide attribute call, after converting the library text
 * to UTF-16.
 */
#include "host/files/file_probe.h"

#include <windows.h>

#include "host/encoding/ansi_codepage.h"

namespace vyr::detail {

bool FileExistsAt(const std::string& LibraryPath) {
  // Empty paths and paths holding a NUL are refused before the system sees them.
  if (LibraryPath.empty() || LibraryPath.find('\0') != std::string::npos) return false;
  const std::u16string path = AnsiToUtf16(LibraryPath);
  const DWORD attributes = GetFileAttributesW(reinterpret_cast<const wchar_t*>(path.c_str()));
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace vyr::detail
