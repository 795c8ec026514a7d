// The general text of a real with a given decimal separator: FloatToStr without the process-wide
// setting, for texts whose format fixes the separator (the text form of form streaming).
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

std::string GeneralFloatText(Extended Value, Char Separator);

}  // namespace vyr::detail
