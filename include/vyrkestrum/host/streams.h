// Byte streams of the host layer: TStream and its file, memory and string descendants.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "vyrkestrum/host/classes.h"

namespace vyr {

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

class TStream : public TObject {
 public:
  // Moves at most Count bytes; returns how many moved.
  virtual Integer Read(void* Buffer, Integer Count) = 0;
  virtual Integer Write(const void* Buffer, Integer Count) = 0;
  virtual Int64 Seek(Int64 Offset, TSeekOrigin Origin) = 0;

  // As Read and Write, raising EReadError / EWriteError when fewer than Count bytes move.
  void ReadBuffer(void* Buffer, Integer Count);
  void WriteBuffer(const void* Buffer, Integer Count);

  Int64 Position() { return Seek(0, soCurrent); }
  void SetPosition(Int64 Pos) { Seek(Pos, soBeginning); }
  virtual Int64 Size();
  virtual void SetSize(Int64 NewSize);
  // Copies Count bytes from Source's position (Count 0: all of Source from its beginning).
  Int64 CopyFrom(TStream& Source, Int64 Count);
};

}  // namespace vyr
