// In-place access to a TFileStream's read buffer, for the library's own bulk readers (line and
// byte searches): they scan the buffered bytes where they lie instead of copying them out by Read
// and seeking back over what they did not take.
#pragma once
#include <cstddef>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr::detail {

class FileStreamBuffer {
 public:
  static constexpr Integer DefaultSize = 64 * 1024;

  // The bytes buffered from the stream's position on, reading the next block from the file when
  // none are left (after writing out buffered writes, as Read does). False at the end of the
  // file or on a read error, where Read would deliver nothing either. The bytes stay valid until
  // the stream is next used.
  static bool Fill(TFileStream& S, const Byte*& Data, std::size_t& Count);
  // The bytes already buffered from the stream's position on, without touching the file: false
  // when there are none (or the buffer holds writes), where Fill would have to read.
  static bool Peek(const TFileStream& S, const Byte*& Data, std::size_t& Count) {
    if (S.FWriting || S.FBufPos >= S.FBufLen) return false;
    Data = S.FBuf.get() + S.FBufPos;
    Count = static_cast<std::size_t>(S.FBufLen - S.FBufPos);
    return true;
  }
  // Takes N of the bytes Fill showed: the position moves N bytes on.
  static void Take(TFileStream& S, std::size_t N) { S.FBufPos += static_cast<Integer>(N); }
  // Gives the stream a buffer of Size bytes (at least 1), writing out what is buffered first.
  static void SetSize(TFileStream& S, Integer Size);
};

// The same for tests, which compare the bulk readers at every buffer size against byte-wise
// reading.
void SetFileStreamBufferSize(TFileStream& Stream, Integer Size);

}  // namespace vyr::detail
