/*
 * Reads and writes TStreams through fixed-size buffers instead of a call per byte. ReadFully loops
 * over Read until the count is met or a read returns nothing. TChunkReader refills its buffer
 * through ReadFully and can seek the stream back over bytes it read ahead but Next never returned.
 * TChunkWriter gathers bytes and writes one full buffer at a time, leaving the rest until Flush.
 */
#include "dstruct/stream_chunks.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace vyr::detail {

std::size_t ReadFully(TStream& S, unsigned char* Buffer, std::size_t Count) {
  std::size_t got = 0;
  while (got < Count) {
    // Each Read takes at most INT_MAX bytes, since its count is passed as an Integer.
    const auto want = static_cast<Integer>(std::min<std::size_t>(Count - got, INT_MAX));
    const Integer n = S.Read(Buffer + got, want);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

TChunkReader::TChunkReader(TStream& S, std::size_t ChunkSize) : FStream(S), FBuf(ChunkSize) {}

bool TChunkReader::Refill() {
  FPos = 0;
  FEnd = ReadFully(FStream, FBuf.data(), FBuf.size());
  return FEnd > 0;
}

void TChunkReader::GiveBackUnread() {
  // Seeks back by the unconsumed count, so the next reader of the stream starts at the first byte
  // Next did not return.
  if (FEnd > FPos) FStream.Seek(-static_cast<Int64>(FEnd - FPos), soCurrent);
  FPos = FEnd = 0;
}

TChunkWriter::TChunkWriter(TStream& S, std::size_t ChunkSize) : FStream(S), FBuf(ChunkSize) {}

void TChunkWriter::Put(const void* Data, std::size_t Len) {
  auto p = static_cast<const unsigned char*>(Data);
  while (Len > 0) {
    if (FUsed == FBuf.size()) Flush();
    const std::size_t n = std::min(Len, FBuf.size() - FUsed);
    std::memcpy(FBuf.data() + FUsed, p, n);
    FUsed += n, p += n, Len -= n;
  }
}

void TChunkWriter::Flush() {
  if (FUsed > 0) FStream.WriteBuffer(FBuf.data(), static_cast<Integer>(FUsed));
  FUsed = 0;
}

}  // namespace vyr::detail
