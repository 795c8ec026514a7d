// Deleting, recycling and renaming the entries a wildcard mask selects.
#include <string>
#include <vector>

#include "filesys/dir_paths.h"
#include "host/files/dir_search.h"
#include "host/files/file_services.h"
#include "host/files/trash.h"
#include "vyrkestrum/filesys/file_ops.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace {

// The full paths of the plain files Mask selects (not names beginning with a dot, volume
// labels, directories or links to them). The list is taken before anything changes, so that
// acting on one entry cannot disturb the search for the next.
std::vector<std::string> SelectedFiles(const std::string& Mask) {
  const std::string dir = detail::DirPart(Mask);
  const std::string resolved = dir.empty() ? detail::ResolvedPath(".") : detail::ResolvedPath(dir);
  const std::string folder = resolved.empty() ? dir : detail::WithSeparator(resolved);
  std::vector<std::string> files;
  detail::DirSearch search;
  detail::DirEntry e;
  for (bool found = search.First(Mask, detail::faAnyFile, e); found; found = search.Next(e)) {
    if (e.Name.empty() || e.Name[0] == '.' || (e.Attr & (detail::faVolumeID | detail::faDirectory))) continue;
    files.push_back(folder + e.Name);
  }
  return files;
}

void RenameCase(const std::string& Mask, Boolean Upper) {
  const std::string dir = detail::DirPart(Mask);
  const std::string pattern = detail::NamePart(Mask);
  std::vector<detail::DirEntry> entries;
  detail::DirSearch search;
  detail::DirEntry e;
  for (bool found = search.First(Mask, detail::faAnyFile, e); found; found = search.Next(e))
    if (!detail::IsDotEntry(e.Name)) entries.push_back(e);
  search.Close();
  for (const detail::DirEntry& entry : entries) {
    const std::string name = Upper ? UpperCase(entry.Name) : LowerCase(entry.Name);
    detail::FileError error;
    if (name != entry.Name && !detail::RenameEntry(dir + entry.Name, dir + name, error))
      throw EInOutError(detail::InOutErrorText(error.Code), error.Code);
    if (entry.Attr == detail::faDirectory) RenameCase(detail::WithSeparator(dir + name) + pattern, Upper);
  }
}

}  // namespace

Integer DeleteFiles(const std::string& Mask) {
  Integer deleted = 0;
  for (const std::string& file : SelectedFiles(Mask)) {
    detail::FileError ignored;
    if (detail::DeleteEntry(file, ignored)) ++deleted;
  }
  return deleted;
}

Integer MoveToRecycleBin(const std::string& Mask) {
  Integer moved = 0;
  for (const std::string& file : SelectedFiles(Mask)) {
    detail::FileError ignored;
    if (detail::EntryAttributes(file) >= 0 && detail::MoveToTrash(file, ignored)) ++moved;
  }
  return moved;
}

void SetAllFilenameCase(const std::string& Mask, Boolean Upper) {
  RenameCase(detail::FileNamesIgnoreCase() ? LowerCase(Mask) : Mask, Upper);
}

}  // namespace vyr
