// DOSToWinPath: a path spelled component by component as the file system has it.
#include <vector>

#include "host/dir_search.h"
#include "vyrkestrum/filesys/paths.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/file_names.h"

namespace vyr {

namespace {

// The entry of Dir that Name denotes: the same name, else the same name in another case, else
// the entry whose 8.3 alias it is. Null when there is none.
const detail::DirEntry* FindEntry(const std::vector<detail::DirEntry>& Entries, const std::string& Name) {
  for (const auto& e : Entries)
    if (e.Name == Name) return &e;
  for (const auto& e : Entries)
    if (AnsiSameText(e.Name, Name)) return &e;
  for (const auto& e : Entries)
    if (!e.ShortName.empty() && AnsiSameText(e.ShortName, Name)) return &e;
  return nullptr;
}

}  // namespace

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
  std::vector<detail::DirEntry> entries;
  detail::FileError error;
  std::size_t i = rootEnd;
  while (i < expanded.size()) {
    std::size_t end = expanded.find('\\', i);
    if (end == std::string::npos) end = expanded.size();
    const std::string component = expanded.substr(i, end - i);
    i = end + 1;
    if (component.empty()) continue;
    // Wildcards name no entry; a search with them would pick an arbitrary match.
    if (component.find_first_of("*?") != std::string::npos) return expanded;
    if (!detail::ListDirectory(result + "\\", entries, error)) return expanded;
    const detail::DirEntry* entry = FindEntry(entries, component);
    if (entry == nullptr) return expanded;
    result += "\\" + entry->Name;
  }
  if (!expanded.empty() && expanded.back() == '\\') result += '\\';
  return result;
}

}  // namespace vyr
