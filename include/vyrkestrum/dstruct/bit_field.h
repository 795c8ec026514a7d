// TBitFld: a field of Size + 1 bits, indexed 0 .. Size (not 0 .. Size - 1), with counting,
// searching, random filling, logical combination and a SHA-1 hash of its storage.
// Usage: docs/dstruct-containers.md.
//
// Storage: Size div 8 + 2 bytes, bit k in byte k div 8 under mask 1 shl (k mod 8). The bits above
// Size in the last used byte and the whole last byte are spare: never read as bits, but Invert,
// RandomFill, CombineWith and Hash touch them as described per call. Counting and searching work
// on whole machine words.
#pragma once
#include <string>
#include <vector>

#include "vyrkestrum/dstruct/checksums.h"
#include "vyrkestrum/dstruct/logic_op.h"
#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

class VYR_API TBitFld : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // Size 1000 (1001 bits, 127 storage bytes), all zero. EVYRDStructError (component message
  // form) "not enough memory on heap" when the storage cannot be had.
  explicit TBitFld(TComponent* AOwner = nullptr);

  // ---- Size ----
  // The highest valid bit index.
  Integer Size() const { return FSize; }
  // Ignored for n < 0 or n = Size. Otherwise the storage becomes n div 8 + 2 bytes; the bits
  // 0 .. min(old, new Size) keep their values and every other bit reads as 0, also a bit that was
  // a spare bit before. Out of memory: EVYRDStructError "not enough memory on heap", unchanged.
  void SetSize(Integer n);

  // ---- Single bits (outside 0 .. Size: False, or nothing) ----
  Boolean GetBit(Integer k) const;
  void SetBit(Integer k, Boolean value);
  void ToggleBit(Integer k);

  // ---- Whole field ----
  // Zeroes all storage bytes, the spare ones included.
  void Clear();
  // Inverts the first Size div 8 + 1 storage bytes: bits 0 .. Size and the spare bits of the
  // last used byte (the last storage byte stays).
  void Invert();
  // The number of set bits among 0 .. Size.
  Integer CountTrueBits() const;
  // The lowest set bit, -1 when none.
  Integer FirstTrueBit() const;
  // A bit chosen uniformly at random among the bits 0 .. Size that equal value, -1 when there is
  // none: N matching bits are counted, r = Random(N) is drawn from the host generator, and the
  // (r + 1)-th matching bit in ascending order is returned.
  Integer SelectRandomBit(Boolean value) const;
  // list := the ascending indices of all bits 0 .. Size that equal value.
  void MakeListOfBits(TIntArray& list, Boolean value) const;

  // Combines other into this field over the first Size div 8 + 1 bytes; nothing unless other
  // has the same Size. A null other does nothing.
  void CombineWith(const TBitFld& other, TLogicOp op);
  void CombineWith(const TBitFld* other, TLogicOp op);
  // SetSize(other.Size), then all storage bytes copied. A null other does nothing.
  void Clone(const TBitFld& other);
  void Clone(const TBitFld* other);

  // ---- Random filling (host generator; seeding is the caller's business) ----
  // percent clamped to 0 .. 100 (negative or NaN: 0); SetRandBitsIntern(Round(percent/100 * Size)).
  void RandomFill(Double percent);
  // n clamped to 0 .. Size + 1; SetRandBitsIntern(n).
  void RandomFill(Integer n);
  // Exactly n (clamped to 0 .. Size + 1) bits among 0 .. Size set, the others clear, at random:
  // with n <= Size div 2 all storage is zeroed and random indices are set; otherwise all storage
  // bytes (spare ones too) become 255 and Size + 1 - n random indices are cleared. Indices are
  // drawn as Round(u * Size), u = Random() in [0, 1).
  void SetRandBitsIntern(Integer n);

  // SHA-1 digest of the first Size div 8 + 1 storage bytes (spare bits of the last used byte
  // included, so equal bits can hash differently).
  TSHA1Digest Hash() const;

  // From a TBitFld: Size and all storage bytes; other sources: TPersistent::Assign.
  void Assign(const TPersistent* Source) override;
  void AssignTo(TPersistent* Dest) const override;

 private:
  // Bytes 0 .. Size div 8: the bits and the spare bits of the last used byte.
  std::size_t UsedBytes() const { return static_cast<std::size_t>(FSize / 8 + 1); }
  // Bits 0 .. Size that equal value, counted in whole words.
  Int64 CountBits(Boolean value) const;
  // Calls Visit(word base index, word) for each 64-bit word of matching bits, in ascending order,
  // spare bits masked off, from word FromWord on; stops when Visit returns false.
  template <class F>
  void ForEachWord(Boolean value, F Visit, std::size_t FromWord = 0) const;

  Integer FSize = 0;
  TBytes FBits;
};

}  // namespace vyr
