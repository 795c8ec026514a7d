// Text files in the classic model: a file variable is assigned a name, opened for reading
// (Reset), writing (Rewrite) or appending (Append), read by line, character or integer, written
// with CR LF line ends, and closed. Every failure raises EInOutError with its classic code:
//    2 File not found          3 Path not found          4 Too many open files
//    5 Access denied          32 Sharing violation     100 Disk read error
//  101 Disk write error      102 File not assigned     103 File not open
//  104 File not open for input  105 File not open for output  106 Invalid numeric format
//
// Reading: a line ends at CR LF, at LF or at a lone CR; the line end is not part of the line;
// a last line without line end is a line too. Character reads return the bytes as they are
// (CR and LF included). Writing is buffered; the data reaches the file at Flush and CloseFile,
// and at the latest when the TextFile is destroyed.
// Docs: docs/host.md
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "vyrkestrum/host/export.h"
#include "vyrkestrum/host/sysutils.h"
#include "vyrkestrum/host/types.h"

namespace vyr {

class TextFile;

namespace detail {
class NativeFile;
// Saves a whole text file safely: Write fills F, open for output on a scratch file in
// FileName's folder, which then replaces FileName in one step. Failures of the file raise
// EInOutError; on any failure the scratch file is removed and FileName is left as it was.
void SaveTextFile(const std::string& FileName, const std::function<void(TextFile&)>& Write);
// Reads the next line exactly as ReadLn(F, Line) does, for readers of millions of short lines:
// when the line and its line end lie whole in F's buffer the result points into that buffer
// (no copy), otherwise the line is read into Scratch and the result points there. The view
// stays valid until the next operation on F or on Scratch. "" at the end of the file.
std::string_view ReadLnView(TextFile& F, std::string& Scratch);
// Writes Bytes as Write(F, S) does, for writers that gather many lines in a block of their own.
void WriteBlock(TextFile& F, std::string_view Bytes);
}  // namespace detail

// The character Read(F, Char&) delivers at the end of the file.
constexpr Char TextFileEofChar = '\x1A';

class VYR_API TextFile {
 public:
  TextFile();
  // Closes the file if open, writing what is buffered; a failure here cannot be reported, so
  // call CloseFile where a late write error matters.
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The name given to AssignFile ("" before).
  const std::string& Name() const { return FName; }
  bool IsOpen() const { return FMode == fmInput || FMode == fmOutput; }
  bool IsInput() const { return FMode == fmInput; }
  bool IsOutput() const { return FMode == fmOutput; }

 private:
  enum TMode { fmUnassigned, fmClosed, fmInput, fmOutput };

  friend VYR_API void AssignFile(TextFile& F, const std::string& FileName);
  friend VYR_API void Reset(TextFile& F);
  friend VYR_API void Rewrite(TextFile& F);
  friend VYR_API void Append(TextFile& F);
  friend VYR_API void CloseFile(TextFile& F);
  friend VYR_API void Erase(TextFile& F);
  friend VYR_API void Flush(TextFile& F);
  friend VYR_API Boolean Eof(TextFile& F);
  friend VYR_API void ReadLn(TextFile& F, std::string& Line);
  friend VYR_API void ReadLn(TextFile& F);
  friend VYR_API void Read(TextFile& F, Char& C);
  friend VYR_API void Read(TextFile& F, Integer& I);
  friend VYR_API void Write(TextFile& F, const std::string& S);
  friend VYR_API void Write(TextFile& F, Char C);
  friend VYR_API void WriteLn(TextFile& F, const std::string& S);
  friend VYR_API void WriteLn(TextFile& F);
  friend void detail::SaveTextFile(const std::string& FileName, const std::function<void(TextFile&)>& Write);
  friend std::string_view detail::ReadLnView(TextFile& F, std::string& Scratch);
  friend void detail::WriteBlock(TextFile& F, std::string_view Bytes);

  void Open(TMode Mode, bool Create, bool AtEnd);
  void Start(TMode Mode);  // takes FFile into use
  void RequireInput() const;
  void RequireOutput() const;
  bool Fill();  // reads the next block; false at the end of the file
  void WriteBytes(const char* Data, size_t Count);
  void FlushBuffer();
  void Close();  // releases the handle without reporting anything

  std::string FName;
  TMode FMode = fmUnassigned;
  std::unique_ptr<detail::NativeFile> FFile;
  std::unique_ptr<char[]> FBuf;
  size_t FBufPos = 0;  // input: next byte to read
  size_t FBufLen = 0;  // input: bytes in the buffer; output: bytes waiting to be written
  Int64 FFilePos = 0;  // file offset of the next block to read or write
};

// Gives F a name; an open F is closed first (its buffered output is written).
VYR_API void AssignFile(TextFile& F, const std::string& FileName);
// Opens the existing file for reading from its start (an open F is closed first).
VYR_API void Reset(TextFile& F);
// Creates the file, or empties an existing one, for writing.
VYR_API void Rewrite(TextFile& F);
// Opens the existing file for writing at its end.
VYR_API void Append(TextFile& F);
// Writes what is buffered and closes the file; the handle is released even when writing fails.
VYR_API void CloseFile(TextFile& F);
// Deletes the assigned file (an open F is closed first).
VYR_API void Erase(TextFile& F);
// Writes what is buffered to the file.
VYR_API void Flush(TextFile& F);

// True when no byte remains to be read.
VYR_API Boolean Eof(TextFile& F);
// Reads the rest of the current line into Line and moves past its line end; "" at the end.
VYR_API void ReadLn(TextFile& F, std::string& Line);
// Skips the rest of the current line and its line end.
VYR_API void ReadLn(TextFile& F);
// Reads one byte; at the end of the file C becomes TextFileEofChar.
VYR_API void Read(TextFile& F, Char& C);
// Skips blanks, tabs, line ends and other control characters, then reads a decimal integer
// (optional sign; "$" or "0x" for hexadecimal) up to the next such character, which stays
// unread. At the end of the file I becomes 0. Text that is no Integer raises EInOutError 106.
VYR_API void Read(TextFile& F, Integer& I);

VYR_API void Write(TextFile& F, const std::string& S);
VYR_API void Write(TextFile& F, Char C);
// Writes S, then CR LF.
VYR_API void WriteLn(TextFile& F, const std::string& S);
VYR_API void WriteLn(TextFile& F);

}  // namespace vyr
