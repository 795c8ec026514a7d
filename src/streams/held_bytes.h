// The bytes an exact memory, string or file stream already holds from its position on, for a
// reader that can often finish within them (a line): no read, no virtual call, nothing out of
// line on the usual path, since this runs once per line read.
#pragma once
#include <cstddef>
#include <typeinfo>

#include "host/streams/file_stream_buffer.h"
#include "host/streams/memory_stream_buffer.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/streams/mixed_stream.h"

namespace vyr::detail {

enum TStreamKind { skMemory, skFile, skOther };

// The kind by comparing the class records' names, for where they are duplicated (across Windows
// DLLs).
TStreamKind KindByName(const std::type_info& Type);

// Exact classes only: a descendant may read or seek in ways the short cuts cannot know. The
// class records normally exist once, so comparing their addresses settles the usual case.
inline TStreamKind KindOf(const TStream& Stream) {
  const std::type_info& type = typeid(Stream);
  if (&type == &typeid(TFileStream) || &type == &typeid(TMixedFStream)) return skFile;
  if (&type == &typeid(TMemoryStream) || &type == &typeid(TStringStream)) return skMemory;
  return KindByName(type);
}

struct HeldBytes {
  const Byte* Data = nullptr;
  std::size_t Count = 0;
  bool InMemory = false;
};

// False for other classes and when nothing is held (a file stream would have to read); then use
// a StreamReader.
inline bool PeekHeldBytes(TStream& Stream, HeldBytes& Held) {
  switch (KindOf(Stream)) {
    case skMemory:
      Held.InMemory = true;
      Held.Data = MemoryStreamBuffer::Data(static_cast<TMemoryStream&>(Stream), Held.Count);
      return Held.Count > 0;
    case skFile:
      Held.InMemory = false;
      return FileStreamBuffer::Peek(static_cast<TFileStream&>(Stream), Held.Data, Held.Count);
    default:
      return false;
  }
}

// Takes the first N of the bytes PeekHeldBytes showed: the position moves N bytes on.
inline void TakeHeldBytes(TStream& Stream, const HeldBytes& Held, std::size_t N) {
  if (Held.InMemory) {
    auto& memory = static_cast<TMemoryStream&>(Stream);
    MemoryStreamBuffer::SetPosition(memory, MemoryStreamBuffer::Position(memory) + static_cast<Int64>(N));
  } else {
    FileStreamBuffer::Take(static_cast<TFileStream&>(Stream), N);
  }
}

}  // namespace vyr::detail
