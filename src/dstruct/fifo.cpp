// TFifo: the calls that are not on the byte-by-byte path.
#include "vyrkestrum/dstruct/fifo.h"

#include <algorithm>
#include <bit>
#include <new>
#include <stdexcept>

#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {

constexpr const char* TooLarge = "FIFO structure too large";

// A buffer for n bytes, its length n rounded up to a power of two.
std::vector<char8_t> NewBuffer(const TComponent& Fifo, Integer n) {
  try {
    // n < 2^31, so the rounded length still fits a size_t.
    return std::vector<char8_t>(std::bit_ceil(static_cast<std::size_t>(n)), 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(Fifo, TooLarge);
  } catch (const std::length_error&) {
    RaiseComponentError<EVYRDStructError>(Fifo, TooLarge);
  }
}

}  // namespace

TFifo::TFifo(TComponent* AOwner)
    : TComponent(AOwner), FBuffer(NewBuffer(*this, 256)), FMask(255), FRoom(255), FSize(256) {}

void TFifo::SetSize(Integer n) {
  if (n <= 0 || n == Size()) return;
  std::vector<Cell> buffer = NewBuffer(*this, n);
  const std::size_t kept = std::min(FIn - FOut, static_cast<std::size_t>(n) - 1);
  for (std::size_t i = 0; i < kept; ++i) buffer[i] = FBuffer[(FOut + i) & FMask];
  FBuffer.swap(buffer);
  FMask = FBuffer.size() - 1;
  FRoom = static_cast<std::size_t>(n) - 1;
  FSize = n;
  FOut = 0;
  FIn = kept;
}

Boolean TFifo::ForceByte(Byte b) {
  const Boolean full = FIn - FOut == FRoom;
  if (full) ++FOut;
  FBuffer[FIn & FMask] = static_cast<Cell>(b);
  ++FIn;
  return full;
}

Boolean TFifo::LoadBack(Byte b) {
  if (FIn - FOut == FRoom) return false;
  --FOut;
  FBuffer[FOut & FMask] = static_cast<Cell>(b);
  return true;
}

Boolean TFifo::SenseByte(Integer offset, Byte& b) const {
  if (offset < 0 || offset >= CountBytes()) return false;
  b = static_cast<Byte>(FBuffer[(FOut + static_cast<std::size_t>(offset)) & FMask]);
  return true;
}

}  // namespace vyr
