#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"

namespace vyr {
namespace {

constexpr Byte L = 165;  // the lead-in
constexpr Byte A = 'A', B = 'B', C = 'C';

TBytes Repeat(size_t n, Byte v) { return TBytes(n, v); }

TBytes Join(std::initializer_list<TBytes> Parts) {
  TBytes all;
  for (const TBytes& p : Parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Everything Finish still hands out, block by block.
void FinishInto(TRLEncoder& e, TBytes& out) {
  TBytes block;
  for (Integer n; (n = e.Finish(block)) > 0;) out.insert(out.end(), block.begin(), block.begin() + n);
}

// Pending blocks while Encode reports them (an empty Encode only asks).
void TakeBlocks(TRLEncoder& e, TBytes& out) {
  TBytes block;
  while (e.Encode(TBytes{}, 0)) {
    e.GetResult(block);
    out.insert(out.end(), block.begin(), block.begin() + e.BufLeng());
  }
}

// Encodes Data in pieces of random sizes up to MaxPiece (all at once when PieceSeed is 0).
TBytes EncodeAll(const TBytes& Data, Integer BufLeng, unsigned PieceSeed = 0, unsigned MaxPiece = 97) {
  TRLEncoder e;
  e.SetBufLeng(BufLeng);
  TBytes out;
  std::mt19937 rng(PieceSeed);
  for (size_t at = 0; at < Data.size();) {
    const size_t piece = PieceSeed == 0 ? Data.size() : std::min<size_t>(1 + rng() % MaxPiece, Data.size() - at);
    const TBytes chunk(Data.begin() + static_cast<std::ptrdiff_t>(at), Data.begin() + static_cast<std::ptrdiff_t>(at + piece));
    e.Encode(chunk, static_cast<Integer>(chunk.size()));
    TakeBlocks(e, out);
    at += piece;
  }
  FinishInto(e, out);
  return out;
}

// Decodes byte by byte, taking a block whenever Decode asks for it, and the rest with Finish.
TBytes DecodeAll(const TBytes& Code, Integer BufLeng) {
  TRLEncoder d;
  d.SetBufLeng(BufLeng);
  TBytes out, block;
  for (Byte b : Code)
    if (d.Decode(b)) {
      d.GetResult(block);
      out.insert(out.end(), block.begin(), block.begin() + BufLeng);
    }
  FinishInto(d, out);
  return out;
}

// The encoding rule applied byte by byte, as plainly as it reads, closing triple included.
TBytes ReferenceEncode(const TBytes& Data) {
  TBytes code;
  unsigned k = 0;
  Byte v = 0;
  const auto flush = [&] {
    if (v != L && k <= 2) code.insert(code.end(), k, v);
    else code.insert(code.end(), {L, static_cast<Byte>(k), v});
  };
  for (Byte x : Data) {
    if (k == 0) {
      k = 1;
      v = x;
    } else if (x == v) {
      if (++k == 255) {
        flush();
        k = 0;
      }
    } else {
      flush();
      k = 1;
      v = x;
    }
  }
  code.insert(code.end(), {L, static_cast<Byte>(k), v});
  return code;
}

TEST(RunLength, FormatByTable) {
  struct Case {
    const char* What;
    TBytes Data, Code;
  } cases[] = {
      {"nothing", {}, {L, 0, 0}},
      {"one byte", {A}, {L, 1, A}},
      {"a pair, then a closing run", {A, A, B}, {A, A, L, 1, B}},
      {"singles", {A, B, C}, {A, B, L, 1, C}},
      {"a run of three", {A, A, A, B}, {L, 3, A, L, 1, B}},
      {"the lead-in alone", {L}, {L, 1, L}},
      {"lead-ins are always triples", {A, L, B, L, L, C}, {A, L, 1, L, B, L, 2, L, L, 1, C}},
      {"255 copies", Repeat(255, A), {L, 255, A, L, 0, A}},
      {"256 copies", Repeat(256, A), {L, 255, A, L, 1, A}},
      {"300 copies", Repeat(300, A), {L, 255, A, L, 45, A}},
      {"a pair after a full run", Join({Repeat(257, A), {B}}), {L, 255, A, A, A, L, 1, B}},
      {"zero bytes", {0, 0, 0, 0}, {L, 4, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeAll(c.Data, 256), c.Code) << c.What;
    EXPECT_EQ(DecodeAll(c.Code, 256), c.Data) << c.What;
  }
}

TEST(RunLength, DecodeHandsOutWholeBlocks) {
  TRLEncoder d;
  d.SetBufLeng(4);
  EXPECT_FALSE(d.Decode(1));
  EXPECT_FALSE(d.Decode(2));
  EXPECT_FALSE(d.Decode(3));
  EXPECT_TRUE(d.Decode(4));
  TBytes block;  // too short: GetResult makes room
  d.GetResult(block);
  EXPECT_EQ(block, (TBytes{1, 2, 3, 4}));
  EXPECT_FALSE(d.Decode(5));
  block = {9, 9, 9, 9, 9};
  d.GetResult(block);  // fewer than BufLeng pending: nothing happens
  EXPECT_EQ(block, (TBytes{9, 9, 9, 9, 9}));
  // One triple of 255 fits even with blocks of one byte, and the blocks come out in order.
  d.Reset();
  d.SetBufLeng(1);
  EXPECT_FALSE(d.Decode(L));
  EXPECT_FALSE(d.Decode(255));
  EXPECT_TRUE(d.Decode(7));
  TBytes all;
  for (int i = 0; i < 300; ++i) {
    block.clear();
    d.GetResult(block);
    if (block.empty()) break;
    all.push_back(block[0]);
  }
  EXPECT_EQ(all, Repeat(255, 7));
}

TEST(RunLength, CutAndMalformedInputDecodesWhatItCan) {
  struct Case {
    const char* What;
    TBytes Code, Data;
  } cases[] = {
      {"a lone lead-in", {A, L}, {A}},
      {"a lead-in and a count", {A, L, 9}, {A}},
      {"a count of zero", {L, 0, B, C}, {C}},
      {"the lead-in as a count and as a value", {L, L, L}, Repeat(165, L)},
      {"a lead-in right after a triple", {L, 2, A, L, 1, B}, {A, A, B}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.Code, 3), c.Data) << c.What;
}

TEST(RunLength, FinishClosesOnceAndHandsOutTheRestInBlocks) {
  TRLEncoder e;
  e.SetBufLeng(2);
  EXPECT_TRUE(e.Encode(TBytes{A, B, C}, 3));  // A, B pending; C is the open run
  TBytes block;
  EXPECT_EQ(e.Finish(block), 2);
  EXPECT_EQ(TBytes(block.begin(), block.begin() + 2), (TBytes{A, B}));
  EXPECT_EQ(e.Finish(block), 2);
  EXPECT_EQ(TBytes(block.begin(), block.begin() + 2), (TBytes{L, 1}));
  EXPECT_EQ(e.Finish(block), 1);
  EXPECT_EQ(block[0], C);
  EXPECT_EQ(e.Finish(block), 0);  // no second closing triple
  // With blocks of one byte the closing loop still ends.
  e.SetBufLeng(1);
  e.Encode(TBytes{A}, 1);
  TBytes out;
  FinishInto(e, out);
  EXPECT_EQ(out, (TBytes{L, 1, A}));
}

TEST(RunLength, LengthChangesAndResetKeepTheStreamSound) {
  TRLEncoder e;
  for (Integer ignored : {0, -1}) {
    e.SetBufLeng(ignored);
    EXPECT_EQ(e.BufLeng(), 256);
  }
  e.SetBufLeng(1);
  EXPECT_TRUE(e.Encode(TBytes{A, B, B, B, C}, 99));  // n beyond the buffer: the whole buffer
  e.SetBufLeng(1000);  // pending bytes and the open run survive
  TBytes out;
  FinishInto(e, out);
  EXPECT_EQ(out, (TBytes{A, L, 3, B, L, 1, C}));
  e.Encode(TBytes{A, A}, -5);  // nothing
  e.Encode(TBytes{A, A}, 2);
  e.Reset();
  out.clear();
  FinishInto(e, out);
  EXPECT_EQ(out, (TBytes{L, 0, 0}));
  e.Decode(L);
  e.Reset();  // back to plain data
  EXPECT_FALSE(e.Decode(A));
  out.clear();
  FinishInto(e, out);
  EXPECT_EQ(out, (TBytes{A}));
}

TEST(RunLength, RandomDataOfEveryLengthRoundTripsInAnyPieces) {
  std::mt19937 rng(20261216);
  for (size_t length = 0; length <= 2000; ++length) {
    // Runs of random lengths (mostly short) of a few values, the lead-in among them.
    TBytes data;
    while (data.size() < length) {
      const Byte v = rng() % 4 == 0 ? L : static_cast<Byte>(rng() % 8);
      const size_t run = rng() % 5 == 0 ? rng() % 600 : 1 + rng() % 3;
      data.insert(data.end(), std::min(run, length - data.size()), v);
    }
    const auto bufLeng = static_cast<Integer>(1 + rng() % 300);
    const TBytes code = EncodeAll(data, bufLeng);
    ASSERT_EQ(EncodeAll(data, bufLeng, static_cast<unsigned>(length + 1)), code) << "length " << length;
    ASSERT_EQ(DecodeAll(code, static_cast<Integer>(1 + rng() % 300)), data) << "length " << length;
  }
}

// Long inputs against the byte-by-byte rule: stretches of random bytes (the lead-in among them)
// between runs of every kind, cut into pieces of any size, so that runs, pairs and lead-ins fall
// on piece boundaries and at every place of the wide scans.
TEST(RunLength, EncoderAgreesWithTheRuleByteByByte) {
  std::mt19937 rng(7);
  for (unsigned trial = 1; trial <= 300; ++trial) {
    TBytes data;
    const size_t length = rng() % 20000;
    while (data.size() < length) {
      const size_t room = length - data.size();
      if (rng() % 3 == 0) {
        for (size_t n = std::min<size_t>(rng() % 300, room); n > 0; --n) data.push_back(static_cast<Byte>(rng()));
      } else {
        const Byte v = rng() % 5 == 0 ? L : static_cast<Byte>(rng() % 4);
        const size_t pick = rng() % 4;
        const size_t run = pick == 0 ? 1 + rng() % 3 : pick == 1 ? 253 + rng() % 5 : pick == 2 ? 508 + rng() % 5 : rng() % 1200;
        data.insert(data.end(), std::min(run, room), v);
      }
    }
    const TBytes expected = ReferenceEncode(data);
    const unsigned maxPiece = trial % 2 == 0 ? 40 : 6000;
    ASSERT_EQ(EncodeAll(data, 1 + trial % 500, trial, maxPiece), expected) << "trial " << trial;
    ASSERT_EQ(EncodeAll(data, 4096), expected) << "trial " << trial;
  }
}

}  // namespace
}  // namespace vyr
