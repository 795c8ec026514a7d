#include "vyrkestrum/host/file_names.h"

#include "host/files/expand_file_name.h"

#include <vector>

namespace vyr {

namespace {

// Index one past the directory part: after the last "\" or ":", 0 when there is none.
std::size_t NameStart(const std::string& FileName) {
  const std::size_t at = FileName.find_last_of("\\:");
  return at == std::string::npos ? 0 : at + 1;
}

bool IsSeparator(char C) { return C == '\\' || C == '/'; }
bool IsDriveLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// The root part of a path with "\" separators: "X:", "\\server\share" (as much of it as there
// is), or "" for a path rooted at the current drive or a relative one. Rest gets what follows.
std::string SplitRoot(const std::string& Path, std::string& Rest) {
  if (Path.size() >= 2 && IsDriveLetter(Path[0]) && Path[1] == ':') {
    Rest = Path.substr(2);
    return Path.substr(0, 2);
  }
  if (Path.size() >= 2 && Path[0] == '\\' && Path[1] == '\\') {
    std::size_t end = Path.find('\\', 2);                                 // after the server
    if (end != std::string::npos) end = Path.find('\\', end + 1);         // after the share
    if (end == std::string::npos) end = Path.size();
    Rest = Path.substr(end);
    return Path.substr(0, end);
  }
  Rest = Path;
  return {};
}

}  // namespace

std::string ExtractFilePath(const std::string& FileName) { return FileName.substr(0, NameStart(FileName)); }

std::string ExtractFileName(const std::string& FileName) { return FileName.substr(NameStart(FileName)); }

std::string ExtractFileExt(const std::string& FileName) {
  const std::size_t dot = FileName.rfind('.');
  return dot == std::string::npos || dot < NameStart(FileName) ? std::string() : FileName.substr(dot);
}

namespace detail {

std::string ExpandFileNameFrom(const std::string& FileName, const std::string& CurrentDir) {
  if (FileName.empty()) return {};
  std::string path = FileName;
  for (char& c : path)
    if (c == '/') c = '\\';
  std::string rest;
  std::string root = SplitRoot(path, rest);
  if (root.empty()) {
    std::string currentRest;
    const std::string currentRoot = SplitRoot(ExpandFileNameFrom(CurrentDir, std::string()), currentRest);
    root = currentRoot;
    if (rest.empty() || rest[0] != '\\') rest = currentRest + "\\" + rest;  // relative to the current directory
  }
  // Components, with "." dropped and ".." taking one back (never above the root).
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i <= rest.size()) {
    std::size_t end = rest.find('\\', i);
    if (end == std::string::npos) end = rest.size();
    const std::string part = rest.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string result = root;
  for (const std::string& part : parts) result += "\\" + part;
  if (parts.empty() || IsSeparator(FileName.back())) result += '\\';
  return result;
}

}  // namespace detail
}  // namespace vyr
