#include "dstruct/number_prefix.h"

#include <limits>

#include "dstruct/real_scan.h"
#include "vyrkestrum/VYR_univconst.h"

namespace vyr::detail {

bool StartsWithNumber(const std::string& S) {
  RealScanRules rules;
  rules.BareExponentEnds = true;
  rules.ExponentLimitFails = true;
  DecimalNumber number;
  return ScanRealNumberText(TextBytes{S}, rules, number);
}

Double ScanTextNumber(const std::string& S) {
  RealScanRules rules;
  rules.CommaSeparates = true;
  rules.BareExponentEnds = true;
  DecimalNumber number;
  if (!ScanRealNumberText(TextBytes{S}, rules, number)) return 0.0;
  Extended value;
  if (!DecimalToBinary(number, value))
    value = number.Negative ? -std::numeric_limits<Extended>::infinity() : std::numeric_limits<Extended>::infinity();
  if (value > uc_MaxDouble) value = uc_MaxDouble;
  if (value < -uc_MaxDouble) value = -uc_MaxDouble;
  return static_cast<Double>(value);
}

}  // namespace vyr::detail
