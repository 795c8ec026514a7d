// TColorArray: the palette text file ("first last", then one hexadecimal colour per line).
//
// None of the file operations lets an error of the file or of the memory escape: they report it
// by their result. Errors raised by an OnChange handler are the caller's and pass through.
#include <algorithm>
#include <exception>

#include "strings/number_readers.h"
#include "vyrkestrum/colours/color_array.h"
#include "vyrkestrum/colours/color_names.h"
#include "vyrkestrum/foundation/errors.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/textfile.h"

namespace vyr {

namespace {

// The next line of F; false at the end of the file or when F cannot be read any more.
bool NextLine(TextFile& F, std::string& Line) {
  try {
    if (Eof(F)) return false;
    ReadLn(F, Line);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The next blank-separated word of Line from Pos on ("" when none is left).
std::string NextWord(const std::string& Line, size_t& Pos) {
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (Pos < Line.size() && isBlank(Line[Pos])) ++Pos;
  const size_t start = Pos;
  while (Pos < Line.size() && !isBlank(Line[Pos])) ++Pos;
  return Line.substr(start, Pos - start);
}

// The two indices of the first line; whatever follows them on the line is ignored.
bool ReadHeader(TextFile& F, Integer& First, Integer& Last) {
  std::string line;
  if (!NextLine(F, line)) return false;
  size_t pos = 0;
  return TryStrToInt(NextWord(line, pos), First) && TryStrToInt(NextWord(line, pos), Last);
}

bool CloseText(TextFile& F) {
  try {
    CloseFile(F);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Ends a save whose writing failed, so that the scratch file goes and the old file stays.
struct WriteFailed {};

}  // namespace

Boolean TColorArray::WriteToOpenTextFile(TextFile& F, Integer First, Integer Last) const {
  if (Last < First) std::swap(First, Last);
  First = std::max(First, 1);
  Last = std::min(Last, Size());
  try {
    WriteLn(F, IntToStr(First) + ' ' + IntToStr(Last));
    for (Integer i = First; i <= Last; ++i) WriteLn(F, ColorToHexStr(GetColorElem(i)));
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

Boolean TColorArray::StoreOnFile(Integer First, Integer Last, const std::string& FileName) const {
  // The palette goes to a scratch file that then takes the old file's place, so a failed write
  // never leaves a half-written palette behind or loses the old one.
  if (FileName.empty()) return false;
  try {
    detail::SaveTextFile(FileName, [&](TextFile& F) {
      if (!WriteToOpenTextFile(F, First, Last)) throw WriteFailed();
    });
    return true;
  } catch (const std::exception&) {
    return false;
  } catch (const WriteFailed&) {
    return false;
  }
}

Boolean TColorArray::ReadFromOpenTextFile(TextFile& F, Boolean AdjustSize) {
  Integer first = 0;
  Integer last = 0;
  if (!ReadHeader(F, first, last)) return false;
  if (AdjustSize) {
    try {
      Resize(last);
    } catch (const EVYRColArrayError&) {
      return false;
    }
  }
  if (last > Size()) {
    Changed();
    return false;
  }
  // Each index takes one line; once the file has no more lines every index reads black, so the
  // indices below 1 that only skip lines need no visit then.
  bool more = true;
  std::string line;
  for (Int64 i = first; i <= last; ++i) {
    if (more) more = NextLine(F, line);
    if (!more) {
      line.clear();
      if (i < 1) {
        i = 0;
        continue;
      }
    }
    Integer pos = 1;
    SetColorElem(static_cast<Integer>(i), static_cast<TColor>(detail::ReadHexadecimal(line, pos)));
  }
  Changed();
  return true;
}

Boolean TColorArray::LoadFromFile(const std::string& FileName, Boolean AdjustSize) {
  TextFile f;
  try {
    AssignFile(f, FileName);
    Reset(f);
  } catch (const std::exception&) {
    return false;
  }
  const bool ok = ReadFromOpenTextFile(f, AdjustSize);
  CloseText(f);
  return ok;
}

}  // namespace vyr
