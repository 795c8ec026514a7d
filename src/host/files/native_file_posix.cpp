// POSIX file handles: open/pread/pwrite, with share modes kept as advisory flock locks between
// the library's own streams (other programs do not see them).
#include "host/files/native_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/sendfile.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/files/safe_save.h"
#include "host/files/scratch_files_posix.h"
#include "host/files/system_errors_posix.h"
#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

namespace {

int Fd(std::intptr_t Handle) { return static_cast<int>(Handle); }

// The most one kernel copy call is asked for (sendfile takes a little less than 2 GiB).
constexpr Int64 KernelCopyChunk = Int64{1} << 30;

// The folder of a native path: "." for a bare name.
std::string FolderOf(const std::string& Path) {
  const auto slash = Path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : Path.substr(0, slash);
}

// A target that is a symbolic link is saved where the link points, as writing it in place would
// do; the link stays a link.
bool ResolveLink(std::string& Path, FileError& Error) {
  struct stat st {};
  if (lstat(Path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
  char* real = realpath(Path.c_str(), nullptr);
  if (!real) {
    SetError(Error, errno, 101, Path);
    return false;
  }
  Path = real;
  std::free(real);
  return true;
}

// Opens a character device or FIFO target for writing in place. A FIFO without a reader fails
// at once (ENXIO from the non-blocking open) rather than waiting for one; writes then block as
// usual. Whatever is found once open must still be such a node, else nothing is written.
int OpenInPlace(const std::string& Path, FileError& Error) {
  int fd;
  do fd = open(Path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int code = errno;
    SetError(Error, code, 101, Path);
    if (code == ENXIO) {
      Error.Code = 5;
      Error.SystemMessage = "No process reads the FIFO";
    }
    return -1;
  }
  struct stat st {};
  const int flags = fcntl(fd, F_GETFL);
  if (fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) || flags < 0 ||
      fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    close(fd);
    SetError(Error, EACCES, 5);
    return -1;
  }
  return fd;
}

// Makes a finished rename durable; a folder that cannot be synced loses nothing but that.
void SyncFolder(const std::string& Folder) {
  const int fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

NativeFile* NativeFile::Open(const std::string& LibraryPath, FileAccess Access, FileShare Share,
                             FileDisposition Disposition, FileError& Error) {
  const std::string path = HostPath(LibraryPath);
  if (path.empty()) {  // no name, or a drive that does not exist
    SetError(Error, ENOENT, 2);
    if (!LibraryPath.empty()) Error.Code = 3;
    return nullptr;
  }
  int flags = O_CLOEXEC | (Access == faRead ? O_RDONLY : Access == faWrite ? O_WRONLY : O_RDWR);
  if (Disposition == fdCreateAlways) flags |= O_CREAT;
  if (Disposition == fdOpenRegular) flags |= O_NONBLOCK;  // a FIFO's open would wait for a writer
  int fd;
  do fd = open(path.c_str(), flags, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetError(Error, errno, Disposition == fdCreateAlways ? 101 : 100, path);
    return nullptr;
  }
  struct stat st {};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    SetError(Error, EISDIR, 5);
    return nullptr;
  }
  if (Disposition == fdOpenRegular) {
    const int status = fcntl(fd, F_GETFL);
    if (!S_ISREG(st.st_mode) || status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
      close(fd);
      SetError(Error, EACCES, 5);
      Error.SystemMessage = "Not a regular file";
      return nullptr;
    }
  }
  if (Share != fsDenyNone) {
    const int lock = (Share == fsExclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    do rc = flock(fd, lock);
    while (rc < 0 && errno == EINTR);
    // Only a lock held by someone else refuses the open; file systems without locks pass.
    if (rc < 0 && errno == EWOULDBLOCK) {
      close(fd);
      SetError(Error, EWOULDBLOCK, 32);
      return nullptr;
    }
  }
  // Emptying comes after the lock, so that a refused open leaves the file alone.
  if (Disposition == fdCreateAlways && ftruncate(fd, 0) != 0) {
    SetError(Error, errno, 101, path);
    close(fd);
    return nullptr;
  }
  return new NativeFile(fd);
}

NativeFile::~NativeFile() {
  if (!FTarget.empty())
    DiscardScratch();
  else if (FHandle >= 0)
    close(Fd(FHandle));
}

Int64 NativeFile::ReadAt(void* Buffer, Int64 Count, Int64 Offset, FileError& Error) {
  Int64 done = 0;
  while (done < Count) {
    const ssize_t n = pread(Fd(FHandle), static_cast<char*>(Buffer) + done, static_cast<size_t>(Count - done),
                            static_cast<off_t>(Offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(Error, errno, 100);
      return done > 0 ? done : -1;
    }
    if (n == 0) break;
    done += n;
  }
  return done;
}

bool NativeFile::WriteAt(const void* Buffer, Int64 Count, Int64 Offset, FileError& Error) {
  if (!FTarget.empty() && SafeSaveFault(ssWrite)) {
    SetError(Error, ENOSPC, 101);
    return false;
  }
  Int64 done = 0;
  while (done < Count) {
    // A device or FIFO written in place takes the bytes in order: a pipe has no offsets.
    const char* from = static_cast<const char*>(Buffer) + done;
    const auto want = static_cast<size_t>(Count - done);
    const ssize_t n = FInPlace ? write(Fd(FHandle), from, want)
                               : pwrite(Fd(FHandle), from, want, static_cast<off_t>(Offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(Error, errno, 101);
      return false;
    }
    if (n == 0) {
      SetError(Error, ENOSPC, 101);
      return false;
    }
    done += n;
  }
  return true;
}

Int64 NativeFile::CopyRangeFrom(NativeFile& Source, Int64 SourceOffset, Int64 Count, Int64 Offset, CopySide& Failed,
                                FileError& Error) {
  if (!FTarget.empty() && SafeSaveFault(ssWrite)) {
    Failed = csDest;
    SetError(Error, ENOSPC, 101);
    return -1;
  }
  Int64 done = 0;
#ifdef __linux__
  // The kernel copies within its page cache (or shares the blocks), with no trip through user
  // space. Any failure steps this handle down to the next way, which carries on where the last
  // one stopped: a kernel refusing the call (another file system, an old kernel: EXDEV, EINVAL,
  // ENOSYS, EOPNOTSUPP) costs one call, and a real failure (EIO, ENOSPC) comes back from the
  // buffer's reads and writes, which tell which file failed.
  if (FKernelCopy < 0) FKernelCopy = KernelCopyAllowed();
  while (done < Count && FKernelCopy < kcBuffered) {
    const auto want = static_cast<size_t>(std::min(Count - done, KernelCopyChunk));
    ssize_t n;
    if (FKernelCopy == kcCopyRange) {
      loff_t from = SourceOffset + done, to = Offset + done;
      n = copy_file_range(Fd(Source.FHandle), &from, Fd(FHandle), &to, want, 0);
    } else {
      off_t from = static_cast<off_t>(SourceOffset + done);
      n = lseek(Fd(FHandle), static_cast<off_t>(Offset + done), SEEK_SET) < 0
              ? -1
              : sendfile(Fd(FHandle), Fd(Source.FHandle), &from, want);
    }
    if (n < 0 && errno == EINTR) continue;
    // Nothing copied is the source's end, or a file whose size the kernel does not know (some
    // pseudo files): the buffer's reads tell.
    if (n == 0) break;
    if (n < 0) {
      ++FKernelCopy;
      continue;
    }
    done += n;
  }
#endif
  if (done == Count) return done;
  const Int64 rest = CopyRangeBuffered(Source, SourceOffset + done, Count - done, Offset + done, Failed, Error);
  return rest < 0 ? -1 : done + rest;
}

Int64 NativeFile::Size(FileError& Error) {
  struct stat st {};
  if (fstat(Fd(FHandle), &st) != 0) {
    SetError(Error, errno, 100);
    return -1;
  }
  return static_cast<Int64>(st.st_size);
}

bool NativeFile::SetSize(Int64 NewSize, FileError& Error) {
  if (ftruncate(Fd(FHandle), static_cast<off_t>(NewSize)) == 0) return true;
  SetError(Error, errno, 101);
  return false;
}

bool NativeFile::Close(FileError& Error) {
  if (!FTarget.empty()) {
    DiscardScratch();
    return true;
  }
  const int fd = Fd(FHandle);
  FHandle = -1;
  if (close(fd) == 0 || errno == EINTR) return true;
  SetError(Error, errno, 101);
  return false;
}

NativeFile* NativeFile::CreateScratch(const std::string& TargetLibraryPath, FileError& Error, bool OwnerOnly) {
  std::string target = HostPath(TargetLibraryPath);
  if (target.empty()) {  // no name, a NUL in it, or a drive that does not exist
    SetError(Error, ENOENT, 2);
    if (!TargetLibraryPath.empty()) Error.Code = 3;
    return nullptr;
  }
  if (SafeSaveFault(ssCreate)) {
    SetError(Error, ENOSPC, 101);
    return nullptr;
  }
  if (!ResolveLink(target, Error)) return nullptr;
  struct stat st {};
  const bool exists = stat(target.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) {
    SetError(Error, errno, 101, target);
    return nullptr;
  }
  // Renaming over a write-protected file would bypass its protection.
  if (exists && (S_ISDIR(st.st_mode) || access(target.c_str(), W_OK) != 0)) {
    SetError(Error, S_ISDIR(st.st_mode) ? EISDIR : EACCES, 5);
    return nullptr;
  }
  // Only a regular file is replaced: renaming over a device or FIFO would swap the node itself
  // for a file (run as root, a save to /dev/null would replace it).
  if (exists && !S_ISREG(st.st_mode)) {
    if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
      SetError(Error, EACCES, 5);
      Error.SystemMessage = "Not a regular file, a character device or a FIFO";
      return nullptr;
    }
    const int fd = OpenInPlace(target, Error);
    if (fd < 0) return nullptr;
    auto* file = new NativeFile(fd);
    file->FInPlace = true;
    return file;
  }
  const std::string folder = FolderOf(target);
  RemoveAbandonedScratch(folder);
  std::string scratch;
  const int fd = CreateScratchFile(folder, OwnerOnly ? 0600 : 0666, scratch, Error);
  if (fd < 0) return nullptr;
  auto* file = new NativeFile(fd);
  file->FScratch = scratch;
  file->FTarget = target;
  if (exists) {
    // The new file keeps the old one's owner where the system lets us, and its permissions,
    // less set-user-ID and set-group-ID, which rewriting a file in place clears as well.
    if (st.st_uid != geteuid() || st.st_gid != getegid()) {
      const int kept = fchown(fd, st.st_uid, st.st_gid);  // only root may give a file away
      (void)kept;
    }
    if (fchmod(fd, st.st_mode & 0777) != 0) {
      SetError(Error, errno, 5);
      delete file;
      return nullptr;
    }
  }
  return file;
}

bool NativeFile::CommitScratch(FileError& Error, CommitFlush Flush) {
  if (FInPlace) return Close(Error);
  const int fd = Fd(FHandle);
  struct stat old {};
  const bool flush = Flush == cfAlways || lstat(FTarget.c_str(), &old) == 0 || errno != ENOENT;
  bool ok = true;
  if (flush && SafeSaveFault(ssFlush)) {
    SetError(Error, ENOSPC, 101);
    ok = false;
  } else if (flush && fsync(fd) != 0 && errno != EINVAL) {  // EINVAL: a file system without sync
    SetError(Error, errno, 101);
    ok = false;
  }
  // An unnamed file gets its name only now, the moment before it replaces the target.
  if (ok && FScratch.empty()) ok = NameScratchFile(fd, FolderOf(FTarget), FScratch, Error);
  // The name must still lead to the file written: renaming whatever someone put in its place
  // would move their file over the target.
  struct stat mine {}, named {};
  if (ok && (fstat(fd, &mine) != 0 || lstat(FScratch.c_str(), &named) != 0 || mine.st_dev != named.st_dev ||
             mine.st_ino != named.st_ino)) {
    SetError(Error, EACCES, 5);
    ok = false;
  }
  // A second descriptor keeps the writer's lock until the rename is done, so that no cleaner
  // takes the closed file for abandoned; the close that reports the system's errors comes first.
  const int keep = ok ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
  if (ok) {
    FHandle = keep;
    if (close(fd) != 0 && errno != EINTR) {
      SetError(Error, errno, 101);
      ok = false;
    }
  }
  if (ok && SafeSaveFault(ssReplace)) {
    SetError(Error, ENOSPC, 101);
    ok = false;
  }
  if (ok && rename(FScratch.c_str(), FTarget.c_str()) != 0) {
    SetError(Error, errno, 5, FTarget);
    ok = false;
  }
  if (!ok) {
    DiscardScratch();
    return false;
  }
  if (keep >= 0) close(keep);
  FHandle = -1;
  FScratch.clear();
  if (flush) SyncFolder(FolderOf(FTarget));
  FTarget.clear();
  return true;
}

void NativeFile::DiscardScratch() {
  if (FHandle >= 0) close(Fd(FHandle));
  FHandle = -1;
  if (!FScratch.empty()) unlink(FScratch.c_str());  // an unnamed file goes with its handle
  FScratch.clear();
  FTarget.clear();
}

bool DeleteNativeFile(const std::string& LibraryPath, FileError& Error) {
  const std::string path = HostPath(LibraryPath);
  if (path.empty()) {
    SetError(Error, ENOENT, 2);
    if (!LibraryPath.empty()) Error.Code = 3;
    return false;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    SetError(Error, EACCES, 5);
    return false;
  }
  if (unlink(path.c_str()) == 0) return true;
  SetError(Error, errno, 5, path);
  return false;
}

}  // namespace vyr::detail
