// Windows file services: attributes, dates, directories, renames and links through the
// system's own calls.
#include "host/files/file_services.h"

#include <windows.h>
#include <winioctl.h>

#include <vector>

#include "host/files/dir_search.h"
#include "host/files/system_errors_win32.h"
#include "host/files/system_text_win32.h"

namespace vyr::detail {

namespace {

// The attribute bits EntryAttributes passes on; all others are cleared.
constexpr DWORD KnownAttributes = faAnyFile | faSymLink;

// True, with code 3 filled in, for an empty path or one holding a NUL that the A-suffixed calls
// would cut short.
bool Refuse(const std::string& Path, FileError& Error) {
  if (Path.find('\0') == std::string::npos && !Path.empty()) return false;
  SetError(Error, ERROR_PATH_NOT_FOUND, 3);
  return true;
}

// Reads GetLastError at once, so it has to follow the failing call directly; returns false for "ok
// || Fail(...)".
bool Fail(FileError& Error, Integer Fallback = 5) {
  SetError(Error, GetLastError(), Fallback);
  return false;
}

// A handle for reading or changing an entry's metadata; directories and links included,
// a final link itself when OwnEntry is true.
HANDLE OpenEntry(const std::string& Path, DWORD Access, bool OwnEntry) {
  // FILE_FLAG_BACKUP_SEMANTICS is what allows a directory handle; full sharing lets an entry that
  // is open elsewhere still be inspected, and Access 0 asks for metadata only.
  return CreateFileA(Path.c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | (OwnEntry ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
}

// The reparse data of symbolic links and junctions, as the system hands it out.
struct ReparseHeader {
  // The fields up to the path offsets, in the order the system writes them; the path buffer
  // follows, after a DWORD of flags for symbolic links.
  DWORD Tag;
  WORD DataLength;
  WORD Reserved;
  WORD SubstituteOffset;
  WORD SubstituteLength;
  WORD PrintOffset;
  WORD PrintLength;
};
constexpr DWORD TagMountPoint = 0xA0000003;
constexpr DWORD TagSymlink = 0xA000000C;

// The target a link or junction names: its print name, else its substitute name without the
// "\??\" prefix (a relative link keeps its relative text). False for other reparse points.
bool ReadLinkTarget(const std::string& Path, std::wstring& Target, FileError& Error) {
  // Opened with OwnEntry so that the reparse data of the link itself is read, not that of its
  // target.
  HANDLE h = OpenEntry(Path, 0, true);
  if (h == INVALID_HANDLE_VALUE) return Fail(Error, 100);
  // 16 KiB is the largest reparse data the system returns for one point.
  std::vector<BYTE> buf(16 * 1024);
  DWORD got = 0;
  const BOOL ok = DeviceIoControl(h, FSCTL_GET_REPARSE_POINT, nullptr, 0, buf.data(), static_cast<DWORD>(buf.size()),
                                  &got, nullptr);
  // Saved before CloseHandle can overwrite it.
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (!ok || got < sizeof(ReparseHeader)) {
    SetError(Error, ok ? ERROR_INVALID_DATA : code, 100);
    return false;
  }
  ReparseHeader head{};
  // Copied out so that the header is not read through a possibly misaligned pointer.
  memcpy(&head, buf.data(), sizeof head);
  size_t pathBase = sizeof head;
  if (head.Tag == TagSymlink) {
    pathBase += sizeof(DWORD);  // the flags, which only say whether the text is relative
  } else if (head.Tag != TagMountPoint) {
    SetError(Error, ERROR_NOT_SUPPORTED, 100);
    return false;
  }
  const bool usePrint = head.PrintLength > 0;
  // The offsets count from the start of the path buffer, not from the start of the data.
  const size_t offset = pathBase + (usePrint ? head.PrintOffset : head.SubstituteOffset);
  const size_t length = usePrint ? head.PrintLength : head.SubstituteLength;
  // Offsets taken from the data are checked against the bytes received before anything is copied.
  if (offset + length > got) {
    SetError(Error, ERROR_INVALID_DATA, 100);
    return false;
  }
  // Lengths are in bytes and the text has no terminator: a PrintLength of 12 gives 6 characters.
  Target.assign(length / sizeof(wchar_t), L'\0');
  memcpy(Target.data(), buf.data() + offset, Target.size() * sizeof(wchar_t));
  if (!usePrint && Target.rfind(L"\\??\\", 0) == 0) Target.erase(0, 4);
  return true;
}

std::wstring Wide(const std::string& S) {
  // The first call counts the terminating NUL, which is dropped after the conversion; a failed
  // conversion counts 0 and yields "".
  std::wstring w(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, S.c_str(), -1, nullptr, 0)), L'\0');
  if (!w.empty()) MultiByteToWideChar(CP_ACP, 0, S.c_str(), -1, w.data(), static_cast<int>(w.size()));
  if (!w.empty()) w.pop_back();
  return w;
}

}  // namespace

// Names compare without regard to case.
bool FileNamesIgnoreCase() { return true; }

Integer EntryAttributes(const std::string& Path) {
  if (Path.empty() || Path.find('\0') != std::string::npos) return -1;
  const DWORD attr = GetFileAttributesA(Path.c_str());
  return attr == INVALID_FILE_ATTRIBUTES ? -1 : static_cast<Integer>(attr & KnownAttributes);
}

bool SetEntryAttributes(const std::string& Path, Integer Attr, FileError& Error) {
  if (Refuse(Path, Error)) return false;
  // Only the four settable bits are passed on, so directory or link bits in Attr are dropped; none
  // set becomes FILE_ATTRIBUTE_NORMAL, which clears them all.
  DWORD attr = static_cast<DWORD>(Attr) & (faReadOnly | faHidden | faSysFile | faArchive);
  if (attr == 0) attr = FILE_ATTRIBUTE_NORMAL;
  return SetFileAttributesA(Path.c_str(), attr) || Fail(Error);
}

bool CopyFileTime(const std::string& From, const std::string& To, FileError& Error) {
  if (Refuse(From, Error) || Refuse(To, Error)) return false;
  // Opened through links, so the times come from what From leads to.
  HANDLE from = OpenEntry(From, FILE_READ_ATTRIBUTES, false);
  if (from == INVALID_HANDLE_VALUE) return Fail(Error, 100);
  FILETIME created{}, accessed{}, written{};
  const BOOL got = GetFileTime(from, &created, &accessed, &written);
  // Saved before CloseHandle can overwrite it.
  const DWORD code = GetLastError();
  CloseHandle(from);
  if (!got) {
    SetError(Error, code, 100);
    return false;
  }
  HANDLE to = OpenEntry(To, FILE_WRITE_ATTRIBUTES, false);
  if (to == INVALID_HANDLE_VALUE) return Fail(Error);
  // Only the last-write time is copied; a null pointer leaves creation and access times unchanged.
  const BOOL set = SetFileTime(to, nullptr, nullptr, &written);
  const DWORD setCode = GetLastError();
  CloseHandle(to);
  if (!set) SetError(Error, setCode, 5);
  return set;
}

bool CreateDir(const std::string& Path, FileError& Error) {
  if (Refuse(Path, Error)) return false;
  return CreateDirectoryA(Path.c_str(), nullptr) || Fail(Error);
}

bool RemoveDir(const std::string& Path, FileError& Error) {
  if (Refuse(Path, Error)) return false;
  // On a link to a directory this removes the link, not the directory.
  return RemoveDirectoryA(Path.c_str()) || Fail(Error);
}

bool DeleteEntry(const std::string& Path, FileError& Error) {
  if (Refuse(Path, Error)) return false;
  const Integer attr = EntryAttributes(Path);
  // A link to a directory goes the way of a directory, without touching what it leads to.
  if (attr >= 0 && (attr & faSymLink) && (attr & faDirectory))
    return RemoveDirectoryA(Path.c_str()) || Fail(Error);
  return DeleteFileA(Path.c_str()) || Fail(Error);
}

bool RenameEntry(const std::string& From, const std::string& To, FileError& Error) {
  if (Refuse(From, Error) || Refuse(To, Error)) return false;
  // A change of letter case alone goes through a passing name: some file systems (and Wine)
  // take a rename to the same name in other letters as nothing to do.
  if (lstrcmpiA(From.c_str(), To.c_str()) == 0 && From != To) {
    const std::string passing = From + ".~vyrcase";
    if (!MoveFileA(From.c_str(), passing.c_str())) return Fail(Error);
    if (MoveFileA(passing.c_str(), To.c_str())) return true;
    Fail(Error);
    // A failed second move puts the entry back under From; Error keeps the failure of that move.
    MoveFileA(passing.c_str(), From.c_str());
    return false;
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails when To exists, so nothing is replaced.
  return MoveFileA(From.c_str(), To.c_str()) || Fail(Error);
}

bool SameFile(const std::string& A, const std::string& B) {
  if (A.empty() || B.empty() || A.find('\0') != std::string::npos || B.find('\0') != std::string::npos) return false;
  // Links are followed; one file is an equal volume serial number and file index.
  HANDLE a = OpenEntry(A, 0, false);
  if (a == INVALID_HANDLE_VALUE) return false;
  HANDLE b = OpenEntry(B, 0, false);
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  const bool same = b != INVALID_HANDLE_VALUE && GetFileInformationByHandle(a, &ia) &&
                    GetFileInformationByHandle(b, &ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
                    ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
  CloseHandle(a);
  if (b != INVALID_HANDLE_VALUE) CloseHandle(b);
  return same;
}

bool IsRegularFile(const std::string& Path) {
  const Integer attr = EntryAttributes(Path);
  // A link counts as not regular even when it leads to a file.
  return attr >= 0 && !(attr & (faDirectory | faSymLink));
}

bool CopyLink(const std::string& From, const std::string& To, FileError& Error) {
  if (Refuse(From, Error) || Refuse(To, Error)) return false;
  std::wstring target;
  if (!ReadLinkTarget(From, target, Error)) return false;
  // The directory flag follows the attributes of From, since a Windows link records whether its
  // target is a directory.
  const Integer attr = EntryAttributes(From);
  DWORD flags = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  if (attr >= 0 && (attr & faDirectory)) flags |= SYMBOLIC_LINK_FLAG_DIRECTORY;
  // To is converted because the wide call needs both names wide.
  if (CreateSymbolicLinkW(Wide(To).c_str(), target.c_str(), flags)) return true;
  return Fail(Error, 101);
}

bool CreateNewFile(const std::string& Path, FileError& Error) {
  if (Refuse(Path, Error)) return false;
  // CREATE_NEW fails on an existing name; share mode 0 holds the file exclusively until it is
  // closed.
  HANDLE h = CreateFileA(Path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Fail(Error, 101);
  CloseHandle(h);
  return true;
}

std::string ResolvedPath(const std::string& Path) {
  if (Path.empty() || Path.find('\0') != std::string::npos) return {};
  // GetFullPathNameA works on the text alone: it neither checks existence nor follows links.
  return ReadSystemText([&](char* B, DWORD N) { return GetFullPathNameA(Path.c_str(), N, B, nullptr); });
}

}  // namespace vyr::detail
