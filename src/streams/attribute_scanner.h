// The attribute scanner behind ScanForXMLAttrib, for callers that walk every attribute of a text.
#pragma once
#include <cstddef>
#include <string>

namespace vyr::detail {

enum TAttribCode { acFound = 0, acQuoteInName = 1, acDoubleEquals = 2, acEqualsInValue = 3, acNothingLeft = 4 };

// One step over an attribute text from the 0-based Cursor: the next name (trimmed) and value,
// and a code. acFound for an attribute; a stop (codes 1 to 3) ends the step where it happens;
// acNothingLeft when the cursor has passed the end.
TAttribCode NextAttribute(const std::string& Text, std::size_t& Cursor, std::string& Name, std::string& Value);

}  // namespace vyr::detail
