// The line-end rule shared by ReadLnStream and TMixedFStream::ReadLn, applied block-wise.
#pragma once
#include <cstddef>
#include <cstring>

#include "host/cpu/byte_scan.h"
#include "streams/stream_reader.h"

namespace vyr::detail {

constexpr Byte LF = 10, CR = 13;

// The index of the byte in P[0, N) that ends a line under Mode, or N. Prev is the byte read just
// before P[0]; when no byte ends the line it becomes P[N - 1].
inline std::size_t FindLineEnd(const Byte* P, std::size_t N, Integer Mode, Byte& Prev) {
  auto find = [&](Byte B, std::size_t From) -> std::size_t {
    const void* hit = std::memchr(P + From, B, N - From);
    return hit ? static_cast<std::size_t>(static_cast<const Byte*>(hit) - P) : N;
  };
  // The pair Before, End: an End whose preceding byte is Before.
  auto findPair = [&](Byte Before, Byte End) -> std::size_t {
    for (std::size_t i = find(End, 0); i < N; i = find(End, i + 1))
      if ((i > 0 ? P[i - 1] : Prev) == Before) return i;
    return N;
  };
  std::size_t end = N;
  switch (Mode) {
    case 0:
      end = find(LF, 0);
      break;
    case 1:
      end = find(CR, 0);
      break;
    case 2:
      end = FindEitherByte(P, N, LF, CR);
      break;
    case 3:
      end = findPair(LF, CR);
      break;
    case 4:
      end = findPair(CR, LF);
      break;
    default:
      break;
  }
  if (end == N && N > 0) Prev = P[N - 1];
  return end;
}

// Takes bytes from In up to and including the one that ends the line, handing them to
// Append(const Byte*, std::size_t) piece by piece. True when the line ended by the mode's rule,
// false when the stream ended first.
template <typename AppendFn>
bool ReadLine(StreamReader& In, Integer Mode, AppendFn&& Append) {
  Byte prev = 0;
  while (In.Fill()) {
    const Byte* p = In.Data();
    const std::size_t n = In.Available();
    const std::size_t end = FindLineEnd(p, n, Mode, prev);
    const std::size_t take = end < n ? end + 1 : n;
    Append(p, take);
    In.Take(take);
    if (end < n) return true;
  }
  return false;
}

}  // namespace vyr::detail
