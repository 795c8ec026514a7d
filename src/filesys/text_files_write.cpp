// Text-file helpers that write: appending, clearing, filtered copies, line-end repair.
#include <algorithm>

#include "host/files/append_file.h"
#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace {

// Appends the lines, each with CR LF, in one piece: see host/files/append_file.h.
void AppendLines(const std::string& FileName, const std::string& Text) {
  detail::FileError error;
  if (!detail::AppendToFile(FileName, Text, error)) throw EInOutError(detail::InOutErrorText(error.Code), error.Code);
}

}  // namespace

void AppendToTextFile(const std::string& FileName, const std::string& Line) { AppendLines(FileName, Line + "\r\n"); }

void AppendToTextFile(const std::string& FileName, const TStrings& Lines) {
  std::string text;
  for (Integer i = 0; i < Lines.Count(); ++i) (text += Lines.Strings(i)) += "\r\n";
  AppendLines(FileName, text);
}

void ClearTextFile(const std::string& FileName) {
  detail::SaveTextFile(FileName, [](TextFile& Out) { WriteLn(Out); });
}

Integer FilterCopyTextFile(const std::string& Source, const std::string& Dest, const TIntArray& Drop) {
  TextFile in;
  try {
    AssignFile(in, Source);
    Reset(in);
  } catch (const EInOutError&) {
    return -1;
  }
  TIntArray drop = Drop;
  std::sort(drop.begin(), drop.end());
  Integer result = 0;
  bool sourceClosed = false;
  try {
    detail::SaveTextFile(Dest, [&](TextFile& Out) {
      std::string line;
      for (Integer number = 1; !Eof(in); ++number) {
        ReadLn(in, line);
        if (!std::binary_search(drop.begin(), drop.end(), number)) WriteLn(Out, line);
      }
      // Closed before the copy takes its place: Windows cannot replace a file that is open.
      sourceClosed = true;
      try {
        CloseFile(in);
      } catch (const EInOutError&) {
        result = -1;
      }
    });
  } catch (const EInOutError&) {
    if (result == 0) result = -2;
  }
  if (!sourceClosed) {
    try {
      CloseFile(in);
    } catch (const EInOutError&) {
      return -1;
    }
  }
  return result;
}

void EnsureCRLFInFile(const std::string& Source, const std::string& Dest) {
  TextFile in;
  AssignFile(in, Source);
  Reset(in);
  detail::SaveTextFile(Dest, [&](TextFile& Out) {
    std::string chunk;
    bool pendingCR = false;  // a CR whose line end is not written yet
    while (!Eof(in)) {
      Char c;
      Read(in, c);
      if (pendingCR) {
        chunk += "\r\n";
        pendingCR = false;
        if (c == '\n') continue;
      }
      // A lone LF stays as it is: only CRs gain their LF.
      if (c == '\r')
        pendingCR = true;
      else
        chunk += c;
      if (chunk.size() >= 64 * 1024) {
        Write(Out, chunk);
        chunk.clear();
      }
    }
    if (pendingCR) chunk += "\r\n";
    Write(Out, chunk);
    CloseFile(in);  // before the copy takes its place: Windows cannot replace an open file
  });
}

}  // namespace vyr
