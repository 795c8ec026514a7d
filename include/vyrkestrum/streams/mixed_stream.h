// A file stream for files that mix text and binary data (a text header before binary records,
// numbers written as text between other material).
// Docs: docs/streams.md
#pragma once
#include <string>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/streams.h"

namespace vyr {

class VYR_API TMixedFStream : public TFileStream {
 public:
  // Opens or creates the file exactly as TFileStream does (EFOpenError / EFCreateError).
  TMixedFStream(const std::string& FileName, Word Mode);

  using TFileStream::Read;
  using TFileStream::Write;

  // True when the position is at or beyond the size.
  Boolean Eos();

  // The writers raise EWriteError when fewer bytes than asked could be written.
  void Write(const std::string& S);    // the bare characters, in pieces of at most 4096 bytes
  void WriteLn(const std::string& S);  // S, then CR LF
  void WriteDouble(Double Value);      // 8 bytes
  void WriteInteger(Integer Value);    // 4 bytes
  void WriteByte(Byte Value);          // 1 byte

  // Reads one line; Mode as for ReadLnStream (0 LF, 1 CR, 2 CR or LF, 3 LF CR, 4 CR LF, other:
  // to the end). Bytes from blank (32) up, and TAB, are kept; other control characters are
  // dropped, so no line end is ever part of the result. At the end of the file the text read so
  // far is returned (test Eos).
  std::string ReadLn(Integer Mode);

  // Binary readers as ReadXXXFromStream: Error is true when the value could not be read.
  Extended ReadExtended(Boolean& Error);  // 10 bytes
  Double ReadDouble(Boolean& Error);      // 8 bytes
  Integer ReadInteger(Boolean& Error);    // 4 bytes
  Byte ReadByte(Boolean& Error);          // 1 byte

  // ScanStreamDecimal and ScanStreamFPNum on this stream.
  Integer ReadDecimal();
  Double ReadFPNum(Boolean ExpAllowed, Integer SepMode);
};

}  // namespace vyr
