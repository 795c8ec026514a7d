// TBitFld: single bits, whole-field operations, word-wise counting and searching, hashing.
#include "vyrkestrum/dstruct/bit_field.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

#include "host/objects/assign_to.h"
#include "dstruct/combine_bytes.h"
#include "dstruct/sha1_engine.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/random.h"

namespace vyr {

// Bit k of the storage is bit k mod 64 of the little-endian word at byte 8 * (k div 64).
static_assert(std::endian::native == std::endian::little, "the word-wise bit loops read bytes as little-endian words");

namespace {

constexpr const char* NoMemory = "not enough memory on heap";

// A field of Size holds the Size + 1 bits 0 .. Size; Size / 8 + 1 bytes reach bit Size and one
// more byte is spare, e.g. Size 1000 gives 127 bytes with bit 1000 in byte 125.
std::size_t StorageBytes(Integer Size) { return static_cast<std::size_t>(Size / 8 + 2); }

// Count is at most 8; bytes not copied stay zero, so a short tail reads as a word whose high bits
// are clear.
std::uint64_t LoadWord(const Byte* P, std::size_t Count) {
  std::uint64_t w = 0;
  std::memcpy(&w, P, Count);
  return w;
}

// The position of the (r + 1)-th set bit of X, which has more than r set bits.
int NthSetBit(std::uint64_t X, Int64 r) {
  // Each step clears the lowest set bit; e.g. X = 0b101100 with r = 1 leaves 0b101000, so the
  // result is 3.
  for (; r > 0; --r) X &= X - 1;
  return std::countr_zero(X);
}

}  // namespace

// Starts with Size 1000, that is 1001 clear bits.
TBitFld::TBitFld(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FBits.assign(StorageBytes(1000), 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
  FSize = 1000;
}

void TBitFld::SetSize(Integer n) {
  // Negative sizes and the current size are ignored; resize keeps the old bytes and zeroes any
  // added ones.
  if (n < 0 || n == FSize) return;
  const std::size_t oldBytes = FBits.size();
  try {
    FBits.resize(StorageBytes(n), 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
  if (n > FSize) {
    // Spare bits of the old storage may hold ones (Invert, RandomFill); they must not turn into
    // set bits now that they lie inside the field.
    const std::size_t keptBits = 8 * std::min(oldBytes, FBits.size());
    // Only old bytes can hold stray ones, since resize zeroed the new ones; e.g. Size 10 (3 bytes)
    // grown to 100 clears bits 11 .. 23.
    for (std::size_t k = static_cast<std::size_t>(FSize) + 1; k < keptBits; ++k)
      FBits[k / 8] &= static_cast<Byte>(~(1u << (k % 8)));
  }
  FSize = n;
}

Boolean TBitFld::GetBit(Integer k) const {
  // Indices 0 .. FSize are valid; any other reads as false, and SetBit and ToggleBit ignore it.
  if (k < 0 || k > FSize) return false;
  return (FBits[static_cast<std::size_t>(k / 8)] >> (k % 8)) & 1;
}

void TBitFld::SetBit(Integer k, Boolean value) {
  if (k < 0 || k > FSize) return;
  Byte& b = FBits[static_cast<std::size_t>(k / 8)];
  const auto mask = static_cast<Byte>(1u << (k % 8));
  b = value ? static_cast<Byte>(b | mask) : static_cast<Byte>(b & ~mask);
}

void TBitFld::ToggleBit(Integer k) {
  if (k < 0 || k > FSize) return;
  FBits[static_cast<std::size_t>(k / 8)] ^= static_cast<Byte>(1u << (k % 8));
}

// Unlike Invert, this also clears the spare bytes beyond the used ones.
void TBitFld::Clear() { std::fill(FBits.begin(), FBits.end(), Byte{0}); }

void TBitFld::Invert() {
  for (std::size_t i = 0; i < UsedBytes(); ++i) FBits[i] = static_cast<Byte>(~FBits[i]);
}

// Passes each 64-bit word of bits 0 .. FSize to Visit with the index of its bit 0, inverted when
// clear bits are wanted so callers always look for ones; a false return from Visit stops the walk.
template <class F>
void TBitFld::ForEachWord(Boolean value, F Visit, std::size_t FromWord) const {
  const std::uint64_t flip = value ? 0 : ~std::uint64_t{0};
  const auto nbits = static_cast<std::size_t>(FSize) + 1;
  const std::size_t full = nbits / 64;
  const Byte* p = FBits.data();
  for (std::size_t w = FromWord; w < full; ++w)
    if (!Visit(static_cast<Integer>(64 * w), LoadWord(p + 8 * w, 8) ^ flip)) return;
  // The last partial word is loaded from at most the remaining bytes and masked to its rest bits,
  // so spare bits above FSize never count; Visit's result is ignored there.
  if (const std::size_t rest = nbits % 64) {
    const std::size_t at = 8 * full;
    const std::uint64_t x = LoadWord(p + at, std::min<std::size_t>(8, FBits.size() - at)) ^ flip;
    Visit(static_cast<Integer>(64 * full), x & ((std::uint64_t{1} << rest) - 1));
  }
}

Int64 TBitFld::CountBits(Boolean value) const {
  Int64 n = 0;
  ForEachWord(value, [&](Integer, std::uint64_t x) {
    n += std::popcount(x);
    return true;
  });
  return n;
}

// A field of 2^31 bits could hold one set bit more than an Integer counts.
Integer TBitFld::CountTrueBits() const { return static_cast<Integer>(std::min<Int64>(CountBits(true), 0x7FFFFFFF)); }

Integer TBitFld::FirstTrueBit() const {
  // Empty stretches are passed four words at a time, one test per 32 bytes.
  const std::size_t full = (static_cast<std::size_t>(FSize) + 1) / 64;
  const Byte* p = FBits.data();
  // Only whole groups of four full words are tested here; the partial last word and a shorter
  // group are left to ForEachWord, which masks the spare bits.
  std::size_t from = 0;
  while (from + 4 <= full && (LoadWord(p + 8 * from, 8) | LoadWord(p + 8 * from + 8, 8) |
                              LoadWord(p + 8 * from + 16, 8) | LoadWord(p + 8 * from + 24, 8)) == 0)
    from += 4;
  Integer first = -1;
  ForEachWord(
      true,
      [&](Integer base, std::uint64_t x) {
        if (x) first = base + std::countr_zero(x);
        // Returning x == 0 keeps walking past empty words and stops at the first word with a set
        // bit; first stays -1 when none is found.
        return x == 0;
      },
      from);
  return first;
}

Integer TBitFld::SelectRandomBit(Boolean value) const {
  const Int64 n = CountBits(value);
  if (n == 0) return -1;
  // r numbers the matching bits in index order; a word with no more than r of them is skipped with
  // r reduced, e.g. counts 3 then 5 with r = 4 pick the second match of the second word.
  Int64 r = Random(static_cast<Integer>(std::min<Int64>(n, 0x7FFFFFFF)));
  Integer chosen = -1;
  ForEachWord(value, [&](Integer base, std::uint64_t x) {
    const int count = std::popcount(x);
    if (r >= count) {
      r -= count;
      return true;
    }
    chosen = base + NthSetBit(x, r);
    return false;
  });
  return chosen;
}

void TBitFld::MakeListOfBits(TIntArray& list, Boolean value) const {
  // The list is sized to the exact count first, so the loop writes through a raw pointer in
  // ascending bit order.
  list.resize(static_cast<std::size_t>(CountBits(value)));
  Integer* out = list.data();
  ForEachWord(value, [&](Integer base, std::uint64_t x) {
    for (; x; x &= x - 1) *out++ = base + std::countr_zero(x);
    return true;
  });
}

void TBitFld::CombineWith(const TBitFld& other, TLogicOp op) {
  // Fields of different sizes are left unchanged; equal sizes give equal storage, combined byte by
  // byte.
  if (other.FSize != FSize) return;
  detail::CombineBytes(FBits.data(), other.FBits.data(), UsedBytes(), op);
}

void TBitFld::CombineWith(const TBitFld* other, TLogicOp op) {
  if (other) CombineWith(*other, op);
}

void TBitFld::Clone(const TBitFld& other) {
  if (&other == this) return;
  // SetSize first makes both storages StorageBytes(other.FSize) long, so the whole copy, spare
  // bytes included, fits.
  SetSize(other.FSize);
  std::copy(other.FBits.begin(), other.FBits.end(), FBits.begin());
}

void TBitFld::Clone(const TBitFld* other) {
  if (other) Clone(*other);
}

void TBitFld::RandomFill(Double percent) {
  // Percent is clamped to 0 .. 100 and taken of FSize, rounded; e.g. 25 on Size 1000 asks for 250
  // set bits.
  if (!(percent > 0)) percent = 0;  // NaN too
  if (percent > 100) percent = 100;
  SetRandBitsIntern(static_cast<Integer>(std::nearbyint(static_cast<Extended>(percent) * 0.01L * FSize)));
}

void TBitFld::RandomFill(Integer n) { SetRandBitsIntern(n); }

void TBitFld::SetRandBitsIntern(Integer n) {
  n = static_cast<Integer>(std::clamp<Int64>(n, 0, Int64{FSize} + 1));
  // Round(u * Size): the ends 0 and Size are drawn half as often as the other indices.
  auto draw = [this] { return static_cast<Integer>(std::nearbyint(Random() * FSize)); };
  // The cheaper side is drawn so at most about half the bits are touched, e.g. Size 1000 and n 800
  // fill every byte and clear 201 random bits; a draw that hits an already changed bit is
  // repeated.
  if (n <= FSize / 2) {
    Clear();
    for (Integer set = 0; set < n;) {
      const Integer k = draw();
      if (!GetBit(k)) {
        SetBit(k, true);
        ++set;
      }
    }
  } else {
    std::fill(FBits.begin(), FBits.end(), Byte{255});
    const Int64 clear = Int64{FSize} + 1 - n;
    for (Int64 cleared = 0; cleared < clear;) {
      const Integer k = draw();
      if (GetBit(k)) {
        SetBit(k, false);
        ++cleared;
      }
    }
  }
}

TSHA1Digest TBitFld::Hash() const { return detail::TSha1::Of(FBits.data(), UsedBytes()); }

void TBitFld::Assign(const TPersistent* Source) {
  const auto* other = dynamic_cast<const TBitFld*>(Source);
  if (!other) {
    TComponent::Assign(Source);
    return;
  }
  if (other == this) return;
  try {
    FBits = other->FBits;
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
  FSize = other->FSize;
}

void TBitFld::AssignTo(TPersistent* Dest) const {
  if (!detail::AssignToSameClass(*this, Dest)) TComponent::AssignTo(Dest);
}

}  // namespace vyr
