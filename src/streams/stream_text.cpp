#include "vyrkestrum/streams/stream_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/cpu/byte_scan.h"
#include "streams/held_bytes.h"
#include "streams/line_reader.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

namespace {

// Length of a line of N bytes (its line end included) once at most two trailing CR/LF go.
std::size_t TrimmedLength(const Byte* P, std::size_t N) {
  for (int i = 0; i < 2 && N > 0 && (P[N - 1] == detail::CR || P[N - 1] == detail::LF); ++i) --N;
  return N;
}

}  // namespace

std::string ReadLnStream(TStream& Stream, Boolean& Eos, Integer Mode) {
  // Most lines lie whole in the bytes a library stream holds already: the line is made in one
  // piece straight from there, with no reader set up. This runs once per line, so it is kept lean.
  detail::HeldBytes held;
  if (detail::PeekHeldBytes(Stream, held)) {
    Byte prev = 0;
    const std::size_t end = detail::FindLineEnd(held.Data, held.Count, Mode, prev);
    if (end < held.Count) {
      std::string line(reinterpret_cast<const char*>(held.Data), TrimmedLength(held.Data, end + 1));
      detail::TakeHeldBytes(Stream, held, end + 1);
      Eos = false;
      return line;
    }
  }
  detail::StreamReader in(Stream);
  std::string line;
  const bool ended = detail::ReadLine(
      in, Mode, [&](const Byte* P, std::size_t N) { line.append(reinterpret_cast<const char*>(P), N); });
  Eos = !ended;
  if (ended) line.resize(TrimmedLength(reinterpret_cast<const Byte*>(line.data()), line.size()));
  return line;
}

Boolean FindInStream(TStream& Stream, Byte B) {
  detail::StreamReader in(Stream);
  while (in.Fill()) {
    const void* hit = std::memchr(in.Data(), B, in.Available());
    if (hit) {
      in.Take(static_cast<std::size_t>(static_cast<const Byte*>(hit) - in.Data()) + 1);
      return true;
    }
    in.Take(in.Available());
  }
  return false;
}

std::string StreamAsByteString(TStream& Stream) {
  std::string text;
  detail::StreamReader in(Stream);
  while (in.Fill()) {
    text.append(reinterpret_cast<const char*>(in.Data()), in.Available());
    in.Take(in.Available());
  }
  return text;
}

std::string StreamAsString(TStream& Stream) {
  std::string text = StreamAsByteString(Stream);
  const std::size_t units = text.size() / 2;
  for (std::size_t i = 0; i < units; ++i) text[i] = text[2 * i];
  text.resize(units);
  return text;
}

std::string ReadStreamUntil(TStream& Stream, const std::string& Delimiter, Integer& Status) {
  // One pass of the Knuth-Morris-Pratt automaton over the lower-cased bytes: linear in the text
  // read plus the delimiter, however long the delimiter, and nothing is read beyond it.
  Status = -1;
  const std::string delimiter = LowerCase(Delimiter);
  const std::size_t m = delimiter.size();
  std::vector<std::size_t> border(m + 1, 0);  // border[i]: longest proper border of delimiter[0, i)
  for (std::size_t i = 1, k = 0; i < m; ++i) {
    while (k > 0 && delimiter[i] != delimiter[k]) k = border[k];
    if (delimiter[i] == delimiter[k]) ++k;
    border[i + 1] = k;
  }
  const Byte first = static_cast<Byte>(delimiter.empty() ? 0 : delimiter[0]);
  const Byte firstUpper = static_cast<Byte>(UpCase(static_cast<Char>(first)));
  std::string text;
  detail::StreamReader in(Stream);
  std::size_t k = 0;  // delimiter bytes matched so far
  while (in.Fill()) {
    const Byte* p = in.Data();
    const std::size_t n = in.Available();
    std::size_t i = 0;
    while (i < n) {
      if (k == 0) {  // skip ahead to a byte that can begin the delimiter
        i += detail::FindEitherByte(p + i, n - i, first, firstUpper);
        if (i == n || m == 0) {
          i = n;
          break;
        }
      }
      const char c = LowCase(static_cast<Char>(p[i]));
      while (k > 0 && c != delimiter[k]) k = border[k];
      if (c == delimiter[k]) ++k;
      ++i;
      if (k == m) break;
    }
    text.append(reinterpret_cast<const char*>(p), i);
    in.Take(i);
    if (m > 0 && k == m) {
      Status = 0;
      return text;
    }
  }
  return text;
}

Integer CountLinesInStream(TStream& Stream) {
  Int64 lines = 0;
  detail::StreamReader in(Stream);
  while (in.Fill()) {
    lines += static_cast<Int64>(detail::CountByte(in.Data(), in.Available(), detail::LF));
    in.Take(in.Available());
  }
  return static_cast<Integer>(std::min<Int64>(lines, INT32_MAX));
}

}  // namespace vyr
