// The library's ASCII85 variant: a short final group carries only its own bytes' value (k bytes
// as k + 1 digits, no zero padding), no "<~" opener, "~>" at the end.
#include <algorithm>
#include <vector>

#include "dstruct/stream_chunks.h"
#include "vyrkestrum/dstruct/encodings.h"

namespace vyr {

namespace {

constexpr std::size_t GroupsPerLine = 12;
constexpr std::size_t ChunkBytes = 4 * 16384;

// The k + 1 digits of the k-byte big-endian value of Group, as characters.
void PutGroup(detail::TChunkWriter& Out, const unsigned char* Group, std::size_t K) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < K; ++i) v = v << 8 | Group[i];
  unsigned char digits[5];
  for (std::size_t i = K + 1; i-- > 0; v /= 85) digits[i] = static_cast<unsigned char>('!' + v % 85);
  Out.Put(digits, K + 1);
}

// The next character that is not CR or LF, or -1 at the end.
int NextSignificant(detail::TChunkReader& In) {
  int c;
  do c = In.Next();
  while (c == '\r' || c == '\n');
  return c;
}

}  // namespace

void EncodeASCII85(TStream& input, TStream& output, Boolean linebreaks) {
  detail::TChunkWriter out(output);
  std::vector<unsigned char> chunk(ChunkBytes);
  std::size_t counted = 0;
  for (;;) {
    const std::size_t got = detail::ReadFully(input, chunk.data(), chunk.size());
    for (std::size_t i = 0; i < got; i += 4) {
      const unsigned char* g = chunk.data() + i;
      const std::size_t k = std::min<std::size_t>(4, got - i);
      if (k == 4 && (g[0] | g[1] | g[2] | g[3]) == 0) {
        out.Put('z');
        continue;
      }
      PutGroup(out, g, k);
      if (++counted == GroupsPerLine) {
        counted = 0;
        if (linebreaks) out.Put("\r\n", 2);
      }
    }
    if (got < chunk.size()) break;
  }
  out.Put("~>", 2);
  out.Flush();
}

Integer DecodeASCII85(TStream& input, TStream& output) {
  detail::TChunkReader in(input);
  detail::TChunkWriter out(output);
  Integer result = 0;
  for (;;) {
    const int first = NextSignificant(in);
    if (first < 0) break;
    if (first == 'z') {
      out.Put("\0\0\0\0", 4);
      continue;
    }
    int group[5] = {first};
    std::size_t g = 1;
    bool stop = false;
    for (; g < 5; ++g) {
      if ((group[g] = NextSignificant(in)) < 0) {
        stop = true;
        break;
      }
    }
    // "~" ends the data: the group stops before the last one it holds.
    for (std::size_t i = g; i-- > 0;) {
      if (group[i] == '~') {
        g = i, stop = true;
        break;
      }
    }
    std::uint32_t v = 0;  // modulo 2^32: only the low-order bytes are written
    for (std::size_t i = 0; i < g; ++i) {
      const int c = group[i];
      if (c == 'z')
        result = -2;
      else if (c < '!' || c > 'u')
        result = -1;
      v = v * 85 + static_cast<std::uint32_t>(c - '!');
    }
    for (std::size_t i = g; i-- > 1;) out.Put(static_cast<unsigned char>(v >> (8 * (i - 1))));
    if (stop) break;
  }
  out.Flush();
  in.GiveBackUnread();
  return result;
}

}  // namespace vyr
