#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/host/random.h"

#ifdef VYR_HAVE_PEERS
#include <openssl/sha.h>
#endif

namespace vyr {
namespace {

// The field as a plain list of Size + 1 flags.
using Model = std::vector<bool>;

Model Bits(const TBitFld& f) {
  Model m(static_cast<size_t>(f.Size()) + 1);
  for (Integer k = 0; k <= f.Size(); ++k) m[static_cast<size_t>(k)] = f.GetBit(k);
  return m;
}

Model RandomModel(Integer Size, unsigned Seed, int PercentSet) {
  std::mt19937 rng(Seed);
  Model m(static_cast<size_t>(Size) + 1);
  for (size_t k = 0; k < m.size(); ++k) m[k] = static_cast<int>(rng() % 100) < PercentSet;
  return m;
}

void Load(TBitFld& f, const Model& m) {
  f.SetSize(static_cast<Integer>(m.size()) - 1);
  f.Clear();
  for (size_t k = 0; k < m.size(); ++k) f.SetBit(static_cast<Integer>(k), m[k]);
}

TIntArray Indices(const Model& m, bool Value) {
  TIntArray list;
  for (size_t k = 0; k < m.size(); ++k)
    if (m[k] == Value) list.push_back(static_cast<Integer>(k));
  return list;
}

// Sizes around byte and word edges, sparse to dense fillings.
const Integer Sizes[] = {0, 1, 6, 7, 8, 9, 62, 63, 64, 65, 127, 128, 1000, 4099};

TEST(BitField, NewFieldHasSize1000AndBitsUpToIt) {
  TBitFld f;
  EXPECT_EQ(f.Size(), 1000);
  EXPECT_EQ(f.CountTrueBits(), 0);
  f.SetBit(1000, true);
  EXPECT_TRUE(f.GetBit(1000));
  const TSHA1Digest before = f.Hash();
  for (Integer outside : {1001, -1, std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()}) {
    f.SetBit(outside, true);
    f.ToggleBit(outside);
    EXPECT_FALSE(f.GetBit(outside)) << outside;
  }
  EXPECT_EQ(f.Hash(), before);  // not even a spare bit changed
  EXPECT_EQ(f.CountTrueBits(), 1);
  f.ToggleBit(1000);
  EXPECT_FALSE(f.GetBit(1000));
}

// The search passes empty stretches several words at a time: a lone set bit is found wherever
// it lies, in the first, a middle or the last (partial) word, and ones in the spare storage bits
// of an inverted empty field are never found.
TEST(BitField, FirstTrueBitFindsALoneBitAnywhere) {
  for (Integer size : {0, 62, 63, 255, 256, 700}) {
    TBitFld f;
    f.SetSize(size);
    EXPECT_EQ(f.FirstTrueBit(), -1);
    for (Integer k = 0; k <= size; ++k) {
      f.SetBit(k, true);
      ASSERT_EQ(f.FirstTrueBit(), k) << "size " << size;
      f.SetBit(k, false);
    }
    f.Invert();  // every bit set, the spare storage bits too
    for (Integer k = 0; k <= size; ++k) f.SetBit(k, false);
    EXPECT_EQ(f.FirstTrueBit(), -1) << "size " << size;  // only spare bits are left set
  }
}

TEST(BitField, CountsSearchesAndListsMatchAModel) {
  for (Integer size : Sizes)
    for (int percent : {0, 3, 50, 97, 100}) {
      SCOPED_TRACE(testing::Message() << "Size " << size << ", " << percent << "% set");
      const Model m = RandomModel(size, static_cast<unsigned>(size * 101 + percent), percent);
      TBitFld f;
      Load(f, m);
      for (int pass = 0; pass < 2; ++pass) {  // as loaded, then inverted
        const Model now = pass == 0 ? m : [&] {
          Model inv(m);
          inv.flip();
          return inv;
        }();
        ASSERT_EQ(Bits(f), now);
        const TIntArray ones = Indices(now, true);
        EXPECT_EQ(f.CountTrueBits(), static_cast<Integer>(ones.size()));
        EXPECT_EQ(f.FirstTrueBit(), ones.empty() ? -1 : ones.front());
        TIntArray list = {42, 43};
        f.MakeListOfBits(list, true);
        EXPECT_EQ(list, ones);
        f.MakeListOfBits(list, false);
        EXPECT_EQ(list, Indices(now, false));
        f.Invert();  // the spare bits of the last byte turn to ones and must stay out of every answer
      }
    }
}

TEST(BitField, InvertOfAClearedFieldSetsExactlySizePlusOneBits) {
  TBitFld f;
  f.SetSize(9);
  f.Invert();
  EXPECT_EQ(f.CountTrueBits(), 10);
  TIntArray zeros;
  f.MakeListOfBits(zeros, false);
  EXPECT_TRUE(zeros.empty());
  EXPECT_EQ(f.SelectRandomBit(false), -1);
}

TEST(BitField, SelectRandomBitPicksEveryCandidateAndNothingElse) {
  RandSeed = 12345;
  TBitFld f;
  f.SetSize(70);
  f.Invert();  // spare bit 71 set
  for (Integer k : {0, 5, 63, 64, 70}) f.SetBit(k, false);
  EXPECT_EQ(f.FirstTrueBit(), 1);
  std::set<Integer> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(f.SelectRandomBit(false));
  EXPECT_EQ(seen, (std::set<Integer>{0, 5, 63, 64, 70}));
  seen.clear();
  for (int i = 0; i < 4000; ++i) seen.insert(f.SelectRandomBit(true));
  EXPECT_EQ(seen.size(), 66u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 69);
  f.Clear();
  EXPECT_EQ(f.SelectRandomBit(true), -1);
  EXPECT_EQ(f.FirstTrueBit(), -1);
}

TEST(BitField, RandomFillLeavesExactlyTheAskedNumberOfBits) {
  RandSeed = 777;
  TBitFld f;
  struct Case {
    Integer Size;
    Double Percent;
    Integer Expected;
  } byPercent[] = {
      {1000, 50.0, 500}, {1000, 0.0, 0},  {1000, -5.0, 0},  {1000, 100.0, 1000}, {1000, 250.0, 1000},
      {1000, 70.0, 700}, {9, 40.0, 4},    {0, 100.0, 0},    {1, 100.0, 1},       {4099, 33.3, 1365},
  };
  for (const Case& c : byPercent) {
    f.SetSize(c.Size);
    f.RandomFill(c.Percent);
    EXPECT_EQ(f.CountTrueBits(), c.Expected) << c.Size << " " << c.Percent;
  }
  f.SetSize(1000);
  f.RandomFill(std::numeric_limits<Double>::quiet_NaN());
  EXPECT_EQ(f.CountTrueBits(), 0);
  struct CountCase {
    Integer Size, N, Expected;
  } byCount[] = {{1000, 2000, 1001}, {1000, 1001, 1001}, {1000, 500, 500}, {1000, 501, 501},
                 {1000, -3, 0},      {0, 1, 1},          {1, 1, 1},        {63, 40, 40}};
  for (const CountCase& c : byCount) {
    f.SetSize(c.Size);
    f.RandomFill(c.N);
    EXPECT_EQ(f.CountTrueBits(), c.Expected) << c.Size << " " << c.N;
  }
  // The same seed gives the same field.
  f.SetSize(300);
  RandSeed = 99;
  f.RandomFill(120);
  const Model first = Bits(f);
  RandSeed = 99;
  f.RandomFill(120);
  EXPECT_EQ(Bits(f), first);
}

TEST(BitField, DenseRandomFillSetsTheSpareStorageToo) {
  // Above half the bits, the field starts from all ones: the spare bits hash as ones.
  TBitFld dense, plain;
  dense.SetSize(9);
  dense.RandomFill(10);
  plain.SetSize(9);
  plain.Invert();
  EXPECT_EQ(Bits(dense), Bits(plain));
  EXPECT_EQ(dense.Hash(), plain.Hash());
}

TEST(BitField, SetSizeKeepsBitsAndNewBitsStartClear) {
  TBitFld f;
  f.SetSize(12);
  f.SetBit(3, true);
  f.SetBit(12, true);
  f.SetSize(-1);
  EXPECT_EQ(f.Size(), 12);
  f.SetSize(40);
  EXPECT_EQ(f.CountTrueBits(), 2);
  EXPECT_TRUE(f.GetBit(12));
  // Shrinking keeps the bits above the new Size only as spare storage; growing again must not
  // bring them back, nor the ones that Invert or a dense RandomFill left in the spare storage.
  f.SetSize(5);
  f.SetSize(40);
  EXPECT_EQ(f.CountTrueBits(), 1);
  f.SetSize(9);
  f.Invert();
  f.SetSize(30);
  EXPECT_EQ(f.CountTrueBits(), 9);  // bits 0 .. 9 except bit 3
  f.SetSize(9);
  f.RandomFill(10);
  f.SetSize(100);
  EXPECT_EQ(f.CountTrueBits(), 10);
}

TEST(BitField, CombineWithAppliesEachOperationAndNeedsEqualSizes) {
  const Model a = RandomModel(77, 1, 50), b = RandomModel(77, 2, 50);
  struct Case {
    TLogicOp Op;
    bool (*Apply)(bool, bool);
  } cases[] = {
      {loAND, [](bool x, bool y) { return x && y; }},  {loOR, [](bool x, bool y) { return x || y; }},
      {loXOR, [](bool x, bool y) { return x != y; }},  {loANDNot, [](bool x, bool y) { return x && !y; }},
      {loORNot, [](bool x, bool y) { return x || !y; }}, {loXORNot, [](bool x, bool y) { return x == y; }},
  };
  TBitFld other;
  Load(other, b);
  for (const Case& c : cases) {
    TBitFld f;
    Load(f, a);
    f.CombineWith(other, c.Op);
    Model expected(a.size());
    for (size_t k = 0; k < a.size(); ++k) expected[k] = c.Apply(a[k], b[k]);
    EXPECT_EQ(Bits(f), expected) << "op " << c.Op;
  }
  TBitFld f, shorter;
  Load(f, a);
  shorter.SetSize(76);
  shorter.Invert();
  f.CombineWith(shorter, loXOR);
  f.CombineWith(nullptr, loXOR);
  EXPECT_EQ(Bits(f), a);
}

TEST(BitField, CloneAssignAndAssignToCopySizeAndStorage) {
  TBitFld source, copy, viaPointer, viaAssignTo;
  Load(source, RandomModel(50, 3, 40));
  source.Invert();  // spare bits set: copies carry them, so the hashes agree
  copy.Clone(source);
  viaPointer.Clone(&source);
  viaPointer.Clone(nullptr);
  source.AssignTo(&viaAssignTo);
  for (const TBitFld* c : {&copy, &viaPointer, &viaAssignTo}) {
    EXPECT_EQ(c->Size(), 50);
    EXPECT_EQ(Bits(*c), Bits(source));
    EXPECT_EQ(c->Hash(), source.Hash());
  }
  TBitFld assigned;
  assigned.Assign(&source);
  EXPECT_EQ(assigned.Hash(), source.Hash());
  TByteMatrix matrix;
  EXPECT_THROW(assigned.Assign(&matrix), EConvertError);
  EXPECT_THROW(source.AssignTo(&matrix), EConvertError);
}

TEST(BitField, EqualBitsHashDifferentlyWhenTheSpareBitsDiffer) {
  TBitFld a, b;
  a.SetSize(9);
  b.SetSize(9);
  a.Invert();
  for (Integer k = 0; k <= 9; ++k) b.SetBit(k, true);
  EXPECT_EQ(Bits(a), Bits(b));
  EXPECT_NE(a.Hash(), b.Hash());
}

#ifdef VYR_HAVE_PEERS
// The storage bytes the hash covers, rebuilt from the bits and the spare bits the test knows of.
std::vector<unsigned char> StorageOf(const Model& m, bool SpareOnes) {
  const size_t size = m.size() - 1;
  std::vector<unsigned char> bytes(size / 8 + 1, 0);
  for (size_t k = 0; k < 8 * bytes.size(); ++k)
    if (k <= size ? m[k] : SpareOnes) bytes[k / 8] |= static_cast<unsigned char>(1u << (k % 8));
  return bytes;
}

TEST(BitField, HashIsOpenSslSha1OfTheStorageBytes) {
  for (Integer size : Sizes) {
    const Model m = RandomModel(size, static_cast<unsigned>(size + 7), 30);
    TBitFld f;
    Load(f, m);
    for (bool inverted : {false, true}) {
      Model now(m);
      if (inverted) now.flip();
      const std::vector<unsigned char> bytes = StorageOf(now, inverted);
      TSHA1Digest expected;
      SHA1(bytes.data(), bytes.size(), expected.data());
      EXPECT_EQ(f.Hash(), expected) << "Size " << size << (inverted ? " inverted" : "");
      f.Invert();
    }
  }
}
#endif

}  // namespace
}  // namespace vyr
