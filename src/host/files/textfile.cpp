/*
 * Implements buffered text files over a NativeFile. One 64 KiB buffer is filled by reads from
 * FFilePos or drained by writes to it, and FMode decides which. AssignFile must come first; Reset,
 * Rewrite and Append then go through Open and Start. CloseFile flushes pending output before it
 * closes the handle, and failures surface as EInOutError with a numeric code. SaveTextFile writes
 * through a scratch file that replaces the target only after a full flush.
 */
#include "vyrkestrum/host/textfile.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/files/native_file.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace {

constexpr size_t BufferSize = 64 * 1024;

// Every I/O failure leaves through here, carrying its code both in the text and as ErrorCode.
[[noreturn]] void Fail(Integer Code) { throw EInOutError(detail::InOutErrorText(Code), Code); }

// The first CR or LF in [Begin, End), or End: two vectorised searches beat one bytewise scan.
const char* FirstLineEnd(const char* Begin, const char* End) {
  const auto* lf = static_cast<const char*>(std::memchr(Begin, '\n', static_cast<size_t>(End - Begin)));
  // The CR search stops at the first LF, so a CR after it is never looked at.
  const char* limit = lf ? lf : End;
  const auto* cr = static_cast<const char*>(std::memchr(Begin, '\r', static_cast<size_t>(limit - Begin)));
  return cr ? cr : limit;
}

// The same for lines of a few dozen bytes (ReadLnView's readers): one pass looks at 16 bytes a
// time for both ends, so a short line costs a compare or two where the two library searches
// each pay their start-up; for long lines those are faster, so ReadLn keeps them.
const char* FirstLineEndOfShortLine(const char* Begin, const char* End) {
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const char* p = Begin;
  for (; End - p >= 16; p += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Each byte equal to CR or LF sets one bit of found, and the lowest set bit marks the first
    // line end.
    const int found = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
    if (found != 0) return p + __builtin_ctz(static_cast<unsigned>(found));
  }
  while (p != End && *p != '\r' && *p != '\n') ++p;
  return p;
#else
  return FirstLineEnd(Begin, End);
#endif
}

bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

}  // namespace

TextFile::TextFile() = default;

TextFile::~TextFile() {
  // Pending output is flushed, but a failure is swallowed here; only CloseFile reports it.
  if (FMode == fmOutput) {
    try {
      FlushBuffer();
    } catch (const EInOutError&) {
    }
  }
  Close();
}

void TextFile::Close() {
  FFile.reset();
  FBufPos = FBufLen = 0;
  // An unassigned file stays unassigned, so Open still refuses it with 102.
  if (FMode != fmUnassigned) FMode = fmClosed;
}

void TextFile::Open(TMode Mode, bool Create, bool AtEnd) {
  if (FMode == fmUnassigned) Fail(102);
  // Reopening an open file closes it first, which flushes pending output and may throw.
  if (IsOpen()) CloseFile(*this);
  detail::FileError error;
  FFile.reset(detail::NativeFile::Open(FName, Mode == fmInput ? detail::faRead : detail::faWrite, detail::fsDenyNone,
                                       Create ? detail::fdCreateAlways : detail::fdOpenExisting, error));
  if (!FFile) Fail(error.Code);
  FFilePos = 0;
  if (AtEnd) {
    // Append starts writing at the current end; a negative size means the query failed.
    FFilePos = FFile->Size(error);
    if (FFilePos < 0) {
      Close();
      Fail(error.Code);
    }
  }
  Start(Mode);
}

void TextFile::Start(TMode Mode) {
  if (!FBuf) FBuf.reset(new char[BufferSize]);
  FBufPos = FBufLen = 0;
  FMode = Mode;
}

void TextFile::RequireInput() const {
  // Fails with 104 when the file is open for output, or with 103 when it is closed or unassigned.
  if (FMode != fmInput) Fail(FMode == fmOutput ? 104 : 103);
}

void TextFile::RequireOutput() const {
  if (FMode != fmOutput) Fail(FMode == fmInput ? 105 : 103);
}

