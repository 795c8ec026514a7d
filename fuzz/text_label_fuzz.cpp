// Feeds arbitrary bytes to the text label's XML reader (through a real file: text files read only
// files), with the first byte choosing the wanted identifier; a label read back is written again
// and must read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.h"
#include "vyrkestrum/VYR_vyrbase.h"

using namespace vyr;

namespace {

void WriteFile(const std::string& Path, const std::string& Bytes) {
  if (std::FILE* f = std::fopen(Path.c_str(), "wb")) {
    std::fwrite(Bytes.data(), 1, Bytes.size(), f);
    std::fclose(f);
  }
}

bool ReadLabel(TCustomTextLabel& L, const std::string& Path, const std::string& Id) {
  TextFile F;
  AssignFile(F, Path);
  Reset(F);
  const bool ok = L.ReadFromOpenXMLFile(F, Id);
  CloseFile(F);
  return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size == 0) return 0;
  static const std::string path = fuzz::ScratchFilePath("vyr_fuzz_label_", ".xml");
  static const char* const ids[] = {"", "main", "ID", "x"};
  WriteFile(path, std::string(reinterpret_cast<const char*>(Data + 1), Size - 1));
  TCustomTextLabel label;
  if (!ReadLabel(label, path, ids[Data[0] % 4])) return 0;
  // What was read is written as the writer writes it and must survive another round, as far as
  // the format can carry it (a caption holding markup cannot).
  if (label.Caption().find_first_of(std::string("<>\x1A")) != std::string::npos) return 0;
  TextFile out;
  AssignFile(out, path);
  Rewrite(out);
  label.WriteToOpenXMLFile(out, true, "again", 2);
  CloseFile(out);
  TCustomTextLabel back;
  if (!ReadLabel(back, path, "again") || back.Caption() != label.Caption() || back.Layer() != label.Layer())
    __builtin_trap();
  return 0;
}
