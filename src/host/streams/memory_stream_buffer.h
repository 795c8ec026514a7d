// In-place access to a TMemoryStream's bytes and position, for the library's own bulk readers:
// once per line or scan, a virtual Seek to learn the position and another to set it cost more
// than finding the line end itself.
#pragma once
#include <cstddef>

#include "vyrkestrum/host/streams.h"

namespace vyr::detail {

// Derived only to name the protected members; never made.
class MemoryStreamBuffer : private TMemoryStream {
 public:
  MemoryStreamBuffer() = delete;

  // The bytes from the position on (none when the position lies at or beyond the end).
  static const Byte* Data(const TMemoryStream& S, std::size_t& Count) {
    const Int64 size = S.*&MemoryStreamBuffer::FSize;
    const Int64 pos = S.*&MemoryStreamBuffer::FPosition;
    if (pos >= size) {
      Count = 0;
      return nullptr;
    }
    Count = static_cast<std::size_t>(size - pos);
    return reinterpret_cast<const Byte*>((S.*&MemoryStreamBuffer::FData).get()) + pos;
  }
  static Int64 Position(const TMemoryStream& S) { return S.*&MemoryStreamBuffer::FPosition; }
  // Sets the position to one within the stream (as a seek from the beginning would).
  static void SetPosition(TMemoryStream& S, Int64 Pos) { S.*&MemoryStreamBuffer::FPosition = Pos; }
};

}  // namespace vyr::detail
