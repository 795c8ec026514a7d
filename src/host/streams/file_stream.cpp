/*
 * Implements a file stream over a native file with one buffer, which holds either read-ahead or
 * pending writes, as FWriting says. FBufStart is the file offset of the buffer's first byte,
 * FBufLen the bytes it holds, and FBufPos the stream's place inside it. The stream position is
 * always FBufStart + FBufPos. Switching between reading and writing, or seeking outside the
 * buffer, flushes pending writes and empties the buffer at the current position. FileStreamBuffer
 * works on the same fields so bulk readers can scan buffered bytes in place.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "host/streams/file_stream_buffer.h"
#include "host/files/native_file.h"
#include "host/streams/stream_seek.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

namespace {

// fmShareCompat counts as exclusive, as it does for the Windows system services.
bool DecodeMode(Word Mode, detail::FileAccess& Access, detail::FileShare& Share, bool& Create) {
  // Indexed by the share nibble of Mode. For example, mode 0x0020 gives share 2, so fsDenyWrite,
  // with access 0.
  static const detail::FileShare shares[] = {detail::fsExclusive, detail::fsExclusive, detail::fsDenyWrite,
                                             detail::fsDenyRead, detail::fsDenyNone};
  Create = (Mode & fmCreate) == fmCreate;
  const Word share = (Mode & 0x00F0) >> 4;
  const Word access = Mode & 0x000F;
  // The access nibble is checked only when not creating, since a created file is always opened
  // read-write.
  if (share > 4 || (!Create && access > 2)) return false;
  Share = shares[share];
  Access = Create ? detail::faReadWrite : static_cast<detail::FileAccess>(access);
  return true;
}

}  // namespace

TFileStream::TFileStream(const std::string& FileName, Word Mode) : FFileName(FileName) {
  detail::FileAccess access{};
  detail::FileShare share{};
  bool create = false;
  detail::FileError error;
  if (!DecodeMode(Mode, access, share, create))
    error.SystemMessage = "Invalid file open mode.";
  else
    FFile.reset(detail::NativeFile::Open(FileName, access, share,
                                         create ? detail::fdCreateAlways : detail::fdOpenExisting, error));
  // Which exception is thrown depends only on the create bit, including when the mode itself was
  // invalid.
  if (!FFile) {
    if (create) throw EFCreateError("Cannot create file \"" + FileName + "\". " + error.SystemMessage);
    throw EFOpenError("Cannot open file \"" + FileName + "\". " + error.SystemMessage);
  }
  FBufSize = detail::FileStreamBuffer::DefaultSize;
  FBuf.reset(new Byte[static_cast<size_t>(FBufSize)]);
  // A read-only stream makes Write return 0 instead of throwing.
  FReadOnly = access == detail::faRead;
}

TFileStream::~TFileStream() {
  // Pending writes go out here with the error ignored, since a destructor must not throw.
  if (FWriting && FBufLen > 0) {
    detail::FileError error;
    FFile->WriteAt(FBuf.get(), FBufLen, FBufStart, error);
  }
}

// Keeps the position while emptying the buffer. For example, FBufStart 100 and FBufPos 30 become
// FBufStart 130, FBufPos 0.
void TFileStream::DropBuffer() {
  FBufStart += FBufPos;
  FBufPos = FBufLen = 0;
  FWriting = false;
}

void TFileStream::FlushBuffer() {
  if (!FWriting) return;
  detail::FileError error;
  // While writing, FBufPos equals FBufLen, so the following DropBuffer moves FBufStart past the
  // bytes just written.
  const bool ok = FBufLen == 0 || FFile->WriteAt(FBuf.get(), FBufLen, FBufStart, error);
  // The buffer is given up either way: keeping bytes that cannot be written would only fail again.
  DropBuffer();
  if (!ok) throw EWriteError("Stream write error");
}

Integer TFileStream::Read(void* Buffer, Integer Count) {
  // Only reads satisfied entirely from buffered read-ahead take this path.
  if (!FWriting && Count > 0 && Count <= FBufLen - FBufPos) {
    if (Count == 1)  // the byte-at-a-time readers: no library call for one byte
      *static_cast<Byte*>(Buffer) = FBuf[static_cast<size_t>(FBufPos)];
    else
      std::memcpy(Buffer, FBuf.get() + FBufPos, static_cast<size_t>(Count));
    FBufPos += Count;
    return Count;
  }
  return ReadSlow(Buffer, Count);
}

// Returns fewer than Count bytes at end of file or on a read error, without throwing.
Integer TFileStream::ReadSlow(void* Buffer, Integer Count) {
  if (Count <= 0) return 0;
  FlushBuffer();
  auto* out = static_cast<Byte*>(Buffer);
  // After a flush of writes, FBufPos and FBufLen are both 0, so done starts at 0.
  Integer done = std::min(Count, FBufLen - FBufPos);
  std::memcpy(out, FBuf.get() + FBufPos, static_cast<size_t>(done));
  FBufPos += done;
  DropBuffer();
  detail::FileError error;
  // With the default 64 KiB buffer, a remaining request of 100 KiB is read straight into the
  // caller's memory.
  if (Count - done >= FBufSize) {  // large reads bypass the buffer
    const Int64 n = FFile->ReadAt(out + done, Count - done, FBufStart, error);
    if (n > 0) {
      done += static_cast<Integer>(n);
      FBufStart += n;
    }
    return done;
  }
  const Int64 n = FFile->ReadAt(FBuf.get(), FBufSize, FBufStart, error);
  // A read error, reported as a negative count, is treated as an empty buffer.
  FBufLen = n > 0 ? static_cast<Integer>(n) : 0;
  const Integer more = std::min(Count - done, FBufLen);
  std::memcpy(out + done, FBuf.get(), static_cast<size_t>(more));
  FBufPos = more;
  return done + more;
}

Integer TFileStream::Write(const void* Buffer, Integer Count) {
  // Bytes that would end past the largest position are refused, as the memory stream does.
  if (Count <= 0 || FReadOnly || FBufStart + FBufPos > INT64_MAX - Count) return 0;
  // Starting to write discards any read-ahead but keeps the position.
  if (!FWriting) {
    DropBuffer();
    FWriting = true;
  }
  if (Count > FBufSize - FBufLen) {
    detail::FileError error;
    // If the flush fails, the buffered bytes are dropped and 0 is returned, so WriteBuffer would
    // throw.
    if (FBufLen > 0 && !FFile->WriteAt(FBuf.get(), FBufLen, FBufStart, error)) {
      DropBuffer();
      return 0;
    }
    DropBuffer();
    FWriting = true;
    if (Count >= FBufSize) {  // large writes bypass the buffer
      if (!FFile->WriteAt(Buffer, Count, FBufStart, error)) return 0;
      FBufStart += Count;
      return Count;
    }
  }
  std::memcpy(FBuf.get() + FBufLen, Buffer, static_cast<size_t>(Count));
  FBufLen += Count;
  // Writes always append at the buffer's end, because any seek while writing flushes first.
  FBufPos = FBufLen;
  return Count;
}

Int64 TFileStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  const Int64 current = FBufStart + FBufPos;
  if (Origin == soCurrent && Offset == 0) return current;
  // The file size is fetched only for soEnd, since it costs a file call.
  const Int64 target = detail::SeekTarget(Offset, Origin, current, Origin == soEnd ? Size() : 0);
  if (target == current) return current;
  // Inside the read buffer, including exactly at its end, only FBufPos moves.
  if (!FWriting && target >= FBufStart && target <= FBufStart + FBufLen) {
    FBufPos = static_cast<Integer>(target - FBufStart);
    return target;
  }
  FlushBuffer();
  // A target beyond the end of the file is kept as it is.
  FBufStart = target;
  FBufPos = FBufLen = 0;
  return target;
}

Int64 TFileStream::Size() {
  detail::FileError error;
  const Int64 size = FFile->Size(error);
  if (size < 0) throw EStreamError("Cannot get the size of file \"" + FFileName + "\". " + error.SystemMessage);
  // Pending writes may extend past the file's current end.
  return FWriting ? std::max(size, FBufStart + FBufLen) : size;
}

void TFileStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) NewSize = 0;
  // FlushBuffer empties the buffer only when writing, so DropBuffer also discards read-ahead.
  FlushBuffer();
  DropBuffer();
  detail::FileError error;
  if (!FFile->SetSize(NewSize, error))
    throw EStreamError("Cannot change the size of file \"" + FFileName + "\". " + error.SystemMessage);
  // The position is clamped to the new end.
  FBufStart = std::min(FBufStart, NewSize);
}

namespace detail {

bool FileStreamBuffer::Fill(TFileStream& S, const Byte*& Data, std::size_t& Count) {
  if (S.FWriting || S.FBufPos >= S.FBufLen) {
    // What Read does when the buffer is used up: written bytes go out, the next block comes in.
    S.FlushBuffer();
    S.DropBuffer();
    FileError error;
    // After DropBuffer, FBufStart is the stream position, so the block read starts there.
    const Int64 n = S.FFile->ReadAt(S.FBuf.get(), S.FBufSize, S.FBufStart, error);
    S.FBufLen = n > 0 ? static_cast<Integer>(n) : 0;
    if (S.FBufLen == 0) return false;
  }
  Data = S.FBuf.get() + S.FBufPos;
  Count = static_cast<std::size_t>(S.FBufLen - S.FBufPos);
  return true;
}

void FileStreamBuffer::SetSize(TFileStream& S, Integer Size) {
  S.FlushBuffer();
  S.DropBuffer();
  // A size below 1 is raised to 1.
  S.FBufSize = std::max(Size, 1);
  S.FBuf.reset(new Byte[static_cast<size_t>(S.FBufSize)]);
}

void SetFileStreamBufferSize(TFileStream& Stream, Integer Size) { FileStreamBuffer::SetSize(Stream, Size); }

}  // namespace detail

}  // namespace vyr
