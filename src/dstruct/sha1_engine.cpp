// SHA-1 context, path selection and the portable compression function.
#include "dstruct/sha1_engine.h"

#include <algorithm>
#include <cstring>

#include "host/cpu/cpu_paths.h"

namespace vyr::detail {

namespace {

// Callers pass n of 1, 5 and 30 only, so the right shift by 32 - n never reaches 32.
inline std::uint32_t Rol(std::uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

// SHA-1 reads its message words big-endian, so byte 0 becomes the top byte of the word.
inline std::uint32_t LoadBE32(const unsigned char* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Sets *Name and returns the SHA-NI compression only when the CPU path ceiling reaches SSE and the
// SHA extensions are present; otherwise it returns the portable one.
TSha1Compress ChooseCompress(const char** Name) {
  if (CpuPathCeiling() >= cplSse && CpuHasShaNi()) return *Name = "sha-ni", Sha1CompressShaNi;
  return *Name = "portable", Sha1CompressPortable;
}

// Overwrites memory in a way the optimiser may not drop.
void SecureZero(void* p, std::size_t n) {
  volatile unsigned char* v = static_cast<volatile unsigned char*>(p);
  while (n--) *v++ = 0;
}

}  // namespace

// Uses the same choice as Update and Final, so the name reported matches the path they take.
const char* Sha1PathName() {
  const char* name;
  ChooseCompress(&name);
  return name;
}

void Sha1CompressPortable(std::uint32_t H[5], const unsigned char* Blocks, std::size_t NBlocks) {
  for (; NBlocks > 0; --NBlocks, Blocks += 64) {
    std::uint32_t W[16];
    for (int t = 0; t < 16; ++t) W[t] = LoadBE32(Blocks + 4 * t);
    std::uint32_t a = H[0], b = H[1], c = H[2], d = H[3], e = H[4];
    // W[t] for t >= 16 lives in a ring of 16 words.
    auto Next = [&W](int t) {
      // Slot t & 15 still holds W[t-16]; the offsets 13, 8 and 2 reach W[t-3], W[t-8] and W[t-14],
      // and the result overwrites W[t-16], which no later round needs.
      return W[t & 15] = Rol(W[(t + 13) & 15] ^ W[(t + 8) & 15] ^ W[(t + 2) & 15] ^ W[t & 15], 1);
    };
    auto Round = [&](std::uint32_t f, std::uint32_t k, std::uint32_t w) {
      const std::uint32_t t = Rol(a, 5) + f + e + k + w;
      e = d, d = c, c = Rol(b, 30), b = a, a = t;
    };
    for (int t = 0; t < 16; ++t) Round((b & c) | (~b & d), 0x5A827999, W[t]);
    for (int t = 16; t < 20; ++t) Round((b & c) | (~b & d), 0x5A827999, Next(t));
    for (int t = 20; t < 40; ++t) Round(b ^ c ^ d, 0x6ED9EBA1, Next(t));
    for (int t = 40; t < 60; ++t) Round((b & c) | (b & d) | (c & d), 0x8F1BBCDC, Next(t));
    for (int t = 60; t < 80; ++t) Round(b ^ c ^ d, 0xCA62C1D6, Next(t));
    H[0] += a, H[1] += b, H[2] += c, H[3] += d, H[4] += e;
    // Clears the message words from the stack after each block.
    SecureZero(W, sizeof W);
  }
}

TSha1::TSha1() : FH{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0}, FBlock{} {}

TSha1::~TSha1() { Wipe(); }

void TSha1::Wipe() {
  SecureZero(FH, sizeof FH);
  SecureZero(FBlock, sizeof FBlock);
  FUsed = 0;
  FLengthBits = 0;
}

// A partly filled block is topped up first and compressed only once it is full; whole blocks then
// go straight from Data, and the tail stays in FBlock. For example, with FUsed 10 and Len 200, 54
// bytes complete the block, 2 blocks (128 bytes) follow, and 18 bytes stay.
void TSha1::Update(const void* Data, std::size_t Len) {
  if (Len == 0) return;
  const char* name;
  const TSha1Compress compress = ChooseCompress(&name);
  auto p = static_cast<const unsigned char*>(Data);
  // The total is counted in bits, modulo 2^64.
  FLengthBits += static_cast<std::uint64_t>(Len) * 8;
  if (FUsed > 0) {
    const std::size_t take = std::min(Len, 64 - FUsed);
    std::memcpy(FBlock + FUsed, p, take);
    FUsed += take, p += take, Len -= take;
    if (FUsed < 64) return;
    compress(FH, FBlock, 1);
    FUsed = 0;
  }
  if (Len >= 64) {
    compress(FH, p, Len / 64);
    p += Len / 64 * 64, Len %= 64;
  }
  if (Len > 0) std::memcpy(FBlock, p, Len);
  FUsed = Len;
}

TSHA1Digest TSha1::Final() {
  const char* name;
  const TSha1Compress compress = ChooseCompress(&name);
  // Appends the 0x80 end marker. If more than 56 bytes are then used, the 8-byte length no longer
  // fits, so this block is zero-padded and compressed first. For example, FUsed 60 becomes 61,
  // which takes two blocks.
  FBlock[FUsed++] = 0x80;
  if (FUsed > 56) {
    std::memset(FBlock + FUsed, 0, 64 - FUsed);
    compress(FH, FBlock, 1);
    FUsed = 0;
  }
  std::memset(FBlock + FUsed, 0, 56 - FUsed);
  // The message length in bits, big-endian, fills the last 8 bytes.
  for (int i = 0; i < 8; ++i) FBlock[56 + i] = static_cast<unsigned char>(FLengthBits >> (56 - 8 * i));
  compress(FH, FBlock, 1);
  TSHA1Digest digest;
  // Digest byte i is byte i % 4 of word i / 4, counted from the most significant end.
  for (int i = 0; i < 20; ++i) digest[i] = static_cast<Byte>(FH[i / 4] >> (24 - 8 * (i % 4)));
  // Wipe zeroes FH, so a later Update or Final would not continue this hash.
  Wipe();
  return digest;
}

TSHA1Digest TSha1::Of(const void* Data, std::size_t Len) {
  TSha1 sha;
  sha.Update(Data, Len);
  return sha.Final();
}

}  // namespace vyr::detail
