// Shared pieces of form streaming: the 80-bit float of the binary form, UTF-8 and UTF-16 text,
// and the range rules of ordinal property values.
#pragma once
#include <string>

#include "vyrkestrum/host/published.h"
#include "vyrkestrum/host/types.h"

namespace vyr::detail {

// The ten bytes (little-endian x87 extended format) of Value, and back. Works from the value,
// not from the memory of long double, so that every platform writes the same bytes.
void EncodeExtended(Extended Value, unsigned char Out[10]);
Extended DecodeExtended(const unsigned char In[10]);

// UTF-8 to UTF-16; a byte that does not start a valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(const std::string& S);
std::string Utf16ToUtf8(const std::u16string& S);

// Whether Value fits the ordinal type; a Cardinal takes the 32-bit pattern of a negative Integer
// too (as the binary form stores it), and Value becomes the unsigned value then.
bool FitOrdinal(const TTypeInfo& Type, Int64& Value);

}  // namespace vyr::detail
