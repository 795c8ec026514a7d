// Base64 between streams. Both directions work on large chunks: the encoder on whole 45-byte
// lines, the decoder on whole 88-character blocks of the text with CR and LF removed.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "dstruct/base64_simd.h"
#include "dstruct/stream_chunks.h"
#include "vyrkestrum/dstruct/encodings.h"

namespace vyr {

namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// ---- encoding ----

constexpr std::size_t LineBytes = 45;                  // 60 characters per line
constexpr std::size_t EncodeChunk = LineBytes * 1456;  // about 64 KiB of input
constexpr std::size_t EncodeOut = EncodeChunk / 3 * 4 + EncodeChunk / LineBytes * 2;

// The two characters of each 12-bit value.
constexpr std::array<std::array<char, 2>, 4096> MakePairs() {
  std::array<std::array<char, 2>, 4096> P{};
  for (unsigned i = 0; i < 4096; ++i) P[i] = {Alphabet[i >> 6], Alphabet[i & 63]};
  return P;
}
constexpr std::array<std::array<char, 2>, 4096> Pairs = MakePairs();

// Standard Base64 of Len bytes with "=" padding; returns the number of characters.
std::size_t EncodeRun(const unsigned char* s, std::size_t Len, unsigned char* d, bool Simd) {
  unsigned char* const d0 = d;
  if (Simd) {
    const std::size_t done = detail::Base64EncodeSimd(s, Len, d);
    s += done, Len -= done, d += done / 3 * 4;
  }
  for (; Len >= 3; s += 3, Len -= 3, d += 4) {
    const std::uint32_t v = std::uint32_t(s[0]) << 16 | std::uint32_t(s[1]) << 8 | s[2];
    std::memcpy(d, Pairs[v >> 12].data(), 2);
    std::memcpy(d + 2, Pairs[v & 0xFFF].data(), 2);
  }
  if (Len > 0) {
    const std::uint32_t v = std::uint32_t(s[0]) << 16 | (Len > 1 ? std::uint32_t(s[1]) << 8 : 0);
    d[0] = Alphabet[v >> 18];
    d[1] = Alphabet[(v >> 12) & 63];
    d[2] = Len > 1 ? Alphabet[(v >> 6) & 63] : '=';
    d[3] = '=';
    d += 4;
  }
  return static_cast<std::size_t>(d - d0);
}

// ---- decoding ----

constexpr std::size_t BlockChars = 88;                 // 22 groups of four
constexpr std::size_t DecodeChunk = BlockChars * 745;  // about 64 KiB of text
constexpr std::uint32_t Invalid = 1u << 31;            // outside "+" .. "z"
constexpr std::uint32_t Padding = 1u << 30;            // "=" in the third or fourth place

// Per position in the group, each character's share of the 24-bit output with the flags above.
// A character of the range "+" .. "z" outside the alphabet has the value 127; the shares are
// or'ed, so such values spill into the neighbouring bits exactly as the shifts in the byte
// formulas do.
struct TDecodeTables {
  std::array<std::uint32_t, 256> T[4];
};
constexpr TDecodeTables MakeDecodeTables() {
  TDecodeTables D{};
  for (unsigned c = 0; c < 256; ++c) {
    if (c < '+' || c > 'z') {
      for (auto& t : D.T) t[c] = Invalid;
      continue;
    }
    std::uint32_t v = 127;
    for (std::uint32_t i = 0; i < 64; ++i)
      if (static_cast<unsigned char>(Alphabet[i]) == c) v = i;
    D.T[0][c] = ((v << 2) & 0xFF) << 16;
    D.T[1][c] = (v >> 4) << 16 | ((v << 4) & 0xFF) << 8;
    D.T[2][c] = (v >> 2) << 8 | ((v << 6) & 0xFF) | (c == '=' ? Padding : 0);
    D.T[3][c] = v | (c == '=' ? Padding : 0);
  }
  return D;
}
constexpr TDecodeTables Dec = MakeDecodeTables();

inline std::uint32_t GroupValue(const unsigned char* s) {
  return Dec.T[0][s[0]] | Dec.T[1][s[1]] | Dec.T[2][s[2]] | Dec.T[3][s[3]];
}

// Decodes Groups groups of four characters to d (which has one byte of slack beyond the
// output). Returns the number of bytes, or -1 when a character is outside "+" .. "z".
std::ptrdiff_t DecodeGroupsBytewise(const unsigned char* s, std::size_t Groups, unsigned char* d) {
  unsigned char* const d0 = d;
  std::uint32_t flags = 0;
  for (std::size_t g = 0; g < Groups; ++g, d += 3) {
    const std::uint32_t w = GroupValue(s + 4 * g);
    flags |= w;
    const std::uint32_t be = __builtin_bswap32(w << 8);  // the three bytes in memory order
    std::memcpy(d, &be, 4);
  }
  if ((flags & (Invalid | Padding)) == 0) return d - d0;
  if (flags & Invalid) return -1;
  // Padding somewhere: "=" third gives one byte, "=" fourth two.
  d = d0;
  for (std::size_t g = 0; g < Groups; ++g) {
    const unsigned char* c = s + 4 * g;
    const std::uint32_t w = GroupValue(c);
    d[0] = static_cast<unsigned char>(w >> 16);
    if (c[2] == '=') {
      d += 1;
      continue;
    }
    d[1] = static_cast<unsigned char>(w >> 8);
    if (c[3] == '=') {
      d += 2;
      continue;
    }
    d[2] = static_cast<unsigned char>(w);
    d += 3;
  }
  return d - d0;
}

// As DecodeGroupsBytewise, with the vector kernel taking the plain stretches; d needs 4 bytes
// of slack.
std::ptrdiff_t DecodeGroups(const unsigned char* s, std::size_t Groups, unsigned char* d, bool Simd) {
  if (!Simd) return DecodeGroupsBytewise(s, Groups, d);
  unsigned char* const d0 = d;
  for (std::size_t g = 0; g < Groups;) {
    const std::size_t plain = detail::Base64DecodeSimd(s + 4 * g, 4 * (Groups - g), d) / 4;
    g += plain, d += 3 * plain;
    // The piece the kernel stopped at, or the short tail.
    const std::size_t rest = std::min<std::size_t>(4, Groups - g);
    const std::ptrdiff_t k = DecodeGroupsBytewise(s + 4 * g, rest, d);
    if (k < 0) return -1;
    g += rest, d += k;
  }
  return d - d0;
}

// Removes CR and LF from s[0 .. Len) in place; returns the new length. The next CR and the next
// LF are looked up only once they have been passed, so each byte is scanned a bounded number of
// times whatever the line ends are.
std::size_t DropLineEnds(unsigned char* s, std::size_t Len) {
  unsigned char* const end = s + Len;
  auto Find = [end](unsigned char* from, int c) {
    auto* p = static_cast<unsigned char*>(std::memchr(from, c, static_cast<std::size_t>(end - from)));
    return p ? p : end;
  };
  unsigned char *w = s, *r = s;
  unsigned char *cr = Find(s, '\r'), *lf = Find(s, '\n');
  while (r < end) {
    unsigned char* const stop = std::min(cr, lf);
    if (w != r) std::memmove(w, r, static_cast<std::size_t>(stop - r));
    w += stop - r;
    r = stop;
    while (r < end && (*r == '\r' || *r == '\n')) ++r;
    if (cr < r) cr = Find(r, '\r');
    if (lf < r) lf = Find(r, '\n');
  }
  return static_cast<std::size_t>(w - s);
}

}  // namespace

