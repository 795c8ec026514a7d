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
  return detail::ScanRealNumber([&in] { return in.Next(); }, ExpAllowed, SepMode);
}

}  // namespace vyr
