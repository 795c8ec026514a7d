#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

#include "host/files/safe_save.h"
#include "host/streams/stream_seek.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

namespace {

// Moves Count bytes in pieces, since one Read or Write moves at most an Integer's worth.
void WriteAll(TStream& Stream, const char* Data, Int64 Count) {
  for (Int64 done = 0; done < Count;) {
    const Integer n = static_cast<Integer>(std::min<Int64>(Count - done, 1 << 30));
    Stream.WriteBuffer(Data + done, n);
    done += n;
  }
}

}  // namespace

void TStream::ReadBuffer(void* Buffer, Integer Count) {
  if (Count > 0 && Read(Buffer, Count) != Count) throw EReadError("Stream read error");
}

void TStream::WriteBuffer(const void* Buffer, Integer Count) {
  if (Count > 0 && Write(Buffer, Count) != Count) throw EWriteError("Stream write error");
}

Int64 TStream::Size() {
  const Int64 pos = Seek(0, soCurrent);
  const Int64 size = Seek(0, soEnd);
  Seek(pos, soBeginning);
  return size;
}

void TStream::SetSize(Int64) {}

Int64 TStream::CopyFrom(TStream& Source, Int64 Count) {
  if (Count <= 0) {
    Source.SetPosition(0);
    Count = Source.Size();
  }
  constexpr Integer Chunk = 64 * 1024;
  std::vector<Byte> buffer(static_cast<size_t>(std::min<Int64>(Count, Chunk)));
  for (Int64 left = Count; left > 0;) {
    const Integer n = static_cast<Integer>(std::min<Int64>(left, Chunk));
    Source.ReadBuffer(buffer.data(), n);
    WriteBuffer(buffer.data(), n);
    left -= n;
  }
  return Count;
}

// --- TMemoryStream ---

namespace {
// No memory stream ends beyond this: a size no address space holds is refused before any
// allocation is tried (the same bound as the larger string libraries' own limit).
constexpr Int64 kMaxMemoryStreamSize = INT64_MAX / 2;
}  // namespace

Integer TMemoryStream::Read(void* Buffer, Integer Count) {
  const Int64 size = Size();
  if (Count <= 0 || FPosition >= size) return 0;
  const Integer n = static_cast<Integer>(std::min<Int64>(Count, size - FPosition));
  std::memcpy(Buffer, Bytes() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0 || FPosition > kMaxMemoryStreamSize - Count) return 0;
  const Int64 end = FPosition + Count;
  if (end > Size()) {
    try {
      Resize(end, true, std::max<Int64>(end, std::min(Size(), kMaxMemoryStreamSize / 2) * 2));
    } catch (const std::exception&) {
      return 0;  // no memory for it: nothing is written
    }
  }
  std::memcpy(Bytes() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = end;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  FPosition = detail::SeekTarget(Offset, Origin, FPosition, Size());
  return FPosition;
}

char* TMemoryStream::Bytes() const {
  static char none[1];
  return FData ? FData.get() : none;
}

void TMemoryStream::Resize(Int64 NewSize, bool Fill, Int64 Grow) {
  if (NewSize > kMaxMemoryStreamSize || static_cast<std::uint64_t>(NewSize) > SIZE_MAX / 2)
    throw std::length_error("memory stream size");
  if (NewSize > FCapacity) {
    const Int64 capacity = std::max(NewSize, Grow);
    std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(capacity));
    if (FSize > 0) std::memcpy(block.get(), FData.get(), static_cast<size_t>(FSize));
    FData = std::move(block);
    FCapacity = capacity;
  }
  if (Fill && NewSize > FSize) std::memset(FData.get() + FSize, 0, static_cast<size_t>(NewSize - FSize));
  FSize = NewSize;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) NewSize = 0;
  try {
    Resize(NewSize);
  } catch (const std::exception&) {
    throw EOutOfMemory("Out of memory while expanding memory stream");
  }
  FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Clear() {
  FData.reset();
  FSize = FCapacity = FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  const Int64 count = std::max<Int64>(Stream.Size(), 0);
  // The bytes are read straight into place, without zero-filling them first (for a large file
  // that doubled the time). Whatever a failed read leaves unread is zeroed, as before.
  const Int64 kept = FSize;
  try {
    FSize = 0;  // nothing of the old contents is copied into a new block
    Resize(count, false);
  } catch (const std::exception&) {
    FSize = kept;  // unchanged
    throw EOutOfMemory("Out of memory while expanding memory stream");
  }
  FPosition = 0;
  Int64 done = 0;
  try {
    while (done < count) {
      const Integer n = static_cast<Integer>(std::min<Int64>(count - done, 1 << 30));
      const Integer got = Stream.Read(Bytes() + done, n);
      if (got > 0) done += got;
      if (got != n) throw EReadError("Stream read error");
    }
  } catch (...) {
    std::memset(Bytes() + done, 0, static_cast<size_t>(count - done));
    throw;
  }
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& Stream) { WriteAll(Stream, Bytes(), Size()); }

void TMemoryStream::SaveToFile(const std::string& FileName) {
  // Through a scratch file that then replaces the old file: a failure leaves the old file whole.
  detail::SaveWholeFile(FileName, std::string_view(Bytes(), static_cast<size_t>(FSize)));
}

// --- TStringStream ---

TStringStream::TStringStream(const std::string& AString) {
  Resize(static_cast<Int64>(AString.size()), false);
  if (!AString.empty()) std::memcpy(Bytes(), AString.data(), AString.size());
}

std::string TStringStream::ReadString(Integer Count) {
  const Int64 size = Size();
  if (Count <= 0 || FPosition >= size) return {};
  const size_t n = static_cast<size_t>(std::min<Int64>(Count, size - FPosition));
  std::string result(Bytes() + FPosition, n);
  FPosition += static_cast<Int64>(n);
  return result;
}

void TStringStream::WriteString(const std::string& AString) {
  WriteAll(*this, AString.data(), static_cast<Int64>(AString.size()));
}

}  // namespace vyr
