// Turning system error codes into the classic file error codes of FileError (Windows host layer).
#pragma once
#include <windows.h>

#include <string>

#include "host/files/native_file.h"

namespace vyr::detail {

// The system's description of Code, without its line end.
std::string SystemText(DWORD Code);
// Fills Error from Code; Fallback is the code for failures without a classic counterpart.
void SetError(FileError& Error, DWORD Code, Integer Fallback);

}  // namespace vyr::detail
