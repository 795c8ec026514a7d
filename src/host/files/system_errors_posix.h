// Turning errno values into the classic file error codes of FileError (POSIX host layer).
#pragma once
#include <string>

#include "host/files/native_file.h"

namespace vyr::detail {

// Fills Error from Errno; Fallback is the code for failures without a classic counterpart.
// NativePath, when given, tells "file not found" (2) from "path not found" (3).
void SetError(FileError& Error, int Errno, Integer Fallback, const std::string& NativePath = {});

}  // namespace vyr::detail
