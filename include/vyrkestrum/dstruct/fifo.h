// TFifo: a ring buffer of bytes for handing data from a producer to a consumer in one thread.
// It holds at most Size - 1 bytes: one slot stays free to tell a full buffer from an empty one.
// Usage: docs/dstruct-containers.md.
#pragma once
#include <cstddef>
#include <vector>

#include "vyrkestrum/foundation/types.h"
#include "vyrkestrum/host/classes.h"
#include "vyrkestrum/host/designer.h"
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

class VYR_API TFifo : public TComponent {
  VYR_PUBLISHED  // the table: in the module's class_records.cpp
 public:
  // The class record the designer and the class registry know it by.
  static TComponentClass ClassInfo();
  // Size 256, empty. EVYRDStructError (component message form) "FIFO structure too large" when
  // the buffer cannot be had.
  explicit TFifo(TComponent* AOwner = nullptr);

  Integer Size() const { return FSize; }
  // Ignored for n <= 0 or n = Size. Otherwise the buffer gets n bytes and keeps the stored bytes
  // in order, as many of the oldest as fit in n - 1. Out of memory: EVYRDStructError "FIFO
  // structure too large", unchanged.
  void SetSize(Integer n);

  // Stores b behind the newest byte; False (nothing stored) when the FIFO is full.
  Boolean PutByte(Byte b) {
    if (FIn - FOut == FRoom) return false;
    FBuffer[FIn & FMask] = static_cast<Cell>(b);
    ++FIn;
    return true;
  }
  // Always stores b; when the FIFO was full the oldest byte is dropped first and the result is
  // True (a byte was lost), otherwise False.
  Boolean ForceByte(Byte b);
  // Puts b in front of the oldest byte, so that it is read next; True. On a full FIFO b is
  // refused and the result is False.
  Boolean LoadBack(Byte b);
  // The oldest byte into b and out of the FIFO; False (b unchanged) when empty.
  Boolean GetByte(Byte& b) {
    if (FIn == FOut) return false;
    b = static_cast<Byte>(FBuffer[FOut & FMask]);
    ++FOut;
    return true;
  }
  // The byte offset places after the oldest one (0: the oldest), left in the FIFO; False (b
  // unchanged) unless 0 <= offset < CountBytes().
  Boolean SenseByte(Integer offset, Byte& b) const;
  Integer CountBytes() const { return static_cast<Integer>(FIn - FOut); }
  // Empty.
  void Clear() { FIn = FOut = 0; }

 private:
  // The bytes are held as char8_t, which unlike unsigned char cannot alias the positions: a
  // store into the buffer then does not make the compiler reload them on every byte.
  using Cell = char8_t;
  // FIn and FOut count the bytes ever written and read (modulo 2^64), so FIn - FOut is the
  // number stored and needs no wrap test; a count lands in the buffer through FMask, the buffer
  // being Size rounded up to a power of two. A wrap test per byte made reading a chain of
  // compare and conditional move, three cycles a byte.
  std::vector<Cell> FBuffer;
  std::size_t FMask = 0;  // FBuffer.size() - 1
  std::size_t FRoom = 0;  // Size - 1: the most bytes stored at once
  std::size_t FIn = 0;    // bytes written
  std::size_t FOut = 0;   // bytes read; FIn = FOut: empty
  Integer FSize = 0;
};

}  // namespace vyr
