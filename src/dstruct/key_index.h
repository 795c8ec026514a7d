// A hash index over the keys of TAssocArray. It maps keys to entry positions (0-based) so that
// look-ups take constant time while the array keeps its list semantics: the first of equal keys
// wins, keys compare with or without ASCII case, and entries move when others are removed.
// The index hashes by the comparison in force (folded or exact), so keys that differ only in case
// do not share a probe run when case matters; equal keys share one slot, their positions kept in
// a group, so duplicates never lengthen a probe run either.
#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Hash of S with the ASCII letters A..Z taken as a..z.
std::uint32_t FoldedHash(const std::string& S);
// Hash of S byte by byte.
std::uint32_t ExactHash(const std::string& S);
// True when A and B are equal with the ASCII letters A..Z taken as a..z.
bool FoldedEqual(const std::string& A, const std::string& B);

class KeyIndex {
 public:
  void Clear();
  // Indexes the first Count keys under the given comparison.
  void Rebuild(const std::vector<std::string>& Keys, Integer Count, bool IgnoreCase);

  // The lowest position whose key in Keys equals Key under the index's comparison, or -1.
  Integer Find(const std::string& Key, const std::vector<std::string>& Keys) const;

  // Adds position Entry holding Key (Keys[Entry] need not hold it yet).
  void Insert(Integer Entry, const std::string& Key, const std::vector<std::string>& Keys);
  // Drops position Entry, which holds Key.
  void Erase(Integer Entry, const std::string& Key, const std::vector<std::string>& Keys);
  // Position From, which holds Key, becomes position To.
  void Move(Integer From, Integer To, const std::string& Key, const std::vector<std::string>& Keys);

 private:
  struct Slot {
    std::uint32_t Hash;
    Integer Entry;  // the lowest position of the key; -1: empty
    Integer Group;  // index into FGroups when the key is held more than once, else -1
  };
  std::uint32_t HashOf(const std::string& Key) const;
  bool Equal(const std::string& A, const std::string& B) const;
  // The slot holding Key, or npos.
  std::size_t SlotOfKey(const std::string& Key, const std::vector<std::string>& Keys) const;
  void Place(const Slot& S);
  void RemoveSlot(std::size_t Hole);
  void Grow();

  bool FIgnoreCase = true;
  std::vector<Slot> FSlots;                // open addressing, linear probing, size a power of two
  std::size_t FCount = 0;                  // occupied slots
  std::vector<std::set<Integer>> FGroups;  // positions of keys held more than once
  std::vector<Integer> FFreeGroups;
};

}  // namespace vyr::detail
