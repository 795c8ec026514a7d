// A hash index over the keys of TAssocArray. It maps keys to entry positions (0-based) so that
// look-ups take constant time while the array keeps its list semantics: the first of equal keys
// wins, keys compare with or without ASCII case, and entries move when others are removed.
// Hashes ignore ASCII case, so one index serves both case rules.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Hash of S with the ASCII letters A..Z taken as a..z.
std::uint32_t FoldedHash(const std::string& S);
// True when A and B are equal with the ASCII letters A..Z taken as a..z.
bool FoldedEqual(const std::string& A, const std::string& B);

class KeyIndex {
 public:
  void Clear() {
    FSlots.clear();
    FCount = 0;
  }
  // Indexes the first Count keys.
  void Rebuild(const std::vector<std::string>& Keys, Integer Count);

  // The lowest position whose key in Keys equals Key (compared folded when IgnoreCase, else
  // byte by byte), or -1.
  Integer Find(const std::string& Key, bool IgnoreCase, const std::vector<std::string>& Keys) const;

  // Adds position Entry holding Key.
  void Insert(Integer Entry, const std::string& Key);
  // Drops position Entry, which holds Key.
  void Erase(Integer Entry, const std::string& Key);
  // Position From, which holds Key, becomes position To.
  void Move(Integer From, Integer To, const std::string& Key);

 private:
  struct Slot {
    std::uint32_t Hash;
    Integer Entry;  // -1: empty
  };
  std::size_t SlotOf(Integer Entry, std::uint32_t Hash) const;
  void Place(Slot S);
  void Grow();

  std::vector<Slot> FSlots;  // open addressing, linear probing, size a power of two
  std::size_t FCount = 0;
};

}  // namespace vyr::detail
