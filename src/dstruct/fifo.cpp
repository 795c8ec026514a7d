// TFifo: the calls that are not on the byte-by-byte path.
#include "vyrkestrum/dstruct/fifo.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {

constexpr const char* TooLarge = "FIFO structure too large";

TBytes NewBuffer(const TComponent& Fifo, Integer n) {
  try {
    return TBytes(static_cast<std::size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(Fifo, TooLarge);
  } catch (const std::length_error&) {
    RaiseComponentError<EVYRDStructError>(Fifo, TooLarge);
  }
}

}  // namespace

TFifo::TFifo(TComponent* AOwner) : TComponent(AOwner) {
  FBuffer = NewBuffer(*this, 256);
  FSize = 256;
}

void TFifo::SetSize(Integer n) {
  if (n <= 0 || n == FSize) return;
  TBytes buffer = NewBuffer(*this, n);
  const Integer kept = std::min(CountBytes(), n - 1);
  for (Integer i = 0; i < kept; ++i) SenseByte(i, buffer[static_cast<std::size_t>(i)]);
  FBuffer.swap(buffer);
  FSize = n;
  FOut = 0;
  FIn = kept;
}

Boolean TFifo::ForceByte(Byte b) {
  const Boolean full = (FIn + 1) % FSize == FOut;
  if (full) FOut = (FOut + 1) % FSize;
  FBuffer[static_cast<std::size_t>(FIn)] = b;
  FIn = (FIn + 1) % FSize;
  return full;
}

Boolean TFifo::LoadBack(Byte b) {
  if ((FIn + 1) % FSize == FOut) return false;
  FOut = FOut == 0 ? FSize - 1 : FOut - 1;
  FBuffer[static_cast<std::size_t>(FOut)] = b;
  return true;
}

Boolean TFifo::SenseByte(Integer offset, Byte& b) const {
  if (offset < 0 || offset >= CountBytes()) return false;
  b = FBuffer[static_cast<std::size_t>((static_cast<Int64>(FOut) + offset) % FSize)];
  return true;
}

}  // namespace vyr
