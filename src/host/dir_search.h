// Listing the entries of one directory, the floor under the library's directory searches. One
// implementation per platform (posix/dir_search.cpp, win32/dir_search.cpp).
#pragma once
#include <string>
#include <vector>

#include "host/native_file.h"

namespace vyr::detail {

struct DirEntry {
  std::string Name;       // as the file system has it
  std::string ShortName;  // the 8.3 alias on Windows where the system keeps one; "" otherwise
  bool IsDirectory = false;
};

// The entries of directory LibraryDir (a library path; a trailing separator is allowed), without
// "." and "..", in the order the system gives them. False, with Error filled, when the directory
// cannot be read.
bool ListDirectory(const std::string& LibraryDir, std::vector<DirEntry>& Entries, FileError& Error);

}  // namespace vyr::detail
