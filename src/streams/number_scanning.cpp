#include "vyrkestrum/streams/number_scanning.h"

#include "streams/number_scan.h"
#include "streams/stream_reader.h"

namespace vyr {

Integer ScanStreamDecimal(TStream& Stream) {
  detail::StreamReader in(Stream);
  return detail::ScanDecimalNumber([&in] { return in.Next(); });
}

Double ScanStreamFPNum(TStream& Stream, Boolean ExpAllowed, Integer SepMode) {
  detail::StreamReader in(Stream);
  // Most numbers lie whole in the bytes at hand and are plain: read at once, without the
  // byte-wise machine and its digit string.
  Double value;
  if (std::size_t taken; in.Fill() && detail::ScanRealSpan(in.Data(), in.Available(), ExpAllowed, SepMode, value, taken)) {
    in.Take(taken);
    return value;
  }
  return detail::ScanRealNumber([&in] { return in.Next(); }, ExpAllowed, SepMode);
}

}  // namespace vyr
