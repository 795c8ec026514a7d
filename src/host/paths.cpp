/*
 * Keeps a process-wide table of the 26 drive letters, each mapped to a POSIX directory, and
 * translates paths both ways with it. At the start only drive C is mapped, to "/". SetDriveMapping
 * and DriveMapping write and read entries under the table's mutex. MapToPosix swaps a drive prefix
 * for its directory. MapFromPosix picks the drive whose directory is the longest prefix of an
 * absolute path.
 */
#include <mutex>

#include "host/path_mapping.h"
#include "vyrkestrum/host/paths.h"

namespace vyr {

namespace {

struct DriveTable {
  std::mutex Lock;
  // Index 0 is drive A, so the third entry, drive C, starts mapped to the root.
  std::string Dirs[26] = {{}, {}, "/"};
};

DriveTable& Drives() {
  static DriveTable table;
  return table;
}

int DriveIndex(char Drive) {
  if (Drive >= 'a' && Drive <= 'z') return Drive - 'a';
  if (Drive >= 'A' && Drive <= 'Z') return Drive - 'A';
  return -1;
}

bool HasDrive(const std::string& Path) { return Path.size() >= 2 && Path[1] == ':' && DriveIndex(Path[0]) >= 0; }

std::string WithoutTrailingSlashes(std::string Dir) {
  while (Dir.size() > 1 && Dir.back() == '/') Dir.pop_back();
  return Dir;
}

}  // namespace

void SetDriveMapping(char Drive, const std::string& Directory) {
  const int i = DriveIndex(Drive);
  if (i < 0) return;
  DriveTable& t = Drives();
  std::lock_guard<std::mutex> guard(t.Lock);
  // An empty directory unmaps the drive; a letter outside A-Z is ignored in both directions.
  t.Dirs[i] = Directory.empty() ? std::string() : WithoutTrailingSlashes(Directory);
}

std::string DriveMapping(char Drive) {
  const int i = DriveIndex(Drive);
  if (i < 0) return {};
  DriveTable& t = Drives();
  std::lock_guard<std::mutex> guard(t.Lock);
  return t.Dirs[i];
}

namespace detail {

std::string MapToPosix(const std::string& LibraryPath) {
  std::string rest = HasDrive(LibraryPath) ? LibraryPath.substr(2) : LibraryPath;
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (!HasDrive(LibraryPath)) return rest;
  std::string dir = DriveMapping(LibraryPath[0]);
  if (dir.empty()) return {};
  // With no current directory per drive, "X:name" counts from the drive's root like "X:\name".
  if (dir.back() == '/') dir.pop_back();
  // Example: with C mapped to "/", dir becomes "". "C:foo" gives rest "/foo" and the result
  // "/foo"; a bare "C:" gives "/".
  if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
  return dir + rest;
}

std::string MapFromPosix(const std::string& NativePath) {
  std::string result = NativePath;
  if (!result.empty() && result.front() == '/') {
    size_t best = 0;
    int bestDrive = -1;
    for (int i = 0; i < 26; ++i) {
      const std::string dir = DriveMapping(static_cast<char>('A' + i));
      // A root mapping counts as length 0, so it matches every absolute path but loses to any
      // longer match. On equal lengths the earlier letter wins. Example: with C at "/" and D at
      // "/home/u", "/home/u/x" becomes "D:\x", while "/homework" stays on C because the character
      // after "/home/u" is not '/'.
      const size_t len = dir == "/" ? 0 : dir.size();
      if (dir.empty() || (bestDrive >= 0 && len <= best)) continue;
      const bool under =
          len == 0 || (NativePath.compare(0, len, dir) == 0 && (NativePath.size() == len || NativePath[len] == '/'));
      if (under) {
        best = len;
        bestDrive = i;
      }
    }
    if (bestDrive >= 0) {
      result = std::string(1, static_cast<char>('A' + bestDrive)) + ":" + NativePath.substr(best);
      // A path equal to a mapped directory leaves just "D:", which becomes the drive root "D:\".
      if (result.size() == 2) result += '/';
    }
  }
  for (char& c : result)
    if (c == '/') c = '\\';
  return result;
}

}  // namespace detail
}  // namespace vyr
