// Typed values and text written to and read from any TStream, from its current position.
//
// Binary values are their in-memory image, least significant byte first, with no tag or length:
// Extended 10 bytes (80-bit x87 format), Double 8, Single 4, Longint (Integer) 4. A string is
// written as its bare characters; a text line is the string followed by CR LF.
// Docs: docs/streams.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

// The writers raise the stream's EWriteError when fewer bytes than asked could be written.
// WriteStringStream writes in pieces of at most 4096 bytes.
VYR_API void WriteStringStream(TStream& Stream, const std::string& S);
VYR_API void WriteLnStream(TStream& Stream, const std::string& S);
VYR_API void WriteExtendedToStream(TStream& Stream, Extended Value);
VYR_API void WriteDoubleToStream(TStream& Stream, Double Value);
VYR_API void WriteSingleToStream(TStream& Stream, Single Value);
VYR_API void WriteLongintToStream(TStream& Stream, Integer Value);

// The readers never raise: Error becomes false when all bytes of the value were read and true
// when the stream could not deliver them. Nothing read gives 0; after a partial read the value
// is not meaningful.
VYR_API Extended ReadExtendedFromStream(TStream& Stream, Boolean& Error);
VYR_API Double ReadDoubleFromStream(TStream& Stream, Boolean& Error);
VYR_API Single ReadSingleFromStream(TStream& Stream, Boolean& Error);
VYR_API Integer ReadLongintFromStream(TStream& Stream, Boolean& Error);

}  // namespace vyr
