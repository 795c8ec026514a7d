// POSIX file services: the library's Windows-style attributes made up from type and mode,
// links handled as links, renames that never replace.
#include "host/files/file_services.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "host/files/entry_attributes_posix.h"
#include "host/files/system_errors_posix.h"
#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

namespace {

// The native path, or "" after filling Error when there is none (NUL inside, unmapped drive).
std::string Native(const std::string& Path, FileError& Error) {
  // An embedded NUL is refused before HostPath is asked, because the C calls below would silently
  // stop at it; callers only test the result for emptiness.
  const std::string native = Path.find('\0') == std::string::npos ? HostPath(Path) : std::string();
  if (native.empty()) {
    // Every cause is reported as code 3, Path not found.
    SetError(Error, ENOENT, 3);
    Error.Code = 3;
  }
  return native;
}

// Reads errno at once, so it has to follow the failing call directly, before anything else can
// change errno; returning false lets callers write "ok || Fail(...)".
bool Fail(FileError& Error, const std::string& NativePath, Integer Fallback = 5) {
  SetError(Error, errno, Fallback, NativePath);
  return false;
}

}  // namespace

// POSIX names compare byte for byte, so "a" and "A" are two entries.
bool FileNamesIgnoreCase() { return false; }

// -1 covers both a path that cannot be translated and an entry that cannot be read; the attributes
// are read relative to the working directory.
Integer EntryAttributes(const std::string& Path) {
  FileError ignored;
  const std::string native = Native(Path, ignored);
  if (native.empty()) return -1;
  DirEntry e;
  return ReadEntryAttributes(AT_FDCWD, native, e) ? e.Attr : -1;
}

bool SetEntryAttributes(const std::string& Path, Integer Attr, FileError& Error) {
  const std::string native = Native(Path, Error);
  if (native.empty()) return false;
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return Fail(Error, native);
  if (S_ISLNK(st.st_mode)) return true;  // links have no mode of their own
  // Only permission and special bits are kept, so chmod never receives file-type bits.
  mode_t mode = st.st_mode & 07777;
  // Read-only clears write for owner, group and others alike (0664 becomes 0444); clearing it on
  // 0444 gives 0644; hidden, archive and other bits have no effect here.
  if (Attr & faReadOnly)
    mode &= ~static_cast<mode_t>(0222);
  else if ((mode & 0222) == 0)
    mode |= S_IWUSR;  // leaving read-only gives the owner write access back
  // chmod is skipped when nothing would change, so an unchanged request succeeds even where chmod
  // would be refused, as on a file of another owner.
  if (mode == (st.st_mode & 07777) || chmod(native.c_str(), mode) == 0) return true;
  return Fail(Error, native);
}

// The times are read from what From leads to, since stat follows links, but are set on To itself,
// even when To is a link (AT_SYMLINK_NOFOLLOW).
bool CopyFileTime(const std::string& From, const std::string& To, FileError& Error) {
  const std::string from = Native(From, Error);
  // To is translated only when From was, so Error keeps the first failure and one emptiness test
  // covers both.
  const std::string to = from.empty() ? std::string() : Native(To, Error);
  if (to.empty()) return false;
  struct stat st {};
  if (stat(from.c_str(), &st) != 0) return Fail(Error, from);
  const struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0) return true;
  return Fail(Error, to);
}

bool CreateDir(const std::string& Path, FileError& Error) {
  const std::string native = Native(Path, Error);
  if (native.empty()) return false;
  // The 0777 mode is reduced by the process umask; an existing name fails with EEXIST.
  return mkdir(native.c_str(), 0777) == 0 || Fail(Error, native);
}

