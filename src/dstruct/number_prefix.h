// The number-prefix state machine of the data structures: the check of the feature matrix
// (does a text start with a number?) and the text number scanner of the associative array (the
// number a text starts with). Both read a text from its first character; the position behind
// the last character reads as the letter Z.
#pragma once
#include <string>

#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// True when S starts, after blanks, with a number: digits with an optional point on either side
// ("5.", ".5", a lone point), an optional exponent E with optional sign and digits ("1E" and
// "1E+" pass; "1E 5" does not). A second point, a lone sign or an exponent beyond 4200 fail;
// the text behind the number does not matter. The empty text fails.
bool StartsWithNumber(const std::string& S);

// The number S starts with, as StartsWithNumber reads it but with the comma as a second decimal
// separator and exponent digits beyond a magnitude of 4200 ignored; an exponent without digits
// counts as 0. A text that is no number gives 0; the value is clamped to +-uc_MaxDouble.
Double ScanTextNumber(const std::string& S);

}  // namespace vyr::detail
