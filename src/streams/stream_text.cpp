#include "vyrkestrum/streams/stream_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "streams/line_reader.h"
#include "vyrkestrum/host/charcase.h"

namespace vyr {

std::string ReadLnStream(TStream& Stream, Boolean& Eos, Integer Mode) {
  std::string line;
  detail::StreamReader in(Stream);
  const bool ended = detail::ReadLine(
      in, Mode, [&](const Byte* P, std::size_t N) { line.append(reinterpret_cast<const char*>(P), N); });
  Eos = !ended;
  if (ended)
    for (int i = 0; i < 2 && !line.empty() && (line.back() == '\r' || line.back() == '\n'); ++i) line.pop_back();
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
  constexpr Integer Block = 256;
  Status = -1;
  const std::string delimiter = LowerCase(Delimiter);
  const Int64 start = Stream.Position();
  std::string text, lower;   // what was read, and its lower-case copy
  std::size_t searched = 0;  // no occurrence starts before this index of lower
  char block[Block];
  for (;;) {
    const Integer n = Stream.Read(block, Block);
    if (n > 0) {
      text.append(block, static_cast<std::size_t>(n));
      lower += LowerCase(std::string(block, static_cast<std::size_t>(n)));
    }
    if (!delimiter.empty()) {
      const std::size_t hit = lower.find(delimiter, searched);
      if (hit != std::string::npos) {
        Status = 0;
        text.resize(hit + delimiter.size());
        Stream.SetPosition(start + static_cast<Int64>(text.size()));
        return text;
      }
      // Only a match that runs into the next block can still start in what was searched.
      if (lower.size() >= delimiter.size()) searched = lower.size() - delimiter.size() + 1;
    }
    if (n < Block) return text;
  }
}

Integer CountLinesInStream(TStream& Stream) {
  Int64 lines = 0;
  detail::StreamReader in(Stream);
  while (in.Fill()) {
    lines += std::count(in.Data(), in.Data() + in.Available(), detail::LF);
    in.Take(in.Available());
  }
  return static_cast<Integer>(std::min<Int64>(lines, INT32_MAX));
}

}  // namespace vyr
