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
  auto room = [&] { return static_cast<size_t>(f.Size()) - 1; };
  while (In.remaining_bytes() > 0) {
    const auto v = In.ConsumeIntegral<Byte>();
    Byte b = 0;
    switch (In.ConsumeIntegralInRange(0, 6)) {
      case 0:
        FUZZ_CHECK(f.PutByte(v) == (model.size() < room()), "PutByte");
        if (model.size() < room()) model.push_back(v);
        break;
      case 1: {
        const bool full = model.size() == room();
        FUZZ_CHECK(f.ForceByte(v) == full, "ForceByte");
        if (full && !model.empty()) model.pop_front();
        if (room() > 0) model.push_back(v);
        break;
      }
      case 2:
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
        const bool inside = offset >= 0 && static_cast<size_t>(offset) < model.size();
        FUZZ_CHECK(f.SenseByte(offset, b) == inside, "SenseByte");
        if (inside) FUZZ_CHECK(b == model[static_cast<size_t>(offset)], "SenseByte value");
        break;
      }
      case 5: {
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
    FUZZ_CHECK(f.CountBytes() == static_cast<Integer>(model.size()), "CountBytes");
  }
}

std::vector<bool> BitsOf(const TBitFld& f) {
  std::vector<bool> bits(static_cast<size_t>(f.Size()) + 1);
  for (size_t k = 0; k < bits.size(); ++k) bits[k] = f.GetBit(static_cast<Integer>(k));
  return bits;
}

void FuzzBitField(FuzzedDataProvider& In) {
  TBitFld f, other;
  std::vector<bool> model(1001);
  RandSeed = In.ConsumeIntegral<Integer>();
  while (In.remaining_bytes() > 0) {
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
        if (inside()) model[static_cast<size_t>(k)] = !model[static_cast<size_t>(k)];
        break;
      case 2: {
        const Integer n = In.ConsumeIntegralInRange<Integer>(-3, 5000);
        f.SetSize(n);
        if (n >= 0) model.resize(static_cast<size_t>(n) + 1, false);  // new bits read as 0
        break;
      }
      case 3:
        f.Invert();
        model.flip();
        break;
      case 4: {
        const Integer n = fuzz::SmallOrAnyInteger(In, 6000);
        f.RandomFill(n);
        FUZZ_CHECK(f.CountTrueBits() == std::clamp<Int64>(n, 0, static_cast<Int64>(model.size())), "RandomFill");
        model = BitsOf(f);
        break;
      }
      case 5: {
        other.SetSize(f.Size());
        other.Clear();
        for (size_t i = 0; i < model.size(); i += 3) other.SetBit(static_cast<Integer>(i), true);
        f.CombineWith(other, loXOR);
        for (size_t i = 0; i < model.size(); i += 3) model[i] = !model[i];
        break;
      }
      case 6: {
        const bool value = In.ConsumeBool();
        const Integer pick = f.SelectRandomBit(value);
        const bool any = std::find(model.begin(), model.end(), value) != model.end();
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
        FUZZ_CHECK(other.Hash() == f.Hash() && BitsOf(other) == model, "Clone");
        break;
      case 9:
        f.Clear();
        model.assign(model.size(), false);
        break;
    }
    const auto first = std::find(model.begin(), model.end(), true);
    FUZZ_CHECK(f.FirstTrueBit() == (first == model.end() ? -1 : static_cast<Integer>(first - model.begin())), "FirstTrueBit");
    FUZZ_CHECK(f.CountTrueBits() == static_cast<Integer>(std::count(model.begin(), model.end(), true)), "CountTrueBits");
    FUZZ_CHECK(f.GetBit(k) == (inside() && model[static_cast<size_t>(k)]), "GetBit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  FuzzedDataProvider in(Data, Size);
  if (in.ConsumeBool())
    FuzzFifo(in);
  else
    FuzzBitField(in);
  return 0;
}