bool RemoveDir(const std::string& Path, FileError& Error) {
  std::string native = Native(Path, Error);
  if (native.empty()) return false;
  while (native.size() > 1 && native.back() == '/') native.pop_back();
  struct stat st {};
  // A link to a directory is unlinked as a link, leaving the directory it leads to and its
  // contents untouched.
  if (lstat(native.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return unlink(native.c_str()) == 0 || Fail(Error, native);
  return rmdir(native.c_str()) == 0 || Fail(Error, native);
}

bool DeleteEntry(const std::string& Path, FileError& Error) {
  const std::string native = Native(Path, Error);
  if (native.empty()) return false;
  struct stat st {};
  if (lstat(native.c_str(), &st) != 0) return Fail(Error, native);
  // A file with no write bit at all is what SetEntryAttributes makes of read-only, so it is
  // refused like a read-only file; links carry no mode of their own and are deleted whatever their
  // bits say.
  if (S_ISDIR(st.st_mode) || (!S_ISLNK(st.st_mode) && (st.st_mode & 0222) == 0)) {
    SetError(Error, EACCES, 5);
    return false;
  }
  return unlink(native.c_str()) == 0 || Fail(Error, native);
}

bool RenameEntry(const std::string& From, const std::string& To, FileError& Error) {
  const std::string from = Native(From, Error);
  const std::string to = from.empty() ? std::string() : Native(To, Error);
  if (to.empty()) return false;
  // RENAME_NOREPLACE makes the existence check and the rename one atomic step.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // On a file system that ignores case, To may be From in other letters.
  const int renameErrno = errno;
  // Both names leading to one file means only the letter case changes, so a plain rename replaces
  // nothing else.
  if (renameErrno == EEXIST && SameFile(From, To)) return rename(from.c_str(), to.c_str()) == 0 || Fail(Error, to);
  // Only EINVAL and ENOSYS, meaning the flag itself is unsupported, go on to the fallback; any
  // other error is final.
  if (renameErrno != EINVAL && renameErrno != ENOSYS) {
    SetError(Error, renameErrno, 5, to);
    return false;
  }
  // A file system without the no-replace flag: a hard link refuses an existing name too.
  // Directories cannot be linked; for them a check just before the rename has to do.
  if (link(from.c_str(), to.c_str()) == 0) return unlink(from.c_str()) == 0 || Fail(Error, from);
  // errno here is still the one link set.
  if (errno == EEXIST) return Fail(Error, to);
  struct stat st {};
  // Reached for directories and for file systems without hard links.
  if (lstat(to.c_str(), &st) == 0) {
    SetError(Error, EEXIST, 5);
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0 || Fail(Error, to);
}

bool SameFile(const std::string& A, const std::string& B) {
  FileError ignored;
  const std::string a = Native(A, ignored);
  const std::string b = a.empty() ? std::string() : Native(B, ignored);
  if (b.empty()) return false;
  struct stat sa {}, sb {};
  // Equal device and inode after following links mean one file, so a hard link and its original
  // compare equal; any failure gives false.
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IsRegularFile(const std::string& Path) {
  FileError ignored;
  const std::string native = Native(Path, ignored);
  struct stat st {};
  // lstat, so a symbolic link to a regular file is not itself regular.
  return !native.empty() && lstat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CopyLink(const std::string& From, const std::string& To, FileError& Error) {
  const std::string from = Native(From, Error);
  const std::string to = from.empty() ? std::string() : Native(To, Error);
  if (to.empty()) return false;
  // readlink neither terminates nor reports truncation, so the buffer doubles until the result is
  // shorter than it: a 300-byte target fills 256 exactly, then fits in 512.
  std::vector<char> target(256);
  for (;;) {
    const ssize_t n = readlink(from.c_str(), target.data(), target.size());
    if (n < 0) return Fail(Error, from, 100);
    if (static_cast<size_t>(n) < target.size()) {
      target.resize(static_cast<size_t>(n));
      break;
    }
    target.resize(target.size() * 2);
  }
  target.push_back('\0');
  // The target text is copied unchanged, so a relative link stays relative to the folder of To;
  // failures report code 100 on reading, 101 on writing.
  return symlink(target.data(), to.c_str()) == 0 || Fail(Error, to, 101);
}

bool CreateNewFile(const std::string& Path, FileError& Error) {
  const std::string native = Native(Path, Error);
  if (native.empty()) return false;
  // O_CREAT with O_EXCL fails on any existing name, a dangling link included, so nothing existing
  // is ever opened or emptied.
  const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(Error, native, 101);
  close(fd);
  return true;
}

std::string ResolvedPath(const std::string& Path) {
  FileError ignored;
  const std::string native = Native(Path, ignored);
  if (native.empty()) return {};
  std::string absolute = native;
  if (absolute[0] != '/') {
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return {};
    absolute = std::string(cwd) + "/" + absolute;
  }
  // Walk the components: the part that exists is resolved by the system, the rest by text.
  std::string result;
  // Stays true while every prefix so far exists; after the first realpath failure the remaining
  // parts are only joined as text.
  bool resolving = true;
  size_t pos = 0;
  while (pos <= absolute.size()) {
    const size_t end = std::min(absolute.find('/', pos), absolute.size());
    const std::string part = absolute.substr(pos, end - pos);
    pos = end + 1;
    // Doubled or trailing slashes yield empty parts, which are dropped together with ".".
    if (part.empty() || part == ".") continue;
    // ".." removes the last part of the result so far, which is already resolved while resolving,
    // so it climbs from the real location; at the root it leaves "".
    if (part == "..") {
      const size_t slash = result.find_last_of('/');
      result.erase(slash == std::string::npos ? 0 : slash);
      continue;
    }
    result += "/" + part;
    if (resolving) {
      char real[PATH_MAX];
      if (realpath(result.c_str(), real))
        result = std::string(real) == "/" ? "" : real;
      else
        resolving = false;
    }
  }
  // With cwd "/home/u" and Path "a/./b", where only "a" exists: "/home/u/a" is resolved, then "/b"
  // is appended as text.
  return result.empty() ? "/" : result;
}

}  // namespace vyr::detail
