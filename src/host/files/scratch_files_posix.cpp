#include "host/files/scratch_files_posix.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/files/safe_save.h"
#include "host/files/system_errors_posix.h"

namespace vyr::detail {

namespace {

int OpenRetrying(const char* Path, int Flags, mode_t Mode) {
  int fd;
  do fd = open(Path, Flags, Mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// Naming an unnamed file goes through its /proc/self/fd entry (linkat with AT_EMPTY_PATH needs
// a privilege), so O_TMPFILE is used only where that entry exists.
bool UnnamedFilesNameable() {
  static const bool nameable = access("/proc/self/fd", X_OK) == 0;
  return nameable;
}

std::string InFolder(const std::string& Folder, const std::string& Name) {
  return (Folder == "/" ? "" : Folder) + "/" + Name;
}

// Takes the writer's lock. A file system without flock gives no one the lock, so nothing there
// is ever taken for abandoned; only a lock held elsewhere (a cleaner that got there first)
// refuses the file.
bool LockForWriter(int Fd) {
  int rc;
  do rc = flock(Fd, LOCK_EX | LOCK_NB);
  while (rc < 0 && errno == EINTR);
  return rc == 0 || errno != EWOULDBLOCK;
}

bool SameNode(int Fd, int DirFd, const char* Name) {
  struct stat mine {}, named {};
  return fstat(Fd, &mine) == 0 && fstatat(DirFd, Name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

}  // namespace

int CreateScratchFile(const std::string& Folder, mode_t Mode, std::string& Name, FileError& Error) {
#ifdef O_TMPFILE
  if (UnnamedFilesNameable()) {
    // Any refusal (a file system without it, an old kernel) falls back to a named file, which
    // then reports a failure that is real.
    const int fd = OpenRetrying(Folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, Mode);
    if (fd >= 0) {
      Name.clear();
      LockForWriter(fd);
      return fd;
    }
  }
#endif
  for (int attempt = 0; attempt < ScratchNameAttempts; ++attempt) {
    const std::string scratch = InFolder(Folder, ScratchFileName());
    const int fd = OpenRetrying(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, Mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      SetError(Error, errno, 101, scratch);
      return -1;
    }
    // Between the create and the lock a cleaner may have taken the file for abandoned: then
    // its name is gone or no longer this file, and another name is tried.
    if (!LockForWriter(fd) || !SameNode(fd, AT_FDCWD, scratch.c_str())) {
      close(fd);
      continue;
    }
    Name = scratch;
    return fd;
  }
  SetError(Error, EEXIST, 101);
  return -1;
}

bool NameScratchFile(int Fd, const std::string& Folder, std::string& Name, FileError& Error) {
  const std::string self = "/proc/self/fd/" + std::to_string(Fd);
  for (int attempt = 0; attempt < ScratchNameAttempts; ++attempt) {
    const std::string scratch = InFolder(Folder, ScratchFileName());
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, scratch.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      Name = scratch;
      return true;
    }
    if (errno != EEXIST) {
      SetError(Error, errno, 101, scratch);
      return false;
    }
  }
  SetError(Error, EEXIST, 101);
  return false;
}

void RemoveAbandonedScratch(const std::string& Folder) {
  if (!FirstSaveInto(Folder, static_cast<long>(getpid()))) return;
  DIR* dir = opendir(Folder.c_str());
  if (!dir) return;
  const int dirFd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    if (!IsScratchFileName(entry->d_name)) continue;
    // Opening never waits (O_NONBLOCK) and never follows a link planted under such a name.
    const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // Only the user's own regular files, and only while this look holds the writer's lock and
    // the name still leads to the file locked.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        SameNode(fd, dirFd, entry->d_name))
      unlinkat(dirFd, entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

}  // namespace vyr::detail
