/*
 * Reads a stream byte by byte in a way chosen by its exact class, and moves the stream only as far
 * as the bytes taken. A memory stream is untouched until Finish sets its position once. A file
 * stream gives up whole blocks of its buffer as Load moves on, then the part of the last block
 * that was taken. Any other stream is read one byte per Load and seeks back over a byte it read
 * but did not take.
 */
#include "streams/stream_reader.h"

#include "streams/held_bytes.h"

namespace vyr::detail {

// The types must match exactly, so a subclass of these classes gets skOther.
TStreamKind KindByName(const std::type_info& Type) {
  if (Type == typeid(TMemoryStream) || Type == typeid(TStringStream)) return skMemory;
  if (Type == typeid(TFileStream) || Type == typeid(TMixedFStream)) return skFile;
  return skOther;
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
  // Reading in place already shows every byte, so there is no next block, and nothing is loaded
  // after Finish.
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
