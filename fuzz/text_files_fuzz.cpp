// The text-file recognisers: the ASC header reader in both forms and the byte-order-mark test,
// on arbitrary file contents. Both header forms must agree wherever the stream form is meant to
// read as the file form does (line ends LF or CR LF, blanks between the flags).
#include <cctype>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "vyrkestrum/filesys/text_files.h"
#include "vyrkestrum/host/streams.h"

using namespace vyr;

namespace {

const std::string& ScratchFile() {
  static const std::string name = fuzz::ScratchFilePath("vyr_text_files_fuzz_", "");
  return name;
}

void Write(const std::string& Bytes) {
  std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
  out.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Headers both forms must read alike: printable lines ended by LF or CR LF, and counts that
// are plain digits (at most nine), alone or followed by a blank and more text. (Elsewhere the
// forms differ by design: the file form takes TABs between flags, "$" hexadecimal counts and
// skips blank lines before a count; the stream form reads a count up to its first non-digit.)
bool PlainHeader(const std::string& Bytes) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < Bytes.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(Bytes[i]);
    if (c == '\r' && i + 1 < Bytes.size() && Bytes[i + 1] == '\n') continue;
    if (c == '\n') {
      lines.emplace_back();
    } else if (c < 0x20 || c >= 0x7F) {
      return false;
    } else {
      lines.back() += static_cast<char>(c);
    }
  }
  for (size_t n = 1; n <= 2 && n < lines.size(); ++n) {
    const std::string& line = lines[n];
    size_t digits = 0;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    if (digits == 0 || digits > 9 || (digits < line.size() && line[digits] != ' ')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string bytes(reinterpret_cast<const char*>(Data), Size);
  Write(bytes);

  const TTextfileType type = CheckTextFileType(ScratchFile());
  FUZZ_CHECK(type >= tftUnicode_le && type <= tftUnknown, fuzz::Quoted(bytes));

  std::string title1, title2;
  Integer a1 = 0, b1 = 0, a2 = 0, b2 = 0;
  Boolean f[8] = {};
  const Integer fileCode = ReadHeaderOfASC(ScratchFile(), title1, a1, b1, f[0], f[1], f[2], f[3]);
  TStringStream stream(bytes);
  const Integer streamCode = ReadHeaderOfASC(stream, title2, a2, b2, f[4], f[5], f[6], f[7]);
  FUZZ_CHECK(fileCode <= 0 && fileCode >= -4 && streamCode <= 0 && streamCode >= -4, fuzz::Quoted(bytes));
  FUZZ_CHECK(stream.Position() <= stream.Size(), fuzz::Quoted(bytes));

  if (PlainHeader(bytes)) {
    FUZZ_CHECK(fileCode == streamCode, fuzz::Quoted(bytes) + " file " + std::to_string(fileCode) + " stream " +
                                           std::to_string(streamCode));
    FUZZ_CHECK(title1 == title2, fuzz::Quoted(bytes));
    if (fileCode == 0)
      FUZZ_CHECK(a1 == a2 && b1 == b2 && f[0] == f[4] && f[1] == f[5] && f[2] == f[6] && f[3] == f[7],
                 fuzz::Quoted(bytes));
  }
  return 0;
}
