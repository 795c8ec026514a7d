// Arbitrary bytes through the host layer's readers: text files (lines, characters, integers),
// file and memory streams (reads, writes, seeks and size changes in any order) and string lists.
// Each is compared with a plain model of its documented behaviour.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "vyrkestrum/host/convert.h"
#include "vyrkestrum/host/streams.h"
#include "vyrkestrum/host/stringlist.h"
#include "vyrkestrum/host/textfile.h"

using namespace vyr;
using vyr::fuzz::Quoted;

namespace {

// One scratch file for the whole run, in a directory made for it.
const std::string& ScratchFile() {
  // Computed once per process: mkdtemp replaces the trailing XXXXXX in place to make a fresh
  // directory, and any failure aborts the whole run.
  static const std::string path = [] {
    std::string pattern = vyr::fuzz::ScratchFilePath("vyr_fuzz_", "_XXXXXX");
    if (!mkdtemp(pattern.data())) std::abort();
    // These are static so that the captureless atexit handler can still reach them after this
    // lambda returns.
    static std::string name = pattern + "/input.txt", directory = pattern;
    // The file is unlinked before the directory, since rmdir only removes an empty directory.
    std::atexit([] {
      unlink(name.c_str());
      rmdir(directory.c_str());
    });
    return name;
  }();
  return path;
}

void WriteScratch(const std::string& Content) {
  FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  // Aborts unless every byte is written and the close succeeds, so the later checks never compare
  // against partly written content.
  if (!f || std::fwrite(Content.data(), 1, Content.size(), f) != Content.size() || std::fclose(f) != 0) std::abort();
}

std::string ReadScratch() {
  std::string content;
  FILE* f = std::fopen(ScratchFile().c_str(), "rb");
  if (!f) std::abort();
  char buffer[4096];
  // Reads 4096-byte chunks until fread returns 0, at end of file or on error.
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) content.append(buffer, n);
  std::fclose(f);
  return content;
}

// The lines of a text: each ends at CR LF, LF or a lone CR; a last line without end counts too.
std::vector<std::string> Lines(const std::string& S) {
  // Example: "a\r\nb\rc\n" gives "a", "b", "c", with no empty line after the final end; an empty
  // text gives no lines.
  std::vector<std::string> lines;
  size_t p = 0;
  while (p < S.size()) {
    size_t e = S.find_first_of("\r\n", p);
    if (e == std::string::npos) e = S.size();
    lines.push_back(S.substr(p, e - p));
    p = e + 1;
    // CR LF counts as one line end; a CR followed by anything else ends only its own line.
    if (e < S.size() && S[e] == '\r' && p < S.size() && S[p] == '\n') ++p;
  }
  return lines;
}

// Text file reads in the order the script gives, against a cursor over the content.
void TextFileReads(FuzzedDataProvider& in, const std::string& content, const std::string& script) {
  TextFile f;
  AssignFile(f, ScratchFile());
  Reset(f);
  size_t p = 0;
  const size_t n = content.size();
  // Each script byte picks an operation modulo 5, and p is the model's cursor into content.
  for (const char op : script) {
    const std::string where = "at " + std::to_string(p);
    switch (static_cast<unsigned char>(op) % 5) {
      case 0: {
        std::string line;
        ReadLn(f, line);
        size_t e = std::min(content.find_first_of("\r\n", p), n);
        FUZZ_CHECK(line == content.substr(p, e - p), where + " line " + Quoted(line));
        // Moves past the line end; when no end remains, p stays at n.
        p = e < n ? e + 1 : n;
        if (e < n && content[e] == '\r' && p < n && content[p] == '\n') ++p;
        break;
      }
      case 1: {
        Char c = 0;
        Read(f, c);
        // Past the end, Read is expected to give TextFileEofChar rather than fail.
        FUZZ_CHECK(c == (p < n ? content[p] : TextFileEofChar), where);
        if (p < n) ++p;
        break;
      }
      case 2: {
        Integer value = -1;
        bool failed = false;
        try {
          Read(f, value);
        } catch (const EInOutError& e) {
          // The only error allowed for an unreadable number is I/O error code 106.
          FUZZ_CHECK(e.ErrorCode == 106, where);
          failed = true;
        }
        while (p < n && static_cast<unsigned char>(content[p]) <= ' ') ++p;
        size_t e = p;
        while (e<n&& static_cast<unsigned char>(content[e])> ' ') ++e;
        const std::string token = content.substr(p, e - p);
        Integer expected = 0;
        // An empty token (only blanks before the end) must read as 0 without error, and a token
        // over 64 bytes must fail.
        const bool ok = token.empty() || (token.size() <= 64 && TryStrToInt(token, expected));
        FUZZ_CHECK(failed == !ok, where + " token " + Quoted(token));
        if (ok) FUZZ_CHECK(value == expected, where + " token " + Quoted(token));
        p = e;
        break;
      }
      case 3:
        FUZZ_CHECK(Eof(f) == (p == n), where);
        break;
      default:
        // ReadLn without a variable skips the rest of the line; the cursor follows the same
        // line-end rule as case 0.
        ReadLn(f);
        p = std::min(content.find_first_of("\r\n", p), n);
        if (p < n) p += content[p] == '\r' && p + 1 < n && content[p + 1] == '\n' ? 2 : 1;
        break;
    }
  }
  CloseFile(f);
  (void)in;
}

