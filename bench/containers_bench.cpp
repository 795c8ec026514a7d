// The small containers against what a user would otherwise write: TBitFld counting, searching and
// listing 10 million bits against std::bitset (popcount and its find-first/find-next); TFifo
// moving 64 MiB byte by byte against boost::circular_buffer<uint8_t>; TStringAccu counting a
// million texts (100,000 distinct) against std::unordered_map<std::string, int>.
#include <benchmark/benchmark.h>

#include <bitset>
#include <boost/circular_buffer.hpp>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "vyrkestrum/VYR_dstruct.h"

namespace {

// A bitset of 10 million bits takes 1.25 MB, which is why BitData keeps it behind a unique_ptr
// instead of as a member value.
constexpr std::size_t NBits = 10'000'000;
using Bits = std::bitset<NBits>;

// Half the bits set at random (Dense) or only the last one (for the search), the same in both.
struct BitData {
  vyr::TBitFld Field;
  std::unique_ptr<Bits> Set = std::make_unique<Bits>();
  explicit BitData(bool Dense) {
    Field.SetSize(static_cast<vyr::Integer>(NBits) - 1);
    // The fixed seed gives the TBitFld and the bitset the identical pattern, and gives every run
    // the same pattern.
    std::mt19937 rng(5);
    for (std::size_t k = 0; k < NBits; ++k) {
      // In the sparse case only index 9,999,999 is set, so a first-bit search must read the whole
      // field.
      const bool on = Dense ? (rng() & 1) != 0 : k == NBits - 1;
      Field.SetBit(static_cast<vyr::Integer>(k), on);
      Set->set(k, on);
    }
  }
};

BitData& Dense() {
  // Built once, on first use, and shared by the counting and listing benchmarks.
  static BitData data(true);
  return data;
}
BitData& LastOnly() {
  static BitData data(false);
  return data;
}

void BitCount_BitFld(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Dense().Field.CountTrueBits());
}
void BitCount_Bitset(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Dense().Set->count());
}
void FirstBit_BitFld(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LastOnly().Field.FirstTrueBit());
}
void FirstBit_Bitset(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LastOnly().Set->_Find_first());
}
void ListBits_BitFld(benchmark::State& state) {
  vyr::TIntArray list;
  for (auto _ : state) {
    Dense().Field.MakeListOfBits(list, true);
    benchmark::DoNotOptimize(list.data());
  }
}
void ListBits_Bitset(benchmark::State& state) {
  std::vector<vyr::Integer> list;
  const Bits& set = *Dense().Set;
  for (auto _ : state) {
    // clear keeps the vector's capacity, so rounds after the first push back without reallocating.
    list.clear();
    // _Find_first and _Find_next are libstdc++ extensions. They return NBits when no set bit
    // remains, which ends the loop.
    for (std::size_t k = set._Find_first(); k < NBits; k = set._Find_next(k)) list.push_back(static_cast<vyr::Integer>(k));
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BitCount_BitFld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BitCount_Bitset)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstBit_BitFld)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstBit_Bitset)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListBits_BitFld)->Unit(benchmark::kMillisecond);
BENCHMARK(ListBits_Bitset)->Unit(benchmark::kMillisecond);

// 64 MiB through a buffer of 4096 bytes: fill it, drain it, again.
constexpr std::size_t FifoBytes = 64u << 20, FifoRoom = 4095, Burst = 4000;

void Fifo_TFifo(benchmark::State& state) {
  vyr::TFifo fifo;
  fifo.SetSize(FifoRoom + 1);
  for (auto _ : state) {
    unsigned sum = 0;
    vyr::Byte b = 0;
    for (std::size_t done = 0; done < FifoBytes; done += Burst) {
      // The cast wraps i into 0 to 255, so the byte values cycle.
      for (std::size_t i = 0; i < Burst; ++i) fifo.PutByte(static_cast<vyr::Byte>(i));
      for (std::size_t i = 0; i < Burst; ++i) {
        fifo.GetByte(b);
        // Summing every byte read keeps the reads from being optimized away.
        sum += b;
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FifoBytes));
}
void Fifo_BoostCircularBuffer(benchmark::State& state) {
  // push_back on a full circular_buffer would overwrite the oldest byte, but a burst never reaches
  // the capacity of 4095.
  boost::circular_buffer<std::uint8_t> fifo(FifoRoom);
  for (auto _ : state) {
    unsigned sum = 0;
    for (std::size_t done = 0; done < FifoBytes; done += Burst) {
      for (std::size_t i = 0; i < Burst; ++i) fifo.push_back(static_cast<std::uint8_t>(i));
      for (std::size_t i = 0; i < Burst; ++i) {
        sum += fifo.front();
        fifo.pop_front();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FifoBytes));
}
BENCHMARK(Fifo_TFifo)->Unit(benchmark::kMillisecond);
BENCHMARK(Fifo_BoostCircularBuffer)->Unit(benchmark::kMillisecond);

// One million texts drawn from 100,000 distinct ones of 6 to 14 characters.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> distinct(100'000), all(1'000'000);
    // Multiplying by 7919 gives names from "item-0" up to "item-791892081", that is, 6 to 14
    // characters.
    for (std::size_t i = 0; i < distinct.size(); ++i) distinct[i] = "item-" + std::to_string(i * 7919);
    std::mt19937 rng(11);
    // Each entry picks one of the 100,000 distinct names by rng() % 100,000. The fixed seed 11
    // gives every run the same sequence.
    for (auto& t : all) t = distinct[rng() % distinct.size()];
    return all;
  }();
  return texts;
}

void Count_StringAccu(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh accumulator each round, so every round counts from empty, just as the map does.
    vyr::TStringAccu accu;
    for (const std::string& t : Texts()) accu.Add(t);
    benchmark::DoNotOptimize(accu.NumStrings());
  }
  // One million texts are counted per iteration.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts().size()));
}
void Count_UnorderedMap(benchmark::State& state) {
  for (auto _ : state) {
    std::unordered_map<std::string, int> counts;
    for (const std::string& t : Texts()) ++counts[t];
    benchmark::DoNotOptimize(counts.size());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Texts().size()));
}
BENCHMARK(Count_StringAccu)->Unit(benchmark::kMillisecond);
BENCHMARK(Count_UnorderedMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
