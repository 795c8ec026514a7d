// The page store of TStringArray: texts of up to 255 characters, each kept as a length byte and
// its characters inside pages of 32768 bytes, addressed by 32-bit cell references
// (page number << 16 | 1-based position of the length byte; 0 = no text).
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

class StringPages {
 public:
  static constexpr Integer PageSize = 32768;
  // Page numbers occupy the upper 16 bits of a reference.
  static constexpr Integer MaxPages = 65535;
  static constexpr size_t MaxTextLength = 255;

  StringPages();  // one empty page
  StringPages(const StringPages& Other);
  StringPages& operator=(const StringPages& Other);
  StringPages(StringPages&&) noexcept = default;
  StringPages& operator=(StringPages&&) noexcept = default;

  Integer Count() const { return static_cast<Integer>(FFill.size()); }
  // The 1-based position of the first free byte of page (1-based); 0 outside.
  Integer FillPos(Integer Page) const;

  // The text Ref points at; empty for 0 (and for a reference that points nowhere).
  std::string_view Text(Cardinal Ref) const {
    const Cardinal page = Ref >> 16, pos = Ref & 0xFFFFu;
    if (page == 0 || page > FFill.size() || pos == 0 || pos >= static_cast<Cardinal>(PageSize)) return {};
    const unsigned char* p = FPages[page - 1].get() + (pos - 1);
    const size_t len = *p;
    if (pos + len >= static_cast<Cardinal>(PageSize)) return {};
    return {reinterpret_cast<const char*>(p + 1), len};
  }

  // Stores Len (at most 255) characters of S for a cell that holds Ref and returns the cell's new
  // reference: Ref itself when the old text is at least as long (written over in place), else a
  // place in the first page with room, or in a new page. S may point into the store. Raises
  // EOutOfMemory, leaving the store as it was, when a needed page cannot be had.
  Cardinal Store(Cardinal Ref, const char* S, size_t Len);

  // Back to one empty page.
  void Reset();

  // Packs the texts of every page to its front. Refs lists, for each column, the references of
  // its rows (only the first Rows of each are live), and is rewritten. Within a page the texts are
  // laid down column by column, row by row; no text changes page.
  void Compact(std::vector<std::vector<Cardinal>>& Refs, Integer Rows);

 private:
  using Page = std::unique_ptr<unsigned char[]>;
  static Page NewPage();
  Cardinal Place(size_t Len);
  // Room for a text of Len characters in page index I (0-based).
  bool Fits(size_t I, size_t Len) const { return static_cast<size_t>(FFill[I]) + Len < static_cast<size_t>(PageSize); }

  std::vector<Page> FPages;
  std::vector<Integer> FFill;
  // For each text length, the page index before which no page has room for it; fill positions only
  // grow between resets, so the search for room never looks at a page twice.
  std::array<Integer, MaxTextLength + 1> FFirstFree{};
};

}  // namespace vyr::detail
