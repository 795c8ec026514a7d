#include "filesys/dir_paths.h"

#include <cctype>

#include "host/files/file_services.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr::detail {

bool IsSeparator(char C) { return C == '\\' || C == '/'; }

namespace {

// Where the name begins: after the last separator, or after a drive colon ("C:name"). A colon
// elsewhere is part of a name (POSIX allows it).
size_t NameStart(const std::string& Path) {
  size_t i = Path.size();
  while (i > 0 && !IsSeparator(Path[i - 1])) --i;
  const bool drive = Path.size() >= 2 && Path[1] == ':' && std::isalpha(static_cast<unsigned char>(Path[0]));
  return i == 0 && drive ? 2 : i;
}

}  // namespace

std::string DirPart(const std::string& Path) { return Path.substr(0, NameStart(Path)); }

std::string NamePart(const std::string& Path) { return Path.substr(NameStart(Path)); }

std::string WithSeparator(const std::string& Path) {
  if (Path.empty() || IsSeparator(Path.back())) return Path;
#ifdef _WIN32
  return Path + '\\';
#else
  return Path + (Path.find('/') != std::string::npos && Path.find('\\') == std::string::npos ? '/' : '\\');
#endif
}

std::string WithoutSeparator(const std::string& Path) {
  std::string p = Path;
  while (p.size() > 1 && IsSeparator(p.back()) && !(p.size() == 3 && p[1] == ':')) p.pop_back();
  return p;
}

std::string SearchCase(const std::string& Mask) { return FileNamesIgnoreCase() ? UpperCase(Mask) : Mask; }

bool IsDotEntry(const std::string& Name) { return Name == "." || Name == ".."; }

}  // namespace vyr::detail
