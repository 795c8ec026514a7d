// Directory search of the host layer: find first, find next, close, with the Windows attribute
// filter and wildcard rules on every platform. One implementation per platform
// (dir_search_posix.cpp, dir_search_win32.cpp); the wildcard matcher is shared.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Attribute bits of a directory entry, as Windows numbers them.
constexpr Integer faReadOnly = 0x01;
constexpr Integer faHidden = 0x02;
constexpr Integer faSysFile = 0x04;
constexpr Integer faVolumeID = 0x08;
constexpr Integer faDirectory = 0x10;
constexpr Integer faArchive = 0x20;
constexpr Integer faAnyFile = 0x3F;
// A symbolic link or junction (Windows: a reparse point). A link to a directory also carries
// faDirectory; callers that walk trees must not descend through it.
constexpr Integer faSymLink = 0x400;

struct DirEntry {
  std::string Name;  // the name alone, as the file system has it
  Integer Attr = 0;  // the bits above; other system bits are masked off
  Int64 Size = 0;    // bytes; 0 for directories
};

// One running search. First() starts it; Next() continues; both return false when no further
// entry passes. An entry passes the filter unless it has one of faHidden, faSysFile,
// faVolumeID, faDirectory that the filter lacks (so files without those bits always pass).
// Inside a directory "." and ".." come first, as on Windows.
// The mask is a path whose last component may hold the wildcards * and ?, matched by
// MatchesMask. Paths with a NUL character find nothing. The search closes when the object dies.
// Without Details the entries may lack faReadOnly and their Size (POSIX then reads the
// directory alone, without examining each entry, where the system tells the entry's type).
class DirSearch {
 public:
  DirSearch();
  ~DirSearch();
  DirSearch(const DirSearch&) = delete;
  DirSearch& operator=(const DirSearch&) = delete;

  bool First(const std::string& Mask, Integer Filter, DirEntry& Entry, bool Details = true);
  bool Next(DirEntry& Entry);
  void Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> FImpl;
};

// A wildcard pattern compiled once for many names, by the Windows rules and ignoring case
// (Windows-1252): "*" matches any run, "?" one character or nothing before a dot or at the
// end, "*.*" and "*" match every name, a dot before a wildcard or at the end of the mask
// also matches the end of a name without extension ("*." lists names without a dot).
class WildcardMask {
 public:
  explicit WildcardMask(const std::string& Mask);
  bool Matches(const std::string& Name) const;

 private:
  enum TokenKind { tkLiteral, tkStar, tkDosStar, tkDosQm, tkDosDot };
  struct Token {
    TokenKind Kind;
    char C;
  };
  bool FAll = false;
  std::vector<Token> FTokens;
  mutable std::vector<char> FReach, FNext;  // scratch rows of the match
};

// Whether Name matches Mask (see WildcardMask).
bool MatchesMask(const std::string& Name, const std::string& Mask);

// Whether a name read from a directory can stand as one component of a library path: it is not
// "" or "." or "..", holds no "\" (the path layer reads it as a separator) and does not begin
// with a drive prefix "X:" (standing first in a relative path it would name the drive's root).
// POSIX listings skip every other name, so that a directory joined with a listed name always
// means that entry and nothing outside it.
bool IsComponentName(const std::string& Name);

// Whether two attribute sets pass the filter rule above.
inline bool PassesFilter(Integer Attr, Integer Filter) {
  return (Attr & ~Filter & (faHidden | faSysFile | faVolumeID | faDirectory)) == 0;
}

}  // namespace vyr::detail
