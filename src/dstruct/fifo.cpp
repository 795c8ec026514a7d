// TFifo: the calls that are not on the byte-by-byte path.
#include "vyrkestrum/dstruct/fifo.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {

constexpr const char* TooLarge = "FIFO structure too large";

std::vector<char8_t> NewBuffer(const TComponent& Fifo, Integer n) {
  try {
    return std::vector<char8_t>(static_cast<std::size_t>(n), 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(Fifo, TooLarge);
  } catch (const std::length_error&) {
    RaiseComponentError<EVYRDStructError>(Fifo, TooLarge);
  }
}

}  // namespace

TFifo::TFifo(TComponent* AOwner) : TComponent(AOwner), FBuffer(NewBuffer(*this, 256)) {}

void TFifo::SetSize(Integer n) {
  if (n <= 0 || n == Size()) return;
  std::vector<Cell> buffer = NewBuffer(*this, n);
  const std::size_t kept = static_cast<std::size_t>(std::min(CountBytes(), n - 1));
  for (std::size_t i = 0, at = FOut; i < kept; ++i, at = Next(at)) buffer[i] = FBuffer[at];
  FBuffer.swap(buffer);
  FOut = 0;
  FIn = kept;
}

Boolean TFifo::ForceByte(Byte b) {
  const Boolean full = Next(FIn) == FOut;
  if (full) FOut = Next(FOut);
  FBuffer[FIn] = static_cast<Cell>(b);
  FIn = Next(FIn);
  return full;
}

Boolean TFifo::LoadBack(Byte b) {
  if (Next(FIn) == FOut) return false;
  FOut = FOut == 0 ? FBuffer.size() - 1 : FOut - 1;
  FBuffer[FOut] = static_cast<Cell>(b);
  return true;
}

Boolean TFifo::SenseByte(Integer offset, Byte& b) const {
  if (offset < 0 || offset >= CountBytes()) return false;
  b = static_cast<Byte>(FBuffer[(FOut + static_cast<std::size_t>(offset)) % FBuffer.size()]);
  return true;
}

}  // namespace vyr
