// Byte-wise reading of a TStream for the scanners, line readers and the tag reader, without a
// virtual call per byte where the stream allows it. Whatever the stream, the reader takes bytes
// in order and, once finished, leaves the stream just after the last byte taken: a byte that was
// looked at is taken, nothing is ever handed back to the caller's view of the stream.
#pragma once
#include <cstddef>

#include "vyrkestrum/host/streams.h"

namespace vyr::detail {

class StreamReader {
 public:
  // Picks the way to read by the stream's exact class:
  // * memory and string streams are read in place and positioned once at the end;
  // * file streams (and the mixed file stream) are read in place in their own buffer, block by
  //   block, the position moving on as bytes are taken;
  // * any other stream (it may not seek) is read one byte per Read call.
  explicit StreamReader(TStream& Stream);
  // Finishes if not done yet.
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;

  // Takes the next byte (0..255); -1 when the stream delivers none.
  int Next() { return FPos < FLen ? FData[FPos++] : Refill(); }

  // Span access for the block-wise readers: Fill makes at least one byte available (false at the
  // end of the stream); Data/Available show the bytes available; Take(N) takes N of them.
  bool Fill() { return FPos < FLen || Load(); }
  const Byte* Data() const { return FData + FPos; }
  std::size_t Available() const { return FLen - FPos; }
  void Take(std::size_t N) { FPos += N; }

  // Bytes taken since the reader was made.
  Int64 Taken() const { return FTakenBefore + static_cast<Int64>(FPos); }
  // Leaves the stream just after the last byte taken. The reader is not used afterwards.
  void Finish();

 private:
  enum TReadMode { rmInPlace, rmFileBuffer, rmByteWise };

  int Refill() { return Load() ? FData[FPos++] : -1; }
  bool Load();  // replaces the (fully taken) current block with the next one

  TStream& FStream;
  TReadMode FMode;
  const Byte* FData = nullptr;
  std::size_t FPos = 0, FLen = 0;
  Int64 FStart = 0;        // memory stream: the stream's position at the start
  Int64 FTakenBefore = 0;  // bytes of the blocks before the current one
  bool FFinished = false;
  Byte FByte = 0;  // byte-wise: the one byte read
};

}  // namespace vyr::detail
