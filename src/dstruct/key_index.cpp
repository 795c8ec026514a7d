/*
 * Maps keys to entry numbers in a caller's vector of keys: a slot holds only a hash, an entry and
 * a group, and keys are read from Keys whenever they are compared, so every call must pass the
 * vector the entries index. The table uses linear probing over a power-of-two slot count kept at
 * most half full, with backward-shift deletion. Equal keys share one slot; their entries gather in
 * a std::set group, the slot shows the smallest, and emptied groups are reused. Rebuild chooses
 * exact or ASCII case-insensitive matching, and hash and equality follow the same choice.
 */
#include "dstruct/key_index.h"

#include <cstring>

namespace vyr::detail {
namespace {

constexpr std::uint64_t Ones = 0x0101010101010101ULL;

// The eight bytes of X with the ASCII capitals turned to lower case (bytes above 127 untouched).
inline std::uint64_t FoldWord(std::uint64_t X) {
  const std::uint64_t low7 = X & (0x7F * Ones);
  // low7 clears bit 7 of every byte, so adding a per-byte offset of at most 0x3F never carries
  // into the next byte; 'C' (0x43) gives 0x82 here and 0x68 on the next line, so it counts as a
  // capital.
  const std::uint64_t atLeastA = low7 + (0x80 - 'A') * Ones;    // bit 7 set where >= 'A'
  const std::uint64_t aboveZ = low7 + (0x80 - 'Z' - 1) * Ones;  // bit 7 set where > 'Z'
  // ~X leaves out bytes above 127 whose low seven bits look like a capital.
  const std::uint64_t capital = atLeastA & ~aboveZ & ~X & (0x80 * Ones);
  return X | (capital >> 2);  // 0x80 >> 2 is the case bit
}

// Bytes Pos .. Pos + Count - 1 of S (Count <= 8) as one word, zero-filled.
inline std::uint64_t LoadWord(const char* P, std::size_t Count) {
  std::uint64_t w = 0;
  std::memcpy(&w, P, Count);
  return w;
}

}  // namespace

std::uint32_t FoldedHash(const std::string& S) {
  const char* p = S.data();
  std::size_t left = S.size();
  // The length is mixed into the seed because the zero-filled tail makes "a" and "a\0" load the
  // same word.
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ left;
  for (; left >= 8; p += 8, left -= 8) h = (h ^ FoldWord(LoadWord(p, 8))) * 0x9FB21C651E98DF25ULL;
  if (left > 0) h = (h ^ FoldWord(LoadWord(p, left))) * 0x9FB21C651E98DF25ULL;
  // These final shifts and the multiply spread the high bits into the low bits that the slot mask
  // keeps.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

bool FoldedEqual(const std::string& A, const std::string& B) {
  // Folding never changes a length, so texts of different sizes are never equal.
  if (A.size() != B.size()) return false;
  const char* a = A.data();
  const char* b = B.data();
  std::size_t left = A.size();
  for (; left >= 8; a += 8, b += 8, left -= 8)
    if (FoldWord(LoadWord(a, 8)) != FoldWord(LoadWord(b, 8))) return false;
  return left == 0 || FoldWord(LoadWord(a, left)) == FoldWord(LoadWord(b, left));
}

std::uint32_t ExactHash(const std::string& S) {
  const char* p = S.data();
  std::size_t left = S.size();
  std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ left;
  for (; left >= 8; p += 8, left -= 8) h = (h ^ LoadWord(p, 8)) * 0x9FB21C651E98DF25ULL;
  if (left > 0) h = (h ^ LoadWord(p, left)) * 0x9FB21C651E98DF25ULL;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDULL;
  h ^= h >> 33;
  return static_cast<std::uint32_t>(h);
}

void KeyIndex::Clear() {
  FSlots.clear();
  FCount = 0;
  FGroups.clear();
  FFreeGroups.clear();
}

void KeyIndex::Rebuild(const std::vector<std::string>& Keys, Integer Count, bool IgnoreCase) {
  Clear();
  FIgnoreCase = IgnoreCase;
  for (Integer i = 0; i < Count; ++i) Insert(i, Keys[static_cast<std::size_t>(i)], Keys);
}

std::uint32_t KeyIndex::HashOf(const std::string& Key) const { return FIgnoreCase ? FoldedHash(Key) : ExactHash(Key); }

bool KeyIndex::Equal(const std::string& A, const std::string& B) const {
  return FIgnoreCase ? FoldedEqual(A, B) : A == B;
}

std::size_t KeyIndex::SlotOfKey(const std::string& Key, const std::vector<std::string>& Keys) const {
  if (FSlots.empty()) return std::string::npos;
  const std::uint32_t hash = HashOf(Key);
  const std::size_t mask = FSlots.size() - 1;
  // The probe ends at the first empty slot, which always exists because the table stays at most
  // half full; the hash is compared before the keys to save string comparisons.
  for (std::size_t i = hash & mask; FSlots[i].Entry >= 0; i = (i + 1) & mask) {
    const Slot& s = FSlots[i];
    if (s.Hash == hash && Equal(Keys[static_cast<std::size_t>(s.Entry)], Key)) return i;
  }
  return std::string::npos;
}

Integer KeyIndex::Find(const std::string& Key, const std::vector<std::string>& Keys) const {
  const std::size_t i = SlotOfKey(Key, Keys);
  return i == std::string::npos ? -1 : FSlots[i].Entry;
}

void KeyIndex::Place(const Slot& S) {
  const std::size_t mask = FSlots.size() - 1;
  std::size_t i = S.Hash & mask;
  while (FSlots[i].Entry >= 0) i = (i + 1) & mask;
  FSlots[i] = S;
}

void KeyIndex::Grow() {
  // The new table is built in old and swapped in: 16 slots first, then double, so the count stays
  // a power of two for the mask.
  std::vector<Slot> old(FSlots.empty() ? 16 : FSlots.size() * 2, Slot{0, -1, -1});
  old.swap(FSlots);
  for (const Slot& s : old)
    if (s.Entry >= 0) Place(s);
}

void KeyIndex::Insert(Integer Entry, const std::string& Key, const std::vector<std::string>& Keys) {
  const std::size_t at = SlotOfKey(Key, Keys);
  if (at != std::string::npos) {
    Slot& s = FSlots[at];
    // The first duplicate turns the slot into a group holding the earlier entry; inserting 5 and
    // then 2 under one key gives the group {2, 5} and the slot entry 2. FCount counts slots, so it
    // does not grow here.
    if (s.Group < 0) {
      if (FFreeGroups.empty()) {
        FGroups.emplace_back();
        s.Group = static_cast<Integer>(FGroups.size() - 1);
      } else {
        s.Group = FFreeGroups.back();
        FFreeGroups.pop_back();
      }
      FGroups[static_cast<std::size_t>(s.Group)].insert(s.Entry);
    }
    std::set<Integer>& group = FGroups[static_cast<std::size_t>(s.Group)];
    group.insert(Entry);
    s.Entry = *group.begin();
    return;
  }
  // With 16 slots the ninth distinct key grows the table to 32.
  if ((FCount + 1) * 2 > FSlots.size()) Grow();  // at most half full: short probe runs
  Place(Slot{HashOf(Key), Entry, -1});
  ++FCount;
}

void KeyIndex::RemoveSlot(std::size_t Hole) {
  const std::size_t mask = FSlots.size() - 1;
  // Backward-shift deletion: pull later slots of the run into the hole unless that would put
  // them before their home slot, so that no tombstones are needed.
  for (std::size_t j = (Hole + 1) & mask; FSlots[j].Entry >= 0; j = (j + 1) & mask) {
    const std::size_t home = FSlots[j].Hash & mask;
    // An entry may move into the hole only if its home is not in the cyclic range (Hole, j]: with
    // mask 15, hole 14 and j 1, home 15 stays and home 13 moves.
    const bool staysAfterHole = Hole <= j ? (Hole < home && home <= j) : (Hole < home || home <= j);
    if (staysAfterHole) continue;
    FSlots[Hole] = FSlots[j];
    Hole = j;
  }
  FSlots[Hole].Entry = -1;
  // The group is reset too, so a key placed later in this slot starts as a single entry.
  FSlots[Hole].Group = -1;
  --FCount;
}

void KeyIndex::Erase(Integer Entry, const std::string& Key, const std::vector<std::string>& Keys) {
  const std::size_t at = SlotOfKey(Key, Keys);
  if (at == std::string::npos) return;
  Slot& s = FSlots[at];
  if (s.Group < 0) {
    // A single entry is removed only when it is the given one; any other entry number leaves the
    // slot alone.
    if (s.Entry == Entry) RemoveSlot(at);
    return;
  }
  std::set<Integer>& group = FGroups[static_cast<std::size_t>(s.Group)];
  group.erase(Entry);
  s.Entry = *group.begin();
  // A group of one goes back to the free list and its slot becomes a plain single entry again.
  if (group.size() == 1) {
    group.clear();
    FFreeGroups.push_back(s.Group);
    s.Group = -1;
  }
}

void KeyIndex::Move(Integer From, Integer To, const std::string& Key, const std::vector<std::string>& Keys) {
  // The key is found through Keys at the slot's current entry, so Keys must still hold the key
  // there when Move is called.
  const std::size_t at = SlotOfKey(Key, Keys);
  if (at == std::string::npos) return;
  Slot& s = FSlots[at];
  if (s.Group < 0) {
    if (s.Entry == From) s.Entry = To;
    return;
  }
  std::set<Integer>& group = FGroups[static_cast<std::size_t>(s.Group)];
  group.erase(From);
  group.insert(To);
  s.Entry = *group.begin();
}

}  // namespace vyr::detail
