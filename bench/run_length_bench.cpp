// TRLEncoder on 64 MiB of random data and of data with long runs: encoding in pieces of 64 KiB,
// decoding one byte per call as its interface has it, blocks of 64 KiB taken as they come. zlib
// with its run-length strategy (deflate level 1, Z_RLE) is shown beside it, whole buffer in one
// call, as the library a user would otherwise reach for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#if __has_include(<zlib.h>)
#include <zlib.h>
// Set only when zlib's header is found; it switches on the zlib benchmarks further down.
#define VYR_BENCH_ZLIB 1
#endif

#include "vyrkestrum/VYR_dstruct.h"

namespace {

using vyr::TBytes;

// DataSize is 64 MiB (67,108,864 bytes) and Piece is 64 KiB (65,536), so each data set splits into
// exactly 1,024 pieces.
constexpr std::size_t DataSize = 64u << 20, Piece = 64u << 10;
constexpr vyr::Integer Block = 64 << 10;

// Both sets are built once, on first use, from fixed seeds, so every run measures the same bytes.
const TBytes& Data(bool Runs) {
  static const TBytes random = [] {
    TBytes d(DataSize);
    std::mt19937 rng(1);
    for (auto& b : d) b = static_cast<vyr::Byte>(rng());
    return d;
  }();
  // Each run repeats one random byte 100 to 5,099 times. The min trims the last run so the size
  // lands exactly on DataSize: with 300 bytes left and a drawn length of 2,000, only 300 are
  // added.
  static const TBytes runs = [] {
    TBytes d;
    d.reserve(DataSize);
    std::mt19937 rng(2);
    while (d.size() < DataSize) d.insert(d.end(), std::min<std::size_t>(100 + rng() % 5000, DataSize - d.size()), static_cast<vyr::Byte>(rng()));
    return d;
  }();
  return Runs ? runs : random;
}

// The data cut into the pieces the encoder is fed with.
const std::vector<TBytes>& Pieces(bool Runs) {
  // Indexed by Runs as 0 or 1 and filled on the first call for that set.
  static std::vector<TBytes> pieces[2];
  auto& p = pieces[Runs];
  if (p.empty())
    for (std::size_t at = 0; at < DataSize; at += Piece)
      p.emplace_back(Data(Runs).begin() + static_cast<std::ptrdiff_t>(at), Data(Runs).begin() + static_cast<std::ptrdiff_t>(at + Piece));
  return p;
}

// Builds the complete code once, outside timing, for the decode benchmarks. Each Encode call with
// empty input that returns true yields a block through GetResult. Finish's return is then taken as
// the count of valid bytes in block, until it is no longer positive.
TBytes Encoded(bool Runs) {
  vyr::TRLEncoder e;
  e.SetBufLeng(Block);
  TBytes code, block;
  e.Encode(Data(Runs), static_cast<vyr::Integer>(DataSize));
  while (e.Encode(TBytes{}, 0)) {
    e.GetResult(block);
    code.insert(code.end(), block.begin(), block.end());
  }
  for (vyr::Integer n; (n = e.Finish(block)) > 0;) code.insert(code.end(), block.begin(), block.begin() + n);
  return code;
}

// One encoder serves every iteration. Each pass drains Finish until it returns 0 or less, so the
// stream's tail is flushed before the next pass.
void Encode_RLEncoder(benchmark::State& state, bool Runs) {
  vyr::TRLEncoder e;
  e.SetBufLeng(Block);
  TBytes block(Block);
  const auto& pieces = Pieces(Runs);
  for (auto _ : state) {
    for (const TBytes& p : pieces)
      if (e.Encode(p, static_cast<vyr::Integer>(p.size())))
        do e.GetResult(block);
        while (e.Encode(TBytes{}, 0));
    while (e.Finish(block) > 0) {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}

// The throughput counts decoded bytes (DataSize), not code bytes; code_bytes reports the encoded
// size beside it.
void Decode_RLEncoder(benchmark::State& state, bool Runs) {
  const TBytes code = Encoded(Runs);
  vyr::TRLEncoder d;
  d.SetBufLeng(Block);
  TBytes block(Block);
  for (auto _ : state) {
    for (vyr::Byte b : code)
      if (d.Decode(b)) d.GetResult(block);
    while (d.Finish(block) > 0) {
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
  state.counters["code_bytes"] = static_cast<double>(code.size());
}
// The captured bool becomes Runs, and the names take the suffixes random and runs.
BENCHMARK_CAPTURE(Encode_RLEncoder, random, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode_RLEncoder, runs, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode_RLEncoder, random, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode_RLEncoder, runs, true)->Unit(benchmark::kMillisecond);

#ifdef VYR_BENCH_ZLIB
TBytes ZlibRle(const TBytes& In) {
  z_stream z{};
  deflateInit2(&z, 1, Z_DEFLATED, 15, 8, Z_RLE);
  // deflateBound gives an upper bound on the output, so the single Z_FINISH call below has room
  // for the whole stream.
  TBytes out(deflateBound(&z, In.size()));
  z.next_in = const_cast<Bytef*>(In.data());
  z.avail_in = static_cast<uInt>(In.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  // Trims the buffer to what deflate actually wrote.
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Each iteration also pays for stream setup and the output allocation inside ZlibRle.
void Encode_ZlibRle(benchmark::State& state, bool Runs) {
  for (auto _ : state) benchmark::DoNotOptimize(ZlibRle(Data(Runs)).size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
void Decode_ZlibRle(benchmark::State& state, bool Runs) {
  const TBytes code = ZlibRle(Data(Runs));
  TBytes out(DataSize);
  for (auto _ : state) {
    // Reset on each pass because uncompress overwrites it with the length it produced.
    uLongf size = DataSize;
    uncompress(out.data(), &size, code.data(), code.size());
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
  state.counters["code_bytes"] = static_cast<double>(code.size());
}
BENCHMARK_CAPTURE(Encode_ZlibRle, random, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Encode_ZlibRle, runs, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode_ZlibRle, random, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Decode_ZlibRle, runs, true)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