Int64 SomeOffset(FuzzedDataProvider& in, Int64 size) {
  // Cases 2 and 3 both fall to the default, so small offsets come up half the time.
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return in.ConsumeIntegralInRange<Int64>(-size - 10, size + 10);
    case 1:
      return in.ConsumeIntegralInRange<Int64>(-200000, 200000);
    default:
      return in.ConsumeIntegralInRange<Int64>(-5, 5);
  }
}

// A stream against a byte string and a position: reads, writes, seeks and size changes.
void StreamOps(FuzzedDataProvider& in, TStream& stream, std::string& model, bool writable, const char* kind) {
  // pos is the model's position, taken from the stream at the start.
  Int64 pos = stream.Position();
  std::vector<char> buffer;
  for (int steps = 0; steps < 64 && in.remaining_bytes() > 0; ++steps) {
    const std::string where = std::string(kind) + " step " + std::to_string(steps) + " at " + std::to_string(pos);
    const auto size = static_cast<Int64>(model.size());
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 0: {
        const Integer count =
            in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 70000) : in.ConsumeIntegralInRange(-2, 20);
        // A negative count gets an empty buffer and is expected to read 0 bytes.
        buffer.assign(static_cast<size_t>(std::max(count, 0)), '\x55');
        const Integer got = stream.Read(buffer.data(), count);
        // Example: size 10, pos 7, count 5 expects 3 bytes.
        const Int64 expected = count <= 0 || pos >= size ? 0 : std::min<Int64>(count, size - pos);
        FUZZ_CHECK(got == expected, where + " read " + std::to_string(count) + " got " + std::to_string(got));
        // The start is clamped to the size because a seek may have left pos past the end.
        FUZZ_CHECK(std::string(buffer.data(), static_cast<size_t>(got)) ==
                       model.substr(static_cast<size_t>(std::min(pos, size)), static_cast<size_t>(got)),
                   where);
        pos += got;
        break;
      }
      case 1: {
        const Integer count =
            in.ConsumeBool() ? in.ConsumeIntegralInRange(-2, 70000) : in.ConsumeIntegralInRange(-2, 20);
        // The fill byte changes with each step, so overlapping writes from different steps stay
        // distinguishable.
        buffer.assign(static_cast<size_t>(std::max(count, 0)), static_cast<char>(steps + 'A'));
        const Integer got = stream.Write(buffer.data(), count);
        // A read-only stream must write nothing, and without throwing, since no exception is
        // caught here.
        const Integer expected = !writable || count <= 0 ? 0 : count;
        FUZZ_CHECK(got == expected, where + " write " + std::to_string(count));
        if (got > 0) {
          // A write past the end must zero-fill the gap. Example: size 4, pos 6, writing 2 bytes
          // gives two zeros, the 2 bytes, and size 8.
          if (pos > size) model.append(static_cast<size_t>(pos - size), '\0');
          model.replace(static_cast<size_t>(pos), static_cast<size_t>(got), buffer.data(), static_cast<size_t>(got));
          pos += got;
        }
        break;
      }
      case 2: {
        const auto origin = static_cast<TSeekOrigin>(in.ConsumeIntegralInRange(0, 2));
        const Int64 offset = SomeOffset(in, size);
        const Int64 base = origin == soBeginning ? 0 : origin == soCurrent ? pos : size;
        const Int64 got = stream.Seek(offset, origin);
        // A seek before the start lands at 0. Example: pos 5, soCurrent, offset -9 gives 0.
        FUZZ_CHECK(got == std::max<Int64>(base + offset, 0), where + " seek " + std::to_string(offset));
        pos = got;
        break;
      }
      case 3:
        FUZZ_CHECK(stream.Size() == size && stream.Position() == pos, where + " size " + std::to_string(stream.Size()));
        break;
      default: {
        if (!writable) break;
        // Negative sizes are tried too; the model treats them as 0.
        const Int64 newSize = in.ConsumeIntegralInRange<Int64>(-3, size + 100);
        stream.SetSize(newSize);
        model.resize(static_cast<size_t>(std::max<Int64>(newSize, 0)), '\0');
        // Shrinking below the position moves the position to the new end.
        pos = std::min<Int64>(pos, static_cast<Int64>(model.size()));
        FUZZ_CHECK(stream.Position() == pos && stream.Size() == static_cast<Int64>(model.size()), where + " set size");
        break;
      }
    }
  }
}

