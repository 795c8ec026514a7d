// TRLEncoder: the encoder loop, the decoder's triples and the growing pending output.
#include "vyrkestrum/dstruct/run_length.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "host/cpu/run_scan.h"
#include "vyrkestrum/foundation/errors.h"

namespace vyr {

namespace {

constexpr const char* NoMemory = "not enough memory on heap";
// Input is encoded in pieces of this size, so that the room reserved for the worst case (three
// output bytes per input byte) stays small however much is fed at once.
constexpr std::size_t EncodePiece = 1 << 16;

// Writes a finished run of Count (1 .. 255) copies of Value.
inline Byte* FlushRun(Byte* Out, unsigned Count, Byte Value) {
  if (Value != TRLEncoder::LeadIn && Count <= 2) {
    Out[0] = Value;
    Out[1] = Value;  // harmless for a run of one: the next write goes over it
    return Out + Count;
  }
  Out[0] = TRLEncoder::LeadIn;
  Out[1] = static_cast<Byte>(Count);
  Out[2] = Value;
  return Out + 3;
}

}  // namespace

TRLEncoder::TRLEncoder(TComponent* AOwner) : TComponent(AOwner) {
  try {
    FOut.assign(4 * static_cast<std::size_t>(FBufLeng), 0);
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
}

void TRLEncoder::SetBufLeng(Integer n) {
  if (n >= 1) FBufLeng = n;
  UpdateQuietEnd();
}

void TRLEncoder::UpdateQuietEnd() {
  // Appending at FEnd leaves FEnd + 1 - FHead bytes pending, which must stay below BufLeng.
  FQuietEnd = FState != rlData || FClosingDue ? 0 : std::min(FOut.size(), FHead + static_cast<std::size_t>(FBufLeng) - 1);
}

void TRLEncoder::Reserve(std::size_t Count) {
  if (FOut.size() - FEnd >= Count) return;
  if (FHead > 0) {
    std::memmove(FOut.data(), FOut.data() + FHead, Pending());
    FEnd -= FHead;
    FHead = 0;
    if (FOut.size() - FEnd >= Count) return;
  }
  try {
    FOut.resize(std::max(2 * FOut.size(), FEnd + Count));
  } catch (const std::bad_alloc&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  } catch (const std::length_error&) {
    RaiseComponentError<EVYRDStructError>(*this, NoMemory);
  }
}

Boolean TRLEncoder::Encode(const TBytes& buffer, Integer n) {
  const std::size_t count = n <= 0 ? 0 : std::min(static_cast<std::size_t>(n), buffer.size());
  const Byte* in = buffer.data();
  for (std::size_t done = 0; done < count;) {
    const std::size_t piece = std::min(EncodePiece, count - done);
    // Each input byte ends at most one run, and a run takes at most three bytes.
    Reserve(3 * piece + 1);
    Byte* out = FOut.data() + FEnd;
    unsigned k = FRunCount;  // the open run: k copies of v (none after a full run of 255)
    Byte v = FRunByte;
    const Byte* p = in + done;
    const Byte* const end = p + piece;
    while (p != end) {
      if (k == 0) {
        // A run starts at p: copy what stays literal at once, then open the run that does not.
        const std::size_t literal = detail::LiteralStretch(p, static_cast<std::size_t>(end - p), LeadIn);
        std::memcpy(out, p, literal);
        out += literal;
        p += literal;
        k = 1;
        v = *p++;
        continue;
      }
      const std::size_t same = detail::SameBytes(p, std::min<std::size_t>(static_cast<std::size_t>(end - p), 255 - k), v);
      p += same;
      k += static_cast<unsigned>(same);
      if (k == 255) {
        out = FlushRun(out, k, v);
        k = 0;
      } else if (p != end) {
        out = FlushRun(out, k, v);  // *p differs from v
        k = 0;
      }
    }
    FRunCount = static_cast<Byte>(k);
    FRunByte = v;
    FEnd = static_cast<std::size_t>(out - FOut.data());
    done += piece;
    FClosingDue = true;
  }
  UpdateQuietEnd();
  return Pending() >= static_cast<std::size_t>(FBufLeng);
}

Boolean TRLEncoder::DecodeSlow(Byte b) {
  switch (FState) {
    case rlData:
      if (b == LeadIn) {
        FState = rlLeadin;
      } else {
        Reserve(1);
        FOut[FEnd++] = b;
      }
      break;
    case rlLeadin:
      FDecodeCount = b;
      FState = rlCnt;
      break;
    case rlCnt:
      Reserve(FDecodeCount);
      std::memset(FOut.data() + FEnd, b, FDecodeCount);
      FEnd += FDecodeCount;
      FDecodeCount = 0;
      FState = rlData;
      break;
  }
  FClosingDue = false;
  UpdateQuietEnd();
  return Pending() >= static_cast<std::size_t>(FBufLeng);
}

void TRLEncoder::TakeOut(TBytes& outbuf, std::size_t Count) {
  if (outbuf.size() < Count) outbuf.resize(Count);
  std::memcpy(outbuf.data(), FOut.data() + FHead, Count);
  FHead += Count;
  if (FHead == FEnd) FHead = FEnd = 0;
  UpdateQuietEnd();
}

void TRLEncoder::GetResult(TBytes& outbuf) {
  const auto block = static_cast<std::size_t>(FBufLeng);
  if (Pending() >= block) TakeOut(outbuf, block);
}

Integer TRLEncoder::Finish(TBytes& outbuf) {
  if (FClosingDue) {
    Reserve(3);
    FOut[FEnd] = LeadIn;
    FOut[FEnd + 1] = FRunCount;
    FOut[FEnd + 2] = FRunByte;
    FEnd += 3;
    FRunCount = 0;
    FClosingDue = false;
    UpdateQuietEnd();
  }
  const std::size_t count = std::min(Pending(), static_cast<std::size_t>(FBufLeng));
  if (count > 0) TakeOut(outbuf, count);
  return static_cast<Integer>(count);
}

void TRLEncoder::Reset() {
  FHead = FEnd = 0;
  FRunCount = 0;
  FRunByte = 0;
  FState = rlData;
  FDecodeCount = 0;
  FClosingDue = true;
  UpdateQuietEnd();
}

}  // namespace vyr
