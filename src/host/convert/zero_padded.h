// Fixed-width decimal digits, shared by the date/time formatter and the modules that number
// things with leading zeros.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// Exactly Digits digits of |V| (1..255, 0 counts as 1), taken from the right, with '-' in front
// when V is negative.
std::string ZeroPaddedDecimal(Integer V, Integer Digits);

}  // namespace vyr::detail
