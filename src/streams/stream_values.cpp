/*
 * Writes strings and binary numbers to streams and reads the numbers back. The numbers go through
 * the little-endian value images, so each Read function takes the same byte count that its Write
 * function put out. Lines always end in CR LF.
 */
#include "vyrkestrum/streams/stream_values.h"

#include <algorithm>

#include "streams/value_image.h"

namespace vyr {

void WriteStringStream(TStream& Stream, const std::string& S) {
  // Strings go out in pieces of at most 4096 bytes, so each count fits an Integer. An empty string
  // writes nothing.
  constexpr std::size_t Piece = 4096;
  for (std::size_t done = 0; done < S.size(); done += Piece)
    Stream.WriteBuffer(S.data() + done, static_cast<Integer>(std::min(Piece, S.size() - done)));
}

void WriteLnStream(TStream& Stream, const std::string& S) {
  WriteStringStream(Stream, S);
  Stream.WriteBuffer("\r\n", 2);
}

void WriteExtendedToStream(TStream& Stream, Extended Value) { detail::WriteImage(Stream, Value); }
void WriteDoubleToStream(TStream& Stream, Double Value) { detail::WriteImage(Stream, Value); }
void WriteSingleToStream(TStream& Stream, Single Value) { detail::WriteImage(Stream, Value); }
void WriteLongintToStream(TStream& Stream, Integer Value) { detail::WriteImage(Stream, Value); }

Extended ReadExtendedFromStream(TStream& Stream, Boolean& Error) { return detail::ReadImage<Extended>(Stream, Error); }
Double ReadDoubleFromStream(TStream& Stream, Boolean& Error) { return detail::ReadImage<Double>(Stream, Error); }
Single ReadSingleFromStream(TStream& Stream, Boolean& Error) { return detail::ReadImage<Single>(Stream, Error); }
Integer ReadLongintFromStream(TStream& Stream, Boolean& Error) { return detail::ReadImage<Integer>(Stream, Error); }

}  // namespace vyr
