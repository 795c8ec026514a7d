/*
 * Lists one directory's entries on Windows with the ANSI find-file calls, skipping "." and "..",
 * and records each entry's name, short name and directory flag. An empty match counts as an empty
 * directory. Every other failure sets Error.Code to 3 with a message and returns false.
 */
#include "host/dir_search.h"

#include <windows.h>

namespace vyr::detail {

bool ListDirectory(const std::string& LibraryDir, std::vector<DirEntry>& Entries, FileError& Error) {
  Entries.clear();
  // An embedded NUL would silently cut the path short at the C API, so it is refused before any
  // search.
  if (LibraryDir.find('\0') != std::string::npos) {
    Error.Code = 3;
    Error.SystemMessage = "The path contains a NUL character.";
    return false;
  }
  std::string mask = LibraryDir;
  // A backslash is added unless the path already ends in a separator or a drive colon, so "dir"
  // becomes "dir\*" and "C:" becomes "C:*".
  if (!mask.empty() && mask.back() != '\\' && mask.back() != '/' && mask.back() != ':') mask += '\\';
  mask += '*';
  WIN32_FIND_DATAA data;
  const HANDLE h = FindFirstFileA(mask.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    if (code == ERROR_FILE_NOT_FOUND) return true;  // nothing matched: an empty directory
    Error.Code = 3;
    Error.SystemMessage = "Cannot read the directory (system error " + std::to_string(code) + ")";
    return false;
  }
  do {
    const std::string name = data.cFileName;
    if (name == "." || name == "..") continue;
    DirEntry entry;
    entry.Name = name;
    entry.ShortName = data.cAlternateFileName;
    entry.IsDirectory = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    Entries.push_back(std::move(entry));
  } while (FindNextFileA(h, &data));
  FindClose(h);
  return true;
}

}  // namespace vyr::detail