// Seeks to the far end of the Int64 range, then reads and writes there: nothing may overflow.
void FarPositions(FuzzedDataProvider& in, TStream& stream) {
  // Offsets lie within 40 of INT64_MAX. Only stream and out-of-memory errors are tolerated; any
  // other exception escapes the fuzzer.
  for (int steps = 0; steps < 8 && in.remaining_bytes() > 0; ++steps) {
    char buffer[16] = {};
    const Int64 offset = INT64_MAX - in.ConsumeIntegralInRange<Int64>(0, 40);
    try {
      switch (in.ConsumeIntegralInRange(0, 4)) {
        case 0:
          stream.Seek(offset, static_cast<TSeekOrigin>(in.ConsumeIntegralInRange(0, 2)));
          break;
        case 1:
          (void)stream.Read(buffer, in.ConsumeIntegralInRange(0, 16));
          break;
        case 2:
          (void)stream.Write(buffer, in.ConsumeIntegralInRange(0, 16));
          break;
        case 3:
          (void)stream.Position();
          (void)stream.Size();
          break;
        default:
          // A small relative seek from a far position can step past INT64_MAX.
          stream.Seek(in.ConsumeIntegralInRange<Int64>(-20, 20), soCurrent);
          break;
      }
    } catch (const EStreamError&) {  // EWriteError too
    } catch (const EOutOfMemory&) {
    }
  }
}

void StringLists(const std::string& content) {
  TStringList list;
  // Each line must match the Lines model in count and in content.
  list.SetText(content);
  const std::vector<std::string> expected = Lines(content);
  FUZZ_CHECK(list.Count() == static_cast<Integer>(expected.size()), "line count of " + Quoted(content.substr(0, 80)));
  for (Integer i = 0; i < list.Count(); ++i)
    FUZZ_CHECK(list[i] == expected[static_cast<size_t>(i)], "line " + std::to_string(i));
  TStringList again;
  // Only the count is checked on reading Text() back.
  again.SetText(list.Text());
  FUZZ_CHECK(again.Count() == list.Count(), "Text() read back");
  TStringStream stream(content);
  TStringList loaded;
  loaded.LoadFromStream(stream);
  FUZZ_CHECK(loaded.Count() == list.Count(), "LoadFromStream");
  list.Sort();
  FUZZ_CHECK(list.Count() == static_cast<Integer>(expected.size()), "Sort");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  FuzzedDataProvider in(Data, Size);
  // Targets 0 to 3 each have a case; 4 goes to the string lists.
  const int target = in.ConsumeIntegralInRange(0, 4);
  const bool large = in.ConsumeBool();  // past the 64 KiB buffers of the file classes
  const std::string script = fuzz::Text(in, 200);
  std::string content = in.ConsumeRandomLengthString(4096);
  // Doubling stops at the first size of at least 70000 (1000 bytes grows to 128000); empty content
  // is left alone, since doubling it would never end.
  if (large && !content.empty())
    while (content.size() < 70000) content += content;
  switch (target) {
    case 0:
      WriteScratch(content);
      TextFileReads(in, content, script);
      break;
    case 1: {
      WriteScratch(content);
      const bool writable = in.ConsumeBool();
      {
        // The stream lives in its own scope, so it is closed before the file is read back.
        TFileStream stream(ScratchFile(), writable ? fmOpenReadWrite : fmOpenRead);
        StreamOps(in, stream, content, writable, "file");
      }
      // With a read-only stream the model never changed, so the file must still hold what was
      // written.
      FUZZ_CHECK(ReadScratch() == content, "file contents after the stream is closed");
      break;
    }
    case 2: {
      TStringStream stream(content);
      StreamOps(in, stream, content, true, "memory");
      // The memory stream's bytes must equal the model after all the operations.
      FUZZ_CHECK(stream.DataString() == content, "memory stream contents");
      break;
    }
    case 3: {
      WriteScratch(content);
      // Both streams share one provider, so the memory stream gets whatever bytes the file stream
      // left.
      TFileStream file(ScratchFile(), fmOpenReadWrite);
      FarPositions(in, file);
      TMemoryStream memory;
      FarPositions(in, memory);
      break;
    }
    default:
      StringLists(content);
      break;
  }
  return 0;
}
