// Text-file helpers that read: last lines, line counts, marked sections, searches, words.
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "host/cpu/line_ends.h"
#include "host/files/dir_search.h"
#include "host/files/file_services.h"
#include "host/files/native_file.h"
#include "host/objects/counts.h"
#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/host/charcase.h"
#include "vyrkestrum/host/sysutils.h"

namespace vyr {

namespace {

[[noreturn]] void RaiseInOut(Integer Code) { throw EInOutError(detail::InOutErrorText(Code), Code); }

// Calls Feedback for every multiple of 1000 in (Before, After].
void ReportThousands(const TLineCountFeedback& Feedback, Int64 Before, Int64 After) {
  if (!Feedback) return;
  for (Int64 m = (Before / 1000 + 1) * 1000; m <= After; m += 1000)
    Feedback(nullptr, static_cast<Double>(m), 0);
}

// The line ends in a stream of bytes, as the text files split lines: each CR, and each LF
// that does not follow a CR (a CR LF counts once, at its CR). The bytes come a block at a time;
// an LF that starts a block may complete the previous block's last CR.
class LineEndCounter {
 public:
  void Add(const char* P, size_t N) {
    if (N == 0) return;
    FEnds += static_cast<Int64>(detail::CountLineEnds(reinterpret_cast<const Byte*>(P), N, FAfterCR));
    FAfterCR = P[N - 1] == '\r';
    FOpenLine = P[N - 1] != '\n' && P[N - 1] != '\r';
  }
  // Line ends so far, and the lines of the whole stream once it is over.
  Int64 Ends() const { return FEnds; }
  Int64 Lines() const { return FEnds + (FOpenLine ? 1 : 0); }

