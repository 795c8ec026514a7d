/*
 * Implements the shared test helpers. A temporary directory is removed with all its contents when
 * it goes out of scope. Whole files are read and written as raw bytes. On POSIX, a runner starts a
 * program with piped standard input and output and collects what it prints, and a scoped setting
 * changes one environment variable and restores it afterwards.
 */
#include "support/test_support.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace vyr::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<unsigned> counter{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  // The clock stamp together with a per-process counter keeps two directories made in the same
  // tick apart.
  fs::path p = fs::temp_directory_path() / ("vyrtest_" + std::to_string(stamp) + "_" + std::to_string(counter++));
  fs::create_directories(p);
  FPath = p.generic_string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload means a failed removal never makes the destructor throw.
  fs::remove_all(FPath, ec);
}

std::string ReadFileBytes(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& Path, const std::string& Bytes) {
  // The file is opened in binary mode and truncated, so it holds exactly Bytes and nothing more.
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + Path);
}

#ifndef _WIN32
// Returns the program's exit status. It returns -1 when a pipe, the spawn or the wait fails, or
// when the program did not exit normally. Output is appended to, not replaced.
int RunForOutput(std::vector<std::string> Args, std::string& Output, const std::string& Input) {
  // Close-on-exec, so that a program another thread starts meanwhile cannot hold the pipes open.
  int fds[2], in[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  if (pipe2(in, O_CLOEXEC) != 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child reads input from in[0] and writes output to fds[1]; it closes the pipe ends it does
  // not use, and its errors go to /dev/null.
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // Args is taken by value, so data() gives writable pointers that live until the spawn returns.
  for (std::string& a : Args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent closes its copies of the child's pipe ends; otherwise the read below would never
  // see end of file.
  close(fds[1]);
  close(in[0]);
  // The input is small (a pipe holds it whole): written before the output is read. A program
  // that exits without reading it must not stop the test with SIGPIPE.
  if (!Input.empty()) std::signal(SIGPIPE, SIG_IGN);
  if (rc == 0 && !Input.empty() && write(in[1], Input.data(), Input.size()) < 0) Output += "(input not written)";
  // Closing the write end gives the child end of file on its input.
  close(in[1]);
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) Output.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // When the spawn failed there is no child to wait for.
  if (rc != 0 || waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramOutput(std::vector<std::string> Args) {
  std::string out;
  // Any non-zero result, including -1, gives an empty string.
  return RunForOutput(std::move(Args), out) == 0 ? out : std::string();
}

// The earlier value, if there was one, is kept so the destructor can restore it, or unset the
// variable when it had none.
EnvSetting::EnvSetting(const char* Name, const std::optional<std::string>& Value) : FName(Name) {
  if (const char* old = std::getenv(Name)) FOld = old;
  Value ? setenv(Name, Value->c_str(), 1) : unsetenv(Name);
}

EnvSetting::~EnvSetting() { FOld ? setenv(FName, FOld->c_str(), 1) : unsetenv(FName); }
#endif

}  // namespace vyr::test
