#include "vyrkestrum/streams/number_scanning.h"

#include "streams/held_bytes.h"
#include "streams/number_scan.h"
#include "streams/stream_reader.h"

namespace vyr {

Integer ScanStreamDecimal(TStream& Stream) {
  detail::StreamReader in(Stream);
  return detail::ScanDecimalNumber([&in] { return in.Next(); });
}

Double ScanStreamFPNum(TStream& Stream, Boolean ExpAllowed, Integer SepMode) {
  // Most numbers lie whole in the bytes the stream holds and are plain: read at once, without
  // setting up a reader, the byte-wise machine or its digit string.
  Double value;
  std::size_t taken;
  if (detail::HeldBytes held; detail::PeekHeldBytes(Stream, held) &&
                              detail::ScanRealSpan(held.Data, held.Count, ExpAllowed, SepMode, value, taken)) {
    detail::TakeHeldBytes(Stream, held, taken);
    return value;
  }
  detail::StreamReader in(Stream);
  return detail::ScanRealNumber([&in] { return in.Next(); }, ExpAllowed, SepMode);
}

}  // namespace vyr
