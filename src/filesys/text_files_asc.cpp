// Recognising text files by their first bytes, and the header of ASC data files.
#include <cstdint>
#include <memory>

#include "host/files/native_file.h"
#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/streams/number_scanning.h"
#include "vyrkestrum/streams/stream_text.h"
#include "vyrkestrum/strings/strip_pad.h"

namespace vyr {

namespace {

// Reads the four flags of line 4 (already upper-cased and trimmed): flags 1 to 3 must each be
// TRUE or FALSE, flag 4 is TRUE or anything else. Returns 0 or -3.
Integer ParseFlags(std::string Line, Boolean& Flag1, Boolean& Flag2, Boolean& Flag3, Boolean& Flag4) {
  Flag1 = Flag2 = Flag3 = Flag4 = false;
  Boolean* flags[] = {&Flag1, &Flag2, &Flag3};
  for (Boolean* flag : flags) {
    if (Line.rfind("TRUE", 0) == 0) {
      *flag = true;
      Line.erase(0, 4);
    } else if (Line.rfind("FALSE", 0) == 0) {
      *flag = false;
      Line.erase(0, 5);
    } else {
      return -3;
    }
    Line = StripLTBlanks(Line);
  }
  Flag4 = Line.rfind("TRUE", 0) == 0;
  return 0;
}

// Reads a count from the text file and skips the rest of its line; false when the text there
// is no number.
bool ReadCount(TextFile& F, Integer& Count) {
  try {
    Read(F, Count);
  } catch (const EInOutError& e) {
    if (e.ErrorCode != 106) throw;
    return false;
  }
  ReadLn(F);
  return true;
}

// Scans a count from the stream as the file form reads one: blanks and line ends, an optional
// sign, digits (none gives 0). False for a value outside Integer: it is refused, not wrapped,
// and Count keeps its value.
// The character after the digits is taken; unless it was the LF of the count's own line (LF
// line ends), the rest of the line is skipped.
bool ScanCount(TStream& Stream, Integer& Count) {
  auto next = [&Stream] {
    unsigned char b;
    return Stream.Read(&b, 1) == 1 ? int{b} : -1;
  };
  int c;
  do c = next();
  while (c == ' ' || c == '\n' || c == '\r');
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = next();
  std::uint64_t value = 0;
  bool inRange = true;
  for (; c >= '0' && c <= '9'; c = next()) {
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > std::uint64_t{1} << 31) {
      inRange = false;
      value = std::uint64_t{1} << 31;  // stays in range of the product while the digits go on
    }
  }
  if (c != '\n') {
    Boolean eos = false;
    ReadLnStream(Stream, eos, 0);
  }
  if (!inRange || (!negative && value > 0x7FFFFFFF)) return false;
  Count = static_cast<Integer>(negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value));
  return true;
}

}  // namespace

TTextfileType CheckTextFileType(const std::string& FileName) {
  detail::FileError error;
  std::unique_ptr<detail::NativeFile> file(
      detail::NativeFile::Open(FileName, detail::faRead, detail::fsDenyNone, detail::fdOpenExisting, error));
  if (!file) throw EInOutError(detail::InOutErrorText(error.Code), error.Code);
  unsigned char b[4] = {0, 0, 0, 0};
  file->ReadAt(b, 4, 0, error);  // a short read leaves zeros
  file->Close(error);
  if (b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return tftUTF8;
  if (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0 && b[3] == 0) return tftUnicode4_le;
  if (b[0] == 0 && b[1] == 0 && b[2] == 0xFE && b[3] == 0xFF) return tftUnicode4_be;
  if (b[0] == 0xFF && b[1] == 0xFE) return tftUnicode_le;
  if (b[0] == 0xFE && b[1] == 0xFF) return tftUnicode_be;
  if (b[0] == '{' && b[1] == '\\' && b[2] == 'r') return tftRTF;
  return tftUnknown;
}

Integer ReadHeaderOfASC(const std::string& FileName, std::string& Title, Integer& Count1, Integer& Count2,
                        Boolean& Flag1, Boolean& Flag2, Boolean& Flag3, Boolean& Flag4) {
  TextFile f;
  AssignFile(f, FileName);
  Reset(f);
  ReadLn(f, Title);
  Integer code = 0;
  if (!ReadCount(f, Count1) || Count1 <= 0) code = -1;
  if (code == 0 && Title.find('\n') != std::string::npos) code = -4;
  if (code == 0 && (!ReadCount(f, Count2) || Count2 <= 0)) code = -2;
  if (code == 0) {
    std::string line;
    ReadLn(f, line);
    for (char& c : line)
      if (c == '\t') c = ' ';
    code = ParseFlags(StripLTBlanks(UpperCase(line)), Flag1, Flag2, Flag3, Flag4);
  }
  CloseFile(f);
  return code;
}

Integer ReadHeaderOfASC(TStream& Stream, std::string& Title, Integer& Count1, Integer& Count2, Boolean& Flag1,
                        Boolean& Flag2, Boolean& Flag3, Boolean& Flag4) {
  Boolean eos = false;
  Title = ReadLnStream(Stream, eos, 0);
  Integer code = 0;
  if (!ScanCount(Stream, Count1) || Count1 <= 0) code = -1;
  if (code == 0 && Title.find('\n') != std::string::npos) code = -4;
  if (code == 0 && (!ScanCount(Stream, Count2) || Count2 <= 0)) code = -2;
  if (code == 0) code = ParseFlags(StripLTBlanks(UpperCase(ReadLnStream(Stream, eos, 0))), Flag1, Flag2, Flag3, Flag4);
  return code;
}

}  // namespace vyr
