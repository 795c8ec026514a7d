// Appending to a file so that several processes may append to it at once: the data goes out
// where the system places it at the file's end at the moment of writing (O_APPEND on POSIX,
// append-only access on Windows, where appenders also take turns on a byte-range lock), so that
// no append overwrites another and none is split by another's. A positioned write at the end
// found when the file was opened would lose lines.
#pragma once
#include <string>
#include <string_view>

#include "host/files/native_file.h"

namespace vyr::detail {

// Appends Data to LibraryPath (translated by HostPath), creating the file when it is missing.
// False with Error filled when the file cannot be opened or written (then some of Data may have
// arrived, at most a torn last part when the disk filled).
bool AppendToFile(const std::string& LibraryPath, std::string_view Data, FileError& Error);

}  // namespace vyr::detail
