#include "streams/stream_reader.h"

#include <typeinfo>

#include "host/file_stream_buffer.h"
#include "host/memory_stream_buffer.h"
#include "vyrkestrum/streams/mixed_stream.h"

namespace vyr::detail {

namespace {

enum TStreamKind { skMemory, skFile, skOther };

// Exact classes only: a descendant may read or seek in ways the short cuts cannot know.
TStreamKind KindOf(const TStream& Stream) {
  const std::type_info& type = typeid(Stream);
  // The class records normally exist once, so comparing addresses settles the usual case in a
  // few instructions (this runs once per line read); the name comparisons decide where the
  // records are duplicated, as across Windows DLLs.
  if (&type == &typeid(TFileStream) || &type == &typeid(TMixedFStream)) return skFile;
  if (&type == &typeid(TMemoryStream) || &type == &typeid(TStringStream)) return skMemory;
  if (type == typeid(TMemoryStream) || type == typeid(TStringStream)) return skMemory;
  if (type == typeid(TFileStream) || type == typeid(TMixedFStream)) return skFile;
  return skOther;
}

}  // namespace

bool PeekHeldBytes(TStream& Stream, HeldBytes& Held) {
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

void TakeHeldBytes(TStream& Stream, const HeldBytes& Held, std::size_t N) {
  if (Held.InMemory) {
    auto& memory = static_cast<TMemoryStream&>(Stream);
    MemoryStreamBuffer::SetPosition(memory, MemoryStreamBuffer::Position(memory) + static_cast<Int64>(N));
  } else {
    FileStreamBuffer::Take(static_cast<TFileStream&>(Stream), N);
  }
}

StreamReader::StreamReader(TStream& Stream) : FStream(Stream) {
  switch (KindOf(Stream)) {
    case skMemory: {
      FMode = rmInPlace;
      auto& memory = static_cast<TMemoryStream&>(Stream);
      FStart = MemoryStreamBuffer::Position(memory);
      FData = MemoryStreamBuffer::Data(memory, FLen);
      break;
    }
    case skFile:
      FMode = rmFileBuffer;
      // What is buffered already is the first block; Load reads on from there.
      if (!FileStreamBuffer::Peek(static_cast<TFileStream&>(Stream), FData, FLen)) FLen = 0;
      break;
    default:
      FMode = rmByteWise;
      break;
  }
}

StreamReader::~StreamReader() {
  try {
    Finish();
  } catch (...) {
    // Nothing sensible is left to do if a stream fails to seek here.
  }
}

bool StreamReader::Load() {
  if (FMode == rmInPlace || FFinished) return false;
  FTakenBefore += static_cast<Int64>(FLen);
  if (FMode == rmFileBuffer) {
    auto& file = static_cast<TFileStream&>(FStream);
    FileStreamBuffer::Take(file, FLen);  // the whole block was taken
    FPos = FLen = 0;
    return FileStreamBuffer::Fill(file, FData, FLen);
  }
  FPos = FLen = 0;
  if (FStream.Read(&FByte, 1) != 1) return false;
  FData = &FByte;
  FLen = 1;
  return true;
}

void StreamReader::Finish() {
  if (FFinished) return;
  FFinished = true;
  if (FMode == rmInPlace) {
    if (FPos > 0) MemoryStreamBuffer::SetPosition(static_cast<TMemoryStream&>(FStream), FStart + static_cast<Int64>(FPos));
  } else if (FMode == rmFileBuffer) {
    FileStreamBuffer::Take(static_cast<TFileStream&>(FStream), FPos);
  } else if (FPos < FLen) {
    FStream.Seek(-static_cast<Int64>(FLen - FPos), soCurrent);
  }
  FPos = FLen = 0;
}

}  // namespace vyr::detail
