// CRC-32, SHA-1 and Base64 of 64 MiB of random data, side by side with zlib, ISA-L and OpenSSL.
#include <benchmark/benchmark.h>
#include <isa-l/crc.h>
#include <openssl/evp.h>
#include <openssl/sha.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "host/cpu/cpu_paths.h"
#include "vyrkestrum/VYR_dstruct.h"

namespace {

using namespace vyr;

// 64 MiB is 67,108,864 bytes, a multiple of 8, so the fill loop in RandomData writes only whole
// 8-byte words and leaves no tail.
constexpr std::size_t DataSize = 64u << 20;

const std::string& RandomData() {
  // Built once, on the first call. The fixed seed 42 gives every run the same bytes, so the
  // reference values the peers compute stay the same from run to run.
  static const std::string data = [] {
    std::mt19937_64 rng(42);
    std::string s(DataSize, '\0');
    for (std::size_t i = 0; i < s.size(); i += 8) {
      const std::uint64_t v = rng();
      // Each 64-bit draw is copied in host byte order. Every result is compared only against a
      // peer that reads this same buffer, so that order never affects a check.
      std::memcpy(&s[i], &v, 8);
    }
    return s;
  }();
  return data;
}

const TBytes& RandomBytes() {
  // This is a second copy of the same bytes in the library's TBytes type. Both iterators come from
  // the one static string.
  static const TBytes bytes(RandomData().begin(), RandomData().end());
  return bytes;
}

// Gives the C interfaces of zlib, ISA-L and OpenSSL a byte pointer into RandomData.
const unsigned char* Raw() { return reinterpret_cast<const unsigned char*>(RandomData().data()); }

// Runs Body with the library's routines held at Level and restores the default afterwards.
template <class F>
void AtLevel(detail::TCpuPathLevel Level, F Body) {
  // Caps the CPU path for the timed body, for example at cplSse for the "pclmul" run.
  detail::SetCpuPathCeiling(Level);
  Body();
  // Resetting to cplAvx512 means each later benchmark starts from the default ceiling, whichever
  // Level ran before it.
  detail::SetCpuPathCeiling(detail::cplAvx512);
}

void Check(bool Ok, const char* What) {
  if (!Ok) {
    std::fprintf(stderr, "result differs from the peer: %s\n", What);
    // Ends the whole process, so no throughput is reported for a routine whose result disagrees
    // with its peer.
    std::exit(1);
  }
}

// ---- CRC-32 ----

void Crc32Vyr(benchmark::State& state, detail::TCpuPathLevel Level) {
  const TBytes& data = RandomBytes();
  // zlib's crc32 with seed 0 gives the reference value. It is computed once, before timing starts.
  const auto expected = static_cast<Integer>(crc32(0, data.data(), static_cast<uInt>(data.size())));
  AtLevel(Level, [&] {
    for (auto _ : state) {
      const Integer crc = CRC32ofBuffer(data, static_cast<Integer>(data.size()));
      benchmark::DoNotOptimize(crc);
      // The comparison runs inside the timed loop, so its small cost is part of every measured
      // iteration.
      Check(crc == expected, "CRC-32");
    }
  });
  // Throughput is iterations times 64 MiB; for example, 10 iterations report 671,088,640 bytes.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK_CAPTURE(Crc32Vyr, best, detail::cplAvx512)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Crc32Vyr, pclmul, detail::cplSse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Crc32Vyr, portable, detail::cplPortable)->Unit(benchmark::kMillisecond);

void Crc32Zlib(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0, Raw(), static_cast<uInt>(DataSize)));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK(Crc32Zlib)->Unit(benchmark::kMillisecond);

void Crc32IsaL(benchmark::State& state) {
  // ISA-L's reflected gzip CRC is checked once against zlib before timing, so the loop below times
  // only ISA-L.
  Check(crc32_gzip_refl(0, Raw(), DataSize) == crc32(0, Raw(), static_cast<uInt>(DataSize)), "ISA-L");
  for (auto _ : state) benchmark::DoNotOptimize(crc32_gzip_refl(0, Raw(), DataSize));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK(Crc32IsaL)->Unit(benchmark::kMillisecond);

// ---- SHA-1 ----

void Sha1Vyr(benchmark::State& state, detail::TCpuPathLevel Level) {
  TSHA1Digest expected;
  // OpenSSL's one-shot SHA1 writes the reference digest into expected.
  SHA1(Raw(), DataSize, expected.data());
  AtLevel(Level, [&] {
    for (auto _ : state) {
      const TSHA1Digest d = SHA1FromString(RandomData());
      benchmark::DoNotOptimize(d);
      Check(d == expected, "SHA-1");
    }
  });
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK_CAPTURE(Sha1Vyr, best, detail::cplAvx512)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Sha1Vyr, portable, detail::cplPortable)->Unit(benchmark::kMillisecond);

void Sha1OpenSsl(benchmark::State& state) {
  unsigned char d[20];
  for (auto _ : state) benchmark::DoNotOptimize(SHA1(Raw(), DataSize, d));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK(Sha1OpenSsl)->Unit(benchmark::kMillisecond);

// ---- Base64 ----

std::string OpenSslEncoded() {
  // EVP_EncodeBlock writes 4 characters per 3-byte group and then a NUL. For 64 MiB that is
  // (67,108,864 + 2) / 3 = 22,369,622 groups, so 89,478,488 characters plus 1. The resize then
  // keeps only the returned count, which excludes the NUL.
  std::string text(4 * ((DataSize + 2) / 3) + 1, '\0');
  text.resize(static_cast<std::size_t>(
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), Raw(), static_cast<int>(DataSize))));
  return text;
}

const std::string& EncodedText() {
  // Encoded once. It serves both as the expected encoder output and as the decoder input.
  static const std::string text = OpenSslEncoded();
  return text;
}

// A memory stream holding Text, read from its start, and an output stream that keeps its
// memory between rounds (it is rewound, not emptied), as the peers write to a ready buffer.
struct TStreamPair {
  TStringStream In, Out;
  explicit TStreamPair(const std::string& Text) : In(Text) {}
  void Rewind() {
    // Both positions go back to 0 before each round. Out is overwritten in place, so its size
    // stays the same from round to round.
    In.SetPosition(0);
    Out.SetPosition(0);
  }
};

void Base64EncodeVyr(benchmark::State& state) {
  TStreamPair s(RandomData());
  // An untimed first encode produces the text that is checked against OpenSSL's output.
  EncodeBase64(s.In, s.Out, false);
  Check(s.Out.DataString() == EncodedText(), "Base64 encoding");
  for (auto _ : state) {
    s.Rewind();
    EncodeBase64(s.In, s.Out, false);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK(Base64EncodeVyr)->Unit(benchmark::kMillisecond);

void Base64EncodeOpenSsl(benchmark::State& state) {
  // One byte more than the encoded text, for the NUL that EVP_EncodeBlock appends.
  std::string out(EncodedText().size() + 1, '\0');
  for (auto _ : state)
    benchmark::DoNotOptimize(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Raw(), static_cast<int>(DataSize)));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK(Base64EncodeOpenSsl)->Unit(benchmark::kMillisecond);

void Base64DecodeVyr(benchmark::State& state) {
  TStreamPair s(EncodedText());
  // A return of 0 is taken as success, and the decoded bytes must equal RandomData exactly.
  Check(DecodeBase64(s.In, s.Out) == 0 && s.Out.DataString() == RandomData(), "Base64 decoding");
  for (auto _ : state) {
    s.Rewind();
    benchmark::DoNotOptimize(DecodeBase64(s.In, s.Out));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK(Base64DecodeVyr)->Unit(benchmark::kMillisecond);

void Base64DecodeOpenSsl(benchmark::State& state) {
  const std::string& text = EncodedText();
  // EVP_DecodeBlock writes 3 bytes per 4 characters, padding included: 89,478,488 / 4 × 3 =
  // 67,108,866, which is DataSize + 2. DataSize + 3 therefore leaves room.
  std::string out(DataSize + 3, '\0');
  for (auto _ : state)
    benchmark::DoNotOptimize(EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                             reinterpret_cast<const unsigned char*>(text.data()),
                                             static_cast<int>(text.size())));
  // Throughput is counted against the 64 MiB of decoded data, not the 89 MB of text, so encode and
  // decode figures share one basis.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(DataSize));
}
BENCHMARK(Base64DecodeOpenSsl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
