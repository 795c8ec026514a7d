// Text-file helpers that write: appending, clearing, filtered copies, line-end repair.
#include <algorithm>

#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace {

// Opens the file for appending; only a file that does not exist yet is created. (Creating on
// any failure would empty a file that exists but cannot be appended to just now.)
void OpenForAppend(TextFile& F, const std::string& FileName) {
  AssignFile(F, FileName);
  try {
    Append(F);
  } catch (const EInOutError& e) {
    if (e.ErrorCode != 2) throw;
    Rewrite(F);
  }
}

}  // namespace

void AppendToTextFile(const std::string& FileName, const std::string& Line) {
  TextFile f;
  OpenForAppend(f, FileName);
  WriteLn(f, Line);
  CloseFile(f);
}

void AppendToTextFile(const std::string& FileName, const TStrings& Lines) {
  TextFile f;
  OpenForAppend(f, FileName);
  for (Integer i = 0; i < Lines.Count(); ++i) WriteLn(f, Lines.Strings(i));
  CloseFile(f);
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
