// Addresses: the host and directory part of an HTTP address, and percent-encoding of URL text.
// See docs/html.md.
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"

namespace vyr {

// Address up to and including its last "/", after dropping everything up to the first
// "http://" (found without regard to case). With no "/" left, what remains is returned whole.
// Only "http://" is taken for a scheme: "ftp://a/b" gives "ftp://a/".
VYR_API std::string ExtractHTTPPath(const std::string& Address);

// Text with each of the 20 characters ! * ' ( ) ; : @ & = + $ , / ? % # [ ] and the blank
// written as "%" and two upper-case hexadecimal digits; every other byte (letters, digits,
// control characters, bytes above 127) is copied unchanged.
VYR_API std::string URLEncode(const std::string& Text);

// Text with every "%" followed by two hexadecimal digits (either case) replaced by that byte,
// done twice, so that doubly encoded text comes back fully ("%2541" gives "A"). A lone or
// malformed "%" is copied; "+" stays "+". Because of the second pass the result must not be
// checked for "..", "/" and the like to vet a path or URL: "%252e" decodes to ".". Vet the text
// after a single decoding of your own, or the final result.
VYR_API std::string URLDecode(const std::string& Text);

}  // namespace vyr
