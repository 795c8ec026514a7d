// Reading text from any TStream: lines, a byte, the rest of the stream, text up to a delimiter,
// the number of lines. Each reads from the stream's current position and leaves the stream just
// after the last byte it took, unless said otherwise. A read that delivers no byte is the end
// of the stream; none of these raises an error of its own.
// Docs: docs/streams.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

// Line-end modes of ReadLnStream and TMixedFStream::ReadLn: what ends a line.
//   0 LF   1 CR   2 CR or LF   3 CR right after LF (the pair LF CR)   4 LF right after CR (CR LF)
//   any other value: nothing, the line runs to the end of the stream.
// The pairs are only seen within one call: the byte before the first one counts as 0.

// Reads one line, every byte included. When the line ended by the mode's rule, at most two
// trailing CR/LF characters are removed (so mode 0 on "abc" CR LF gives "abc"); when the stream
// ended first, the bytes read are returned untouched and Eos becomes true (else false).
// Mode 2 ends a CR LF line at the CR, so the next call returns an empty line.
VYR_API std::string ReadLnStream(TStream& Stream, Boolean& Eos, Integer Mode);

// Reads until the byte B has been read: true, just after it; false at the end of the stream.
VYR_API Boolean FindInStream(TStream& Stream, Byte B);

// Everything from the position to the end, one character per byte.
VYR_API std::string StreamAsByteString(TStream& Stream);
// Everything from the position to the end as 16-bit little-endian units, one character per
// unit (its low byte); a final odd byte is dropped.
VYR_API std::string StreamAsString(TStream& Stream);

// Reads up to and including the first occurrence of Delimiter, compared without regard to ASCII
// letter case; the result keeps its own case. Found: Status 0 and the stream just after the
// delimiter. Not found (or an empty delimiter): Status -1, the result is the whole rest of the
// stream and the stream is at its end. Nothing behind the delimiter is read; the time is linear
// in the bytes read plus the delimiter's length.
VYR_API std::string ReadStreamUntil(TStream& Stream, const std::string& Delimiter, Integer& Status);

// Reads to the end and counts the LF bytes.
VYR_API Integer CountLinesInStream(TStream& Stream);

}  // namespace vyr
