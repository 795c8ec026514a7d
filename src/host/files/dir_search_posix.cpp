// POSIX directory search: readdir over the mask's directory, names turned into library text
// (host/encoding/system_text.h) and matched by the Windows wildcard rules without regard to
// case, attributes made up from the file's type and mode.
#include "host/files/dir_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/encoding/system_text.h"
#include "host/files/entry_attributes_posix.h"
#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

namespace {

bool HasWildcard(const std::string& Pattern) { return Pattern.find_first_of("*?") != std::string::npos; }

}  // namespace

struct DirSearch::Impl {
  DIR* Dir = nullptr;
  std::string Pattern;
  WildcardMask Matcher{std::string()};
  Integer Filter = 0;
  bool Details = true;
  int DotsLeft = 0;             // "." and ".." still to come
  std::string ExactName;        // the native name of a pattern without wildcards that exists
  ~Impl() {
    if (Dir) closedir(Dir);
  }
};

DirSearch::DirSearch() = default;
DirSearch::~DirSearch() = default;

void DirSearch::Close() { FImpl.reset(); }

bool DirSearch::First(const std::string& Mask, Integer Filter, DirEntry& Entry, bool Details) {
  Close();
  if (Mask.find('\0') != std::string::npos) return false;
  // The name follows the last separator, or a drive's colon ("C:*.txt"); a colon elsewhere
  // belongs to a name.
  size_t split = Mask.find_last_of("\\/");
  if (split == std::string::npos && Mask.size() >= 2 && Mask[1] == ':') split = 1;
  const std::string dirPart = split == std::string::npos ? std::string() : Mask.substr(0, split + 1);
  std::string pattern = split == std::string::npos ? Mask : Mask.substr(split + 1);
  if (pattern.empty()) return false;
  std::string dir = dirPart.empty() ? std::string(".") : HostPath(dirPart);
  if (dir.empty()) return false;
  auto impl = std::make_unique<Impl>();
  impl->Dir = opendir(dir.c_str());
  if (!impl->Dir) return false;
  impl->Pattern = pattern;
  impl->Matcher = WildcardMask(pattern);
  impl->Filter = Filter;
  impl->Details = Details;
  impl->DotsLeft = MatchesMask(".", pattern) ? 2 : (MatchesMask("..", pattern) ? 1 : 0);
  // A plain name that exists as written is the only possible hit apart from other spellings
  // of it; it is reported at once, so that looking up one file does not read the directory.
  if (!HasWildcard(pattern) && pattern != "." && pattern != "..") {
    const std::string native = ToSystemText(pattern);
    struct stat st {};
    if (fstatat(dirfd(impl->Dir), native.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) impl->ExactName = native;
  }
  FImpl = std::move(impl);
  return Next(Entry);
}

bool DirSearch::Next(DirEntry& Entry) {
  if (!FImpl) return false;
  Impl& s = *FImpl;
  if (!s.ExactName.empty()) {
    DirEntry e;
    e.Name = FromSystemText(s.ExactName);
    const bool found = ReadEntryAttributes(dirfd(s.Dir), s.ExactName, e) && PassesFilter(e.Attr, s.Filter);
    Close();
    if (found) Entry = e;
    return found;
  }
  while (s.DotsLeft > 0) {
    const std::string name = s.DotsLeft-- == 2 && MatchesMask(".", s.Pattern) ? "." : "..";
    if (name == ".." && !MatchesMask("..", s.Pattern)) continue;
    DirEntry e{name, faDirectory, 0};
    if (PassesFilter(e.Attr, s.Filter)) {
      Entry = e;
      return true;
    }
  }
  while (dirent* d = readdir(s.Dir)) {
    const std::string native = d->d_name;
    const std::string name = FromSystemText(native);
    // A name the library could not join into a path meaning this entry is left out.
    if (!IsComponentName(name) || !s.Matcher.Matches(name)) continue;
    DirEntry e;
    e.Name = name;
    if (!s.Details && (d->d_type == DT_DIR || d->d_type == DT_REG)) {
      e.Attr = (d->d_type == DT_DIR ? faDirectory : faArchive) | (name[0] == '.' ? faHidden : 0);
    } else if (!ReadEntryAttributes(dirfd(s.Dir), native, e)) {
      continue;  // gone since it was listed
    }
    if (PassesFilter(e.Attr, s.Filter)) {
      Entry = e;
      return true;
    }
  }
  Close();
  return false;
}

}  // namespace vyr::detail
