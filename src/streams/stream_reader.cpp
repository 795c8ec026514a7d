#include "streams/stream_reader.h"

#include <algorithm>
#include <typeinfo>

#include "vyrkestrum/streams/mixed_stream.h"

namespace vyr::detail {

StreamReader::StreamReader(TStream& Stream) : FStream(Stream) {
  // Exact classes only: a descendant may read or seek in ways the short cuts cannot know.
  const std::type_info& type = typeid(Stream);
  if (type == typeid(TMemoryStream) || type == typeid(TStringStream)) {
    FMode = rmInPlace;
    auto& memory = static_cast<TMemoryStream&>(Stream);
    FStart = memory.Position();
    const Int64 size = memory.Size();
    if (FStart < size) {
      FData = static_cast<const Byte*>(memory.Memory()) + FStart;
      FLen = static_cast<std::size_t>(size - FStart);
    }
  } else if (type == typeid(TFileStream) || type == typeid(TMixedFStream)) {
    FMode = rmReadAhead;
  } else {
    FMode = rmByteWise;
    FBlockSize = 1;
  }
}

StreamReader::~StreamReader() {
  try {
    Finish();
  } catch (...) {
    // A seek inside a file stream's buffer does not fail; nothing sensible is left to do if a
    // stream says otherwise.
  }
}

bool StreamReader::Load() {
  if (FMode == rmInPlace || FFinished) return false;
  FTakenBefore += static_cast<Int64>(FLen);
  FPos = FLen = 0;
  Byte* block = FSmall;
  if (FBlockSize > SmallBlock) {
    if (!FLarge) FLarge.reset(new Byte[LargeBlock]);
    block = FLarge.get();
  }
  const Integer n = FStream.Read(block, static_cast<Integer>(FBlockSize));
  // Short texts (one number, one line) cost a small read; long ones soon read large blocks.
  if (FMode == rmReadAhead) FBlockSize = std::min(FBlockSize * 2, LargeBlock);
  if (n <= 0) return false;
  FData = block;
  FLen = static_cast<std::size_t>(n);
  return true;
}

void StreamReader::Finish() {
  if (FFinished) return;
  FFinished = true;
  if (FMode == rmInPlace) {
    if (FPos > 0) FStream.SetPosition(FStart + static_cast<Int64>(FPos));
  } else if (FPos < FLen) {
    FStream.Seek(-static_cast<Int64>(FLen - FPos), soCurrent);
  }
  FPos = FLen = 0;
}

}  // namespace vyr::detail
