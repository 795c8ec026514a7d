#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/files/append_file.h"
#include "host/files/system_errors_posix.h"
#include "vyrkestrum/host/paths.h"

namespace vyr::detail {

bool AppendToFile(const std::string& LibraryPath, std::string_view Data, FileError& Error) {
  const std::string path = HostPath(LibraryPath);
  if (path.empty()) {
    SetError(Error, ENOENT, LibraryPath.empty() ? 2 : 3);
    return false;
  }
  int fd;
  do fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    SetError(Error, errno, 101, path);
    return false;
  }
  // One write call for the whole text: with O_APPEND the kernel finds the end and writes
  // under the file's lock, so concurrent appends land one after the other.
  bool ok = true;
  for (std::size_t done = 0; ok && done < Data.size();) {
    const ssize_t n = write(fd, Data.data() + done, Data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      SetError(Error, n < 0 ? errno : ENOSPC, 101, path);
      ok = false;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  if (close(fd) != 0 && ok) {
    SetError(Error, errno, 101, path);
    ok = false;
  }
  return ok;
}

}  // namespace vyr::detail
