/*
 * A file stream with added writing and reading of text lines, binary value images and numbers,
 * each done through the shared stream helpers at the current position.
 */
#include "vyrkestrum/streams/mixed_stream.h"

#include "streams/line_reader.h"
#include "streams/value_image.h"
#include "vyrkestrum/streams/number_scanning.h"
#include "vyrkestrum/streams/stream_values.h"

namespace vyr {

TMixedFStream::TMixedFStream(const std::string& FileName, Word Mode) : TFileStream(FileName, Mode) {}

// A position at or past the end counts as the end of the stream.
Boolean TMixedFStream::Eos() { return Position() >= Size(); }

void TMixedFStream::Write(const std::string& S) { WriteStringStream(*this, S); }
void TMixedFStream::WriteLn(const std::string& S) { WriteLnStream(*this, S); }
void TMixedFStream::WriteDouble(Double Value) { detail::WriteImage(*this, Value); }
void TMixedFStream::WriteInteger(Integer Value) { detail::WriteImage(*this, Value); }
void TMixedFStream::WriteByte(Byte Value) { detail::WriteImage(*this, Value); }

std::string TMixedFStream::ReadLn(Integer Mode) {
  std::string line;
  detail::StreamReader in(*this);
  // Mode picks the line end: 0 LF, 1 CR, 2 either, 3 CR after LF, 4 LF after CR. The ending byte
  // is consumed, and bytes below the space other than TAB are dropped, so the CR of a CR LF pair
  // never shows.
  detail::ReadLine(in, Mode, [&](const Byte* P, std::size_t N) {
    for (std::size_t i = 0; i < N; ++i)
      if (P[i] >= ' ' || P[i] == '\t') line.push_back(static_cast<char>(P[i]));
  });
  return line;
}

Extended TMixedFStream::ReadExtended(Boolean& Error) { return detail::ReadImage<Extended>(*this, Error); }
Double TMixedFStream::ReadDouble(Boolean& Error) { return detail::ReadImage<Double>(*this, Error); }
Integer TMixedFStream::ReadInteger(Boolean& Error) { return detail::ReadImage<Integer>(*this, Error); }
Byte TMixedFStream::ReadByte(Boolean& Error) { return detail::ReadImage<Byte>(*this, Error); }

Integer TMixedFStream::ReadDecimal() { return ScanStreamDecimal(*this); }
Double TMixedFStream::ReadFPNum(Boolean ExpAllowed, Integer SepMode) {
  return ScanStreamFPNum(*this, ExpAllowed, SepMode);
}

}  // namespace vyr