bool TextFile::Fill() {
  detail::FileError error;
  const Int64 n = FFile->ReadAt(FBuf.get(), BufferSize, FFilePos, error);
  if (n < 0) Fail(100);
  FFilePos += n;
  FBufPos = 0;
  FBufLen = static_cast<size_t>(n);
  return n > 0;
}

void TextFile::FlushBuffer() {
  if (FBufLen == 0) return;
  detail::FileError error;
  const bool ok = FFile->WriteAt(FBuf.get(), static_cast<Int64>(FBufLen), FFilePos, error);
  if (ok) FFilePos += static_cast<Int64>(FBufLen);
  // The buffer is emptied even when the write fails, so a later flush in CloseFile or the
  // destructor does not try the same bytes again.
  FBufLen = 0;
  if (!ok) Fail(error.Code == 0 ? 101 : error.Code);
}

void TextFile::WriteBytes(const char* Data, size_t Count) {
  RequireOutput();
  // Data that does not fit behind the buffered bytes forces a flush, and a block at least as large
  // as the buffer then goes straight to the file. For example, 100 KiB arriving with 10 KiB
  // buffered flushes the 10 KiB and writes the 100 KiB directly.
  if (Count > BufferSize - FBufLen) {
    FlushBuffer();
    if (Count >= BufferSize) {
      detail::FileError error;
      if (!FFile->WriteAt(Data, static_cast<Int64>(Count), FFilePos, error)) Fail(error.Code);
      FFilePos += static_cast<Int64>(Count);
      return;
    }
  }
  std::memcpy(FBuf.get() + FBufLen, Data, Count);
  FBufLen += Count;
}

// --- opening and closing ---

void AssignFile(TextFile& F, const std::string& FileName) {
  if (F.IsOpen()) CloseFile(F);
  F.FName = FileName;
  F.FMode = TextFile::fmClosed;
}

void Reset(TextFile& F) { F.Open(TextFile::fmInput, false, false); }
void Rewrite(TextFile& F) { F.Open(TextFile::fmOutput, true, false); }
void Append(TextFile& F) { F.Open(TextFile::fmOutput, false, true); }

void CloseFile(TextFile& F) {
  if (!F.IsOpen()) Fail(103);
  // The first error wins: a flush failure is kept and reported only after the handle has been
  // closed, so the file does not stay open.
  Integer code = 0;
  if (F.FMode == TextFile::fmOutput) {
    try {
      F.FlushBuffer();
    } catch (const EInOutError& e) {
      code = e.ErrorCode;
    }
  }
  detail::FileError error;
  if (!F.FFile->Close(error) && code == 0) code = error.Code;
  F.Close();
  if (code != 0) Fail(code);
}

void Erase(TextFile& F) {
  if (F.FMode == TextFile::fmUnassigned) Fail(102);
  if (F.IsOpen()) CloseFile(F);
  detail::FileError error;
  if (!detail::DeleteNativeFile(F.FName, error)) Fail(error.Code);
}

void Flush(TextFile& F) {
  F.RequireOutput();
  F.FlushBuffer();
}

namespace detail {

void SaveTextFile(const std::string& FileName, const std::function<void(TextFile&)>& Write) {
  TextFile F;
  AssignFile(F, FileName);
  FileError error;
  // The scratch file takes the place of FileName only at CommitScratch; until then the target is
  // untouched.
  F.FFile.reset(NativeFile::CreateScratch(FileName, error));
  if (!F.FFile) Fail(error.Code);
  F.FFilePos = 0;
  F.Start(TextFile::fmOutput);
  // Whatever goes wrong from here, F's destructor drops the scratch file with its handle.
  Write(F);
  // If Write has closed F, this fails before anything is committed.
  F.RequireOutput();
  F.FlushBuffer();
  const bool committed = F.FFile->CommitScratch(error);
  F.Close();
  if (!committed) Fail(error.Code);
}

}  // namespace detail

// --- reading ---

Boolean Eof(TextFile& F) {
  F.RequireInput();
  return F.FBufPos == F.FBufLen && !F.Fill();
}

