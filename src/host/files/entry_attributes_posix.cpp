/*
 * Derives the Windows-style attribute bits and size of a POSIX entry: ReadEntryAttributes examines
 * the entry without following a final link, then follows a link once, and hands both results to
 * AttributesOf.
 */
#include "host/files/entry_attributes_posix.h"

#include <fcntl.h>

namespace vyr::detail {

Integer AttributesOf(const struct stat& Own, const struct stat* Target, const std::string& Name) {
  Integer attr = 0;
  if (S_ISLNK(Own.st_mode)) {
    attr = faSymLink | (Target && S_ISDIR(Target->st_mode) ? faDirectory : faArchive);
  } else {
    attr = S_ISDIR(Own.st_mode) ? faDirectory : faArchive;
    if ((Own.st_mode & 0222) == 0) attr |= faReadOnly;
  }
  const size_t slash = Name.find_last_of('/');
  const std::string base = slash == std::string::npos ? Name : Name.substr(slash + 1);
  // Only the last component counts; "." stays unhidden because its base has one character, and
  // ".." is excluded by name.
  if (base.size() > 1 && base[0] == '.' && base != "..") attr |= faHidden;
  return attr;
}

bool ReadEntryAttributes(int DirFd, const std::string& NativeName, DirEntry& E) {
  struct stat own {};
  if (fstatat(DirFd, NativeName.c_str(), &own, AT_SYMLINK_NOFOLLOW) != 0) return false;
  struct stat target {};
  const bool isLink = S_ISLNK(own.st_mode);
  const bool resolved = isLink && fstatat(DirFd, NativeName.c_str(), &target, 0) == 0;
  E.Attr = AttributesOf(own, resolved ? &target : nullptr, NativeName);
  const struct stat& sized = resolved ? target : own;
  // A dangling link, a directory and a link to a directory all report size 0.
  E.Size = S_ISDIR(sized.st_mode) || (isLink && !resolved) ? 0 : static_cast<Int64>(sized.st_size);
  return true;
}

}  // namespace vyr::detail
