// DOSToWinPath: a path spelled component by component as the file system has it.
#include "host/files/dir_search.h"
#include "vyrkestrum/filesys/paths.h"
#include "vyrkestrum/host/file_names.h"

namespace vyr {

std::string DOSToWinPath(const std::string& Path) {
  const std::string expanded = ExpandFileName(Path);
  // The root stays as it is: "X:", "\\server\share", or "" for a path rooted without drive.
  std::size_t rootEnd = 0;
  if (expanded.size() >= 2 && expanded[1] == ':') {
    rootEnd = 2;
  } else if (expanded.rfind("\\\\", 0) == 0) {
    rootEnd = expanded.find('\\', 2);
    rootEnd = rootEnd == std::string::npos ? expanded.size() : expanded.find('\\', rootEnd + 1);
    if (rootEnd == std::string::npos) rootEnd = expanded.size();
  }
  std::string result = expanded.substr(0, rootEnd);
  std::size_t i = rootEnd;
  while (i < expanded.size()) {
    std::size_t end = expanded.find('\\', i);
    if (end == std::string::npos) end = expanded.size();
    const std::string component = expanded.substr(i, end - i);
    i = end + 1;
    if (component.empty()) continue;
    // Wildcards name no entry; a search with them would pick an arbitrary match.
    if (component.find_first_of("*?") != std::string::npos) return expanded;
    // The search takes the entry as written, else another spelling of it (its case on POSIX,
    // its long name for an 8.3 alias on Windows), and reports the name the file system has.
    detail::DirSearch search;
    detail::DirEntry entry;
    if (!search.First(result + "\\" + component, detail::faAnyFile, entry)) return expanded;
    result += "\\" + entry.Name;
  }
  if (!expanded.empty() && expanded.back() == '\\') result += '\\';
  return result;
}

}  // namespace vyr
