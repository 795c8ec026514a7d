#include "streams/stream_reader.h"

#include <typeinfo>

#include "host/file_stream_buffer.h"
#include "vyrkestrum/streams/mixed_stream.h"

namespace vyr::detail {

StreamReader::StreamReader(TStream& Stream) : FStream(Stream) {
  // Exact classes only: a descendant may read or seek in ways the short cuts cannot know.
  const std::type_info& type = typeid(Stream);
  // The class records normally exist once, so comparing addresses first spares comparing names
  // on every call; the name comparison decides where they do not.
  auto is = [&type](const std::type_info& Class) { return &type == &Class || type == Class; };
  if (is(typeid(TMemoryStream)) || is(typeid(TStringStream))) {
    FMode = rmInPlace;
    auto& memory = static_cast<TMemoryStream&>(Stream);
    FStart = memory.Position();
    const Int64 size = memory.Size();
    if (FStart < size) {
      FData = static_cast<const Byte*>(memory.Memory()) + FStart;
      FLen = static_cast<std::size_t>(size - FStart);
    }
  } else if (is(typeid(TFileStream)) || is(typeid(TMixedFStream))) {
    FMode = rmFileBuffer;
  } else {
    FMode = rmByteWise;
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
    if (FPos > 0) FStream.SetPosition(FStart + static_cast<Int64>(FPos));
  } else if (FMode == rmFileBuffer) {
    FileStreamBuffer::Take(static_cast<TFileStream&>(FStream), FPos);
  } else if (FPos < FLen) {
    FStream.Seek(-static_cast<Int64>(FLen - FPos), soCurrent);
  }
  FPos = FLen = 0;
}

}  // namespace vyr::detail