 private:
  Int64 FEnds = 0;
  bool FAfterCR = false;   // the last byte was a CR
  bool FOpenLine = false;  // the bytes so far end inside a line
};

constexpr std::size_t kLineCountBlock = 256 * 1024;

// Counts the lines of a file a block at a time, without taking the lines apart. The block is
// small enough to stay in the processor's second-level cache between the read that fills it
// and the scan: a larger one is copied out to memory and fetched back, which costs more than
// the extra reads save.
Integer CountLinesOfFile(const std::string& FileName, const TLineCountFeedback& Feedback) {
  detail::FileError error;
  std::unique_ptr<detail::NativeFile> file(
      detail::NativeFile::Open(FileName, detail::faRead, detail::fsDenyNone, detail::fdOpenExisting, error));
  if (!file) RaiseInOut(error.Code);
  std::vector<char> buf(kLineCountBlock);
  LineEndCounter counter;
  for (Int64 offset = 0;;) {
    const Int64 got = file->ReadAt(buf.data(), static_cast<Int64>(buf.size()), offset, error);
    if (got < 0) RaiseInOut(100);
    if (got == 0) break;
    const Int64 before = counter.Ends();
    counter.Add(buf.data(), static_cast<size_t>(got));
    ReportThousands(Feedback, before, counter.Ends());
    offset += got;
  }
  ReportThousands(Feedback, counter.Ends(), counter.Lines());
  file->Close(error);
  return detail::SaturatedCount(counter.Lines());
}

}  // namespace

TStrArray ReadLastNLinesOfTextFile(TextFile& F, Integer N, Integer& NumLines) {
  NumLines = 0;
  Reset(F);
  std::deque<std::string> ring;
  std::string line;
  Int64 lines = 0;
  while (!Eof(F)) {
    ReadLn(F, line);
    NumLines = detail::SaturatedCount(++lines);
    if (N <= 0) continue;
    if (static_cast<Integer>(ring.size()) == N) ring.pop_front();
    ring.push_back(line);
  }
  Reset(F);
  if (N <= 0) return {};
  TStrArray result(static_cast<size_t>(N) - ring.size());
  result.insert(result.end(), ring.begin(), ring.end());
  return result;
}

TStrArray ReadLastNLinesOfTextFile(const std::string& FileName, Integer N, Integer& NumLines) {
  TextFile f;
  AssignFile(f, FileName);
  TStrArray result = ReadLastNLinesOfTextFile(f, N, NumLines);
  CloseFile(f);
  return result;
}

Integer CountLinesInTextFile(TextFile& F, const TLineCountFeedback& Feedback) {
  Reset(F);
  Int64 count = 0;
  while (!Eof(F)) {
    ReadLn(F);
    ++count;
    if (Feedback && count % 1000 == 0) Feedback(nullptr, static_cast<Double>(count), 0);
  }
  Reset(F);
  return detail::SaturatedCount(count);
}

Integer CountLinesInTextFile(const std::string& FileName, const TLineCountFeedback& Feedback) {
  return CountLinesOfFile(FileName, Feedback);
}

std::string ReadStringFromTextFile(const std::string& FileName, const std::string& StartMarker,
                                   const std::string& EndMarker) {
  const Integer attr = detail::EntryAttributes(FileName);
  if (attr < 0 || (attr & detail::faDirectory)) return {};
  const std::string start = LowerCase(StartMarker);
  const std::string stop = LowerCase(EndMarker);
  TextFile f;
  AssignFile(f, FileName);
  Reset(f);
  std::string result;
  std::string line;
  bool started = start.empty();
  bool finished = false;
  while (!finished && !Eof(f)) {
    ReadLn(f, line);
    if (!started) {
      const size_t at = LowerCase(line).find(start);
      if (at == std::string::npos) continue;
      started = true;
      line.erase(0, at + start.size());
    }
    if (!stop.empty()) {
      const size_t at = LowerCase(line).find(stop);
      if (at != std::string::npos) {
        line.erase(at);
        finished = true;
      }
    }
    result += line;
    result += "\r\n";
  }
  CloseFile(f);
  return result;
}

Integer DetectStringInFile(const std::string& FileName, const std::string& Text, Boolean IgnoreCase,
                           Integer CharLimit) {
  const std::string text = IgnoreCase ? LowerCase(Text) : Text;
  TextFile f;
  AssignFile(f, FileName);
  Reset(f);
  Int64 count = 0;
  bool found = false;
  std::string line;
  while (!text.empty() && !found && count < CharLimit && !Eof(f)) {
    ReadLn(f, line);
    if (IgnoreCase) line = LowerCase(line);
    const size_t at = line.find(text);
    if (at != std::string::npos) {
      count += static_cast<Int64>(at) + 1;
      found = count <= CharLimit;
    } else {
      count += static_cast<Int64>(line.size());
    }
  }
  CloseFile(f);
  return found ? static_cast<Integer>(count) : 0;
}

Integer FindFirstMatchInTextFile(const std::string& FileName, const std::string& Text, Boolean IgnoreCase,
                                 std::string& MatchingLine) {
  MatchingLine.clear();
  const std::string text = IgnoreCase ? AnsiLowerCase(Text) : Text;
  if (text.empty()) return 0;
  TextFile f;
  AssignFile(f, FileName);
  Reset(f);
  Integer position = 0;
  std::string line;
  while (position == 0 && !Eof(f)) {
    ReadLn(f, line);
    const size_t at = (IgnoreCase ? AnsiLowerCase(line) : line).find(text);
    if (at != std::string::npos) {
      position = static_cast<Integer>(at) + 1;
      MatchingLine = line;
    }
  }
  CloseFile(f);
  return position;
}

std::string ReadNextWordInTextFile(TextFile& F) {
  auto isGap = [](Char c) { return static_cast<unsigned char>(c) <= 32; };
  Char c = ' ';
  while (isGap(c)) {
    if (Eof(F)) return {};
    Read(F, c);
  }
  std::string word(1, c);
  while (!Eof(F)) {
    Read(F, c);
    if (isGap(c)) break;
    word += c;
  }
  return word;
}

}  // namespace vyr
