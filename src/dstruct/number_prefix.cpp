#include "dstruct/number_prefix.h"

#include "streams/number_scan.h"

namespace vyr::detail {
namespace {

// Scans S from its first character; the position behind the last reads as the end of input.
bool ScanText(const std::string& S, const RealScanRules& Rules, ScannedNumber& Number) {
  size_t pos = 0;
  return ScanRealNumberText([&] { return pos < S.size() ? static_cast<unsigned char>(S[pos++]) : -1; }, Rules, Number);
}

}  // namespace

bool StartsWithNumber(const std::string& S) {
  RealScanRules rules;
  rules.BareExponentEnds = true;
  rules.ExponentLimitFails = true;
  ScannedNumber number;
  return ScanText(S, rules, number);
}

Double ScanTextNumber(const std::string& S) {
  RealScanRules rules;
  rules.CommaSeparates = true;
  rules.BareExponentEnds = true;
  ScannedNumber number;
  return ScanText(S, rules, number) ? ScannedRealValue(number) : 0.0;
}

}  // namespace vyr::detail
