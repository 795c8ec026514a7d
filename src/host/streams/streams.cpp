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
void ReadAll(TStream& Stream, char* Data, Int64 Count) {
  for (Int64 done = 0; done < Count;) {
    const Integer n = static_cast<Integer>(std::min<Int64>(Count - done, 1 << 30));
    Stream.ReadBuffer(Data + done, n);
    done += n;
  }
}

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
  std::memcpy(Buffer, FData.data() + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

Integer TMemoryStream::Write(const void* Buffer, Integer Count) {
  if (Count <= 0 || FPosition > kMaxMemoryStreamSize - Count) return 0;
  const Int64 end = FPosition + Count;
  if (end > Size()) {
    try {
      if (static_cast<Int64>(FData.capacity()) < end)
        FData.reserve(static_cast<size_t>(std::max<Int64>(end, Size() * 2)));
      FData.resize(static_cast<size_t>(end));
    } catch (const std::exception&) {
      return 0;  // no memory for it: nothing is written
    }
  }
  std::memcpy(FData.data() + FPosition, Buffer, static_cast<size_t>(Count));
  FPosition = end;
  return Count;
}

Int64 TMemoryStream::Seek(Int64 Offset, TSeekOrigin Origin) {
  FPosition = detail::SeekTarget(Offset, Origin, FPosition, Size());
  return FPosition;
}

void TMemoryStream::SetSize(Int64 NewSize) {
  if (NewSize < 0) NewSize = 0;
  try {
    if (NewSize > kMaxMemoryStreamSize || static_cast<std::uint64_t>(NewSize) > FData.max_size())
      throw std::length_error("size");
    FData.resize(static_cast<size_t>(NewSize));
  } catch (const std::exception&) {
    throw EOutOfMemory("Out of memory while expanding memory stream");
  }
  FPosition = std::min(FPosition, NewSize);
}

void TMemoryStream::Clear() {
  FData.clear();
  FData.shrink_to_fit();
  FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream& Stream) {
  Stream.SetPosition(0);
  const Int64 count = Stream.Size();
  SetSize(count);
  FPosition = 0;
  ReadAll(Stream, FData.data(), count);
}

void TMemoryStream::LoadFromFile(const std::string& FileName) {
  TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
  LoadFromStream(file);
}

void TMemoryStream::SaveToStream(TStream& Stream) { WriteAll(Stream, FData.data(), Size()); }

void TMemoryStream::SaveToFile(const std::string& FileName) {
  // Through a scratch file that then replaces the old file: a failure leaves the old file whole.
  detail::SaveWholeFile(FileName, FData);
}

// --- TStringStream ---

TStringStream::TStringStream(const std::string& AString) { FData = AString; }

std::string TStringStream::ReadString(Integer Count) {
  const Int64 size = Size();
  if (Count <= 0 || FPosition >= size) return {};
  const size_t n = static_cast<size_t>(std::min<Int64>(Count, size - FPosition));
  std::string result = FData.substr(static_cast<size_t>(FPosition), n);
  FPosition += static_cast<Int64>(n);
  return result;
}

void TStringStream::WriteString(const std::string& AString) {
  WriteAll(*this, AString.data(), static_cast<Int64>(AString.size()));
}

}  // namespace vyr
