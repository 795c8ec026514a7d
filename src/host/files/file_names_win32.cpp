#include <windows.h>

#include <string>

#include "vyrkestrum/host/file_names.h"

namespace vyr {

std::string ExpandFileName(const std::string& FileName) {
  if (FileName.empty() || FileName.find('\0') != std::string::npos) return FileName;
  std::string full(MAX_PATH, '\0');
  for (;;) {
    char* namePart = nullptr;
    const DWORD n = GetFullPathNameA(FileName.c_str(), static_cast<DWORD>(full.size()), full.data(), &namePart);
    if (n == 0) return FileName;  // the system cannot expand it: keep it as it is
    if (n < full.size()) {
      full.resize(n);
      return full;
    }
    full.resize(n);
  }
}

}  // namespace vyr
