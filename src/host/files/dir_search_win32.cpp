// Windows directory search: FindFirstFileA/FindNextFileA/FindClose, with the classic attribute
// filter applied to what the system returns. A wildcard mask matches long names only: the
// system also matches the generated 8.3 names ("*.htm" would find "page.html" by its short
// name "PAGE~1.HTM"), which would make a mask delete files its listing never shows.
#include "host/files/dir_search.h"

#include <windows.h>

namespace vyr::detail {

namespace {

constexpr DWORD KnownAttributes = faAnyFile | faSymLink;

// False for a name the ANSI code page cannot spell (the system puts "?" for the characters it
// lacks) when there is no short name to stand for it: such a name could not be opened, and as
// a mask it would match other files.
bool ToEntry(const WIN32_FIND_DATAA& Data, DirEntry& e) {
  e.Name = Data.cFileName;
  if (e.Name.find('?') != std::string::npos) {
    if (Data.cAlternateFileName[0] == '\0') return false;
    e.Name = Data.cAlternateFileName;
  }
  e.Attr = static_cast<Integer>(Data.dwFileAttributes & KnownAttributes);
  e.Size = e.Attr & faDirectory
               ? 0
               : static_cast<Int64>((static_cast<std::uint64_t>(Data.nFileSizeHigh) << 32) | Data.nFileSizeLow);
  return true;
}

}  // namespace

struct DirSearch::Impl {
  HANDLE Handle = INVALID_HANDLE_VALUE;
  Integer Filter = 0;
  std::unique_ptr<WildcardMask> LongNames;  // the mask's wildcard name, when it has one
  bool Passes(const WIN32_FIND_DATAA& Data, DirEntry& E) const {
    if (!ToEntry(Data, E) || !PassesFilter(E.Attr, Filter)) return false;
    return !LongNames || LongNames->Matches(E.Name);
  }
  ~Impl() {
    if (Handle != INVALID_HANDLE_VALUE) FindClose(Handle);
  }
};

DirSearch::DirSearch() = default;
DirSearch::~DirSearch() = default;

void DirSearch::Close() { FImpl.reset(); }

bool DirSearch::First(const std::string& Mask, Integer Filter, DirEntry& Entry, bool) {
  Close();
  if (Mask.empty() || Mask.find('\0') != std::string::npos) return false;
  WIN32_FIND_DATAA data{};
  HANDLE h = FindFirstFileA(Mask.c_str(), &data);
  if (h == INVALID_HANDLE_VALUE) return false;
  FImpl = std::make_unique<Impl>();
  FImpl->Handle = h;
  FImpl->Filter = Filter;
  const size_t split = Mask.find_last_of("\\/:");
  const std::string pattern = split == std::string::npos ? Mask : Mask.substr(split + 1);
  if (pattern.find_first_of("*?") != std::string::npos) FImpl->LongNames = std::make_unique<WildcardMask>(pattern);
  DirEntry e;
  if (FImpl->Passes(data, e)) {
    Entry = e;
    return true;
  }
  return Next(Entry);
}

bool DirSearch::Next(DirEntry& Entry) {
  if (!FImpl) return false;
  WIN32_FIND_DATAA data{};
  while (FindNextFileA(FImpl->Handle, &data)) {
    DirEntry e;
    if (FImpl->Passes(data, e)) {
      Entry = e;
      return true;
    }
  }
  Close();
  return false;
}

}  // namespace vyr::detail
