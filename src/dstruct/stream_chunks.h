// Buffered byte-wise access to TStreams for the encoders and decoders: the streams are read and
// written in large chunks instead of a call per character.
#pragma once
#include <cstddef>
#include <vector>

#include "vyrkestrum/host/streams.h"

namespace vyr::detail {

// Reads until Count bytes have come or the stream has no more; returns how many came.
std::size_t ReadFully(TStream& S, unsigned char* Buffer, std::size_t Count);

class TChunkReader {
 public:
  explicit TChunkReader(TStream& S, std::size_t ChunkSize = 1 << 16);
  // The next byte, or -1 at the end of the stream.
  int Next() { return FPos < FEnd || Refill() ? FBuf[FPos++] : -1; }
  // Moves the stream back over the bytes read ahead but not taken with Next.
  void GiveBackUnread();

 private:
  bool Refill();
  TStream& FStream;
  std::vector<unsigned char> FBuf;
  std::size_t FPos = 0, FEnd = 0;
};

// Collects output and hands it to the stream in chunks. Flush must be called at the end (the
// destructor does not write, since writing can fail).
class TChunkWriter {
 public:
  explicit TChunkWriter(TStream& S, std::size_t ChunkSize = 1 << 16);
  void Put(unsigned char c) {
    if (FUsed == FBuf.size()) Flush();
    FBuf[FUsed++] = c;
  }
  void Put(const void* Data, std::size_t Len);
  void Flush();

 private:
  TStream& FStream;
  std::vector<unsigned char> FBuf;
  std::size_t FUsed = 0;
};

}  // namespace vyr::detail
