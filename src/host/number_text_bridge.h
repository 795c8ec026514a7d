// The number <-> text conversions that Variant and the date/time formatting lean on.
//
// PLACEHOLDER: until the layer's own conversions (host/convert.h) are available, the bodies in
// number_text_bridge.cpp are minimal stand-ins; they are to be replaced by calls to FloatToStr,
// the layer's decimal text-to-number conversion and its current decimal separator.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// The general format with 15 significant digits ("3.5", "1E20", "-1.5E-7").
std::string GeneralFloatText(Extended Value);
// Reads a whole decimal number text (blanks around it allowed; the point or the current decimal
// separator; optional exponent). False when the text is no such number.
bool ParseDecimalFloat(const std::string& Text, Extended& Value);
// The layer's current decimal separator.
Char CurrentDecimalSeparator();

}  // namespace vyr::detail
