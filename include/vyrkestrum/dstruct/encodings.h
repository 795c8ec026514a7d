// Printable text forms of binary streams: a variant of ASCII85, and Base64.
// Docs: docs/dstruct-checksums.md
#pragma once
#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

// Encodes input from its position to its end onto output: groups of four bytes as five
// characters "!".."u" (four zero bytes as "z"), a short final group of k bytes as k + 1
// characters of its own value (not zero-padded), then "~>". With linebreaks, CR LF follows
// every twelfth five-character group.
VYR_API void EncodeASCII85(TStream& input, TStream& output, Boolean linebreaks);
// Decodes the text written by EncodeASCII85 up to "~>" or the end of input; CR and LF are
// skipped. Returns 0, -1 when a group held a character outside "!".."u", or -2 when a "z"
// stood inside a group (the last such character decides); decoding goes on in both cases.
VYR_API Integer DecodeASCII85(TStream& input, TStream& output);

// Encodes input from its position to its end as standard Base64 with "=" padding, in lines
// of 60 characters (45 bytes); with linebreaks each line ends with CR LF.
VYR_API void EncodeBase64(TStream& input, TStream& output, Boolean linebreaks);
// Decodes Base64 text, skipping CR and LF, in blocks of 88 characters. Returns 0, or -1 at
// the first character outside "+".."z" (the blocks before that one are written). Characters
// of that range outside the alphabet count as the value 127; an incomplete final group of
// fewer than four characters is ignored.
VYR_API Integer DecodeBase64(TStream& input, TStream& output);

}  // namespace vyr
