// Byte streams of the host layer: TStream and its file, memory and string descendants.
// Docs: docs/host.md
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/export.h"

namespace vyr {

namespace detail {
class NativeFile;
class FileStreamBuffer;
}

// Seek origins.
enum TSeekOrigin { soBeginning, soCurrent, soEnd };

// The 16-bit open mode of TFileStream: one access mode or'ed with one share mode.
constexpr Word fmCreate = 0xFF00;
constexpr Word fmOpenRead = 0x0000;
constexpr Word fmOpenWrite = 0x0001;
constexpr Word fmOpenReadWrite = 0x0002;
constexpr Word fmShareCompat = 0x0000;
constexpr Word fmShareExclusive = 0x0010;
constexpr Word fmShareDenyWrite = 0x0020;
constexpr Word fmShareDenyRead = 0x0030;
constexpr Word fmShareDenyNone = 0x0040;

// A sequence of bytes with a position. Positions are 0-based byte offsets; a seek to a negative
// position stops at 0, a seek beyond the end is allowed (a later write fills the gap with zeros).
class VYR_API TStream : public TObject {
 public:
  // Moves at most Count bytes; returns how many moved (0 for Count <= 0).
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  virtual Integer Write(const void* Buffer, Integer Count) = 0;
  // Moves the position and returns the new one.
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  // As Read and Write, raising EReadError "Stream read error" / EWriteError "Stream write error"
  // when fewer than Count bytes move.
  void ReadBuffer(void* Buffer, Integer Count);
  void WriteBuffer(const void* Buffer, Integer Count);

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Pos) { Seek(Pos, soBeginning); }
  // The base forms seek to the end and back, and do nothing, respectively.
  virtual Int64 Size();
  virtual void SetSize(Int64 NewSize);
  // Copies Count bytes from Source's position to this stream's position and returns the count.
  // Count <= 0 copies all of Source from its beginning. A short source raises EReadError.
  Int64 CopyFrom(TStream& Source, Int64 Count);

  // ---- Form streaming (host/streaming.h, docs/host-streaming.md)
  // Writes Instance, its published properties and its owned components in the binary form.
  void WriteComponent(const TComponent* Instance);
  // Reads a component in the binary form into Instance, or, when Instance is null, into a new
  // component of the class the stream names (found in the class registry; the caller owns
  // it). Returns the component read.
  TComponent* ReadComponent(TComponent* Instance);
  // The same inside the platform's 16-bit resource header (ResName in capitals, type RCDATA).
  void WriteComponentRes(const std::string& ResName, const TComponent* Instance);
  TComponent* ReadComponentRes(TComponent* Instance);
  // Steps over a resource header; EReadError "Invalid stream format" when there is none.
  void ReadResHeader();
};

// A stream on a named file (a library path: see host/paths.h). Reads and writes go through one
// internal buffer, so byte-at-a-time access is cheap; Seek, Size and SetSize see buffered data.
// The buffer reaches the file when the stream seeks elsewhere, reads after writing, changes
// size, calls FlushBuffer or is destroyed.
class VYR_API TFileStream : public TStream {
 public:
  // Mode: fmCreate (create or empty, read and write access) or one of fmOpenRead, fmOpenWrite,
  // fmOpenReadWrite, each or'ed with one fmShareXXX mode. Failure raises EFOpenError
  // "Cannot open file "<name>". <reason>" or, for fmCreate, EFCreateError "Cannot create file
  // "<name>". <reason>".
  TFileStream(const std::string& FileName, Word Mode);
  // Writes what is still buffered and closes the file; a failure here cannot be reported, so
  // call FlushBuffer first where a late write error matters.
  ~TFileStream() override;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override;
  // Truncates or extends the file; the position stays, moved back to the end if it lay beyond.
  // Failure raises EStreamError.
  void SetSize(Int64 NewSize) override;

  // Hands buffered writes to the operating system; raises EWriteError when that fails.
  void FlushBuffer();
  const std::string& FileName() const { return FFileName; }

 private:
  friend class detail::FileStreamBuffer;  // the library's bulk readers scan the buffer in place

  Integer ReadSlow(void* Buffer, Integer Count);
  void DropBuffer();

  std::string FFileName;
  std::unique_ptr<detail::NativeFile> FFile;
  std::unique_ptr<Byte[]> FBuf;
  Integer FBufSize = 0;   // capacity of FBuf
  Int64 FBufStart = 0;    // file offset of FBuf[0]
  Integer FBufPos = 0;    // cursor within the buffer
  Integer FBufLen = 0;    // bytes read into the buffer, or bytes waiting to be written
  bool FWriting = false;  // the buffer holds FBufLen bytes to write at FBufStart
  bool FReadOnly = false;
};

// A stream held in memory. It grows on writes past its end (a write it cannot hold, because
// memory runs out or it would end beyond 2^62 bytes, writes nothing and returns 0); SetSize
// raises EOutOfMemory instead.
class VYR_API TMemoryStream : public TStream {
 public:
  TMemoryStream() = default;

  Integer Read(void* Buffer, Integer Count) override;
  Integer Write(const void* Buffer, Integer Count) override;
  Int64 Seek(Int64 Offset, TSeekOrigin Origin) override;
  Int64 Size() override { return FSize; }
  // New bytes are zero; the position moves back to the end if it lay beyond. Memory that cannot
  // be had raises EOutOfMemory.
  void SetSize(Int64 NewSize) override;

  // The bytes, valid until the size next changes.
  void* Memory() { return Bytes(); }
  const void* Memory() const { return Bytes(); }
  // Empties the stream; the position becomes 0.
  void Clear();
  // Replaces the contents with all of Stream (read from its beginning) or of the file; the
  // position becomes 0.
  void LoadFromStream(TStream& Stream);
  void LoadFromFile(const std::string& FileName);
  // Writes the whole contents at Stream's position, or into a new file.
  void SaveToStream(TStream& Stream);
  void SaveToFile(const std::string& FileName);

 protected:
  // The bytes are FData[0, FSize) of a block of FCapacity. Not a std::string, which cannot
  // grow without zero-filling the bytes that a load overwrites at once.
  std::unique_ptr<char[]> FData;
  Int64 FSize = 0;
  Int64 FCapacity = 0;
  Int64 FPosition = 0;

  // The first byte (never null, also when empty).
  char* Bytes() const;
  // Makes the size NewSize, keeping the bytes below it. New bytes are zero unless Fill is false
  // (the caller then writes them all). The block grows at least to Grow bytes. Throws
  // std::bad_alloc or std::length_error and is then unchanged.
  void Resize(Int64 NewSize, bool Fill = true, Int64 Grow = 0);
};

// A memory stream built from and read back as a string.
class VYR_API TStringStream : public TMemoryStream {
 public:
  explicit TStringStream(const std::string& AString = std::string());

  std::string DataString() const { return std::string(Bytes(), static_cast<size_t>(FSize)); }
  // Reads up to Count bytes from the position.
  std::string ReadString(Integer Count);
  // Writes the characters at the position (overwriting, extending the stream at its end).
  void WriteString(const std::string& AString);
};

}  // namespace vyr
