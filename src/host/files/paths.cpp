#include <algorithm>
#include <mutex>
#include <string_view>
#include <vector>

#include "host/encoding/system_text.h"
#include "host/files/path_mapping.h"
#include "vyrkestrum/host/paths.h"

namespace vyr {

namespace {

struct DriveTable {
  std::mutex Lock;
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

// The part of a path behind its drive prefix, "/"-separated, as a path from the drive's root:
// "." and ".." are resolved as Windows resolves them, so that ".." at the root stays at the
// root and nothing climbs out of the drive's directory. A trailing separator is kept.
std::string FromDriveRoot(const std::string& Rest) {
  std::vector<std::string_view> parts;
  const std::string_view all(Rest);
  for (size_t at = 0; at <= all.size();) {
    const size_t end = std::min(all.find('/', at), all.size());
    const std::string_view part = all.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string result;
  for (const auto& part : parts) result.append("/").append(part);
  if (result.empty() || (!Rest.empty() && Rest.back() == '/')) result += '/';
  return result;
}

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
  // The system would stop reading the name at a NUL and act on another file.
  if (LibraryPath.find('\0') != std::string::npos) return {};
  // The drive's directory is native already; the rest is library text.
  std::string rest = ToSystemText(HasDrive(LibraryPath) ? LibraryPath.substr(2) : LibraryPath);
  for (char& c : rest)
    if (c == '\\') c = '/';
  if (!HasDrive(LibraryPath)) return rest;
  std::string dir = DriveMapping(LibraryPath[0]);
  if (dir.empty()) return {};
  // With no current directory per drive, "X:name" counts from the drive's root like "X:\name".
  if (dir.back() == '/') dir.pop_back();
  return dir + FromDriveRoot(rest);
}

std::string MapFromPosix(const std::string& NativePath) {
  std::string result = FromSystemText(NativePath);
  if (!result.empty() && result.front() == '/') {
    size_t best = 0;
    int bestDrive = -1;
    for (int i = 0; i < 26; ++i) {
      const std::string dir = DriveMapping(static_cast<char>('A' + i));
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
      result = std::string(1, static_cast<char>('A' + bestDrive)) + ":" + FromSystemText(NativePath.substr(best));
      if (result.size() == 2) result += '/';
    }
  }
  for (char& c : result)
    if (c == '/') c = '\\';
  return result;
}

}  // namespace detail
}  // namespace vyr
