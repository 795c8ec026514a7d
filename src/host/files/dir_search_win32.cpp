// Windows directory search: FindFirstFileA/FindNextFileA/FindClose, with the classic attribute
// filter applied to what the system returns.
#include "host/files/dir_search.h"

#include <windows.h>

namespace vyr::detail {

namespace {

constexpr DWORD KnownAttributes = faAnyFile | faSymLink;

DirEntry ToEntry(const WIN32_FIND_DATAA& Data) {
  DirEntry e;
  e.Name = Data.cFileName;
  e.Attr = static_cast<Integer>(Data.dwFileAttributes & KnownAttributes);
  e.Size = e.Attr & faDirectory
               ? 0
               : static_cast<Int64>((static_cast<std::uint64_t>(Data.nFileSizeHigh) << 32) | Data.nFileSizeLow);
  return e;
}

}  // namespace

struct DirSearch::Impl {
  HANDLE Handle = INVALID_HANDLE_VALUE;
  Integer Filter = 0;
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
  const DirEntry e = ToEntry(data);
  if (PassesFilter(e.Attr, Filter)) {
    Entry = e;
    return true;
  }
  return Next(Entry);
}

bool DirSearch::Next(DirEntry& Entry) {
  if (!FImpl) return false;
  WIN32_FIND_DATAA data{};
  while (FindNextFileA(FImpl->Handle, &data)) {
    const DirEntry e = ToEntry(data);
    if (PassesFilter(e.Attr, FImpl->Filter)) {
      Entry = e;
      return true;
    }
  }
  Close();
  return false;
}

}  // namespace vyr::detail
