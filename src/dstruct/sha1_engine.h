// The SHA-1 engine behind the public SHA-1 functions (also used by the bit field's hash).
#pragma once
#include <cstddef>
#include <cstdint>

#include "vyrkestrum/dstruct/checksums.h"

namespace vyr::detail {

class TSha1 {
 public:
  TSha1();
  ~TSha1();
  TSha1(const TSha1&) = delete;
  TSha1& operator=(const TSha1&) = delete;

  void Update(const void* Data, std::size_t Len);
  // The digest of everything given so far; the context is wiped and must not be used again.
  TSHA1Digest Final();

  static TSHA1Digest Of(const void* Data, std::size_t Len);

 private:
  void Wipe();

  std::uint32_t FH[5];
  std::uint64_t FLengthBits = 0;
  unsigned char FBlock[64];
  std::size_t FUsed = 0;
};

// Compresses NBlocks consecutive 64-byte blocks into H.
using TSha1Compress = void (*)(std::uint32_t H[5], const unsigned char* Blocks, std::size_t NBlocks);
void Sha1CompressPortable(std::uint32_t H[5], const unsigned char* Blocks, std::size_t NBlocks);
// Only when the CPU has the SHA extensions.
void Sha1CompressShaNi(std::uint32_t H[5], const unsigned char* Blocks, std::size_t NBlocks);

// "portable" or "sha-ni": the path the engine takes (see cpu_paths.h).
const char* Sha1PathName();

}  // namespace vyr::detail
