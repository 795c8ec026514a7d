// TFifo and TBitFld under arbitrary sequences of operations, each checked against a plain model:
// a deque of bytes for the FIFO, a list of flags for the bit field. The first byte chooses which.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "vyrkestrum/VYR_dstruct.h"
#include "vyrkestrum/host/random.h"

namespace {

using namespace vyr;

void FuzzFifo(FuzzedDataProvider& In) {
  TFifo f;
  std::deque<Byte> model;
  // The model allows at most Size() - 1 bytes, and every check below compares against that room.
  auto room = [&] { return static_cast<size_t>(f.Size()) - 1; };
  while (In.remaining_bytes() > 0) {
    const auto v = In.ConsumeIntegral<Byte>();
    Byte b = 0;
    switch (In.ConsumeIntegralInRange(0, 6)) {
      case 0:
        // PutByte must succeed exactly when the model still has room, and stores nothing
        // otherwise.
        FUZZ_CHECK(f.PutByte(v) == (model.size() < room()), "PutByte");
        if (model.size() < room()) model.push_back(v);
        break;
      case 1: {
        // ForceByte must report true exactly when the FIFO was full, then drop the oldest byte to
        // make room; with no room at all nothing is stored.
        const bool full = model.size() == room();
        FUZZ_CHECK(f.ForceByte(v) == full, "ForceByte");
        if (full && !model.empty()) model.pop_front();
        if (room() > 0) model.push_back(v);
        break;
      }
      case 2:
        // LoadBack puts the byte in front, so the next GetByte must return it first.
        FUZZ_CHECK(f.LoadBack(v) == (model.size() < room()), "LoadBack");
        if (model.size() < room()) model.push_front(v);
        break;
      case 3:
        FUZZ_CHECK(f.GetByte(b) == !model.empty(), "GetByte");
        if (!model.empty()) {
          FUZZ_CHECK(b == model.front(), "GetByte value");
          model.pop_front();
        }
        break;
      case 4: {
        const Integer offset = fuzz::SmallOrAnyInteger(In);
        // Offset 0 is the oldest byte; negative offsets or offsets at or past the count must fail.
        const bool inside = offset >= 0 && static_cast<size_t>(offset) < model.size();
        FUZZ_CHECK(f.SenseByte(offset, b) == inside, "SenseByte");
        if (inside) FUZZ_CHECK(b == model[static_cast<size_t>(offset)], "SenseByte value");
        break;
      }
      case 5: {
        // Sizes from -2 up keep zero and negative values in play; for those the model is left as
        // it was, and for positive ones a shrink keeps the oldest bytes: 10 held and a new size of
        // 5 keep the first 4.
        const Integer n = In.ConsumeBool() ? In.ConsumeIntegralInRange<Integer>(-2, 300) : In.ConsumeIntegralInRange<Integer>(-2, 70000);
        f.SetSize(n);
        if (n > 0) {
          FUZZ_CHECK(f.Size() == n, "SetSize");
          if (model.size() > room()) model.resize(room());  // the oldest stay
        }
        break;
      }
      case 6:
        f.Clear();
        model.clear();
        break;
    }
    // After every operation the count must equal the model's length.
    FUZZ_CHECK(f.CountBytes() == static_cast<Integer>(model.size()), "CountBytes");
  }
}

// The bit field's model: one byte per bit, searched by plain loops that the fuzzer does not trace
// (scanning thousands of bits after every step was most of the program's time).
using Bits = std::vector<unsigned char>;

FUZZ_MODEL Int64 FirstOf(const Bits& B, bool Value) {
  const unsigned char* p = B.data();
  for (size_t i = 0, n = B.size(); i < n; ++i)
    if (p[i] == Value) return static_cast<Int64>(i);
  // -1 when no flag has the value, the same answer FirstTrueBit is checked against.
  return -1;
}

FUZZ_MODEL Int64 CountOf(const Bits& B, bool Value) {
  const unsigned char* p = B.data();
  Int64 count = 0;
  for (size_t i = 0, n = B.size(); i < n; ++i) count += p[i] == Value;
  return count;
}

FUZZ_MODEL void Flip(Bits& B) {
  unsigned char* p = B.data();
  for (size_t i = 0, n = B.size(); i < n; ++i) p[i] = !p[i];
}

Bits BitsOf(const TBitFld& f) {
  // A field of Size() holds bits 0 to Size(), hence one flag more than the size.
  Bits bits(static_cast<size_t>(f.Size()) + 1);
  for (size_t k = 0; k < bits.size(); ++k) bits[k] = f.GetBit(static_cast<Integer>(k));
  return bits;
}

void FuzzBitField(FuzzedDataProvider& In) {
  TBitFld f, other;
  // 1001 flags, bits 0 to 1000, the size the checks expect from a new TBitFld.
  Bits model(1001);
  // The seed comes from the input so that random fills and picks repeat for the same input.
  RandSeed = In.ConsumeIntegral<Integer>();
  while (In.remaining_bytes() > 0) {
    // k is used both by the chosen operation and by the GetBit check after it; outside the model,
    // sets and toggles leave the model alone and GetBit must read false.
    const Integer k = fuzz::SmallOrAnyInteger(In, 5000);
    auto inside = [&] { return k >= 0 && static_cast<size_t>(k) < model.size(); };
    switch (In.ConsumeIntegralInRange(0, 9)) {
      case 0: {
        const bool value = In.ConsumeBool();
        f.SetBit(k, value);
        if (inside()) model[static_cast<size_t>(k)] = value;
        break;
      }
      case 1:
        f.ToggleBit(k);
        if (inside()) model[static_cast<size_t>(k)] ^= 1;
        break;
      case 2: {
        const Integer n = In.ConsumeIntegralInRange<Integer>(-3, 5000);
        f.SetSize(n);
        // A negative size leaves the model unchanged; size n gives n + 1 flags.
        if (n >= 0) model.resize(static_cast<size_t>(n) + 1, false);  // new bits read as 0
        break;
      }
      case 3:
        f.Invert();
        Flip(model);
        break;
      case 4: {
        const Integer n = fuzz::SmallOrAnyInteger(In, 6000);
        f.RandomFill(n);
        // RandomFill(n) must leave exactly n bits set, clamped to the field: n = 6000 on 1001 bits
        // sets all 1001. Which bits are set is random, so the model is then read back from the
        // field.
        FUZZ_CHECK(f.CountTrueBits() == std::clamp<Int64>(n, 0, static_cast<Int64>(model.size())), "RandomFill");
        model = BitsOf(f);
        break;
      }
      case 5: {
        other.SetSize(f.Size());
        other.Clear();
        // Every third bit, 0, 3, 6 and so on, is set in other, so the XOR flips exactly those bits
        // in f and in the model.
        for (size_t i = 0; i < model.size(); i += 3) other.SetBit(static_cast<Integer>(i), true);
        f.CombineWith(other, loXOR);
        for (size_t i = 0; i < model.size(); i += 3) model[i] ^= 1;
        break;
      }
      case 6: {
        const bool value = In.ConsumeBool();
        const Integer pick = f.SelectRandomBit(value);
        const bool any = FirstOf(model, value) >= 0;
        // A pick must be an index in range holding the asked value, or -1 when the model holds no
        // such bit.
        FUZZ_CHECK(any ? pick >= 0 && static_cast<size_t>(pick) < model.size() && model[static_cast<size_t>(pick)] == value : pick == -1,
                   "SelectRandomBit");
        break;
      }
      case 7: {
        const bool value = In.ConsumeBool();
        TIntArray list;
        f.MakeListOfBits(list, value);
        TIntArray expected;
        for (size_t i = 0; i < model.size(); ++i)
          if (model[i] == value) expected.push_back(static_cast<Integer>(i));
        FUZZ_CHECK(list == expected, "MakeListOfBits");
        break;
      }
      case 8:
        other.Clone(f);
        // The copy must match in both hash and bits.
        FUZZ_CHECK(other.Hash() == f.Hash() && BitsOf(other) == model, "Clone");
        break;
      case 9:
        f.Clear();
        // Clear keeps the size and zeroes every bit.
        model.assign(model.size(), 0);
        break;
    }
    FUZZ_CHECK(f.FirstTrueBit() == FirstOf(model, true), "FirstTrueBit");
    FUZZ_CHECK(f.CountTrueBits() == CountOf(model, true), "CountTrueBits");
    FUZZ_CHECK(f.GetBit(k) == (inside() && model[static_cast<size_t>(k)]), "GetBit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider in(Data, Size);
  // The first byte of input chooses between the two fuzzers; the rest drives the operations.
  if (in.ConsumeBool())
    FuzzFifo(in);
  else
    FuzzBitField(in);
  return 0;
}