void EncodeBase64(TStream& input, TStream& output, Boolean linebreaks) {
  std::vector<unsigned char> in(EncodeChunk), out(EncodeOut);
  const bool simd = detail::Base64SimdAllowed();
  for (;;) {
    const std::size_t got = detail::ReadFully(input, in.data(), in.size());
    if (got == 0) break;
    std::size_t n = 0;
    if (!linebreaks) {
      n = EncodeRun(in.data(), got, out.data(), simd);
    } else {
      for (std::size_t i = 0; i < got; i += LineBytes) {
        n += EncodeRun(in.data() + i, std::min(LineBytes, got - i), out.data() + n, simd);
        out[n++] = '\r', out[n++] = '\n';
      }
    }
    output.WriteBuffer(out.data(), static_cast<Integer>(n));
    if (got < in.size()) break;
  }
}

Integer DecodeBase64(TStream& input, TStream& output) {
  std::vector<unsigned char> text(DecodeChunk + BlockChars), out((DecodeChunk + BlockChars) / 4 * 3 + 16);
  const bool simd = detail::Base64SimdAllowed();
  std::size_t held = 0;  // characters of text waiting, fewer than one block
  for (;;) {
    const std::size_t got = detail::ReadFully(input, text.data() + held, DecodeChunk);
    const bool last = got < DecodeChunk;
    held += DropLineEnds(text.data() + held, got);
    // Whole blocks; at the end also the final partial block, of which whole groups only.
    const std::size_t usable = last ? held : held / BlockChars * BlockChars;
    std::ptrdiff_t n = DecodeGroups(text.data(), usable / 4, out.data(), simd);
    if (n < 0) {
      // A bad character: the blocks before its block are written, nothing after.
      n = 0;
      for (std::size_t b = 0; b < usable; b += BlockChars) {
        const std::ptrdiff_t k =
            DecodeGroups(text.data() + b, std::min(BlockChars, usable - b) / 4, out.data() + n, simd);
        if (k < 0) break;
        n += k;
      }
      output.WriteBuffer(out.data(), static_cast<Integer>(n));
      return -1;
    }
    output.WriteBuffer(out.data(), static_cast<Integer>(n));
    if (last) break;
    held -= usable;
    std::memmove(text.data(), text.data() + usable, held);
  }
  return 0;
}

}  // namespace vyr
