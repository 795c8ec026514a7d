// The public SHA-1 functions.
#include <vector>

#include "dstruct/sha1_engine.h"
#include "dstruct/stream_chunks.h"
#include "vyrkestrum/dstruct/checksums.h"

namespace vyr {

// Hashes the bytes of s as they stand, with no terminator, so an empty string gives the digest of
// zero bytes.
TSHA1Digest SHA1FromString(const std::string& s) { return detail::TSha1::Of(s.data(), s.size()); }

TSHA1Digest SHA1FromStringOLd(const std::string& s) { return SHA1FromString(s); }

// Reads in 64 KiB pieces; a piece shorter than the buffer means the stream has no more, so the
// loop stops. A stream whose length is a multiple of 65536 costs one extra empty read, which
// Update ignores.
TSHA1Digest SHA1FromStream(TStream& stream) {
  detail::TSha1 sha;
  std::vector<unsigned char> piece(1 << 16);
  for (;;) {
    const std::size_t got = detail::ReadFully(stream, piece.data(), piece.size());
    sha.Update(piece.data(), got);
    if (got < piece.size()) break;
  }
  return sha.Final();
}

TSHA1Digest SHA1FromFile(const std::string& filename) {
  TFileStream file(filename, fmOpenRead | fmShareDenyWrite);
  return SHA1FromStream(file);
}

// Each byte gives two upper-case hex digits, high nibble first; for example 0x3C becomes "3C".
std::string SHA1DigestToHex(const TSHA1Digest& digest) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string s(2 * digest.size(), '0');
  for (std::size_t i = 0; i < digest.size(); ++i) {
    s[2 * i] = Hex[digest[i] >> 4];
    s[2 * i + 1] = Hex[digest[i] & 15];
  }
  return s;
}

}  // namespace vyr
