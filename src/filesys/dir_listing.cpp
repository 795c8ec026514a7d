// Finding, listing and counting files; directory tests; file sizes.
#include "vyrkestrum/filesys/dir_listing.h"

#include <limits>
#include <memory>
#include <vector>

#include "filesys/dir_paths.h"
#include "filesys/write_probe.h"
#include "host/files/dir_search.h"
#include "host/files/native_file.h"
#include "host/files/file_services.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace {

// The first plain file (hidden files and directories excluded) matching Mask.
bool FindPlainFile(const std::string& Mask, std::string& Name) {
  detail::DirSearch search;
  detail::DirEntry e;
  if (!search.First(Mask, detail::faArchive, e)) return false;
  Name = e.Name;
  return true;
}

// The one traversal behind ScanFilesToStrList and CountFiles: OnFile hears every file of a
// directory, then the subdirectories follow in the order the file system gives them. One pass
// over each directory finds both (the mask picks the files, every directory is noted).
template <typename OnFile>
void WalkFiles(const std::string& Mask, Boolean Recursive, const TFileScanFeedback& Feedback, Integer& Found,
               OnFile&& onFile) {
  const std::string mask = detail::SearchCase(Mask);
  const std::string dir = detail::DirPart(mask);
  const std::string pattern = detail::NamePart(mask);
  if (Feedback) Feedback(dir, Found);
  if (pattern.empty()) return;
  const detail::WildcardMask matcher(pattern);
  std::vector<std::string> subdirs;
  detail::DirSearch search;
  detail::DirEntry e;
  for (bool found = search.First(dir + "*", detail::faAnyFile, e, false); found; found = search.Next(e)) {
    if (!(e.Attr & detail::faDirectory)) {
      if (matcher.Matches(e.Name)) {
        ++Found;
        onFile(dir, e.Name);
      }
    } else if (Recursive && !(e.Attr & detail::faSymLink) && !detail::IsDotEntry(e.Name) &&
               detail::PassesFilter(e.Attr, detail::faDirectory)) {
      // Subdirectories are those a search with the directory filter finds: hidden and system
      // ones stay out, as in FileDetect. Links to directories are not followed: they could lead
      // out of the tree or round in a loop.
      subdirs.push_back(e.Name);
    }
  }
  search.Close();
  for (const std::string& sub : subdirs)
    WalkFiles(detail::WithSeparator(dir + sub) + pattern, true, Feedback, Found, onFile);
}

}  // namespace

std::string FileDetect(const std::string& FileName) {
  const std::string path = detail::SearchCase(FileName);
  const std::string dir = detail::DirPart(path);
  const std::string name = detail::NamePart(path);
  std::string found;
  if (FindPlainFile(path, found)) return dir + found;
  detail::DirSearch search;
  detail::DirEntry e;
  for (bool more = search.First(dir + "*.*", detail::faDirectory, e); more; more = search.Next(e)) {
    if (e.Attr != detail::faDirectory || detail::IsDotEntry(e.Name)) continue;
    const std::string sub = detail::WithSeparator(dir + e.Name);
    if (FindPlainFile(sub + name, found)) return sub + found;
  }
  return {};
}

void ScanFilesToStrList(const std::string& Mask, Boolean Recursive, TStrings* List,
                        const TFileScanFeedback& Feedback) {
  if (!List) return;
  Integer found = 0;
  WalkFiles(Mask, Recursive, Feedback, found,
            [List](const std::string& Dir, const std::string& Name) { List->Add(Dir + Name); });
}

Integer CountFiles(const std::string& Mask, Boolean Recursive, const TFileScanFeedback& Feedback) {
  Integer found = 0;
  WalkFiles(Mask, Recursive, Feedback, found, [](const std::string&, const std::string&) {});
  return found;
}

Boolean DirEmpty(const std::string& Dir) {
  detail::DirSearch search;
  detail::DirEntry e;
  for (bool found = search.First(detail::WithSeparator(Dir) + "*.*", detail::faAnyFile, e); found;
       found = search.Next(e))
    if (!detail::IsDotEntry(e.Name)) return false;
  return true;
}

Boolean DirExists(const std::string& Dir) {
  if (Dir.empty()) return false;
  const Integer attr = detail::EntryAttributes(Dir);
  return attr >= 0 && (attr & detail::faDirectory) != 0;
}

namespace detail {

Boolean ProbeReadOnly(const std::string& Dir, bool Raise) {
  const std::string probe = WithSeparator(Dir) + "$%$LO%$.$$$";
  FileError error;
  if (!CreateNewFile(probe, error)) {
    if (EntryAttributes(probe) < 0) return true;
    // Someone else's file has the probe's name: a scratch file of a unique name tells as well
    // (an uncommitted scratch file is removed when its handle goes).
    const std::unique_ptr<NativeFile> other(NativeFile::CreateScratch(probe, error));
    return other == nullptr;
  }
  if (!DeleteEntry(probe, error)) {
    if (Raise) throw EInOutError(InOutErrorText(error.Code), error.Code);
    return true;
  }
  return false;
}

}  // namespace detail

Boolean DirIsReadOnly(const std::string& Dir) { return detail::ProbeReadOnly(Dir, true); }

Integer GetFileSize(const std::string& FileName) {
  detail::DirSearch search;
  detail::DirEntry e;
  if (!search.First(FileName, detail::faAnyFile, e)) return -1;
  constexpr Int64 largest = std::numeric_limits<Integer>::max();
  return static_cast<Integer>(e.Size > largest ? largest : e.Size);
}

}  // namespace vyr
