// Taking paths apart, shortening them, checking and repairing names.
#include "vyrkestrum/filesys/paths.h"

#include "vyrkestrum/host/file_names.h"
#include "vyrkestrum/strings/char_set.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {

namespace {

// / < > ? \ | * :
constexpr TCharSet ForbiddenInNames{std::string_view("/<>?\\|*:")};

// Digits, both letter cases and the listed marks, among them dot, colon and backslash; a forward
// slash or a blank fails IsFN83CompliantPath.
constexpr TCharSet Dos83Chars = [] {
  TCharSet set{std::string_view("!#$%&'()-.:@\\^_`{}~")};
  set.IncludeRange('0', '9');
  set.IncludeRange('A', 'Z');
  set.IncludeRange('a', 'z');
  return set;
}();

bool IsSlash(char C) { return C == '\\' || C == '/'; }

}  // namespace

std::string StripExtension(const std::string& FileName) {
  return FileName.substr(0, FileName.size() - ExtractFileExt(FileName).size());
}

std::string StripPath(const std::string& FileName) { return ExtractFileName(FileName); }

// "C:\a\b\" and "C:\a\b" both give "C:\a\"; a bare "name" gives "".
std::string ParentDir(const std::string& Path) {
  std::size_t end = Path.size();
  if (end > 0 && IsSlash(Path[end - 1])) --end;
  while (end > 0 && !IsSlash(Path[end - 1])) --end;
  return Path.substr(0, end);
}

Boolean IsRootDir(const std::string& Path) {
  const std::string s = StripLTBlanks(Path);
  return s.size() == 3 && s[1] == ':' && s[2] == '\\';
}

// Zero-based, either case: "c:\x" gives 2; -1 when the second character is not a colon.
Integer ExtractDrive(const std::string& Path) {
  if (Path.size() < 2 || Path[1] != ':') return -1;
  const char c = Path[0];
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return 0;
}

// Components after the first separator turn into "..", left to right: "C:\dir\sub\file.txt" with
// MaxLength 15 gives "C:\..\sub\file.txt", then "C:\..\..\file.txt", and stops at 17 characters
// because the last component is never replaced.
std::string AbridgeFilePath(const std::string& Path, Integer MaxLength) {
  const char sep = Path.find('\\') != std::string::npos ? '\\' : '/';
  std::size_t p = Path.find(sep);
  if (p == std::string::npos) return Path;
  std::string s = Path;
  // Each step either shortens the path or moves p past one more separator, so this ends.
  while (static_cast<Int64>(s.size()) >= MaxLength) {
    const std::size_t q = s.find(sep, p + 1);
    if (q == std::string::npos) break;
    s.replace(p + 1, q - p - 1, "..");
    p += 3;
  }
  return s;
}

Boolean IsFN83CompliantPath(const std::string& Path) {
  for (const char c : Path)
    if (!Dos83Chars[c]) return false;
  return true;
}

// A piece ends at the next backslash, or after the last one at the next dot, and counts with that
// mark, so 9 fits an 8-character name: "DOCS\README.TXT" gives 5, 7 and 3.
Boolean IsDOS83Path(const std::string& Path) {
  if (!IsFN83CompliantPath(Path)) return false;
  std::size_t i = 0;
  while (i < Path.size()) {
    std::size_t end = Path.find('\\', i);
    if (end == std::string::npos) end = Path.find('.', i);
    const std::size_t next = end == std::string::npos ? Path.size() : end + 1;  // the piece with its end
    if (next - i > 9) return false;
    i = next;
  }
  return true;
}

std::string ReplaceInvalidFileNameChars(const std::string& FileName, Char Replacement) {
  std::string s = FileName;
  for (char& c : s)
    if (ForbiddenInNames[c]) c = Replacement;
  // "." and ".." would still name a directory, so they become the replacement character repeated.
  if (s == ".") return std::string(1, Replacement);
  if (s == "..") return std::string(2, Replacement);
  return s;
}

// An empty name passes, as nothing in it is forbidden.
Boolean IsValidFileName(const std::string& FileName) {
  if (FileName == "." || FileName == "..") return false;
  for (const char c : FileName)
    if (ForbiddenInNames[c]) return false;
  return true;
}

std::string InsertBeforeFileExt(const std::string& Text, const std::string& FileName) {
  const std::string dir = ExtractFilePath(FileName);
  std::string name = ExtractFileName(FileName);
  const std::size_t dot = name.find('.');
  // Inserts at the first dot of the name: "_1" into "d\a.tar.gz" gives "d\a_1.tar.gz"; with no dot
  // the text is appended.
  name.insert(dot == std::string::npos ? name.size() : dot, Text);
  return dir + name;
}

std::string EnsureDefaultFileExt(const std::string& FileName, const std::string& DefaultExt) {
  if (DefaultExt.empty() || !ExtractFileExt(FileName).empty()) return FileName;
  // Either spelling of the default works: "txt" or ".txt" turns "report" into "report.txt".
  return DefaultExt[0] == '.' ? FileName + DefaultExt : FileName + '.' + DefaultExt;
}

}  // namespace vyr
