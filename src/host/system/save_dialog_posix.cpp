// The save dialog on POSIX: the desktop's file chooser program (zenity, else kdialog), started
// with an argument vector through posix_spawn; its standard output is the chosen path.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "host/encoding/system_text.h"
#include "vyrkestrum/host/dialogs.h"
#include "vyrkestrum/host/paths.h"

// The process environment, passed unchanged to the spawned chooser.
extern char** environ;

namespace vyr {

namespace {

// Searches each PATH directory in order for an executable regular file; empty and relative entries
// are skipped, and an empty result means none was found or PATH is unset.
std::string FindProgram(const std::string& Name) {
  const char* path = std::getenv("PATH");
  if (!path) return std::string();
  const std::string dirs = path;
  // The <= bound lets the last entry, which has no ':' after it, be tried.
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) {
      const std::string candidate = dirs.substr(start, end - start) + "/" + Name;
      struct stat st {};
      if (candidate[0] == '/' && stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
          access(candidate.c_str(), X_OK) == 0)
        return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

// The pairs of "Description|pattern;pattern|...", the one at the 1-based Index first.
std::vector<std::pair<std::string, std::vector<std::string>>> Filters(const std::string& Filter, Integer Index) {
  std::vector<std::string> parts;
  for (std::size_t start = 0; start <= Filter.size() && !Filter.empty();) {
    std::size_t end = Filter.find('|', start);
    if (end == std::string::npos) end = Filter.size();
    parts.push_back(Filter.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::pair<std::string, std::vector<std::string>>> filters;
  // Parts are taken as description and pattern pairs; an odd last part is dropped.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::vector<std::string> patterns;
    for (std::size_t start = 0; start <= parts[i + 1].size();) {
      std::size_t end = parts[i + 1].find(';', start);
      if (end == std::string::npos) end = parts[i + 1].size();
      std::string p = parts[i + 1].substr(start, end - start);
      while (!p.empty() && p.front() == ' ') p.erase(p.begin());
      while (!p.empty() && p.back() == ' ') p.pop_back();
      if (!p.empty()) patterns.push_back(p);
      start = end + 1;
    }
    // A filter with no patterns left after trimming is dropped, so Index counts only the filters
    // kept.
    if (!patterns.empty()) filters.emplace_back(parts[i], std::move(patterns));
  }
  // Moves the chosen filter to the front and keeps the others in order: Index 3 on A, B, C, D
  // gives C, A, B, D. Index 1 or an index out of range leaves the order alone.
  if (Index >= 2 && static_cast<std::size_t>(Index) <= filters.size())
    std::rotate(filters.begin(), filters.begin() + (Index - 1), filters.begin() + Index);
  return filters;
}

// The native path the chooser starts at: the file name, inside the initial directory when it
// has no directory of its own; always absolute, so that it cannot be taken for an option.
std::string StartPath(const std::string& FileName, const std::string& InitialDir) {
  // A backslash, slash or colon anywhere counts as a directory of the name's own, and InitialDir
  // is then ignored.
  const bool hasDir = FileName.find_first_of("\\/:") != std::string::npos;
  std::string dir = hasDir ? std::string() : HostPath(InitialDir);
  std::string path = hasDir ? HostPath(FileName) : detail::ToSystemText(FileName);
  if (!hasDir) path = dir.empty() || dir.back() == '/' ? dir + path : dir + "/" + path;
  if (path.empty() || path[0] != '/') {
    char cwd[4096];
    // If the working directory cannot be read, the prefix is empty and the path still begins with
    // '/'.
    path = std::string(getcwd(cwd, sizeof cwd) ? cwd : "") + "/" + path;
  }
  return path;
}

std::vector<std::string> ChooserArguments(const std::string& Program, const TSaveDialog& D) {
  const auto filters = Filters(D.Filter(), D.FilterIndex());
  const std::string start = StartPath(D.FileName(), D.InitialDir());
  std::vector<std::string> args{Program};
  // A program path ending in kdialog gets its option syntax; anything else gets zenity's.
  if (Program.size() >= 7 && Program.compare(Program.size() - 7, 7, "kdialog") == 0) {
    // The title joined to its option: a title beginning with "-" is never read as an option.
    if (!D.Title().empty()) args.push_back("--title=" + detail::AnsiToUtf8(D.Title()));
    args.insert(args.end(), {"--getsavefilename", start});
    std::string lines;
    for (const auto& [description, patterns] : filters) {
      std::string line;
      for (const auto& p : patterns) line += (line.empty() ? "" : " ") + detail::ToSystemText(p);
      // Each kdialog filter is one line: space-separated patterns, a '|', then the description.
      lines += (lines.empty() ? "" : "\n") + line + "|" + detail::AnsiToUtf8(description);
    }
    // Left out when it starts with '-', so that the filter text is not read as an option.
    if (!lines.empty() && lines[0] != '-') args.push_back(lines);
    return args;
  }
  // Values are joined to their options with '=', so none can be read as an option of its own.
  args.insert(args.end(), {"--file-selection", "--save", "--filename=" + start});
  if (!D.Title().empty()) args.push_back("--title=" + detail::AnsiToUtf8(D.Title()));
  for (const auto& [description, patterns] : filters) {
    std::string arg = "--file-filter=" + detail::AnsiToUtf8(description) + " |";
    for (const auto& p : patterns) arg += " " + detail::ToSystemText(p);
    args.push_back(arg);
  }
  return args;
}

// Runs the chooser; the exit status (-1 when it could not run) and its output.
int RunChooser(const std::vector<std::string>& Args, std::string& Output) {
  int pipeFds[2];
  // Both ends close on exec; the dup2 below gives the child a copy on descriptor 1 without that
  // flag, so only its standard output reaches the pipe.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : Args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawn takes the path as given, and FindProgram only returns absolute paths.
  const int rc = posix_spawn(&pid, Args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must close before reading, or read would never see end of file after
  // the chooser exits.
  close(pipeFds[1]);
  if (rc != 0) {
    close(pipeFds[0]);
    return -1;
  }
  char buffer[4096];
  // All output is read before waiting, so a chooser that blocks on a full pipe cannot stall
  // waitpid.
  for (;;) {
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    Output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A chooser ended by a signal counts as one that did not run.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

Boolean TSaveDialog::Execute() {
  SetErrorCode(0);
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string program;
  // A chooser is only looked for when an X11 or Wayland display is named; zenity is tried first.
  if ((display && *display) || (wayland && *wayland)) {
    program = FindProgram("zenity");
    if (program.empty()) program = FindProgram("kdialog");
  }
  if (program.empty()) {
    SetErrorCode(CDERR_DIALOGFAILURE);
    return false;
  }
  std::string output;
  const int status = RunChooser(ChooserArguments(program, *this), output);
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  // A cancel returns false with error code 0, which tells it apart from a failure.
  if (status == 1) return false;  // cancelled
  // Any other status, an empty path, or output that spans lines or holds a NUL is a failure rather
  // than a file name.
  if (status != 0 || output.empty() || output.find('\n') != std::string::npos || output.find('\0') != std::string::npos) {
    SetErrorCode(CDERR_DIALOGFAILURE);
    return false;
  }
  // FileName changes only on success.
  SetFileName(LibraryPath(output));
  return true;
}

}  // namespace vyr
