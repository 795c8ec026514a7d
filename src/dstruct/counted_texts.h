// The storage of TStringAccu: distinct texts with their counts, in the order of their first
// addition. An open-addressing table (linear probing) holds the texts themselves in its cells, so
// finding a short text (up to 15 bytes, kept inside the string) touches one cell and its
// neighbours and nothing else. The table may fill to 7/8: it is the texts' only storage, and
// keeping it small keeps it in the caches, which matters more than a shorter probe.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

class CountedTexts {
 public:
  // Counts Text Times more (Times >= 1), or appends it with count Times. A count stops at the
  // largest Integer instead of wrapping. std::bad_alloc leaves everything as it was; so does
  // std::length_error for a distinct text beyond the largest Integer.
  void Add(const std::string& Text, Integer Times = 1);
  std::size_t Size() const { return FOrder.size(); }
  // The i-th distinct text (0-based, order of first addition) and how often it was added.
  const std::string& Text(std::size_t i) const { return FCells[FOrder[i]].Text; }
  Integer Count(std::size_t i) const { return FCells[FOrder[i]].Count; }
  void Clear();

 private:
  struct Cell {
    std::string Text;
    Integer Count = 0;  // 0: the cell is free
    std::uint32_t Hash = 0;
  };
  // The cell holding Text with hash Hash, or the free cell where the probe for it ends.
  std::size_t Probe(const std::string& Text, std::uint32_t Hash) const;
  // Twice the cells, texts moved over in order; std::bad_alloc before anything moved.
  void Grow();

  std::vector<Cell> FCells;           // a power of two, at most 7/8 of them in use
  std::vector<std::uint32_t> FOrder;  // the cell of each distinct text, in first-addition order
};

}  // namespace vyr::detail