void ReadLn(TextFile& F, std::string& Line) {
  F.RequireInput();
  Line.clear();
  for (;;) {
    if (F.FBufPos == F.FBufLen && !F.Fill()) return;
    const char* begin = F.FBuf.get() + F.FBufPos;
    const char* end = F.FBuf.get() + F.FBufLen;
    const char* p = FirstLineEnd(begin, end);
    Line.append(begin, static_cast<size_t>(p - begin));
    // No line end is in the buffer yet, so the text is kept and the search goes on after a refill.
    if (p == end) {
      F.FBufPos = F.FBufLen;
      continue;
    }
    F.FBufPos += static_cast<size_t>(p - begin) + 1;
    // A CR followed by LF counts as one line end, even when the LF arrives in the next fill; a
    // lone CR ends the line by itself.
    if (*p == '\r' && (F.FBufPos < F.FBufLen || F.Fill()) && F.FBuf[F.FBufPos] == '\n') ++F.FBufPos;
    return;
  }
}

namespace detail {

std::string_view ReadLnView(TextFile& F, std::string& Scratch) {
  if (F.FMode != TextFile::fmInput) F.RequireInput();  // the check out of line only when it fails
  if (F.FBufPos == F.FBufLen && !F.Fill()) return {};
  const char* begin = F.FBuf.get() + F.FBufPos;
  const char* end = F.FBuf.get() + F.FBufLen;
  const char* p = FirstLineEndOfShortLine(begin, end);
  // A CR needs the byte behind it in the buffer too, to tell CR LF from a lone CR.
  if (p == end || (*p == '\r' && p + 1 == end)) {
    // Lines that run to the buffer's end go through ReadLn, which gathers them into Scratch across
    // refills.
    ReadLn(F, Scratch);
    return Scratch;
  }
  const auto length = static_cast<size_t>(p - begin);
  F.FBufPos += length + (*p == '\r' && p[1] == '\n' ? 2 : 1);
  // The view points into the buffer and is valid only until the next read refills it.
  return {begin, length};
}

}  // namespace detail

void ReadLn(TextFile& F) {
  std::string skipped;
  ReadLn(F, skipped);
}

void Read(TextFile& F, Char& C) {
  F.RequireInput();
  if (F.FBufPos == F.FBufLen && !F.Fill()) {
    C = TextFileEofChar;
    return;
  }
  C = F.FBuf[F.FBufPos++];
}

void Read(TextFile& F, Integer& I) {
  F.RequireInput();
  for (;;) {  // skip to the first character above blank
    if (F.FBufPos == F.FBufLen && !F.Fill()) {
      I = 0;
      return;
    }
    if (!IsBlank(F.FBuf[F.FBufPos])) break;
    ++F.FBufPos;
  }
  std::string token;
  bool tooLong = false;  // no Integer needs more than a few dozen characters
  // Characters past the 64th are not stored, only flagged, but they are still consumed so that the
  // whole token is skipped.
  while ((F.FBufPos < F.FBufLen || F.Fill()) && !IsBlank(F.FBuf[F.FBufPos])) {
    if (token.size() < 64)
      token += F.FBuf[F.FBufPos];
    else
      tooLong = true;
    ++F.FBufPos;
  }
  // A malformed or oversized token fails with 106 only after it has been consumed.
  if (tooLong || !TryStrToInt(token, I)) Fail(106);
}

// --- writing ---

void Write(TextFile& F, const std::string& S) { F.WriteBytes(S.data(), S.size()); }
void Write(TextFile& F, Char C) { F.WriteBytes(&C, 1); }

void WriteLn(TextFile& F, const std::string& S) {
  F.WriteBytes(S.data(), S.size());
  F.WriteBytes("\r\n", 2);
}

void WriteLn(TextFile& F) { F.WriteBytes("\r\n", 2); }

void detail::WriteBlock(TextFile& F, std::string_view Bytes) { F.WriteBytes(Bytes.data(), Bytes.size()); }

}  // namespace vyr
