/*
 * Keeps short texts in fixed 32768-byte pages, each text as a length byte followed by its
 * characters, and hands out references that pack a 1-based page number and byte position. FPages
 * holds the page buffers and FFill, always the same length, the next free position of each page.
 * Store writes over a text in place when it fits and otherwise asks Place for room. Place searches
 * pages from FFirstFree, a per-length hint that Reset and Compact set back to zero because they
 * lower fill positions.
 */
#include "dstruct/string_pages.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "vyrkestrum/host/sysutils.h"

namespace vyr::detail {

StringPages::StringPages() {
  FPages.push_back(NewPage());
  // Fill positions are 1-based, so 1 marks an empty page.
  FFill.push_back(1);
}

StringPages::StringPages(const StringPages& Other) : FFill(Other.FFill), FFirstFree(Other.FFirstFree) {
  FPages.reserve(Other.FPages.size());
  for (size_t i = 0; i < Other.FPages.size(); ++i) {
    FPages.push_back(NewPage());
    // Only the FFill[i] - 1 bytes in use are copied; the rest of each new page stays unwritten.
    std::memcpy(FPages[i].get(), Other.FPages[i].get(), static_cast<size_t>(FFill[i] - 1));
  }
}

StringPages& StringPages::operator=(const StringPages& Other) {
  // Copying into a temporary first and then move-assigning leaves this object unchanged if a page
  // allocation throws.
  if (this != &Other) *this = StringPages(Other);
  return *this;
}

StringPages::Page StringPages::NewPage() {
  try {
    return std::make_unique_for_overwrite<unsigned char[]>(PageSize);
  } catch (const std::bad_alloc&) {
    throw EOutOfMemory("Class TStringArray: out of memory for a string page");
  }
}

Integer StringPages::FillPos(Integer Page) const {
  return Page >= 1 && Page <= Count() ? FFill[static_cast<size_t>(Page - 1)] : 0;
}

Cardinal StringPages::Place(size_t Len) {
  // Example: a page filled to 32760 fits a text of 7 characters (32760 + 7 < 32768) but not one of
  // 8.
  size_t i = static_cast<size_t>(FFirstFree[Len]);
  while (i < FFill.size() && !Fits(i, Len)) ++i;
  FFirstFree[Len] = static_cast<Integer>(i);
  if (i == FFill.size()) {
    if (Count() >= MaxPages) throw EOutOfMemory("Class TStringArray: the string pages are full");
    Page page = NewPage();
    // Reserving FFill first means the push_back after the page has joined FPages cannot throw, so
    // both vectors stay the same length.
    FFill.reserve(FFill.size() + 1);
    FPages.push_back(std::move(page));
    FFill.push_back(1);
  }
  // Example: the first page, still empty, gives 1 << 16 | 1 = 0x00010001.
  return static_cast<Cardinal>(i + 1) << 16 | static_cast<Cardinal>(FFill[i]);
}

Cardinal StringPages::Store(Cardinal Ref, const char* S, size_t Len) {
  Len = std::min(Len, MaxTextLength);
  const Cardinal page = Ref >> 16, pos = Ref & 0xFFFFu;
  if (page >= 1 && page <= FFill.size() && pos >= 1 && pos < static_cast<Cardinal>(PageSize)) {
    unsigned char* p = FPages[page - 1].get() + (pos - 1);
    if (*p >= Len) {
      // memmove allows S to overlap the old text, and page buffers stay put when FPages grows, so
      // S stays valid across Place.
      if (Len > 0) std::memmove(p + 1, S, Len);
      *p = static_cast<unsigned char>(Len);
      return Ref;
    }
  }
  const Cardinal ref = Place(Len);
  const size_t i = (ref >> 16) - 1;
  unsigned char* p = FPages[i].get() + ((ref & 0xFFFFu) - 1);
  if (Len > 0) std::memmove(p + 1, S, Len);
  *p = static_cast<unsigned char>(Len);
  FFill[i] += static_cast<Integer>(Len) + 1;
  return ref;
}

void StringPages::Reset() {
  FPages.resize(1);
  FFill.assign(1, 1);
  FFirstFree.fill(0);
}

// Example of the counting sort: with two pages holding two texts and one text, start becomes {0,
// 2, 1} and then {0, 2, 3}. With Rows of 0 or less no reference is live, and every page ends up
// empty.
void StringPages::Compact(std::vector<std::vector<Cardinal>>& Refs, Integer Rows) {
  // Bucket the live references by page (a stable counting sort keeps the column/row order), then
  // rewrite each page once through one scratch page.
  const size_t pages = FFill.size(), rows = static_cast<size_t>(std::max(Rows, 0));
  std::vector<size_t> start(pages + 1, 0);
  for (const auto& column : Refs)
    for (size_t r = 0; r < rows && r < column.size(); ++r)
      if (const Cardinal page = column[r] >> 16; page >= 1 && page <= pages) ++start[page];
  for (size_t j = 0; j < pages; ++j) start[j + 1] += start[j];
  std::vector<Cardinal*> bucket(start[pages]);
  std::vector<size_t> next(start.begin(), start.end() - 1);
  for (auto& column : Refs)
    for (size_t r = 0; r < rows && r < column.size(); ++r)
      if (const Cardinal page = column[r] >> 16; page >= 1 && page <= pages) bucket[next[page - 1]++] = &column[r];

  const Page scratch = NewPage();
  for (size_t j = 0; j < pages; ++j) {
    size_t pos = 1;
    for (size_t k = start[j]; k < start[j + 1]; ++k) {
      // Text still reads the old bytes of page j, since they are overwritten only after the loop
      // over the page is done.
      const std::string_view text = Text(*bucket[k]);
      scratch[pos - 1] = static_cast<unsigned char>(text.size());
      if (!text.empty()) std::memcpy(scratch.get() + pos, text.data(), text.size());
      *bucket[k] = static_cast<Cardinal>(j + 1) << 16 | static_cast<Cardinal>(pos);
      pos += text.size() + 1;
    }
    std::memcpy(FPages[j].get(), scratch.get(), pos - 1);
    FFill[j] = static_cast<Integer>(pos);
  }
  // Fill positions may have dropped, so an earlier page can have room again.
  FFirstFree.fill(0);
}

}  // namespace vyr::detail
