// The module-private number readers of the strings module, shared by every module that reads a
// decimal or hexadecimal number out of a text at a caller-held position.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// From the 1-based position Pos: skips blanks (while Pos is before the last character), takes
// one '-' or '+', reads decimal digits into a 32-bit value that wraps on overflow, and leaves
// Pos on the first character that is not a digit (or one past the end). Never raises.
Integer ReadDecimal(const std::string& S, Integer& Pos);

// As ReadDecimal for hexadecimal digits (either case), without a sign; a '$' is skipped when it
// is the very first character of S. No digit gives 0.
Integer ReadHexadecimal(const std::string& S, Integer& Pos);

}  // namespace vyr::detail
